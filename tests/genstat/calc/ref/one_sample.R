# Reference figures for the one-sample tests (OneSampleTest.cpp):
# percentiles by quantile(type = 5) (rank q n + 0.5 with interpolation),
# mean, SD, median and the moment coefficients of skewness (divisor n) and
# excess kurtosis on fixed pseudo-random samples.
# Run: Rscript one_sample.R
set.seed(27)
moments <- function(x) {
  m <- mean(x); s <- sqrt(sum((x - m)^2) / length(x))
  c(skew = sum((x - m)^3) / length(x) / s^3, kurt = sum((x - m)^4) / length(x) / s^4 - 3)
}
for (n in c(7, 23, 158)) {
  x <- round(rnorm(n, 5, 1.5), 3)
  cat(sprintf("n = %d\nvalues: %s\n", n, paste(format(x, nsmall = 3), collapse = ", ")))
  cat(sprintf("percentiles: %s\n", paste(sprintf("%.10f", quantile(x, seq(0.1, 0.9, 0.1), type = 5)), collapse = ", ")))
  mo <- moments(x)
  cat(sprintf("mean %.10f sd %.10f median %.10f skew %.10f kurt %.10f\n", mean(x), sd(x), median(x), mo[1], mo[2]))
}
