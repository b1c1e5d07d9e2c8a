# Reference figures of the detection-limit evaluation, computed from the
# definitions without the program's code:
#   procedure A: k x sd() of each sample;
#   limit of blank: quantile(type = 5) (rank n p + 0.5), with the bootstrap
#     standard error from the Wichmann-Hill generator written out below
#     (seeds 4, 4, 4, two steps per draw, index = floor(n u + 1));
#   pooled SD of the low samples: sigma(lm(y ~ factor(sample)));
#   LoD = LoB + cbeta SD, cbeta = z / (1 - 1 / (4 df)),
#   SE(LoD) = sqrt(SE(LoB)^2 + cbeta^2 SD^2 / (2 df)).
# Run: Rscript detection_limit.R > detection_limit.out
options(digits = 10)

wh_bootstrap_se <- function(x, p) {
  n <- length(x)
  x <- sort(x)
  s <- c(4, 4, 4)
  step <- function() {
    s[1] <<- 171 * (s[1] %% 177) - 2 * (s[1] %/% 177)
    s[2] <<- 172 * (s[2] %% 176) - 35 * (s[2] %/% 176)
    s[3] <<- 170 * (s[3] %% 178) - 63 * (s[3] %/% 178)
    if (s[1] < 0) s[1] <<- s[1] + 30269
    if (s[2] < 0) s[2] <<- s[2] + 30307
    if (s[3] < 0) s[3] <<- s[3] + 30323
    v <- s[1] / 30269 + s[2] / 30307 + s[3] / 30323
    v - floor(v)
  }
  est <- numeric(200)
  for (b in 1:200) {
    idx <- integer(n)
    for (i in 1:n) {
      u <- step(); step()
      idx[i] <- min(floor(n * u + 1), n)
    }
    est[b] <- quantile(x[idx], p / 100, type = 5, names = FALSE)
  }
  sd(est)
}

lod <- function(lob, se_lob, samples, z) {
  y <- unlist(samples)
  g <- factor(rep(seq_along(samples), sapply(samples, length)))
  if (length(samples) > 1) {
    fit <- lm(y ~ g)
    s <- sigma(fit)
    df <- fit$df.residual
  } else {
    s <- sd(y)
    df <- length(y) - 1
  }
  cb <- z / (1 - 1 / (4 * df))
  c(pooled_sd = s, df = df, cbeta = cb, lod = lob + cb * s,
    se_lod = sqrt(se_lob^2 + cb^2 * s^2 / (2 * df)))
}

cat("## Procedure A\n")
dl <- c(0.1, 0.3, 0.2, 0.4, 0.2, 0.3)
loq <- c(1.0, 1.2, 0.9, 1.1, 1.3, 1.0)
print(c(mean_dl = mean(dl), sd_dl = sd(dl), dl = 3 * sd(dl)))
print(c(mean_loq = mean(loq), sd_loq = sd(loq), loq = 5 * sd(loq)))
out <- c(rep(10, 95), rep(30, 5))
print(c(mean = mean(out), sd = sd(out), z30 = (30 - mean(out)) / sd(out)))

blanks_demo <- c(7.33, 2.35, 3.21, 3.2, 5.53, 3.56, 3.41, 4.24, 2.83, 3.37, 2.91, 2.17, 2.68, 2.58,
                 1.62, 3.43, 4.12, 3.17, 3.21, 4.5)
s1 <- c(15.47, 15.08, 10.26, 18.96)
s2 <- c(16.02, 17.78, 10.35, 17.97)
s3 <- c(13.92, 16.28, 10.44, 19.67)
s4 <- c(14.21, 18.48, 12.53, 18.68)
s5 <- c(13.49, 18.07, 9.55, 19.81)
cat("## Procedure A, demonstration set: DL column 3 (k 3), LOQ column 4 (k 5)\n")
print(c(mean = mean(s1), sd = sd(s1), dl = 3 * sd(s1)))
print(c(mean = mean(s2), sd = sd(s2), loq = 5 * sd(s2)))

cat("## Limit of blank ranks: quantile(type = 5)\n")
print(c(n20_a5 = quantile(1:20, 0.95, type = 5, names = FALSE),
        n10_a5 = quantile(1:10, 0.95, type = 5, names = FALSE),
        n2_a50 = quantile(c(3, 8), 0.50, type = 5, names = FALSE)))

cat("## Procedure B: blanks 0.1 .. 2.0, alpha 5\n")
blanks <- seq(0.1, 2.0, by = 0.1)
lob <- quantile(blanks, 0.95, type = 5, names = FALSE)
se_lob <- wh_bootstrap_se(blanks, 95)
print(c(lob = lob, se_lob = se_lob))
low <- list(c(2.1, 2.5, 2.3, 2.8, 2.2), c(3.0, 3.4, 2.9, 3.1, 3.3), c(2.6, 2.4, 2.9, 2.7, 2.5))
print(lod(lob, se_lob, low, 1.645))
print(lod(lob, se_lob, low, 2.327))
cat("## The worked example: LoB 0.5, SE 0.1, pooled SD 0.2, df 12\n")
cb <- 1.645 / (1 - 1 / 48)
print(c(cbeta = cb, lod = 0.5 + cb * 0.2, se_lod = sqrt(0.01 + cb^2 * 0.04 / 24)))
print(c(cbeta_df1_5 = 1.645 / 0.75, cbeta_df1_1 = 2.327 / 0.75))

cat("## Procedure B, demonstration set: blanks column 2, samples 3 to 7, alpha 5\n")
lob <- quantile(blanks_demo, 0.95, type = 5, names = FALSE)
se_lob <- wh_bootstrap_se(blanks_demo, 95)
print(c(lob = lob, se_lob = se_lob))
print(lod(lob, se_lob, list(s1, s2, s3, s4, s5), 1.645))
print(lod(lob, se_lob, list(s1, s2, s3, s4, s5), 2.327))
