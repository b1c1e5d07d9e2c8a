# Precision profile figures: per level mean, SD (n - 1), CV% = 100 SD / |mean|,
# from raw replicate columns; and CV% from (level, SD) pairs. Printed for
# PrecisionProfileTest.cpp (output in precision_profile.out).
# Run: Rscript precision_profile.R > precision_profile.out
raw <- function(title, cols) {
  cat(title, "\n")
  for (x in cols) {
    cat(sprintf("N %d mean %.17g sd %.17g cv %s\n", length(x), mean(x), sd(x),
                if (mean(x) == 0) "n.d." else sprintf("%.17g", 100 * sd(x) / abs(mean(x)))))
  }
}
raw("three columns", list(c(10, 11, 9), c(100, 104, 96, 100), c(0.5, 0.5, 0.7)))
raw("demonstration set, columns 2 to 4",
    list(c(1.0, 0.8, 1.3, 0.9, 1.115, 0.99), c(5.1, 4.8, 4.7, 5.3, 6.4),
         c(10.1, 11.3, 13.5, 9.7, 10.3, 12.4, 9.4, 10.9)))
raw("eight 10 and one 50", list(c(rep(10, 8), 50)))
raw("mean zero", list(c(-1, 1, -1, 1)))
# Outlier screen of eight 10 and one 50: |x - mean| / sd.
x <- c(rep(10, 8), 50)
cat(sprintf("distance of 50: %.17g SDs\n", (50 - mean(x)) / sd(x)))
cat("pairs\n")
level <- c(10, 0, -20); s <- c(1, 0.5, 2)
cat(sprintf("cv %s\n", ifelse(level == 0, "n.d.", sprintf("%.17g", 100 * s / abs(level)))))
