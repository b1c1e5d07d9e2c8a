# Exact lower-tail probabilities P(R <= r) of the number of runs R of a
# random arrangement of n1 items of one kind and n2 of the other, by
# enumerating every arrangement (no formula), and the normal-approximation
# moments. Figures used by RunsTestTest.cpp.
#   Rscript tests/stats/ref/runs_exact.R
runs_cdf <- function(n1, n2) {
  N <- n1 + n2
  pos <- combn(N, n1)                      # positions of the n1 items
  m <- matrix(0L, nrow = ncol(pos), ncol = N)
  m[cbind(rep(seq_len(ncol(pos)), each = n1), as.vector(pos))] <- 1L
  r <- 1L + rowSums(m[, -1, drop = FALSE] != m[, -N, drop = FALSE])
  tab <- table(factor(r, levels = 1:N))
  cumsum(as.numeric(tab)) / ncol(pos)
}
cases <- list(c(5, 12), c(10, 11), c(3, 15), c(7, 14), c(2, 30), c(1, 40), c(4, 11))
for (cs in cases) {
  cdf <- runs_cdf(cs[1], cs[2])
  for (r in 2:8) cat(sprintf("{%d, %d, %d, %.17g},\n", cs[1], cs[2], r, cdf[r]))
}
mom <- function(n1, n2) {
  mu <- 2 * n1 * n2 / (n1 + n2) + 1
  v <- 2 * n1 * n2 * (2 * n1 * n2 - n1 - n2) / ((n1 + n2)^2 * (n1 + n2 - 1))
  c(mu, v)
}
for (cs in list(c(11, 11), c(11, 30), c(15, 4000))) {
  m <- mom(cs[1], cs[2])
  cat(sprintf("moments %d %d: mean %.17g variance %.17g\n", cs[1], cs[2], m[1], m[2]))
}
# z of the runs for 11 and 11
m <- mom(11, 11)
for (r in c(4, 5, 7, 8)) cat(sprintf("z(11,11,%d) = %.6f\n", r, (r - m[1] + 0.5) / sqrt(m[2])))
