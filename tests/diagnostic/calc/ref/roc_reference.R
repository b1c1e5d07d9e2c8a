# Reference figures of the diagnostic-test computations, computed
# independently in R: the ROC area as the Mann-Whitney statistic W / (n1 n2),
# the bootstrap standard error with R's own Wichmann-Hill generator, the
# binormal paired standard error from its formulas, and the classification
# shares at a cut-off.
# Run: Rscript roc_reference.R
options(digits = 10)

# Values as the program holds them: rounded to single precision.
single <- function(x) readBin(writeBin(as.numeric(x), raw(), size = 4), "double", size = 4, n = length(x))

roc_area <- function(h, d) unname(wilcox.test(d, h, exact = FALSE)$statistic) / (length(h) * length(d))

# The same statistic from ranks (used for the resamples: much faster).
rank_area <- function(h, d) {
  r <- rank(c(d, h))
  n2 <- length(d)
  (sum(r[seq_len(n2)]) - n2 * (n2 + 1) / 2) / (length(h) * length(d))
}

# 100 resamples from the sorted groups; each draw takes two uniforms of the
# Wichmann-Hill generator started at 4, 4, 4 and uses the first (odd) one.
bootstrap_se <- function(h, d) {
  h <- sort(h); d <- sort(d)
  n1 <- length(h); n2 <- length(d)
  RNGkind("Wichmann-Hill")
  set.seed(1)
  s <- .Random.seed
  s[2:4] <- c(4L, 4L, 4L)
  assign(".Random.seed", s, envir = globalenv())
  areas <- numeric(100)
  for (b in 1:100) {
    u <- runif(2 * (n1 + n2))
    draws <- u[seq(1, length(u), by = 2)]
    i1 <- pmin(floor(n1 * draws[1:n1] + 1), n1)
    i2 <- pmin(floor(n2 * draws[(n1 + 1):(n1 + n2)] + 1), n2)
    areas[b] <- rank_area(h[i1], d[i2])
  }
  RNGkind("default")
  sd(areas)
}

first_indices <- function() {
  RNGkind("Wichmann-Hill")
  set.seed(1)
  s <- .Random.seed
  s[2:4] <- c(4L, 4L, 4L)
  assign(".Random.seed", s, envir = globalenv())
  u <- runif(20)
  idx <- floor(10 * u[seq(1, 20, by = 2)] + 1)
  RNGkind("default")
  idx
}

# A small congruential generator that the C++ test repeats exactly:
# s <- (69069 s + 1) mod 2^32, value = offset + (s mod 100000) / 1000.
lcg_group <- function(n, seed, offset) {
  out <- numeric(n)
  s <- seed
  for (i in 1:n) {
    s <- (69069 * s + 1) %% 4294967296
    out[i] <- offset + (s %% 100000) / 1000
  }
  single(out)
}

binormal_terms <- function(mh, sh, md, sd, nh, nd) {
  a <- (md - mh) / sd; b <- sh / sd
  Q <- 1 + b^2; E <- exp(-a^2 / (2 * Q))
  f <- E * (6.283185308 * Q)^-0.5
  g <- -(a * b * E) * (6.283185308 * Q^3)^-0.5
  R <- nh / nd
  va <- (a^2 / 2 + 1 + b^2 / R) / nd
  vb <- (R + 1) * b^2 / (2 * R * nd)
  cab <- a * b / (2 * nd)
  list(a = a, b = b, f = f, g = g, V = f^2 * va + g^2 * vb + 2 * f * g * cab, R = R)
}

paired_se <- function(t1, t2, rh, rd, nd) {
  R <- t1$R
  c12 <- (rd + t1$b * t2$b * rh / R + t1$a * t2$a * rd^2 / 2) / nd
  cb <- t1$b * t2$b * (rh^2 + R * rd^2) / (2 * R * nd)
  ca1b2 <- t1$a * t2$b * rd^2 / (2 * nd)
  ca2b1 <- t2$a * t1$b * rd^2 / (2 * nd)
  C <- t1$f * t2$f * c12 + t1$g * t2$g * cb + t1$f * t2$g * ca1b2 + t1$g * t2$f * ca2b1
  W <- t1$V + t2$V - 2 * C
  list(C = C, W = W, se = sqrt(W))
}

cat("== Wichmann-Hill: first ten indices for N = 10\n")
print(first_indices())

cat("== worked example, nh = nd = 10\n")
t1 <- binormal_terms(0, 1, 1, 1, 10, 10)
t2 <- binormal_terms(0, 1, 2, 1, 10, 10)
print(unlist(t1)); print(unlist(t2))
print(unlist(paired_se(t1, t2, 0.5, 0.5, 10)))
print(unlist(paired_se(t1, t2, 0, 0, 10)))

cat("== proportions\n")
se <- sqrt(0.9 * 0.1 / 10); print(c(se, 0.9 - 1.96 * se, 0.9 + 1.96 * se))

h1 <- single(c(2.521, 3.341, 4.388, 5.252, 6.422, 7.443, 8.285, 9.253, 10.621, 10.405, 11.874, 13.444, 13.343,
               16.402, 19.108, 19.25, 20.917, 23.409, 5.583, 5.063, 6.272, 7.469, 10.176, 6.581, 7.63))
dz <- single(c(12.362, 13.548, 14.528, 14.923, 16.443, 16.494, 18.275, 19.623, 19.646, 21.542, 20.251, 21.866,
               23.388, 27.666, 27.379, 31.089, 31.296, 33.983, 15.42, 16.369, 17.899, 18.619, 21.247, 17.526, 17.653))
d1 <- single(c(12.397, 13.213, 14.161, 15.125, 16.627, 18.078, 17.938, 18.802, 19.892, 20.854, 21.38, 21.889,
               23.138, 24.375, 26.13, 30.975, 31.805, 33.302, 15.243, 15.398, 16.653, 18.013, 18.555, 16.362, 17.421))
h2 <- single(c(2.362, 3.548, 4.528, 4.923, 6.443, 6.494, 8.275, 9.623, 9.646, 11.542, 10.251, 11.866, 13.388,
               17.666, 17.379, 21.089, 21.296, 23.983, 5.42, 6.369, 7.899, 8.619, 11.247, 7.526, 7.653))
d2 <- single(c(17.376, 18.761, 19.655, 20.175, 21.579, 22.257, 23.189, 23.929, 24.761, 24.481, 26.261, 28.409,
               25.197, 31.479, 31.887, 34.611, 34.804, 36.498, 20.004, 21.095, 23.687, 7.994, 27.156, 21.698, 22.77))

cat("== demo single: area, bootstrap SE, limits with the program's t of 48 df (2.0104)\n")
a <- roc_area(h1, dz); s <- bootstrap_se(h1, dz)
print(c(a, s, max(0, a - 2.0104 * s), min(1, a + 2.0104 * s)))
cat("== demo single: 90th percentile cut-off (rank 23), spec and sens with SE\n")
cut <- sort(h1)[23]
sp <- mean(h1 <= cut); sn <- mean(dz > cut)
print(c(cut, sp, sqrt(sp * (1 - sp) / 25), sn, sqrt(sn * (1 - sn) / 25)))

cat("== demo paired: areas, difference, rh, rd, se, limits (t of 48 df)\n")
a1 <- roc_area(h1, d1); a2 <- roc_area(h2, d2)
p1 <- binormal_terms(mean(h1), sd(h1), mean(d1), sd(d1), 25, 25)
p2 <- binormal_terms(mean(h2), sd(h2), mean(d2), sd(d2), 25, 25)
rh <- cor(h1, h2); rd <- cor(d1, d2)
ps <- paired_se(p1, p2, rh, rd, 25)
print(c(a1, a2, a2 - a1, rh, rd, ps$se, a2 - a1 - 2.0104 * ps$se, a2 - a1 + 2.0104 * ps$se))

cat("== generated groups: n1, n2, area, bootstrap SE\n")
for (cfg in list(c(25, 30, 11, 12, 0, 20), c(200, 150, 7, 8, 0, 40), c(1000, 800, 3, 5, 0, 30))) {
  h <- lcg_group(cfg[1], cfg[3], cfg[5]); d <- lcg_group(cfg[2], cfg[4], cfg[6])
  print(c(cfg[1], cfg[2], roc_area(h, d), bootstrap_se(h, d)))
}
cat("== generated groups, 10000 + 10000: area\n")
h <- lcg_group(10000, 21, 0); d <- lcg_group(10000, 22, 25)
print(roc_area(h, d))

cat("== demo single: optimum cut-offs (first candidate of the largest score)\n")
p <- sort(c(h1, dz)); m <- length(p)
cand <- c(p[1] - 0.00001, single((p[-m] + p[-1]) / 2), p[m])
ss <- sapply(cand, function(c) single(mean(h1 <= c)) + single(mean(dz > c)))
sc <- sapply(cand, function(c) single((sum(h1 <= c) + sum(dz > c)) / m))
print(c(cand[which.max(ss)], max(ss), cand[which.max(sc)], max(sc)))
