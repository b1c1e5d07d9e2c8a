# Figures of tests/e2e/ols_duplicate.drive from R's lm on the pair means,
# printed as the results grid shows them (row, column, text with 4 decimals).
# Run from tests/e2e: Rscript ref/ols_duplicate.R. Cells 44/2, 53/3, 53/4 and
# 81/5 differ in the last digit: see ols_duplicate_sxx.py.
d <- read.delim("ols_duplicate.tsv", header = FALSE, col.names = c("id", "x1", "x2", "y1", "y2"))
x <- (d$x1 + d$x2) / 2; y <- (d$y1 + d$y2) / 2; n <- length(x)
m <- lm(y ~ x); s <- summary(m)
b <- coef(m)[[2]]; a <- coef(m)[[1]]; seb <- s$coef[2, 2]; sea <- s$coef[1, 2]
# The program's two-sided 5% t: its table at 35 and 40 degrees of freedom,
# interpolated linearly.
t <- approx(c(35, 40), c(2.030, 2.021), n - 2)$y
f <- function(v) sprintf("%.4f", v)
out <- function(r, c, v) cat(r, c, f(v), sep = "\t", fill = TRUE)
out(11, 2, b); out(12, 2, seb); out(13, 2, b - t * seb); out(13, 3, b + t * seb)
out(15, 2, (b - 1) / seb); out(16, 2, cor(x, y)); out(17, 2, s$sigma)
out(19, 2, a); out(20, 2, sea); out(21, 2, a - t * sea); out(21, 3, a + t * sea); out(23, 2, a / sea)
p20 <- predict(m, data.frame(x = 20), se.fit = TRUE)
out(24, 2, 20); out(25, 2, p20$fit - 20); out(25, 3, p20$se.fit)
e <- resid(m)
flag <- which(abs(e - mean(e)) / sd(e) > 2)
for (k in seq_along(flag)) { i <- flag[k]; out(30 + 2 * k, 2, x[i]); out(30 + 2 * k, 3, y[i]) }
pos <- min(x) + c(0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1) * (max(x) - min(x))
pr <- predict(m, data.frame(x = pos), se.fit = TRUE)
for (k in 1:11) {
  out(42 + k, 1, pos[k]); out(42 + k, 2, pr$fit[k])
  out(42 + k, 3, pr$fit[k] - t * pr$se.fit[k]); out(42 + k, 4, pr$fit[k] + t * pr$se.fit[k])
}
for (i in 1:n) {
  out(55 + i, 1, x[i]); out(55 + i, 2, y[i]); out(55 + i, 3, fitted(m)[[i]])
  out(55 + i, 4, e[[i]]); out(55 + i, 5, e[[i]] / s$sigma)
}
