# Weighted Deming on data of a tiny unit and with a truncation limit above
# every value, in double precision, with the jackknife by n refits, for
# WeightedDemingAnalysisTest.cpp. Run: Rscript weighted_deming_units.R
source_lines <- readLines("weighted_deming_reference.R")
eval(parse(text = source_lines[1:grep("^show <- function", source_lines) - 1]))
jack <- function(x, y, lambda, L, e) {
  f <- wdeming(x, y, lambda, L, e); n <- length(x)
  pb <- pa <- numeric(n)
  for (j in 1:n) {
    g <- wdeming(x[-j], y[-j], lambda, L, e)
    pb[j] <- n * f$b - (n - 1) * g$b; pa[j] <- n * f$a - (n - 1) * g$a
  }
  cat(sprintf("  slope %.9g  seB %.9g  intercept %.9g  seA %.9g  r %.9g\n", f$b, sd(pb) / sqrt(n), f$a,
              sd(pa) / sqrt(n), f$r))
}
x <- c(2, 4, 6, 8, 10); y <- c(2.2, 3.9, 6.3, 7.8, 10.4)
cat("unit 3e-20, lambda 1, e 2, L 0\n"); jack(x * 3e-20, y * 3e-20, 1, 0, 2)
cat("lambda 1, e 2, L 1e30 (every weight 1e-60)\n"); jack(x, y, 1, 1e30, 2)
