# Values that share their first seven significant digits but that single
# precision holds apart (whole numbers of eight digits; six-digit values
# with two decimals). The paired Wilcoxon test on the values as typed, with
# ties at seven digits (digits.rank = 7), and the Mann-Whitney (rank-sum)
# test of two groups apart, as typed. T of the program is the smaller
# signed-rank sum, min(V, n(n + 1)/2 - V); Tmin of the Mann-Whitney test
# is W + m(m + 1)/2 of the smaller of W and its mirror.
# Run: Rscript held_apart.R   (prints the figures named in TwoSamplesTest.cpp)
x <- c(12307380, 12314169, 12341109, 12349800, 12357082, 12362207, 12362984, 12371315, 12374217, 12397636)
xd <- c(123425.49, 123422.22, 123462.83, 123497.68, 123466.50, 123441.31, 123417.87, 123483.19, 123413.73,
        123469.80)
show <- function(label, t, least) cat(sprintf("%-36s %s = %4.1f  T = %4.1f  P = %.4f\n", label,
                                              names(t$statistic), t$statistic, least, t$p.value))
paired <- function(label, y, x) {
  t <- wilcox.test(y, x, paired = TRUE, digits.rank = 7)
  show(label, t, min(t$statistic, length(x) * (length(x) + 1) / 2 - t$statistic))
}
suppressWarnings({
  paired("Wilcoxon x, x + 3", x + 3, x)
  paired("Wilcoxon x, x - 3", x - 3, x)
  paired("Wilcoxon xd, xd + 0.03", xd + 0.03, xd)
  t <- wilcox.test(12345665:12345669, 12345670:12345674)
  show("Mann-Whitney 12345665..69, ..70..74", t, min(t$statistic, 25 - t$statistic) + 15)
})
