# Expected results of the column transformations (tests/app/calc/ColumnTransformTest.cpp).
# Run: Rscript column_transform.R
x <- c(0.5, 1, 2.1, 4, 10)
show <- function(label, y) cat(label, ":", paste(sprintf("%.17g", y), collapse = ", "), "\n")
show("ln x", log(x))
show("ln(x + 1.5)", log(x + 1.5))
show("sqrt x", sqrt(x))
show("power 0.5: 2 (sqrt x - 1)", 2 * (sqrt(x) - 1))
show("power -1: 1 - 1/x", 1 - 1 / x)
show("power 2: (x^2 - 1) / 2", (x^2 - 1) / 2)
show("exp 0.1: (exp(0.1 x) - 1) / 0.1", (exp(0.1 * x) - 1) / 0.1)
show("3 x", 3 * x)
show("1.5 - 2 x", 1.5 - 2 * x)
