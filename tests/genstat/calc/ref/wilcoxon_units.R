# The paired Wilcoxon test of data typed in other units: each value times a
# factor. The test ranks the differences of the values as read (double
# precision), tied at seven significant digits (digits.rank = 7), so that
# differences equal in the data stay equal after the unit's rounding. T is
# the smaller signed-rank sum (no zero differences here); the P class
# follows from T by the table for 7 to 16 pairs. The last column is T of the
# values held in single precision, without ties at seven digits: it depends
# on the unit.
# Run: Rscript wilcoxon_units.R   (prints the rows of the table in TwoSamplesTest.cpp)
single <- function(x) readBin(writeBin(as.numeric(x), raw(), size = 4), "double", size = 4, n = length(x))
first <- c(5.1, 4.7, 6.3, 5.8, 7.2, 4.9, 6.6, 5.5, 6.0, 5.2, 4.4)
second <- c(5.3, 4.9, 6.2, 6.1, 7.4, 4.6, 7.0, 5.6, 6.2, 5.7, 4.6)
n <- length(first)
smaller <- function(v) min(v, n * (n + 1) / 2 - v)
v <- unname(wilcox.test(second, first, paired = TRUE, exact = FALSE, digits.rank = 7)$statistic)
cat(sprintf("# the data as typed, ties at seven digits: T = %.1f\n", smaller(v)))
for (factor in c(1, 0.1, 88.4, 1e9, 6.02e12, 1e-12, 3.7e-9, 2.5e-5, 0.0555, 1e-20, 1e20)) {
  x1 <- first * factor; x2 <- second * factor
  read <- unname(suppressWarnings(wilcox.test(x2, x1, paired = TRUE, exact = FALSE,
                                              digits.rank = 7))$statistic)
  raw <- unname(suppressWarnings(wilcox.test(single(x2), single(x1), paired = TRUE, exact = FALSE,
                                             digits.rank = Inf))$statistic)
  cat(sprintf("    {%.17g, %.1f, %.1f},\n", factor, smaller(read), smaller(raw)))
}
