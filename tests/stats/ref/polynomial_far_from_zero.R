# F ratio and R^2 of measured data fitted by polynomials far from zero,
# by orthogonal polynomials (poly()), which keep every figure at any offset.
# Expected figures of PolynomialFTests.MeasuredDataFarFromZeroKeepTheirFigures.
cases <- list(
  list(what = "degree 5 at 5001..5011, CV 1 %", k = 5, x = 5001:5011,
       y = c(10147.16766741, 10071.30669102, 10010.52569653, 9883.76769324, 10004.8553835, 9918.72994888,
             10005.2107677, 10115.01568759, 10039.4577865, 9999.89565282, 9947.50053031)),
  list(what = "degree 3 at 200001..200009, CV 1 %", k = 3, x = 200001:200009,
       y = c(401768.07631065, 394704.49621442, 396497.00105958, 401617.96069289, 393780.80598344,
             400163.67744511, 394609.99286278, 402965.75583249, 397109.74393858)),
  list(what = "degree 4 at 30001..30010, CV 0.001 %", k = 4, x = 30001:30010,
       y = c(60003.26627528, 60005.50100145, 60006.54723816, 60009.93100219, 60012.14458515,
             60014.44932611, 60014.19532902, 60017.10376444, 60017.88425217, 60021.22702799)))
for (c in cases) {
  m <- lm(c$y ~ poly(c$x, c$k)); s <- summary(m)
  cat(sprintf("%s: F %.10g R2 %.12g SSres %.10g\n", c$what, s$fstatistic[1], s$r.squared, sum(resid(m)^2)))
}
