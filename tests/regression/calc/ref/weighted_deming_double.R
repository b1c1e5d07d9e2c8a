# The weighted Deming fit and its jackknife in double precision, for the
# reference scripts (source() this file). A fit starts from the closed-form
# Deming line; each round projects the points onto the current line,
# weights them by 1/z^e (z the estimated true concentration, truncated at
# L when L is not 0) and forms the weighted Deming slope about the weighted
# means; after the first round at most ten more, until two successive
# slopes differ by less than 1e-6. NULL: the fit failed (a projection at
# or below 0, no convergence). With wd_converged set TRUE before a fit,
# the rounds go on (at most 400) until the slope moves by at most 1e-14 of
# itself, or by at most 1e-11 of itself and no less than half its move
# before (the rounds then wander in the rounding of the sums): the line the
# rounds close in on, whatever rule a program stops them by; wd_rounds
# then holds the most rounds a fit took.
wd_converged <- FALSE
wd_rounds <- 0
wd_slope <- function(sxx, syy, sxy, lambda) {
  (lambda * syy - sxx + sqrt((sxx - lambda * syy)^2 + 4 * lambda * sxy^2)) / (2 * lambda * sxy)
}
wd_weights <- function(x, y, lambda, b, mx, my, L, e) {
  d <- y - (b * (x - mx) + my)
  q <- 1 + lambda * b^2
  xh <- x + lambda * b * d / q; yh <- y - d / q
  if (!all(is.finite(c(xh, yh))) || any(xh <= 0) || any(yh <= 0)) return(NULL)
  z <- (xh + lambda * yh) / (1 + lambda)
  w <- 1 / z^e
  if (L != 0) w[z <= L] <- 1 / L^e
  w
}
wd_iterate <- function(start, one) {
  if (!all(is.finite(unlist(start)))) return(NULL)
  it <- one(start)
  if (is.null(it)) return(NULL)
  move <- Inf
  for (k in 1:(if (wd_converged) 400 else 10)) {
    prev <- it$b
    it <- one(it)
    if (is.null(it) || !all(is.finite(unlist(it)))) return(NULL)
    last <- move
    move <- abs(it$b - prev)
    settled <- if (wd_converged) {
      move <= 1e-14 * abs(it$b) || (move <= 1e-11 * abs(it$b) && move >= last / 2)
    } else move < 1e-6
    if (settled) {
      wd_rounds <<- max(wd_rounds, k + 1)
      return(c(it, list(a = it$my - it$mx * it$b, rounds = k + 1)))
    }
  }
  NULL
}
wd_fit <- function(x, y, lambda, L, e) {
  mx <- mean(x); my <- mean(y)
  b <- wd_slope(sum((x - mx)^2), sum((y - my)^2), sum((x - mx) * (y - my)), lambda)
  wd_iterate(list(b = b, mx = mx, my = my), function(s) {
    w <- wd_weights(x, y, lambda, s$b, s$mx, s$my, L, e)
    if (is.null(w)) return(NULL)
    mx <- sum(w * x) / sum(w); my <- sum(w * y) / sum(w)
    b <- wd_slope(sum(w * (x - mx)^2), sum(w * (y - my)^2), sum(w * (x - mx) * (y - my)), lambda)
    list(b = b, mx = mx, my = my, lambda = lambda)
  })
}
# Duplicate data: pair means as points; sums over the replicates; lambda
# estimated again from the weighted within-pair differences in every round.
wd_fit_dup <- function(x1, x2, y1, y2, L, e) {
  lambda <- sum((x1 - x2)^2) / sum((y1 - y2)^2)
  xs <- c(x1, x2); ys <- c(y1, y2)
  mx <- mean(xs); my <- mean(ys)
  b <- wd_slope(sum((xs - mx)^2), sum((ys - my)^2), sum((xs - mx) * (ys - my)), lambda)
  x <- (x1 + x2) / 2; y <- (y1 + y2) / 2
  wd_iterate(list(b = b, mx = mx, my = my, lambda = lambda), function(s) {
    w <- wd_weights(x, y, s$lambda, s$b, s$mx, s$my, L, e)
    if (is.null(w)) return(NULL)
    mx <- sum(w * x) / sum(w); my <- sum(w * y) / sum(w)
    lambda <- sum(w * (x1 - x2)^2) / sum(w * (y1 - y2)^2)
    b <- wd_slope(sum(w * ((x1 - mx)^2 + (x2 - mx)^2)), sum(w * ((y1 - my)^2 + (y2 - my)^2)),
                  sum(w * ((x1 - mx) * (y1 - my) + (x2 - mx) * (y2 - my))), lambda)
    list(b = b, mx = mx, my = my, lambda = lambda)
  })
}
# The analysis: the fit on all points and its leave-one-out jackknife
# (pseudo-values n T - (n - 1) T(-k), SE = SD / sqrt(n)) of slope and
# intercept. NULL when any fit fails.
wd_analysis <- function(n, fit_without) {
  f <- fit_without(0)
  if (is.null(f)) return(NULL)
  p <- matrix(0, 2, n)
  for (k in 1:n) {
    g <- fit_without(k)
    if (is.null(g)) return(NULL)
    p[, k] <- n * c(f$b, f$a) - (n - 1) * c(g$b, g$a)
  }
  se <- apply(p, 1, sd) / sqrt(n)
  list(b = f$b, a = f$a, se_b = se[1], se_a = se[2], lambda = f$lambda)
}
wd_analysis_single <- function(x, y, lambda, L, e) {
  wd_analysis(length(x), function(k) if (k == 0) wd_fit(x, y, lambda, L, e) else wd_fit(x[-k], y[-k], lambda, L, e))
}
wd_analysis_dup <- function(x1, x2, y1, y2, L, e) {
  wd_analysis(length(x1), function(k) {
    if (k == 0) wd_fit_dup(x1, x2, y1, y2, L, e) else wd_fit_dup(x1[-k], x2[-k], y1[-k], y2[-k], L, e)
  })
}
# A value as single precision holds it (the program reads its data so).
as_single <- function(v) readBin(writeBin(as.double(v), raw(), size = 4), "double", size = 4, n = length(v))
