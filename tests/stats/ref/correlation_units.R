# Pearson's r of ten pairs typed in other units and held in single
# precision: each value times a factor, rounded to single precision (below
# 1.2e-38 to the few digits a subnormal single keeps). R's cor of the values
# as held; r itself does not depend on the unit.
# Run: Rscript correlation_units.R   (prints the rows of the table in CorrelationUnitsTest.cpp)
single <- function(x) readBin(writeBin(as.numeric(x), raw(), size = 4), "double", size = 4, n = length(x))
x <- c(4.12, 5.37, 6.01, 7.45, 8.93, 10.2, 12.76, 15.1, 3.88, 9.64)
y <- c(4.30, 5.21, 6.35, 7.12, 9.40, 10.05, 13.30, 14.62, 4.02, 9.99)
for (factor in c(1e-41, 1e-38, 1e-31, 1e-23, 1e-12, 3.7e-9, 2.5e-5, 0.0555, 1, 88.4, 1e9, 6.02e12, 1e15, 1e19,
                 1e20, 1e30, 1e36)) {
  cat(sprintf("    {%.17g, %.17g},\n", factor, cor(single(x * factor), single(y * factor))))
}
