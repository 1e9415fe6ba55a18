#!/usr/bin/env python3
"""Exact reference values for the accuracy tests of the dataset statistics.

Each data set is built by its construction rule in IEEE double arithmetic (Python floats are
doubles, so the C++ tests rebuild exactly the same values), then every statistic is computed from
the exact rational values of those doubles with `fractions`, square roots and powers with mpmath at
50 digits. The output is pasted into tests/dbstats/AccuracyTest.cpp; this script is not run by the
build.

Usage: python3 tests/reference/stats_accuracy.py
"""
from fractions import Fraction
import mpmath

mpmath.mp.dps = 50


def classic(whole):
    """whole.2 followed by 500 pairs of whole.1 and whole.3 (the doubles nearest those decimals)."""
    xs = [float(whole + ".2")]
    for _ in range(500):
        xs.append(float(whole + ".1"))
        xs.append(float(whole + ".3"))
    return xs


def timestamps():
    """2000 values near 1.7e9 with a skewed spread: 1.7e9 + ((i*i) mod 997)^2 / 4096."""
    return [1.7e9 + float(((i * i) % 997) ** 2) / 4096.0 for i in range(2000)]


def regression():
    """x = 1e6 + i, y = 3x + (i mod 7)/7 for i in 0..999 (noise in double)."""
    xs = [1e6 + i for i in range(1000)]
    ys = [3.0 * x + (i % 7) / 7.0 for i, x in enumerate(xs)]
    return xs, ys


def mp(q):
    return mpmath.mpf(q.numerator) / q.denominator


def describe(xs):
    q = [Fraction(x) for x in xs]
    n = len(q)
    mean = sum(q) / n
    ss = sum((x - mean) ** 2 for x in q)
    c3 = sum((x - mean) ** 3 for x in q)
    c4 = sum((x - mean) ** 4 for x in q)
    svar = ss / (n - 1)
    pvar = ss / n
    ssd = mpmath.sqrt(mp(svar))
    psd = mpmath.sqrt(mp(pvar))
    sskew = n * mp(c3) / (ssd ** 3 * (n - 1) * (n - 2))
    pskew = mp(c3) / (psd ** 3 * n)
    skurt = (n * (n + 1) * mp(c4) / (ssd ** 4 * (n - 1) * (n - 2) * (n - 3))
             - mpmath.mpf(3 * (n - 1) ** 2) / ((n - 2) * (n - 3)))
    pkurt = mp(c4) / (psd ** 4 * n) - 3
    return dict(n=n, mean=mp(mean), svar=mp(svar), pvar=mp(pvar), ssd=ssd, psd=psd,
                sskew=sskew, pskew=pskew, skurt=skurt, pkurt=pkurt)


def linreg(xs, ys):
    X = [Fraction(x) for x in xs]
    Y = [Fraction(y) for y in ys]
    n = len(X)
    mx = sum(X) / n
    my = sum(Y) / n
    sxx = sum((x - mx) ** 2 for x in X)
    syy = sum((y - my) ** 2 for y in Y)
    sxy = sum((x - mx) * (y - my) for x, y in zip(X, Y))
    slope = sxy / sxx
    intercept = my - slope * mx
    sse = sum((y - (intercept + slope * x)) ** 2 for x, y in zip(X, Y))
    cor = mp(sxy) / mpmath.sqrt(mp(sxx) * mp(syy))
    return dict(slope=mp(slope), intercept=mp(intercept), sse=mp(sse), cor=cor, det=cor ** 2,
                meanx=mp(mx), meany=mp(my), covar=mp(sxy / (n - 1)))


def lit(v):
    return mpmath.nstr(v, 30, min_fixed=-1, max_fixed=-1) + "L"


if __name__ == "__main__":
    for name, xs in (("Classic1e6", classic("1000000")), ("Classic1e7", classic("10000000")),
                     ("Timestamps", timestamps())):
        d = describe(xs)
        print(f"// {name}: n = {d['n']}")
        for k in ("mean", "svar", "pvar", "ssd", "psd", "sskew", "pskew", "skurt", "pkurt"):
            print(f"  {k} = {lit(d[k])}")
    r = linreg(*regression())
    print("// Regression")
    for k, v in r.items():
        print(f"  {k} = {lit(v)}")
