# Double-precision weighted Deming analyses of the random method-comparison
# sets (random_comparison_sets.R, the same as ../RandomComparisonSets.h):
# the fit on all points and every leave-one-out refit, and the jackknife
# standard errors of slope and intercept, every fit's rounds made until its
# slope has converged (wd_converged). The data are taken as single
# precision holds them, as the program reads them.
# Run from this folder: Rscript weighted_deming_random_sets.R [count [first]] > weighted_deming_random_sets.tsv
# (sets first..count-1; the header only with first 0, so that parts made
# side by side can be joined).
# Columns: id, n, checksum of the data (their sum in the order made,
# column after column), converged (1: every fit converged), slope,
# intercept, SE of the slope, SE of the intercept, the most rounds a fit
# of the set took.
source("weighted_deming_double.R")
source("random_comparison_sets.R")
args <- commandArgs(trailingOnly = TRUE)
count <- if (length(args) > 0) as.integer(args[1]) else 2400
first <- if (length(args) > 1) as.integer(args[2]) else 0
wd_converged <- TRUE
if (first == 0) cat("id\tn\tchecksum\tconverged\tslope\tintercept\tse_slope\tse_intercept\trounds\n")
for (id in first:(count - 1)) {
  wd_rounds <- 0
  s <- make_comparison_set(id)
  checksum <- 0
  for (v in as.vector(s$cols)) checksum <- checksum + v
  c <- apply(s$cols, 2, as_single)
  lambda <- as_single(s$ratio)^2
  f <- if (s$dup) wd_analysis_dup(c[, 1], c[, 2], c[, 3], c[, 4], s$truncation, s$exponent)
       else wd_analysis_single(c[, 1], c[, 2], lambda, s$truncation, s$exponent)
  if (is.null(f)) {
    cat(sprintf("%d\t%d\t%.17g\t0\tNA\tNA\tNA\tNA\tNA\n", id, s$n, checksum))
  } else {
    cat(sprintf("%d\t%d\t%.17g\t1\t%.10g\t%.10g\t%.10g\t%.10g\t%d\n", id, s$n, checksum, f$b, f$a, f$se_b, f$se_a,
                wd_rounds))
  }
}
