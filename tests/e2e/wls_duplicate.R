# Reference figures of tests/e2e/wls_duplicate.drive.
# Run: Rscript tests/e2e/wls_duplicate.R
x1 <- c(1.0,1.9,3.1,4.2,5.0,6.1,7.2,7.9,9.1,10.2,11.0,12.1)
x2 <- c(1.2,2.1,2.9,3.8,5.2,5.9,6.8,8.1,8.9,9.8,11.2,11.9)
y1 <- c(1.3,2.0,3.5,4.1,5.9,6.0,7.9,8.0,8.7,11.2,11.0,13.0)
y2 <- c(1.1,2.4,3.3,4.5,5.5,6.4,7.1,8.6,9.5,10.4,11.8,12.2)
x <- (x1+x2)/2; y <- (y1+y2)/2
L <- 3; e <- 1
xt <- pmax(x, L); w <- 1/xt^e
f <- lm(y ~ x, weights=w); s <- summary(f)
n <- length(x); t975 <- 2.228  # table value for 10 df
a <- coef(f)[[1]]; b <- coef(f)[[2]]; seA <- coef(s)[1,2]; seB <- coef(s)[2,2]
cat(sprintf("b %.10f seB %.10f a %.10f seA %.10f\n", b, seB, a, seA))
cat(sprintf("CIb %.6f %.6f tB %.6f\n", b-t975*seB, b+t975*seB, (b-1)/seB))
cat(sprintf("CIa %.6f %.6f tA %.6f\n", a-t975*seA, a+t975*seA, a/seA))
mx <- sum(w*x)/sum(w); my <- sum(w*y)/sum(w)
r <- sum(w*(x-mx)*(y-my))/sqrt(sum(w*(x-mx)^2)*sum(w*(y-my)^2)); cat(sprintf("r %.8f\n", r))
res <- y - (a+b*x); u <- sqrt(w)*res
sdyx <- sd(u)*sqrt((n-1)/(n-2)); cat(sprintf("sdyx %.8f\n", sdyx))
z <- u/sdyx; cat("stres", sprintf("%.6f", z), "\n")
zz <- abs(u-mean(u))/sd(u); cat("flagged at limit 1:", which(zz > 1), "\n")
X <- 6.5; p <- predict(f, data.frame(x=X), se.fit=TRUE); cat(sprintf("Xc2 diff %.6f se %.6f\n", p$fit - X, p$se.fit))
xmin <- min(x); xmax <- max(x)
pos <- c(xmin, xmin + c(0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9)*(xmax-xmin), xmax)
pp <- predict(f, data.frame(x=pos), se.fit=TRUE)
print(cbind(pos, pp$fit, pp$fit - t975*pp$se.fit, pp$fit+t975*pp$se.fit), digits=8)
print(cbind(x, y, a+b*x, res, z), digits=8)
