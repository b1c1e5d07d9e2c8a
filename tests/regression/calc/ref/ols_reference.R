# Reference figures of the ordinary least-squares tests
# (tests/regression/calc/OrdinaryLeastSquaresTest.cpp), from R's lm.
# Run: Rscript ols_reference.R
options(digits = 15)

report <- function(x, y, xc, limit, tTable) {
  fit <- lm(y ~ x)
  s <- summary(fit)
  co <- coef(s)
  n <- length(x)
  cat("n", n, "\n")
  cat("slope", co["x", "Estimate"], "SE", co["x", "Std. Error"], "\n")
  cat("intercept", co["(Intercept)", "Estimate"], "SE", co["(Intercept)", "Std. Error"], "\n")
  cat("r", cor(x, y), "\n")
  cat("SDyx (sigma)", s$sigma, "\n")
  b <- co["x", "Estimate"]; seb <- co["x", "Std. Error"]
  a <- co["(Intercept)", "Estimate"]; sea <- co["(Intercept)", "Std. Error"]
  # The program's t comes from its own table (interpolated above 30 df).
  cat("t (table)", tTable, "\n")
  cat("CI b", b - tTable * seb, b + tTable * seb, "\n")
  cat("CI a0", a - tTable * sea, a + tTable * sea, "\n")
  cat("tb", (b - 1) / seb, "ta", a / sea, "\n")
  df <- n - 2
  cat("P of tb", 2 * pt(-abs((b - 1) / seb), df), "P of ta", 2 * pt(-abs(a / sea), df),
      "P of r", 2 * pt(-abs(cor(x, y) * sqrt(df / (1 - cor(x, y)^2))), df), "\n")
  p <- min(x) + c(0, seq(0.1, 0.9, by = 0.1), 1) * (max(x) - min(x))
  pr <- predict(fit, newdata = data.frame(x = p), se.fit = TRUE)
  cat("p", p, "\n")
  cat("SE(p)", pr$se.fit, "\n")
  cat("lower", pr$fit - tTable * pr$se.fit, "\n")
  cat("upper", pr$fit + tTable * pr$se.fit, "\n")
  pc <- predict(fit, newdata = data.frame(x = xc), se.fit = TRUE)
  cat("Xc", xc, "Yc - Xc", pc$fit - xc, "SE", pc$se.fit, "\n")
  e <- residuals(fit)
  cat("residuals", e, "\n")
  cat("z", e / s$sigma, "\n")
  cat("zmax", max(abs(e / s$sigma)), "\n")
  d <- abs(e - mean(e)) / sd(e)
  cat("outliers at limit", limit, ":", which(d > limit), "\n")
  cat("distance of the largest", max(d), "\n")
  signs <- ifelse(e >= 0, 1, -1)
  cat("runs", 1 + sum(diff(signs) != 0), "positive", sum(e >= 0), "negative", sum(e < 0), "\n")
}

cat("== three pairs ==\n")
report(c(1, 2, 3), c(1, 3, 2), c(1, 2, 3), 1, 12.706)
cat("outliers at limit 4:", which(abs(residuals(lm(c(1, 3, 2) ~ c(1, 2, 3)))) / sd(residuals(lm(c(1, 3, 2) ~ c(1, 2, 3)))) > 4), "\n")

cat("== forty pairs ==\n")
x40 <- c(17.57, 17.40, 16.60, 6.71, 3.39, 19.04, 13.05, 2.05, 18.39, 19.73, 7.15, 16.65, 3.48, 9.89,
         16.72, 9.36, 11.32, 4.11, 16.65, 10.96, 6.47, 15.98, 19.63, 11.69, 15.27, 19.87, 2.54, 12.78,
         19.41, 4.11, 6.02, 11.90, 15.00, 11.95, 11.86, 2.93, 15.31, 7.77, 3.33, 19.25)
y40 <- c(17.25, 16.74, 16.64, 6.30, 3.40, 18.51, 13.22, 2.37, 18.30, 19.53, 7.00, 16.64, 4.17, 9.88,
         16.74, 9.34, 11.64, 6.92, 16.76, 11.05, 7.15, 15.67, 19.22, 11.43, 15.33, 19.36, 2.54, 12.95,
         19.53, 4.49, 5.20, 11.51, 14.47, 11.47, 11.66, 3.78, 15.04, 7.58, 3.77, 19.00)
# df 38 lies between the table's nodes 35 (2.030) and 40 (2.021).
report(x40, y40, c(5, 10), 3, 2.030 - (38 - 35) / (40 - 35) * (2.030 - 2.021))
