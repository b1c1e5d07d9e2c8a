# Passing-Bablok limits and verdicts of data typed with two decimals,
# computed on the data as typed: every value in whole hundredths, so that
# each pair's differences, and so its slope, are exact (the program works on
# binary doubles, where 1.99 - 1.64 and 1.90 - 1.55 differ in their
# seventeenth digit). The slope list, the shifted median with its
# iteration, the confidence ranks and the intercepts as medians
# (passing_bablok_estimate.R); a pair of equal x enters as the smallest slope less 1
# (rising y) or the largest plus 1 (falling y). A limit of exactly 1 (or 0) holds the value tested.
# Run: Rscript passing_bablok_verdicts.R   (its output: passing_bablok_verdicts.out)
source("passing_bablok_estimate.R")
pb <- function(x, y, unit = 100) {
  X <- round(x * unit); Y <- round(y * unit); n <- length(X)
  S <- c(); rising <- 0; falling <- 0
  for (i in 1:(n - 1)) for (j in (i + 1):n) {
    dx <- X[i] - X[j]; dy <- Y[i] - Y[j]
    if (dx != 0) S <- c(S, dy / dx)
    else if (dy < 0) rising <- rising + 1   # y(i) < y(j): smin - 1
    else if (dy > 0) falling <- falling + 1 # y(i) > y(j): smax + 1
  }
  S <- sort(c(rep(min(S) - 1, rising), S, rep(max(S) + 1, falling)))
  e <- passing_bablok_estimate(S, X, Y)
  b <- e$b; bLow <- e$bLow; bHigh <- e$bHigh
  # The intercepts in hundredths (or `unit`ths), exact for a slope limit of 1.
  aLow <- e$aLow / unit; aHigh <- e$aHigh / unit
  cat(sprintf("b %.6f slope [%.17g, %.17g] %s; intercept [%.17g, %.17g] %s\n", b, bLow, bHigh,
              if (bLow <= 1 && bHigh >= 1) "holds 1" else "excludes 1", aLow, aHigh,
              if (aLow <= 0 && aHigh >= 0) "holds 0" else "excludes 0"))
}
x <- c(1.27, 1.99, 2.67, 2.70, 2.42, 2.90, 1.55, 1.34, 1.90, 1.55)
y <- c(1.21, 2.09, 2.77, 2.81, 2.47, 2.90, 1.64, 1.24, 1.99, 1.59)
# Ten creatinine-like pairs: the lower slope limit is exactly 1.
pb(x, y)
# The same pairs with x and y exchanged: the upper slope limit is exactly 1.
pb(y, x)
# y about 1.2 x: the interval excludes 1.
pb(x, round(x * 1.2 + 0.03 * c(1, -1, 0, 1, -1, 0, 1, -1, 0, 1), 2))
# Nine pairs whose upper intercept limit is exactly 0 (the lower slope limit
# exactly 1): in binary the median of y - x comes out -1.8E-15, below 0.
pb(c(4.75, 2.98, 8.03, 3.19, 5.74, 3.58, 5.18, 5.17, 1.92), c(4.73, 2.96, 8.03, 3.18, 5.77, 3.59, 5.21, 5.17, 1.89))

# Ten pairs whose upper intercept limit is exactly 0 (the lower slope limit
# exactly 1) with y - x of -0.1 and +0.1 in the middle: in binary those come
# out -0.10000000000000009 and 0.10000000000000142, so the median of y - x
# is 6.7E-16, not 0.
xm <- c(1.10, 1.30, 5.20, 6.20, 7.20, 8.20, 9.20, 10.20, 11.20, 12.20)
pb(xm, c(1.00, 1.20, 5.10, 6.10, 7.10, 8.30, 9.30, 10.30, 11.30, 12.30))
# The same with one y a millionth higher: the upper intercept limit is a
# real 5E-07, far above the rounding of the values.
pb(xm, c(1.00, 1.200001, 5.10, 6.10, 7.10, 8.30, 9.30, 10.30, 11.30, 12.30), unit = 1e6)
