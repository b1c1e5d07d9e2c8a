# Natural cubic spline through the precision profile points (levels 10, 2, 5
# with SDs 1.0, 0.3, 0.6): 100 points evenly spaced from the lowest to the
# highest level, written as "x y" lines (17 significant digits) into
# precision_profile_spline.out for PrecisionProfileCurveTest.cpp.
# Run: Rscript precision_profile_spline.R
level <- c(10, 2, 5)
sd <- c(1.0, 0.3, 0.6)
f <- splinefun(level, sd, method = "natural")
x <- seq(min(level), max(level), length.out = 100)
writeLines(sprintf("%.17g %.17g", x, f(x)), "precision_profile_spline.out")
cat(sprintf("at 3: %.17g\nat 7.5: %.17g\n", f(3), f(7.5)))
