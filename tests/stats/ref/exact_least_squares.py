"""Exact rational least squares (fractions) of polynomials, for the
reference scripts of the polynomial tests."""


def solve(a, b):
    """The solution of the linear system a z = b, by Gauss-Jordan elimination."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = next(r for r in range(c, n) if m[r][c] != 0)
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c] / m[c][c]
                m[r] = [u - f * v for u, v in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def fit(w, y, d):
    """Coefficients of the least-squares polynomial of degree d in w."""
    a = [[sum(t ** (i + j) for t in w) for j in range(d + 1)] for i in range(d + 1)]
    b = [sum(t ** i * v for t, v in zip(w, y)) for i in range(d + 1)]
    return solve(a, b)


def value(c, t):
    return sum(cj * t ** j for j, cj in enumerate(c))


def residual_ss(x, y, d):
    """The residual sum of squares of degree d (fitted about the first x: the same fit)."""
    w = [v - x[0] for v in x]
    c = fit(w, y, d)
    return sum((v - value(c, t)) ** 2 for t, v in zip(w, y))
