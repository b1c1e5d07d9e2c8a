# The weighted Deming analyses of 1500 samples in double precision, for the
# refits that start from the line on all samples (1000 samples or more):
# each refit is the fit of its samples on their own, from their unweighted
# line (weighted_deming_double.R). The data: levels 1 to 101, x and y about
# 1.02 x + 0.1 with a scatter of +-2.5 % (the analyses' benchmarks), each
# value held in single precision as the program reads it; single data with
# the SD ratio 1 and weighting exponents 2 and 1, duplicate data with
# exponent 2.
# Run: Rscript weighted_deming_large.R   (prints the figures in WeightedDemingAnalysisTest.cpp)
here <- dirname(sub("--file=", "", grep("--file=", commandArgs(FALSE), value = TRUE)))
source(file.path(here, "weighted_deming_double.R"))
n <- 1500
i <- 1:n
values <- function(salt, slope, offset) {
  scatter <- ((i * 7919 + salt * 104729) %% 1000) / 1000 - 0.5
  as_single(offset + slope * (1 + 100 * i / n) * (1 + 0.05 * scatter))
}
x1 <- values(1, 1, 0); y1 <- values(2, 1.02, 0.1); x2 <- values(3, 1, 0); y2 <- values(4, 1.02, 0.1)
show <- function(what, f) cat(sprintf("%-22s b %.10g a %.10g SE b %.10g SE a %.10g\n", what, f$b, f$a, f$se_b, f$se_a))
show("single, exponent 2", wd_analysis_single(x1, y1, 1, 0, 2))
show("single, exponent 1", wd_analysis_single(x1, y1, 1, 0, 1))
show("duplicate, exponent 2", wd_analysis_dup(x1, x2, y1, y2, 0, 2))
