# The rank tests of eight-digit whole numbers typed as they are, times 1e-20
# and times 1e20 (each value the decimal typed, read as the nearest double).
# Paired Wilcoxon test with ties among the absolute differences at seven
# significant digits (digits.rank = 7); T is the smaller signed-rank sum,
# min(V, n(n + 1)/2 - V), z the program's normal deviate (mu - T - 0.5) /
# sigma without the correction for ties. Mann-Whitney (rank-sum) test of
# the two groups: Tmin the smaller of the first group's rank sum R1 and its
# mirror m(m + M + 1) - R1, z = (m(m + M + 1)/2 - Tmin - 0.5) / sd with
# sd = sqrt(M m(m + M + 1)/12). The last line of each unit: the same
# statistic of the values held in single precision, which moves with the
# unit.
# Run: Rscript ranks_units.R > ranks_units.out
single <- function(x) readBin(writeBin(as.numeric(x), raw(), size = 4), "double", size = 4, n = length(x))
typed <- function(v, e) as.numeric(sprintf("%de%d", v, e))
first <- c(15255163, 12097477, 12836461, 13652047, 12423501, 14945558, 14933206, 13886742, 15534117, 13753079,
           15970459, 12794783, 12594399, 13781658, 12185587, 13314368, 15417273, 12843106, 13905763, 12865717)
second <- c(15255165, 12097473, 12836463, 13652042, 12423506, 14945565, 14933199, 13886750, 15534121, 13753080,
            15970461, 12794779, 12594407, 13781660, 12185589, 13314369, 15417277, 12843109, 13905768, 12865719)
groupA <- c(12797919, 12797921, 12797943, 12797931, 12797939, 12797971, 12797966, 12797962, 12797921, 12797962,
            12797970, 12797960, 12797919, 12797973, 12797952, 12797949, 12797942, 12797967, 12797921, 12797942)
groupB <- c(12797984, 12797932, 12797976, 12797960, 12797955, 12797969, 12797971, 12797955, 12797981, 12797978,
            12797964, 12797966, 12797944, 12797981, 12797956, 12797946, 12797950, 12797929, 12797954, 12797927)
n <- length(first)
smaller <- function(v) min(v, n * (n + 1) / 2 - v)
m <- length(groupA); M <- length(groupB)
tmin <- function(r1) min(r1, m * (m + M + 1) - r1)
for (e in c(0, -20, 20)) {
  x1 <- typed(first, e); x2 <- typed(second, e)
  w <- suppressWarnings(wilcox.test(x2, x1, paired = TRUE, exact = FALSE, digits.rank = 7))
  V <- unname(w$statistic); T <- smaller(V)
  mu <- n * (n + 1) / 4; sigma <- sqrt(mu * (2 * n + 1) / 6)
  cat(sprintf("1e%d Wilcoxon: V %.1f T %.1f z %.6f P %.4f\n", e, V, T, (mu - T - 0.5) / sigma, w$p.value))
  cat(sprintf("     median difference %.4e\n", median(x2 - x1)))
  Vs <- unname(suppressWarnings(wilcox.test(single(x2), single(x1), paired = TRUE, exact = FALSE,
                                            digits.rank = 7))$statistic)
  cat(sprintf("     single precision: T %.1f\n", smaller(Vs)))
  a <- typed(groupA, e); b <- typed(groupB, e)
  t <- wilcox.test(a, b, exact = FALSE)
  r <- rank(c(a, b))
  r1 <- sum(r[1:m]); mean <- m * (m + M + 1) / 2; sd <- sqrt(M * mean / 6)
  cat(sprintf("1e%d Mann-Whitney: W %.1f Tmin %.1f z %.6f P %.4f mean ranks %.4f %.4f\n", e, t$statistic,
              tmin(r1), (mean - tmin(r1) - 0.5) / sd, t$p.value, mean(r[1:m]), mean(r[(m + 1):(m + M)])))
  rs <- rank(c(single(a), single(b)))
  cat(sprintf("     single precision: Tmin %.1f\n", tmin(sum(rs[1:m]))))
}
