# Duplicate difference figures of whole numbers up to 224436 whose
# duplicates agree but for two second y replicates one above: exact
# arithmetic on the values as typed (R, double precision, no rounding
# beyond the printed digits).
v <- c(5,12,48,97,150,233,390,512,777,1024,1500,2311,3020,4096,5555,7001,8192,9999,12000,15125,
       18000,22222,27000,31415,40000,48000,55555,65536,77777,88888,99999,110000,125000,140000,155555,
       170000,185000,200000,212121,224436)
y2 <- v; y2[c(6, 31)] <- y2[c(6, 31)] + 1
d <- (v + y2) / 2 - v
m <- mean(d); s <- sd(d); se <- s / sqrt(length(d)); t <- m / se
print(sprintf("%.10f %.10f %.10f %.10f %.6f", m, s, se, t, 2 * pt(-abs(t), length(d) - 1)))
