# Passing-Bablok figures of a data set of whole numbers with many ties (1,500
# pairs of x in 40..160; the slope list has large blocks of equal slopes),
# computed independently of the program from the whole sorted list of
# pairwise slopes: a pair of equal x enters as smin - 1 when y rises (in
# input order), as smax + 1 when it falls, and not at all when the points
# are identical; then the shifted median with its iteration, the confidence
# ranks and the intercepts as medians. The data come from the generator
# below (the Park-Miller minimal standard), which the test repeats.
# Run: Rscript passing_bablok_tied.R (the figures are in PassingBablokTest.cpp)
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
N <- length(S)

shifted <- function(k) {
  if (N %% 2 == 1) return(S[k + (N + 1) / 2])
  i0 <- k + N / 2
  exp((log(S[i0]) + log(S[i0 + 1])) / 2)
}
# R's round() takes a half to the even neighbour, as the program does.
K0 <- sum(S < -1)
b <- shifted(K0)
for (step in 1:100) {
  K <- round(sum(S < -b) + 0.5 * sum(S == -b))
  nb <- shifted(K)
  done <- abs(nb - b) < 1e-4
  b <- nb
  if (done) break
}
C <- 1.96 * sqrt(n * (n - 1) * (2 * n + 5) / 18)
M1 <- round((N - C) / 2)
M2 <- N - M1 + 1
bLow <- S[M1 + K]
bHigh <- S[M2 + K]
a <- median(y - b * x)
aLow <- median(y - bHigh * x)
aHigh <- median(y - bLow * x)
cat(sprintf("N %d K0 %d K %d steps %d M1 %d M2 %d\n", N, K0, K, step, M1, M2))
cat(sprintf("equal slopes at b %d, at bLow %d, at bHigh %d\n", sum(S == b), sum(S == bLow), sum(S == bHigh)))
cat(sprintf("b %.17g [%.17g, %.17g]\n", b, bLow, bHigh))
cat(sprintf("a %.17g [%.17g, %.17g]\n", a, aLow, aHigh))
