# Passing-Bablok figures of the ten-point data set, computed independently
# of the program: the slope list, the shifted median with its iteration,
# the confidence ranks, the intercepts as medians, Spearman's r (no ties in
# these data, so R's cor() agrees with consecutive ranks), the residuals and
# the difference at the critical value 5.
# Run in this folder: Rscript passing_bablok.R
x <- c(1.2, 2.3, 3.1, 4.8, 5.0, 6.7, 7.4, 8.9, 9.5, 10.8)
y <- c(1.4, 2.1, 3.5, 4.6, 5.4, 6.9, 6.6, 9.4, 9.6, 11.5)
n <- length(x)

S <- c()
for (i in 1:(n - 1)) for (j in (i + 1):n) S <- c(S, (y[i] - y[j]) / (x[i] - x[j]))
S <- sort(S)
source("passing_bablok_estimate.R")
est <- passing_bablok_estimate(S, x, y)
for (name in names(est)) assign(name, est[[name]])
r <- cor(x, y, method = "spearman")
e <- y - (a + b * x)
sde <- sd(e)
xc <- 5
cat(sprintf("N %d K0 %d K %d steps %d C %.6f M1 %d M2 %d\n", N, K0, K, step, C, M1, M2))
cat(sprintf("b %.15g [%.15g, %.15g]\n", b, bLow, bHigh))
cat(sprintf("a %.15g [%.15g, %.15g]\n", a, aLow, aHigh))
cat(sprintf("r %.15g\n", r))
cat(sprintf("Yc1 - Xc1 at 5: %.15g\n", a + b * xc - xc))
cat(sprintf("SD of residuals %.15g\n", sde))
for (i in 1:n) cat(sprintf("%g %g %.15g %.15g %.15g\n", x[i], y[i], b * x[i] + a, e[i], e[i] / sde))
