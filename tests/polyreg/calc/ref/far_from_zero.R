# Polynomial regression of measured data far from zero, at x offsets 10 to
# 1e6 and degrees 1 to 5, for tests/polyreg/calc/PolynomialFarFromZeroTest.cpp
# (exact data: far_from_zero_exact.py).
# Run: Rscript far_from_zero.R > far_from_zero.tsv
#
# Measured data are rounded to 15 significant figures before they are fitted
# and written with 17, so that R fits the very numbers the test reads. R fits them with x centred
# (lm(y ~ poly(x - mean(x), d, raw = TRUE)), the same least-squares
# polynomial, well conditioned at any offset); the supplementary F of the
# last coefficient is anova() of the fits of degree d - 1 and d; b0 and b1
# of the first degree are taken back to x itself.
#
# measured: y = 1.6 x + 0.5 w^2 - 0.3 w^3 + 0.2 w^4 - 0.1 w^5 (terms up to
#   the degree fitted), w = x - offset, plus normal noise with an SD of 0.1 %
#   of the spread of the polynomial; x in steps of 0.5 or of 0.1.
set.seed(61)
shown <- function(v) as.numeric(sprintf("%.15g", v))
joined <- function(v) paste(sprintf("%.17g", v), collapse = ",")
cat("kind\toffset\tdegree\tx\ty\tF\tP\tSSres\tR2\tFlast\tb0\tb1\n")
row <- function(kind, offset, d, x, y) {
  xc <- x - mean(x)
  fit <- lm(y ~ poly(xc, d, raw = TRUE))
  s <- summary(fit)
  f <- s$fstatistic
  flast <- NA
  if (d >= 2) {
    lower <- lm(y ~ poly(xc, d - 1, raw = TRUE))
    flast <- anova(lower, fit)$F[2]
  }
  b0 <- NA
  b1 <- NA
  if (d == 1) {
    b1 <- coef(fit)[2]
    b0 <- coef(fit)[1] - b1 * mean(x)
  }
  cat(sprintf("%s\t%.0f\t%d\t%s\t%s\t%.12g\t%.6g\t%.12g\t%.15g\t%.12g\t%.12g\t%.12g\n", kind, offset, d, joined(x),
              joined(y), f[1], pf(f[1], f[2], f[3], lower.tail = FALSE), sum(residuals(fit)^2), s$r.squared, flast,
              b0, b1))
}
terms <- c(0.5, -0.3, 0.2, -0.1)
for (offset in c(10, 100, 1000, 1e4, 1e5, 1e6)) {
  for (d in 1:5) {
    n <- d + 6
    for (step in c(0.5, 0.1)) {
      w <- step * (0:(n - 1))
      x <- shown(offset + w)
      p <- 1.6 * x
      for (j in seq_len(d - 1)) p <- p + terms[j] * w^(j + 1)
      y <- shown(p + rnorm(n, sd = 1e-3 * diff(range(p - 1.6 * offset))))
      row("measured", offset, d, x, y)
    }
  }
}
