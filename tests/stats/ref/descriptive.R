# Mean, standard deviation (n - 1), range and Pearson's r of a small method-
# comparison set, for DescriptiveTest.cpp.
#   Rscript tests/stats/ref/descriptive.R
x <- c(4.12, 5.37, 6.01, 7.45, 8.93, 10.2, 12.76, 15.1, 3.88, 9.64)
y <- c(4.30, 5.21, 6.35, 7.12, 9.40, 10.05, 13.30, 14.62, 4.02, 9.99)
cat(sprintf("mean x %.17g sd x %.17g min %.17g max %.17g\n", mean(x), sd(x), min(x), max(x)))
cat(sprintf("r %.17g\n", cor(x, y)))
z <- c(1, 2, 3, 4, 100)
cat(sprintf("outlier distance of 100: %.17g (mean %g, sd %.17g)\n", abs(100 - mean(z)) / sd(z), mean(z), sd(z)))
h <- c(2, 4, 4, 4, 5, 5, 7, 9)
cat(sprintf("hand set: mean %.17g sd %.17g\n", mean(h), sd(h)))
