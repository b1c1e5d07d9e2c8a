# Passing-Bablok figures of 18 pairs that all lie below 0 (x from -87.00 to
# -6.65), computed independently of the program: the intercepts formed
# with the slope's upper and lower limits, medians of y - b x, and the
# interval they bound, from the smaller to the larger. Where every x lies
# below 0, the intercept rises with the slope: the one formed with the
# slope's upper limit is the interval's upper limit.
# Run in this folder: Rscript passing_bablok_below_zero.R
x <- c(-86.76, -6.65, -31.90, -69.28, -42.23, -47.20, -78.48, -33.87, -87.00, -81.39, -69.64, -46.57, -53.48,
       -41.36, -22.86, -28.70, -34.70, -33.62)
y <- c(-79.82, -6.51, -29.81, -63.90, -38.42, -43.03, -71.12, -30.33, -78.68, -74.05, -63.85, -42.68, -48.86,
       -38.20, -22.09, -26.93, -32.16, -30.48)
n <- length(x)
S <- c()
for (i in 1:(n - 1)) for (j in (i + 1):n) if (x[i] != x[j]) S <- c(S, (y[i] - y[j]) / (x[i] - x[j]))
S <- sort(S)
source("passing_bablok_estimate.R")
est <- passing_bablok_estimate(S, x, y)
for (name in names(est)) assign(name, est[[name]])
cat(sprintf("b %.15g [%.15g, %.15g]\n", b, bLow, bHigh))
cat(sprintf("a %.15g\n", a))
cat(sprintf("with the upper slope limit %.15g, with the lower %.15g\n", aLow, aHigh))
cat(sprintf("interval [%.15g, %.15g]\n", min(aLow, aHigh), max(aLow, aHigh)))
# The ten points of passing_bablok.R with every value negated: the slopes
# are the same, the intercepts negated, so the interval holds 0 as the
# ten points' does.
x <- -c(1.2, 2.3, 3.1, 4.8, 5.0, 6.7, 7.4, 8.9, 9.5, 10.8)
y <- -c(1.4, 2.1, 3.5, 4.6, 5.4, 6.9, 6.6, 9.4, 9.6, 11.5)
n <- length(x)
S <- c()
for (i in 1:(n - 1)) for (j in (i + 1):n) if (x[i] != x[j]) S <- c(S, (y[i] - y[j]) / (x[i] - x[j]))
S <- sort(S)
est <- passing_bablok_estimate(S, x, y)
for (name in names(est)) assign(name, est[[name]])
cat(sprintf("ten negated: b %.15g [%.15g, %.15g] a %.15g interval [%.15g, %.15g]\n", b, bLow, bHigh, a,
            min(aLow, aHigh), max(aLow, aHigh)))
