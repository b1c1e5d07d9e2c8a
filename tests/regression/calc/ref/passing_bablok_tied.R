# Passing-Bablok figures of a data set of whole numbers with many ties (1,500
# pairs of x in 40..160; the slope list has large blocks of equal slopes),
# computed independently of the program from the whole sorted list of
# pairwise slopes: a pair of equal x enters as smin - 1 when y rises (in
# input order), as smax + 1 when it falls, and not at all when the points
# are identical; then the shifted median with its iteration, the confidence
# ranks and the intercepts as medians (passing_bablok_estimate.R). The data
# come from the generator below (the Park-Miller minimal standard), which the
# test repeats.
# Run in this folder: Rscript passing_bablok_tied.R (the figures are in
# PassingBablokTest.cpp)
n <- 1500
s <- 20261216
nxt <- function() { s <<- (s * 48271) %% 2147483647; s }
x <- numeric(n); y <- numeric(n)
for (i in 1:n) {
  x[i] <- 40 + nxt() %% 121
  d <- nxt() %% 7 + nxt() %% 7 - 6
  y[i] <- x[i] + x[i] %/% 25 + d
}

ij <- which(upper.tri(matrix(0, n, n)), arr.ind = TRUE)
i <- ij[, 1]; j <- ij[, 2] # i < j
dx <- x[i] - x[j]; dy <- y[i] - y[j]
regular <- dx != 0
S <- dy[regular] / dx[regular]
smin <- min(S); smax <- max(S)
rising <- !regular & y[i] < y[j]
falling <- !regular & y[i] > y[j]
S <- sort(c(S, rep(smin - 1, sum(rising)), rep(smax + 1, sum(falling))))
source("passing_bablok_estimate.R")
est <- passing_bablok_estimate(S, x, y)
for (name in names(est)) assign(name, est[[name]])
cat(sprintf("N %d K0 %d K %d steps %d M1 %d M2 %d\n", N, K0, K, step, M1, M2))
cat(sprintf("equal slopes at b %d, at bLow %d, at bHigh %d\n", sum(S == b), sum(S == bLow), sum(S == bHigh)))
cat(sprintf("b %.17g [%.17g, %.17g]\n", b, bLow, bHigh))
cat(sprintf("a %.17g [%.17g, %.17g]\n", a, aLow, aHigh))
