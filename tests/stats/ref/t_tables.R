# Critical values of Student's t and of r from R's own distributions, rounded
# to the digits of the program's tables. Prints C++ initializers used by
# SignificanceTest.cpp and TQuantileTest.cpp (paste the output there).
#   Rscript tests/stats/ref/t_tables.R
fmt <- function(v, d) paste(formatC(v, format = "f", digits = d), collapse = ", ")
sig4 <- function(v) signif(v, 4)

cat("// t 97.5 % quantiles, df 1..30 and the nodes 35..120, 3 decimals\n")
cat("const double kRQt975Rows[30] = {", fmt(round(qt(0.975, 1:30), 3), 3), "};\n")
nodes <- c(35, 40, 45, 50, 55, 60, 70, 80, 90, 100, 120)
cat("const double kRQt975Nodes[11] = {", fmt(round(qt(0.975, nodes), 3), 3), "};\n\n")

p <- c(0.10, 0.05, 0.02, 0.01, 0.002, 0.001)
cat("// two-sided critical t, levels", p, "; 4 significant digits\n")
cat("const double kRtRows[29][6] = {\n")
for (df in 1:29) {
  v <- sig4(qt(1 - p / 2, df))
  cat("    {", paste(format(v, digits = 4, nsmall = 0, scientific = FALSE), collapse = ", "), "}, // df", df, "\n")
}
cat("};\n")
tn <- c(30, 40, 50, 60, 80, 100, 200, 500)
cat("const double kRtNodes[9][6] = {\n")
for (df in tn) {
  v <- sig4(qt(1 - p / 2, df))
  cat("    {", paste(format(v, digits = 4, scientific = FALSE), collapse = ", "), "}, // df", df, "\n")
}
v <- sig4(qnorm(1 - p / 2))
cat("    {", paste(format(v, digits = 4, scientific = FALSE), collapse = ", "), "}, // normal\n")
cat("};\n\n")

rcrit <- function(df, p) { t <- qt(1 - p / 2, df); t / sqrt(t^2 + df) }
pr <- c(0.10, 0.05, 0.01, 0.001)
cat("// two-sided critical r = t / sqrt(t^2 + df), levels", pr, "; 4 decimals\n")
cat("const double kRrRows[29][4] = {\n")
for (df in 1:29) cat("    {", fmt(round(rcrit(df, pr), 4), 4), "}, // df", df, "\n")
cat("};\n")
rn <- c(30, 40, 50, 60, 70, 80, 90, 100, 150, 200)
cat("const double kRrNodes4[10][4] = {\n")
for (df in rn) cat("    {", fmt(round(rcrit(df, pr), 4), 4), "}, // df", df, "\n")
cat("};\n")
cat("// levels 0.05, 0.01 at 300, 400, 500, 1000; 3 decimals\n")
cat("const double kRrNodes2[4][2] = {\n")
for (df in c(300, 400, 500, 1000)) cat("    {", fmt(round(rcrit(df, c(0.05, 0.01)), 3), 3), "}, // df", df, "\n")
cat("};\n")
