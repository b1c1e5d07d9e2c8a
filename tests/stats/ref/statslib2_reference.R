# Reference figures for the tests of the normal distribution, the normality
# test, the resampling routines, the F distribution, the polynomial fit and the
# cubic spline. Run with:  Rscript statslib2_reference.R
# Everything here is computed by R itself (pnorm, pf, gamma, beta, lm,
# splinefun) or by a plain re-statement of a published algorithm, never by the
# library under test.
options(digits = 17)
f <- function(...) cat(sprintf(...), "\n", sep = "")

cat("== Standard normal distribution function\n")
# Abramowitz & Stegun 26.2.17 written out, and the exact pnorm beside it.
as26217 <- function(z) {
  t <- 1 / (1 + 0.2316419 * abs(z))
  d <- 0.3989423 * exp(-z * z / 2)
  p <- 1 - d * t * ((((1.330274 * t - 1.821256) * t + 1.781478) * t - 0.3565638) * t + 0.3193815)
  ifelse(z < 0, 1 - p, p)
}
for (z in c(0, 1, 1.96, -1.96, -9.9, 9.9))
  f("z = %6.2f  A&S = %.10f  pnorm = %.10f", z, as26217(z), pnorm(z))

cat("== Anderson-Darling A2 and A* (estimated mean and SD, divisor n - 1)\n")
ad <- function(x) {
  x <- sort(x); n <- length(x); m <- mean(x); s <- sd(x)
  p <- pnorm((x - m) / s)
  a2 <- -n - sum((2 * seq_len(n) - 1) * (log(p) + log(1 - rev(p)))) / n
  astar <- a2 * (1 + 4 / n - 25 / n^2)
  nodes <- c(0.35, 0.49, 0.576, 0.656, 0.787, 1.09)
  pv <- c(0.50, 0.25, 0.15, 0.10, 0.05, 0.01)
  txt <- if (astar < 0.35) " > 0.5" else if (astar >= 1.09) " < 0.01" else {
    k <- max(which(nodes <= astar))
    P <- pv[k] - (pv[k] - pv[k + 1]) * (astar - nodes[k]) / (nodes[k + 1] - nodes[k])
    sub("\\.$", "", sub("0+$", "", sprintf("%.2f", P)))
  }
  f("n = %d  A2 = %.6f  A* = %.6f  text = '%s'", n, a2, astar, txt)
}
ad(1:10)
ad(c(2, 4, 4, 4, 5, 5, 7, 9))
ad(c(1, 2, 3, 4, 100))
ad(c(1, 1, 1, 2, 2, 3, 5, 8, 13, 21, 34, 55))
ad(1:20)
ad((1:20)^2)

cat("== Moment skewness and excess kurtosis (divisor n)\n")
mom <- function(x, k) mean((x - mean(x))^k) / (mean((x - mean(x))^2))^(k / 2)
f("skew(1,1,4) = %.8f  skew(1,2,3) = %.8f  kurt(1,2,3,4) = %.8f",
  mom(c(1, 1, 4), 3), mom(c(1, 2, 3), 3), mom(1:4, 4) - 3)

cat("== Wichmann-Hill (AS 183) index draws, two steps per draw\n")
wh <- new.env(); wh$s <- c(4, 4, 4)
step <- function() {
  s <- wh$s
  s[1] <- 171 * (s[1] %% 177) - 2 * (s[1] %/% 177)
  s[2] <- 172 * (s[2] %% 176) - 35 * (s[2] %/% 176)
  s[3] <- 170 * (s[3] %% 178) - 63 * (s[3] %/% 178)
  if (s[1] < 0) s[1] <- s[1] + 30269
  if (s[2] < 0) s[2] <- s[2] + 30307
  if (s[3] < 0) s[3] <- s[3] + 30323
  wh$s <- s
  v <- (s[1] / 30269 + s[2] / 30307) + s[3] / 30323
  v - floor(v)
}
draw <- function(N) { u1 <- step(); step(); min(N, floor(N * u1 + 1)) }
idx <- integer(10); seeds <- list()
for (i in 1:10) { idx[i] <- draw(10); seeds[[i]] <- wh$s }
f("indexes: %s", paste(idx, collapse = ", "))
for (i in c(1, 10)) f("seeds after call %d: %s", i, paste(seeds[[i]], collapse = ", "))

cat("== Bootstrap SE of a percentile, 200 resamples from seeds 4, 4, 4\n")
bootse <- function(x, p) {
  wh$s <- c(4, 4, 4); n <- length(x); est <- numeric(200)
  r <- n * (p / 100) + 0.5
  for (b in 1:200) {
    w <- sort(x[sapply(1:n, function(i) draw(n))])
    k <- floor(r); fr <- r - k
    est[b] <- if (fr != 0) w[k] + (w[k + 1] - w[k]) * fr else w[k]
  }
  sqrt(sum((est - sum(est) / 200)^2) / 199)
}
for (p in c(50, 2.5, 97.5, 90)) f("x = 1..20, p = %4.1f: se = %.10f", p, bootse(1:20, p))
set.seed(1); xr <- round(rnorm(37, 100, 15), 1)
f("x = %s", paste(xr, collapse = ", "))
for (p in c(5, 50, 95)) f("x above, p = %4.1f: se = %.10f", p, bootse(xr, p))

cat("== Upper-tail F probabilities\n")
for (a in list(c(2, 10, 4.10), c(1, 10, 4.96), c(1, 1, 161.4), c(3, 400, 2.63),
               c(1, 342, 3.87), c(1, 343, 3.87), c(10, 20, 1), c(100, 100, 1), c(170, 170, 1), c(170, 170, 1.2), c(172, 172, 1.2),
               c(300, 300, 1.1), c(1000, 1000, 1.05), c(5, 30000, 2.2), c(32767, 32767, 1.01),
               c(4, 4, 1), c(2, 3, 1e6)))
  f("df1 = %5d df2 = %5d F = %8.3f  P = %.15e", a[1], a[2], a[3],
    pf(a[3], a[1], a[2], lower.tail = FALSE))

cat("== Gamma and beta\n")
f("gamma(0.5) = %.15f  gamma(5) = %.15f  gamma(171.5) = %.10e", gamma(0.5), gamma(5), gamma(171.5))
f("beta(0.5, 0.5) = %.15f  beta(1, 1) = %.15f  beta(2.5, 3.5) = %.15f", beta(0.5, 0.5), beta(1, 1), beta(2.5, 3.5))
f("pbeta(0.3, 2.5, 3.5) = %.15f", pbeta(0.3, 2.5, 3.5))

cat("== Polynomial least squares, residual SD with divisor n - 1\n")
x <- 1:8; y <- c(2.1, 3.9, 9.2, 15.8, 26.1, 35.9, 50.2, 63.8)
f("degree 0: coef %.12f  sdRes %.12f", mean(y), sqrt(sum((y - mean(y))^2) / 7))
for (k in 1:3) {
  fit <- lm(y ~ poly(x, k, raw = TRUE))
  f("degree %d: coef %s  sdRes %.12f", k,
    paste(sprintf("%.12f", coef(fit)), collapse = " "), sqrt(sum(resid(fit)^2) / 7))
}
xl <- rep(c(0, 50, 100, 200, 400, 800), each = 3)
yl <- c(0.2, 0.1, 0.3, 51, 49, 52, 99, 101, 100.5, 198, 202, 199, 395, 405, 401, 770, 780, 775)
fit <- lm(yl ~ poly(xl, 5, raw = TRUE))
f("six levels in triplicate, degree 5: coef %s  sdRes %.12f",
  paste(sprintf("%.12g", coef(fit)), collapse = " "), sqrt(sum(resid(fit)^2) / 17))
f("six levels in triplicate, degree 6: coefficient 7 is %s (no such fit)",
  format(coef(lm(yl ~ poly(xl, 6, raw = TRUE)))[7]))
xo <- 1000 + (1:8) / 10
fit <- lm(y ~ poly(xo - 1000, 2, raw = TRUE))  # shifted, then expanded by hand below
b <- coef(fit)
f("x = 1000.1..1000.8 degree 2: coef %.10e %.10e %.10e  sdRes %.12f",
  b[1] - 1000 * b[2] + 1e6 * b[3], b[2] - 2000 * b[3], b[3], sqrt(sum(resid(fit)^2) / 7))

cat("== Natural cubic spline\n")
sp <- splinefun(c(0, 1, 2), c(0, 1, 0), method = "natural")
f("(0,0),(1,1),(2,0): s(0.5) = %.15f  s(1) = %.15f  s(1.5) = %.15f", sp(0.5), sp(1), sp(1.5))
# Outside the knots the library extends the cubic of the end interval; R's
# natural spline extends linearly, so fit the end cubic through four of its
# own points and evaluate that polynomial.
endcubic <- function(sp, lo, hi, at) {
  u <- seq(lo, hi, length.out = 4); cf <- solve(outer(u, 0:3, "^"), sp(u))
  sum(cf * at^(0:3))
}
f("below: s(-0.5) = %.15f  above: s(2.5) = %.15f", endcubic(sp, 0, 1, -0.5), endcubic(sp, 1, 2, 2.5))
xs <- c(0.5, 3, 1, 7, 4.5); ys <- c(2, -1, 0.5, 3, 1)
sp2 <- splinefun(xs, ys, method = "natural")
for (v in c(0.75, 2, 4, 6.9)) f("unsorted knots: s(%.2f) = %.15f", v, sp2(v))
f("unsorted knots, above: s(8) = %.15f", endcubic(sp2, 4.5, 7, 8))
f("gamma(10.5) = %.17g  lgamma(1000) = %.17g", gamma(10.5), lgamma(1000))
