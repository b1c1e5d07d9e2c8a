# Independent figures for the nonparametric reference limits.
# Run: Rscript nonparametric.R
options(digits = 10)

# 1. Confidence ranks: binomial quantiles for every N of the rank table.
cat("# confidence ranks a b c d for N = 119..1000 (one line per N)\n")
ranks <- t(sapply(119:1000, function(N) {
  a <- qbinom(0.05, N, 0.025)
  b <- qbinom(0.95, N, 0.025) + 1
  c(N, a, b, N + 1 - b, N + 1 - a)
}))
write.table(ranks, file = "confidence_ranks.tsv", sep = "\t", row.names = FALSE, col.names = FALSE)

# 2. Simple percentiles against quantile types 5 (N + 0.5) and 6 (N + 1)
#    on single-rounded random samples.
single <- function(v) { # round to IEEE single precision
  e <- floor(log2(abs(v))); m <- v / 2^e
  round(m * 2^23) / 2^23 * 2^e
}
set.seed(20261214)
cases <- list()
for (N in c(39, 40, 57, 120, 158, 500, 1001)) {
  x <- sort(single(runif(N, 1, 10)))
  q5 <- quantile(x, c(0.025, 0.975, 0.5), type = 5, names = FALSE)
  q6 <- quantile(x, c(0.025, 0.975), type = 6, names = FALSE)
  cases[[length(cases) + 1]] <- c(N, q5, q6, sprintf("%.9g", x))
}
con <- file("quantile_cases.tsv", "w")
for (cs in cases) {
  N <- as.integer(cs[1])
  writeLines(paste(c(N, sprintf("%.17g", as.numeric(cs[2:6]))), collapse = "\t"), con)
  writeLines(paste(cs[7:length(cs)], collapse = "\t"), con)
}
close(con)

# 3. Bootstrap with the Wichmann-Hill generator from seeds 4, 4, 4: every
#    odd runif value is a draw (index floor(N u + 1)), replicate b takes the
#    draws (b - 1) N + 1 .. b N.
boot <- function(x, B, type) {
  N <- length(x)
  RNGkind("Wichmann-Hill")
  set.seed(1)
  .Random.seed[2:4] <<- c(4L, 4L, 4L)
  assign(".Random.seed", .Random.seed, envir = .GlobalEnv)
  u <- runif(2 * N * B)[c(TRUE, FALSE)]
  idx <- pmin(floor(N * u + 1), N)
  med <- lo <- up <- numeric(B)
  for (b in 1:B) {
    s <- x[idx[((b - 1) * N + 1):(b * N)]]
    med[b] <- quantile(s, 0.5, type = 5, names = FALSE)
    lo[b] <- quantile(s, 0.025, type = type, names = FALSE)
    up[b] <- quantile(s, 0.975, type = type, names = FALSE)
  }
  c(mean(med), mean(lo), mean(lo) - 1.645 * sd(lo), mean(lo) + 1.645 * sd(lo),
    mean(up), mean(up) - 1.645 * sd(up), mean(up) + 1.645 * sd(up), sd(lo))
}
cat("# bootstrap: median, lower [ci], upper [ci], sd(lower)\n")
cat("1..40 B=200 N+0.5:", sprintf("%.9f", boot(1:40, 200, 5)), "\n")
cat("1..40 B=200 N+1:  ", sprintf("%.9f", boot(1:40, 200, 6)), "\n")
cat("1..20 B=5 N+0.5:  ", sprintf("%.9f", boot(1:20, 5, 5)), "\n")
cat("1..20 B=200 N+0.5:", sprintf("%.9f", boot(1:20, 200, 5)), "\n")

# 4. Normal distribution function points of the cumulative curve, m = 10, s = 2.
cat("# pnorm at the first, 50th and last curve point:",
    sprintf("%.7f", pnorm(c(4.12, 10, 16), 10, 2)), "\n")
