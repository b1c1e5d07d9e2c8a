# Duplicate-data Deming regression of one data set in other units (every
# value times a factor) and far from 0 (every value plus an offset), in
# plain double precision, independently of the program, for the table of
# DemingUnitsTest.cpp. Run: Rscript deming_duplicate_units.R
deming <- function(x, y, lambda) {
  mx <- mean(x); my <- mean(y)
  sxx <- sum((x - mx)^2); syy <- sum((y - my)^2); sxy <- sum((x - mx) * (y - my))
  b <- (lambda * syy - sxx + sqrt((sxx - lambda * syy)^2 + 4 * lambda * sxy^2)) / (2 * lambda * sxy)
  c(a = my - b * mx, b = b)
}
deming_dup <- function(x1, x2, y1, y2) {
  lambda <- sum((x1 - x2)^2) / sum((y1 - y2)^2)
  fit <- deming(c(x1, x2), c(y1, y2), lambda)
  c(fit, lambda = lambda)
}
x1 <- c(1.0, 2.1, 2.9, 4.2, 5.0, 6.1); x2 <- c(1.2, 1.9, 3.1, 3.8, 5.2, 5.9)
y1 <- c(1.3, 2.2, 3.4, 4.1, 5.6, 6.3); y2 <- c(1.1, 2.4, 3.0, 4.5, 5.2, 6.5)
for (f in c(1e-6, 1e-3, 18, 1e3, 1e6, 1e11)) {
  fit <- deming_dup(f * x1, f * x2, f * y1, f * y2)
  cat(sprintf("{%g, 0, %.10f, %.10e, %.10f},\n", f, fit[["b"]], fit[["a"]], fit[["lambda"]]))
}
for (o in c(1e2, 1e4, 1e5, 1e6, 1e7)) {
  fit <- deming_dup(x1 + o, x2 + o, y1 + o, y2 + o)
  cat(sprintf("{1, %g, %.10f, %.10e, %.10f},\n", o, fit[["b"]], fit[["a"]], fit[["lambda"]]))
}
