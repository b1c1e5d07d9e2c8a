# Independent figures for the level-column and trueness-profile tests:
# per column N, mean and SD of the measured values (after the leading true
# value where there is one), the SEM, the percentages of the true value and
# the tops of the two trueness charts.
#   Rscript tests/methodeval/calc/ref/level_columns.R > tests/methodeval/calc/ref/level_columns.out
options(digits = 15)

level <- function(name, v, lead) {
  x <- if (lead > 0) v[-seq_len(lead)] else v
  n <- length(x)
  cat(sprintf("%s: N %d mean %.12g sd %.12g\n", name, n, mean(x), sd(x)))
}

cat("-- levels without a true value\n")
level("10,11,9", c(10, 11, 9), 0)
level("100,104,96,100", c(100, 104, 96, 100), 0)
level("0.5,0.5,0.7", c(0.5, 0.5, 0.7), 0)
x <- c(rep(10, 8), 50)
cat(sprintf("eight 10, one 50: max |x - mean| / sd = %.12g\n", max(abs(x - mean(x)) / sd(x))))
cat("-- levels with a true value\n")
level("100|98,102,100", c(100, 98, 102, 100), 1)
level("12|10 x8,50", c(12, rep(10, 8), 50), 1)

trueness <- function(name, cols) {
  cat(sprintf("-- trueness profile: %s\n", name))
  t <- sapply(cols, function(v) v[1])
  m <- sapply(cols, function(v) mean(v[-1]))
  n <- sapply(cols, function(v) length(v) - 1)
  sem <- sapply(cols, function(v) sd(v[-1]) / sqrt(length(v) - 1))
  pm <- m / t * 100
  ps <- sem / abs(t) * 100
  for (k in seq_along(cols))
    cat(sprintf("level %d: true %.12g N %d mean %.12g SEM %.12g %%Mean %.12g %%SEM %.12g\n",
                k, t[k], n[k], m[k], sem[k], pm[k], ps[k]))
  cat(sprintf("trueness chart top %.12g\n", max(max(m + sem), max(t))))
  cat(sprintf("percent chart top %.12g\n", max(max(pm + ps), 100)))
}

trueness("100|98,102,100", list(c(100, 98, 102, 100)))
trueness("12|10 x8,50", list(c(12, rep(10, 8), 50)))
# A negative true value: %SEM divides by |t|.
trueness("-50|-49,-51,-52", list(c(-50, -49, -51, -52)))
# The linearity demonstration set, columns 2 to 5.
trueness("linearity demonstration set", list(
  c(2.459, 2.362, 2.376, 2.6),
  c(3.277, 3.548, 3.761, 3.8),
  c(4.2745, 4.528, 4.655),
  c(7.1, 7.325, 7.53, 7.32, 7.05)))
# The chart tops of the plot cases.
cat(sprintf("true 100/200, means 98/205, SEMs 1/2: top %.12g\n", max(max(c(98, 205) + c(1, 2)), 100, 200)))
cat(sprintf("%%Mean 95, %%SEM 2: top %.12g\n", max(95 + 2, 100)))
cat(sprintf("%%Mean 103, %%SEM 2: top %.12g\n", max(103 + 2, 100)))
