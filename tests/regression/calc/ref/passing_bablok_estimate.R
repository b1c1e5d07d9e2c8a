# The Passing-Bablok estimation on a whole sorted slope list S of the data
# x, y (the scripts beside this one source it): the shifted median with its
# iteration, the confidence ranks and the intercepts as medians.
passing_bablok_estimate <- function(S, x, y) {
  n <- length(x)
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
  list(N = N, K0 = K0, K = K, step = step, C = C, M1 = M1, M2 = M2, b = b, bLow = bLow, bHigh = bHigh,
       a = median(y - b * x), aLow = median(y - bHigh * x), aHigh = median(y - bLow * x))
}
