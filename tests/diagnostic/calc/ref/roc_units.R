# The ROC areas of the demonstration data sets in other units and far from
# 0: each value (single precision) times a factor or plus an offset, rounded
# to single precision again as the program holds it. The area is the share
# of (non-diseased, diseased) pairs in which the diseased value is larger,
# ties counting one half (the Mann-Whitney W / (n1 n2)); under a factor the
# order, and so the area, stays; an offset far from 0 makes values equal.
# Run: Rscript roc_units.R   (prints the rows of the table in RocUnitsTest.cpp)
single <- function(x) readBin(writeBin(as.numeric(x), raw(), size = 4), "double", size = 4, n = length(x))
share <- function(h, d) mean(outer(d, h, function(a, b) (a > b) + 0.5 * (a == b)))
healthy <- single(c(2.521, 3.341, 4.388, 5.252, 6.422, 7.443, 8.285, 9.253, 10.621, 10.405, 11.874, 13.444, 13.343,
                    16.402, 19.108, 19.25, 20.917, 23.409, 5.583, 5.063, 6.272, 7.469, 10.176, 6.581, 7.63))
diseased <- single(c(12.362, 13.548, 14.528, 14.923, 16.443, 16.494, 18.275, 19.623, 19.646, 21.542, 20.251, 21.866,
                     23.388, 27.666, 27.379, 31.089, 31.296, 33.983, 15.42, 16.369, 17.899, 18.619, 21.247, 17.526,
                     17.653))
diseased1 <- single(c(12.397, 13.213, 14.161, 15.125, 16.627, 18.078, 17.938, 18.802, 19.892, 20.854, 21.38, 21.889,
                      23.138, 24.375, 26.13, 30.975, 31.805, 33.302, 15.243, 15.398, 16.653, 18.013, 18.555, 16.362,
                      17.421))
healthy2 <- single(c(2.362, 3.548, 4.528, 4.923, 6.443, 6.494, 8.275, 9.623, 9.646, 11.542, 10.251, 11.866, 13.388,
                     17.666, 17.379, 21.089, 21.296, 23.983, 5.42, 6.369, 7.899, 8.619, 11.247, 7.526, 7.653))
diseased2 <- single(c(17.376, 18.761, 19.655, 20.175, 21.579, 22.257, 23.189, 23.929, 24.761, 24.481, 26.261, 28.409,
                      25.197, 31.479, 31.887, 34.611, 34.804, 36.498, 20.004, 21.095, 23.687, 7.994, 27.156, 21.698,
                      22.77))
row <- function(factor, offset) {
  u <- function(x) single(x * factor + offset)
  cat(sprintf("    {%.17g, %.17g, %.10f, %.10f, %.10f},\n", factor, offset, share(u(healthy), u(diseased)),
              share(u(healthy), u(diseased1)), share(u(healthy2), u(diseased2))))
}
for (factor in c(1e-6, 1e-3, 1, 18, 100, 1e3, 1e6, 1e10, 1e11, 1e20)) row(factor, 0)
for (offset in c(1e2, 1e3, 1e4, 1e5, 1e6, 1e7)) row(1, offset)
