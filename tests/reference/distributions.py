#!/usr/bin/env python3
"""Reference values of the Student t and chi-square functions, printed as a C++ table.

Every input is first rounded to the 64-bit mantissa of the x87 long double, exactly as the C++
literal in the test is, and the function is then evaluated at 40 significant digits, so the table
holds the true value at the argument the test really passes. Not run by the build; the output is
pasted into tests/base/DistributionTest.cpp.
"""
import mpmath as mp

DFS = [1, 2, 4, 10, 99, 1000]
PROBS = ["0.005", "0.01", "0.025", "0.05", "0.1", "0.25", "0.5", "0.75", "0.9", "0.95", "0.975", "0.99", "0.995"]
T_VALUES = ["-12.5", "-3", "-2", "-1", "-0.25", "0", "0.5", "1.25", "2", "3", "6.5"]
CHI_FACTORS = ["0.0625", "0.25", "0.5", "1", "1.5", "2", "3"]


def as_long_double(text):
    with mp.workprec(64):
        return mp.mpf(text)


def t_less(t, df):
    t = mp.mpf(t)
    x = df / (df + t * t)
    tail = mp.betainc(mp.mpf(df) / 2, mp.mpf(1) / 2, 0, x, regularized=True) / 2
    return 1 - tail if t > 0 else tail


def chi_greater(x, df):
    return mp.gammainc(mp.mpf(df) / 2, mp.mpf(x) / 2, mp.inf, regularized=True)


def inverse(f, target, start, lo, hi):
    # Bisection narrows the bracket, then Newton-type refinement with findroot.
    a, b = mp.mpf(lo), mp.mpf(hi)
    g = lambda x: f(x) - target
    ga = g(a)
    for _ in range(200):
        m = (a + b) / 2
        gm = g(m)
        if (gm < 0) == (ga < 0):
            a, ga = m, gm
        else:
            b = m
        if b - a < mp.mpf(10) ** (-45) * max(1, abs(m)):
            break
    return mp.findroot(g, (a + b) / 2, tol=mp.mpf(10) ** (-80))


def main():
    mp.mp.dps = 60
    rows = []
    for df in DFS:
        for t in T_VALUES:
            rows.append(("StudentTLess", df, t, t_less(as_long_double(t), df)))
        for x in CHI_FACTORS:
            arg = mp.mpf(x) * df
            rows.append(("ChiSquareGreater", df, mp.nstr(arg, 20), chi_greater(as_long_double(mp.nstr(arg, 20)), df)))
        for p in PROBS:
            a = as_long_double(p)
            # P(T > t) = a  <=>  P(T < t) = 1 - a
            rows.append(("InvStudentTGreater", df, p, inverse(lambda t: t_less(t, df), 1 - a, 0, -1e6, 1e6)))
            rows.append(("InvChiSquareGreater", df, p,
                         inverse(lambda x: -chi_greater(x, df), -a, df, 0, 1e5)))
    for fn, df, arg, val in rows:
        print('    {"%s", %d, %sL, %sL},' % (fn, df, arg, mp.nstr(val, 30)))


if __name__ == "__main__":
    main()
