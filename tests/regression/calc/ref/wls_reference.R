# Reference figures of the weighted least-squares fit and analysis tests
# (tests/regression/calc/WeightedLeastSquaresTest.cpp).
# Run: Rscript tests/regression/calc/ref/wls_reference.R
options(digits = 10)

# Weighted fit with weights 1/max(x, L)^e; prints slope, intercept, their
# standard errors, the weighted correlation, the residual SD s, the standard
# errors of the fitted line at the given points, and the analysis figures
# (weighted residuals u = sqrt(w) e, SDy.x factor, standardized residuals).
report <- function(label, x, y, e, L, at) {
  w <- 1 / pmax(x, L)^e
  fit <- lm(y ~ x, weights = w)
  sm <- summary(fit)
  cat("\n==", label, "\n")
  cat("weights:", format(w, digits = 10), "\n")
  cat("slope     ", format(coef(fit)[2], digits = 10), "\n")
  cat("intercept ", format(coef(fit)[1], digits = 10), "\n")
  cat("SE slope  ", format(sm$coefficients[2, 2], digits = 10), "\n")
  cat("SE interc.", format(sm$coefficients[1, 2], digits = 10), "\n")
  cat("s         ", format(sm$sigma, digits = 10), "\n")
  cat("weighted r", format(cov.wt(cbind(x, y), wt = w, cor = TRUE)$cor[1, 2], digits = 10), "\n")
  p <- predict(fit, newdata = data.frame(x = at), se.fit = TRUE)
  cat("SE fit at", format(at), ":\n ", format(p$se.fit, digits = 10), "\n")
  u <- sqrt(w) * residuals(fit)
  n <- length(x)
  f <- sd(u) * sqrt((n - 1) / (n - 2))
  cat("SDy.x factor", format(f, digits = 10), "\n")
  cat("stres:", format(u / f, digits = 10), "\n")
  cat("|u - mean(u)| / sd(u):", format(abs(u - mean(u)) / sd(u), digits = 6), "\n")
  cat("t975(df):", format(qt(0.975, n - 2), digits = 6), "\n")
}

# The worked example: proportional weighting, no truncation.
x <- c(2, 4, 6, 8, 10); y <- c(2.2, 3.9, 6.3, 7.8, 10.4)
report("proportional", x, y, 2, 0, c(2 + (0:10) / 10 * 8, 3.5, 7))

# Square-root weighting with a truncation limit that raises the first x.
report("sqrt, L = 3", x, y, 1, 3, c(2, 6, 10))

# Exponent 0: ordinary least squares.
report("unweighted", x, y, 0, 0, c(2, 6, 10))
print(summary(lm(y ~ x))$coefficients)

# Truncation L = 2 on x = 1, 2, 4 (weights 0.25, 0.25, 0.0625); means and
# sums still use x = 1.
report("x = 1,2,4, L = 2", c(1, 2, 4), c(1.3, 2.1, 4.4), 2, 2, c(1, 2.5, 4))
report("x = 1,2,4, L = 0", c(1, 2, 4), c(1.3, 2.1, 4.4), 2, 0, c(1, 2.5, 4))

# Twelve samples with one far-off y (analysis: outlier flags at limit 2.5).
x12 <- c(1.2, 2.0, 2.9, 4.1, 5.0, 6.2, 7.1, 7.9, 9.0, 10.2, 11.1, 12.0)
y12 <- c(1.3, 2.1, 3.0, 4.0, 5.3, 6.1, 9.9, 8.0, 9.2, 10.0, 11.3, 12.2)
report("twelve", x12, y12, 2, 0, c(1.2, 12))
