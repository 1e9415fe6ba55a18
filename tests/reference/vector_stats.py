#!/usr/bin/env python3
"""Exact statistics of the data sets of tests/base/MathTest.cpp, printed as C++ rows.

Each value is built as the test builds it, x_k = Base + r^P / Div with r = (k * Mult) % Mod for k = 1..N,
every operation rounded to the 64-bit mantissa of the x87 long double; the statistics are then
taken over those exact binary values with Python's fractions (mpmath only for the square root in
skew and kurtosis). Not run by the build; the output is pasted into the test.
"""
from fractions import Fraction
import mpmath as mp

SETS = [
    # name, Base, Mult, Mod, P, Div, N
    ("billion plus tenths", 10**9, 1, 10**6, 1, 10, 1000),
    ("timestamps with a skewed spread", 1700000000, 37, 101, 2, 10000, 2000),
    ("ten billion plus small integers", 10**10, 1, 4, 1, 1, 3),
]


def value(base, r, div):
    with mp.workprec(64):
        v = mp.mpf(base) + mp.mpf(r) / mp.mpf(div)
    man, exp = v.man_exp
    return Fraction(int(man)) * (Fraction(2) ** int(exp))


def stats(xs):
    n = len(xs)
    mean = sum(xs, Fraction(0)) / n
    dev = [x - mean for x in xs]
    ss = sum(d * d for d in dev)
    var = ss / (n - 1)
    c3 = sum(d ** 3 for d in dev)
    c4 = sum(d ** 4 for d in dev)
    mp.mp.dps = 50
    s = mp.sqrt(mp.mpf(var.numerator) / var.denominator)
    to = lambda f: mp.mpf(f.numerator) / f.denominator
    skew = n * to(c3) / (s ** 3 * (n - 1) * (n - 2))
    kurt = n * (n + 1) * to(c4) / (s ** 4 * (n - 1) * (n - 2) * (n - 3)) - mp.mpf(3 * (n - 1) ** 2) / ((n - 2) * (n - 3)) if n > 3 else mp.mpf(0)
    return to(mean), to(var), skew, kurt


def main():
    for name, base, mult, mod, p, div, n in SETS:
        xs = [value(base, ((k * mult) % mod) ** p, div) for k in range(1, n + 1)]
        mean, var, skew, kurt = stats(xs)
        print('    {"%s", %dL, %d, %d, %d, %d, %d, %sL, %sL, %sL, %sL},' % (
            name, base, mult, mod, p, div, n, mp.nstr(mean, 30), mp.nstr(var, 30), mp.nstr(skew, 30), mp.nstr(kurt, 30)))


if __name__ == "__main__":
    main()
