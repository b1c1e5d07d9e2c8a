# Two-sided critical values of Student's t to three decimals, as printed t
# tables give them: for two-sided P 0.10, 0.05, 0.02, 0.01, 0.002, 0.001, by
# degrees of freedom 1 to 30. Output: t_table.out (one row a df).
#   Rscript t_table.R > t_table.out
p <- c(0.95, 0.975, 0.99, 0.995, 0.999, 0.9995)
for (df in 1:30) cat(df, sprintf("%.3f", qt(p, df)), "\n")
