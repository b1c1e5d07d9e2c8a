# The one-sample figures of glucose values typed in mol/L (1e-12 of the
# mmol/L values), held in single precision: tests/e2e/genstat_mol_units.drive.
# Run: Rscript mol_units.R
single <- function(x) readBin(writeBin(as.numeric(x), raw(), size = 4), "double", size = 4, n = length(x))
x <- single(c(5.1, 4.7, 6.3, 5.8, 7.2, 4.9, 6.6, 5.5, 6.0, 4.4) * 1e-12)
f <- function(v) sprintf("%.4E", v)
cat("min", f(min(x)), "max", f(max(x)), "median", f(median(x)), "mean", f(mean(x)), "sd", f(sd(x)),
    "sem", f(sd(x) / sqrt(length(x))), "\n")
