# Precision from several runs: one-way random-effects analysis of variance
# with the effective run size n0 for unequal run sizes. MS_B and MS_W come
# from R's anova(lm(y ~ factor(run))); n0, s_W, s_B and s_T follow from them.
# Prints the figures that PrecisionRunsTest.cpp expects.
# Run: Rscript precision_runs.R
components <- function(runs) {
  y <- unlist(runs)
  run <- factor(rep(seq_along(runs), lengths(runs)))
  a <- anova(lm(y ~ run))
  msb <- a["run", "Mean Sq"]
  msw <- a["Residuals", "Mean Sq"]
  n <- lengths(runs)
  N <- sum(n)
  k <- length(runs)
  n0 <- (N - sum(n^2) / N) / (k - 1)
  cat(sprintf("n0 %.17g\nG %.17g\nMSB %.17g\nMSW %.17g\nsW %.17g\n", n0, mean(y), msb, msw, sqrt(msw)))
  if (msb - msw < 0) {
    cat("negative estimate\n")
  } else {
    sb <- sqrt((msb - msw) / n0)
    cat(sprintf("sB %.17g\nsT %.17g\n", sb, sqrt(sb^2 + msw)))
  }
  cat(sprintf("means %s\n", paste(sprintf("%.17g", sapply(runs, mean)), collapse = " ")))
  cat(sprintf("sds %s\n\n", paste(sprintf("%.17g", sapply(runs, sd)), collapse = " ")))
}
cat("three runs of 3, 5 and 4 values\n")
components(list(c(10.0, 10.4, 9.8), c(10.6, 10.9, 10.3, 10.8, 10.5), c(9.9, 10.2, 10.1, 10.0)))
cat("runs (1, 3) and (2, 2): identical means\n")
components(list(c(1, 3), c(2, 2)))
cat("two runs of five\n")
components(list(c(4.1, 4.3, 3.9, 4.0, 4.2), c(4.6, 4.4, 4.8, 4.5, 4.7)))
cat("sizes 3, 5 and 10\n")
components(list(c(1, 2, 3), c(2, 3, 4, 5, 6), c(3, 4, 5, 6, 7, 8, 9, 10, 11, 12)))
