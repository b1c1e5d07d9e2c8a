# Independent figures for the reference limits of one sample in other units
# and far from 0: the values (40 ALT-like values, U/L) times a factor or plus
# an offset, each rounded to single precision as the program reads them.
# For each case the parametric direct procedure (mean, SD, limits, skewness,
# kurtosis) and the exponential-modulus procedure: its search for the
# exponential constant from 0.005 in steps of 0.25 on the values as they
# are, or, where that finds none, on the values standardized by their mean
# and SD (the constant then divided by the SD), the modulus search, the
# limits carried back and widened by 1.25.
# Run: Rscript units.R   (prints the rows of kUnitCases in ParametricUnitsTest.cpp)
alt <- c(25.6, 33.5, 25.9, 25.1, 20.2, 26.0, 41.3, 32.5, 40.3, 30.5, 32.1, 29.9, 15.6, 37.8, 33.4, 33.3,
         15.5, 15.2, 20.5, 23.8, 31.2, 27.6, 33.6, 22.4, 31.2, 32.1, 22.2, 51.1, 34.0, 42.6, 22.5, 21.6,
         24.8, 27.0, 34.9, 30.5, 23.9, 20.0, 23.3, 42.9)
single <- function(v) { # round to IEEE single precision (to nearest, ties to even)
  e <- floor(log2(abs(v))); m <- v / 2^e
  ifelse(v == 0, 0, round(m * 2^23) / 2^23 * 2^e)
}
skew <- function(y) { m <- mean(y); mean((y - m)^3) / mean((y - m)^2)^1.5 }
kurt <- function(y) { m <- mean(y); mean((y - m)^4) / mean((y - m)^2)^2 - 3 }
expo <- function(x, c) if (c == 0) x else (exp(c * x) - 1) / c
inv_expo <- function(v, c) if (c == 0) v else log(c * v + 1) / c
modulus <- function(z, k) sign(z) * (if (k == 0) log(abs(z) + 1) else ((abs(z) + 1)^k - 1) / k)
inv_modulus <- function(v, k) {
  if (v >= 0) v <- if (k == 0) exp(v) - 1 else (1 + k * v)^(1 / k) - 1
  if (v < 0) v <- if (k == 0) 1 - exp(-v) else 1 - (1 - k * v)^(1 / k)
  v
}
limits <- function(y, g, widen) {
  n <- length(y); m <- mean(y); s <- sd(y); k <- 1 / (1 - 1 / (4 * (n - 1)))
  se <- sqrt(s^2 / n + 1.96^2 * s^2 / (2 * n))
  one <- function(t) {
    v <- sapply(c(t, t - 1.645 * se, t + 1.645 * se), g)
    if (widen) v[2:3] <- c(v[1] - 1.25 * (v[1] - v[2]), v[1] + 1.25 * (v[3] - v[1]))
    v
  }
  c(one(m - 1.96 * k * s), one(m + 1.96 * k * s))
}
# The search for the exponential constant: NA where it finds none.
search <- function(x) {
  p <- 0.005; step <- 0.25; previous <- sign(skew(x))
  for (i in 1:40) {
    y <- expo(x, p)
    if (any(!is.finite(y)) || all(y == y[1])) return(NA)
    s <- skew(y)
    if (!is.finite(s)) return(NA)
    if (abs(s) <= 0.01) return(p)
    if (sign(s) != previous) step <- step / 2
    previous <- sign(s)
    p <- if (s > 0) p - step else p + step
  }
  NA
}
modulus_search <- function(z) {
  k0 <- kurt(z); k <- if (k0 >= 0) 1.2 else 0.8; step <- 0.5; previous <- sign(k0)
  for (i in 1:40) {
    q <- kurt(modulus(z, k))
    if (abs(q) < 0.01) return(k)
    if (sign(q) != previous) step <- step / 2
    previous <- sign(q)
    k <- if (q <= 0) k + step else k - step
  }
  stop("no modulus exponent")
}
expo_modulus <- function(x) {
  centre <- 0; scale <- 1
  c <- search(x)
  if (is.na(c)) {
    centre <- mean(x); scale <- sd(x)
    c <- search((x - centre) / scale)
    stopifnot(!is.na(c))
  }
  u <- (x - centre) / scale
  y1 <- expo(u, c); m1 <- mean(y1); s1 <- sd(y1)
  z <- (y1 - m1) / s1; k <- modulus_search(z)
  y2 <- modulus(z, k)
  g <- function(v) centre + scale * inv_expo(m1 + s1 * inv_modulus(v, k), c)
  list(limits = limits(y2, g, TRUE), constant = c / scale)
}
row <- function(factor, offset) {
  x <- sort(single(alt * factor + offset))
  e <- expo_modulus(x)
  f <- function(v) paste(sprintf("%.17g", v), collapse = ", ")
  cat(sprintf("    {%s, %s, {%s}, %s, %s, %s, %s, {%s}, %s},\n", f(factor), f(offset),
              f(limits(x, identity, FALSE)), f(mean(x)), f(sd(x)), f(skew(x)), f(kurt(x)),
              f(e$limits), f(e$constant)))
}
for (factor in c(1e-6, 1e-3, 1, 18, 100, 1e3, 1e6, 1e11)) row(factor, 0)
for (offset in c(1e2, 1e3, 1e4, 1e5, 1e6, 1e7)) row(1, offset)
