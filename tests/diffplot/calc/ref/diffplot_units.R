# The difference plot of eight (x, y) pairs in other units and far from 0:
# x and y times a factor or plus an offset (double precision, as the
# program reads them). For each case the mean, SD and t of the differences
# y - x, the correlation of the averages with |y - x|, and the same for the
# relative differences (y - x) / ((x + y) / 2).
# Run: Rscript diffplot_units.R   (prints the rows of the table in DifferenceUnitsTest.cpp)
x0 <- c(10.2, 12.5, 15.1, 18.0, 20.3, 24.7, 30.1, 35.6)
y0 <- c(10.9, 12.1, 16.0, 18.9, 21.8, 25.2, 31.9, 36.8)
figures <- function(a, v) c(mean(v), sd(v), mean(v) / (sd(v) / sqrt(length(v))), cor(a, abs(v)))
row <- function(factor, offset) {
  x <- x0 * factor + offset; y <- y0 * factor + offset
  a <- (x + y) / 2; d <- y - x
  f <- function(v) paste(sprintf("%.17g", v), collapse = ", ")
  cat(sprintf("    {%s, %s, {%s}, {%s}},\n", f(factor), f(offset), f(figures(a, d)), f(figures(a, d / a))))
}
for (factor in c(1e-6, 1e-3, 1, 18, 100, 1e3, 1e6, 1e11)) row(factor, 0)
for (offset in c(1e2, 1e3, 1e4, 1e5, 1e6, 1e7)) row(1, offset)
