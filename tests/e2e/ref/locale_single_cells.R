# The figures of tests/e2e/locale_single_cells.expected: the five cells as
# single precision holds them (1.0000001, 3.0000002 and 5.0000005 are
# 1.00000011920928955078125, 3.0000002384185791015625 and
# 5.000000476837158203125), with skewness and kurtosis as moment ratios and
# their SDs sqrt(6/n) and sqrt(24/n).
# Rscript tests/e2e/ref/locale_single_cells.R prints
#   min 1.0000 max 5.0000 median 3.0000 mean 3.1500 sd 1.5572 sem 0.6964
#   skewness -0.1890 (SD 1.0954) kurtosis -1.1547 (SD 2.1909)
x <- c(1.00000011920928955078125, 2.5, 3.0000002384185791015625, 4.25, 5.000000476837158203125)
n <- length(x); m <- mean(x); s <- sd(x)
cat(sprintf("min %.4f max %.4f median %.4f mean %.4f sd %.4f sem %.4f\n", min(x), max(x), median(x), m, s,
            s / sqrt(n)))
cat(sprintf("skewness %.4f (SD %.4f) kurtosis %.4f (SD %.4f)\n", mean((x - m)^3) / mean((x - m)^2)^1.5,
            sqrt(6 / n), mean((x - m)^4) / mean((x - m)^2)^2 - 3, sqrt(24 / n)))
