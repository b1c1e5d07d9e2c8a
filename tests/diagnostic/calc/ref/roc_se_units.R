# The standard error of the difference of two paired ROC areas (the
# demonstration data set of two tests) in other units: each value times a
# factor, held in single precision. The binormal terms and the correlations
# rh and rd of the values as held (roc_reference.R's functions); none of
# them depends on the unit, down to the subnormal singles of 1e-41.
# Run: Rscript roc_se_units.R   (from this folder; prints the rows of the table in RocUnitsTest.cpp)
invisible(capture.output(source("roc_reference.R")))
for (factor in c(1e-41, 1e-31, 1e-23, 1e-12, 1, 88.4, 6.02e12, 1e19, 1e20)) {
  u <- function(x) single(x * factor)
  ph <- u(h1); pd1 <- u(d1); ph2 <- u(h2); pd2 <- u(d2)
  t1 <- binormal_terms(mean(ph), sd(ph), mean(pd1), sd(pd1), 25, 25)
  t2 <- binormal_terms(mean(ph2), sd(ph2), mean(pd2), sd(pd2), 25, 25)
  ps <- paired_se(t1, t2, cor(ph, ph2), cor(pd1, pd2), 25)
  cat(sprintf("    {%.17g, %.10f},\n", factor, ps$se))
}
