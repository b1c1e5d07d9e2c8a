# Independent check of where a weighted Deming fit fails at a point's
# projection: the fit's rounds in double precision, the first point whose
# projected x or y is 0 or below. Run: Rscript weighted_deming_projection.R
deming <- function(x, y, lambda) {
  mx <- mean(x); my <- mean(y)
  sxx <- sum((x - mx)^2); syy <- sum((y - my)^2); sxy <- sum((x - mx) * (y - my))
  b <- (lambda * syy - sxx + sqrt((sxx - lambda * syy)^2 + 4 * lambda * sxy^2)) / (2 * lambda * sxy)
  list(b = b, mx = mx, my = my)
}
# The fit's rounds from the start line; the first round whose projection of
# a point is 0 or below: its number, the point, the coordinate and value.
# The rounds go on until the slope moves by less than 1e-14 of itself, or
# for 400 rounds where they end up alternating between two lines in the
# rounding of the sums (no round after the last fails then either).
fails_at <- function(x, y, lambda, e) {
  s <- deming(x, y, lambda); b <- s$b; mx <- s$mx; my <- s$my
  for (round in 1:400) {
    d <- y - (b * (x - mx) + my); q <- 1 + lambda * b^2
    xh <- x + lambda * b * d / q; yh <- y - d / q
    bad <- which(xh <= 0 | yh <= 0)
    if (length(bad) > 0) {
      i <- bad[1]
      return(list(round = round, point = i, inX = xh[i] <= 0, value = if (xh[i] <= 0) xh[i] else yh[i]))
    }
    w <- 1 / ((xh + lambda * yh) / (1 + lambda))^e
    mx <- sum(w * x) / sum(w); my <- sum(w * y) / sum(w)
    sxx <- sum(w * (x - mx)^2); syy <- sum(w * (y - my)^2); sxy <- sum(w * (x - mx) * (y - my))
    nb <- (lambda * syy - sxx + sqrt((sxx - lambda * syy)^2 + 4 * lambda * sxy^2)) / (2 * lambda * sxy)
    if (round > 1 && abs(nb - b) < 1e-14 * abs(nb)) return(NULL)
    b <- nb
  }
  NULL
}
show <- function(label, f) {
  if (is.null(f)) cat(label, ": runs\n") else
    cat(sprintf("%s: round %d, point %d, %s = %.9g\n", label, f$round, f$point, if (f$inX) "x" else "y", f$value))
}
# A falling line whose first point lies near x = 0, above the line.
show("falling", fails_at(c(0.5, 2, 4, 6, 8), c(14, 9.5, 6, 4.5, 2), 1, 2))
# Columns M2 (x) and M3 (y) of a comparison set, x of row 16 replaced by 1e-39:
# the fit on all rows runs; the jackknife's first refit that fails.
x <- c(14.148, 13.815, 13.137, 12.915, 13.985, 13.713, 13.561, 12.609, 14.369, 14.240, 13.669, 12.998, 13.755,
       14.251, 14.750, 14.972, 15.211, 14.535, 13.612, 14.302, 13.928, 14.516, 13.717, 12.991, 14.180,
       13.489, 13.418, 13.816, 14.572, 14.310, 13.267, 14.430)
y <- c(24.006, 21.654, 23.307, 21.499, 24.086, 25.544, 22.286, 23.449, 25.568, 24.222, 21.732, 23.685, 21.000,
       24.029, 23.011, 23.659, 24.040, 23.738, 23.439, 22.888, 25.990, 24.877, 24.557, 24.734, 22.203,
       23.616, 23.953, 23.704, 23.299, 24.292, 22.327, 23.406)
# The first fit that fails: the one on all rows, else the jackknife's first
# refit (rows numbered as in the worksheet, 1 the first value).
first_failure <- function(x, y) {
  f <- fails_at(x, y, 1, 2)
  if (!is.null(f)) return(show("  fit on all rows", f))
  for (j in seq_along(x)) {
    f <- fails_at(x[-j], y[-j], 1, 2)
    if (!is.null(f)) {
      f$point <- if (f$point >= j) f$point + 1 else f$point
      return(show(sprintf("  refit without row %d", j), f))
    }
  }
  cat("  runs\n")
}
for (row in c(16, 17)) {
  cat(sprintf("x of row %d 1e-39:\n", row))
  v <- x; v[row] <- 1e-39
  first_failure(v, y)
}
cat("the first 24 rows, x of row 17 1e-39:\n")
v <- x[1:24]; v[17] <- 1e-39
first_failure(v, y[1:24])
