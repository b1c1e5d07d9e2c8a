# Independent figures for the parametric reference limits: given the
# parameters that the program reports (power exponent, exponential constant,
# modulus exponent), recompute every limit and the measures of the
# transformed values (rows 33 to 37) from the formulas, and check that the
# parameters do what their searches promise (|skewness| <= 0.01 after the
# first stage, |kurtosis| < 0.01 after the modulus stage).
# Run: Rscript parametric.R
options(digits = 10)
single <- function(v) { # round to IEEE single precision
  e <- floor(log2(abs(v))); m <- v / 2^e
  ifelse(v == 0, 0, round(m * 2^23) / 2^23 * 2^e)
}
skew <- function(y) { m <- mean(y); mean((y - m)^3) / mean((y - m)^2)^1.5 }
kurt <- function(y) { m <- mean(y); mean((y - m)^4) / mean((y - m)^2)^2 - 3 }
carbamide <- c(
  3.1, 6.0, 4.5, 6.8, 4.8, 4.8, 4.3, 5.2, 4.9, 5.7, 6.0, 4.5, 4.5, 4.5, 4.9, 5.9, 3.8, 7.3, 4.0, 5.6, 4.9,
  5.1, 2.7, 4.6, 3.8, 4.2, 4.1, 5.0, 7.6, 4.4, 3.8, 5.3, 3.3, 3.5, 5.0, 5.1, 7.1, 4.6, 4.3, 4.2, 6.1, 6.3,
  3.1, 4.2, 6.5, 4.4, 5.9, 5.6, 5.0, 5.0, 3.5, 5.8, 5.5, 5.3, 5.9, 6.6, 4.1, 3.2, 5.5, 7.1, 5.6, 3.4, 5.3,
  3.5, 4.4, 4.1, 5.4, 3.7, 4.5, 3.2, 4.4, 3.4, 5.5, 3.7, 4.2, 4.3, 4.1, 4.0, 5.1, 4.1, 4.6, 4.1, 3.4, 4.1,
  3.9, 5.0, 4.5, 5.9, 2.9, 4.7, 3.5, 3.9, 4.2, 2.5, 4.0, 3.6, 5.4, 5.5, 3.2, 3.6, 5.2, 4.4, 3.1, 6.4, 4.1,
  5.3, 4.8, 5.5, 4.3, 6.6, 6.1, 5.5, 4.0, 6.9, 5.4, 6.1, 4.2, 4.9, 3.8, 4.2, 3.8, 3.2, 4.9, 5.6, 3.7, 5.5,
  5.3, 5.7, 4.3, 7.6, 4.6, 5.8, 4.7, 5.3, 4.2, 3.1, 4.5, 4.4, 4.3, 6.8, 4.0, 4.8, 4.7, 4.1, 5.5, 3.2, 7.5,
  4.2, 5.2, 3.4, 3.5, 4.3, 5.8, 4.6, 4.8, 5.0, 5.1, 5.6)
x <- sort(single(carbamide))
n <- length(x)

boxcox <- function(x, l) if (l == 0) log(x) else (x^l - 1) / l
expo <- function(x, c) if (c == 0) x else (exp(c * x) - 1) / c
modulus <- function(z, k) sign(z) * (if (k == 0) log(abs(z) + 1) else ((abs(z) + 1)^k - 1) / k)
inv_modulus <- function(v, k) {
  if (v >= 0) v <- if (k == 0) exp(v) - 1 else (1 + k * v)^(1 / k) - 1
  if (v < 0) v <- if (k == 0) 1 - exp(-v) else 1 - (1 - k * v)^(1 / k)
  v
}
inv_boxcox <- function(v, l) if (l == 0) exp(v) else (1 + l * v)^(1 / l)
inv_expo <- function(v, c) if (c == 0) v else log(c * v + 1) / c

# Limits on the scale of y, carried back by g, widened by 1.25 when asked.
limits <- function(y, g, widen) {
  m <- mean(y); s <- sd(y); k <- 1 / (1 - 1 / (4 * (n - 1)))
  se <- sqrt(s^2 / n + 1.96^2 * s^2 / (2 * n))
  one <- function(t) {
    v <- sapply(c(t, t - 1.645 * se, t + 1.645 * se), g)
    if (widen) v[2:3] <- c(v[1] - 1.25 * (v[1] - v[2]), v[1] + 1.25 * (v[3] - v[1]))
    v
  }
  c(one(m - 1.96 * k * s), one(m + 1.96 * k * s))
}
show <- function(name, y, g, widen) {
  cat(name, "limits:", sprintf("%.10f", limits(y, g, widen)), "\n")
  cat(name, "rows 33-37:", sprintf("%.10f", c(min(y), max(y), mean(y), sd(y), skew(y), kurt(y))), "\n")
}

show("direct", x, identity, FALSE)
show("log", log(x), exp, FALSE)
lambda <- 0.125
y1 <- boxcox(x, lambda); stopifnot(abs(skew(y1)) <= 0.01)
show("power", y1, function(v) inv_boxcox(v, lambda), TRUE)
cexp <- -0.1825
e1 <- expo(x, cexp); stopifnot(abs(skew(e1)) <= 0.01)
show("exponential", e1, function(v) inv_expo(v, cexp), TRUE)
kpm <- 1.26875
z <- (y1 - mean(y1)) / sd(y1); y2 <- modulus(z, kpm); stopifnot(abs(kurt(y2)) < 0.01)
show("power-modulus", y2, function(v) inv_boxcox(mean(y1) + sd(y1) * inv_modulus(v, kpm), lambda), TRUE)
kem <- 1.3625
z <- (e1 - mean(e1)) / sd(e1); y2 <- modulus(z, kem); stopifnot(abs(kurt(y2)) < 0.01)
show("expo-modulus", y2, function(v) inv_expo(mean(e1) + sd(e1) * inv_modulus(v, kem), cexp), TRUE)

# The exponential procedure on 1..21 with c = 0.00109375.
x21 <- 1:21; n <- 21
y <- expo(x21, 0.00109375); stopifnot(abs(skew(y)) <= 0.01)
show("exponential 1..21", y, function(v) inv_expo(v, 0.00109375), TRUE)
