# Spearman's rank correlation of Passing-Bablok (ties take consecutive
# ranks in input order) of duplicate means typed in other units: each
# replicate times a factor, held in single precision, the means in double.
# Means equal in the data (5.2 and 5.2, 5.5 and 5.5 in rows 1 and 2) are
# tied at seven significant digits; without that the unit's rounding orders
# them (the last column).
# Run: Rscript rank_correlation_units.R   (the table in PassingBablokTest.cpp)
single <- function(x) readBin(writeBin(as.numeric(x), raw(), size = 4), "double", size = 4, n = length(x))
x1 <- c(5.1, 5.2, 6.0, 7.3, 4.9, 8.1, 6.6, 5.7); x2 <- c(5.3, 5.2, 6.2, 7.1, 5.1, 8.3, 6.4, 5.9)
y1 <- c(5.6, 5.4, 6.3, 7.0, 5.1, 8.6, 6.9, 6.0); y2 <- c(5.4, 5.6, 6.1, 7.4, 5.1, 8.0, 6.7, 5.6)
spearman <- function(x, y) {
  n <- length(x)
  d <- rank(x, ties.method = "first") - rank(y, ties.method = "first")
  1 - 6 * sum(d^2) / (n * (n^2 - 1))
}
for (f in c(1, 0.1, 88.4, 1e9, 6.02e12, 1e-12, 3.7e-9, 2.5e-5, 0.0555)) {
  x <- (single(x1 * f) + single(x2 * f)) / 2; y <- (single(y1 * f) + single(y2 * f)) / 2
  cat(sprintf("    {%.17g, %.10f}, // unit's rounding: %.10f\n", f, spearman(signif(x, 7), signif(y, 7)), spearman(x, y)))
}
