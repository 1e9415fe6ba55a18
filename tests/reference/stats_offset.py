#!/usr/bin/env python3
"""Exact references for the statistics on a tiny spread around a large offset.

Two data sets, each built in IEEE double arithmetic exactly as the C++ test builds them (Python
floats are doubles): 1e9 + k*1e-3 and 1 + k*1e-12 for k = 1..1000. For each, from the exact
rational values of those doubles (`fractions`) and mpmath at 50 digits: the sample and
population skew and excess kurtosis (the formulas of the descriptive statistics component), and
Student's t statistic of the mean test against a population mean just beside the sample mean,
with its two-sided p-value from the regularised incomplete beta function. The output is pasted
into tests/dbstats/OffsetAccuracyTest.cpp; this script is not run by the build.

Usage: python3 tests/reference/stats_offset.py
"""
from fractions import Fraction
import mpmath

mpmath.mp.dps = 50


def data(offset, step):
    return [offset + k * step for k in range(1, 1001)]


# Population means of the mean test: doubles beside each set's mean (about offset + 500.5 steps).
SETS = (
    ("Offset1e9", data(1e9, 1e-3), 1e9 + 0.5),
    ("Offset1", data(1.0, 1e-12), 1.0 + 5e-10),
)


def mp(q):
    return mpmath.mpf(q.numerator) / q.denominator


def t_less(t, df):
    """P(T_df < t) for t <= 0."""
    x = df / (df + t * t)
    return mpmath.betainc(df / 2, mpmath.mpf(1) / 2, 0, x, regularized=True) / 2


def reference(xs, pop):
    q = [Fraction(x) for x in xs]
    n = len(q)
    mean = sum(q) / n
    ss = sum((x - mean) ** 2 for x in q)
    c3 = sum((x - mean) ** 3 for x in q)
    c4 = sum((x - mean) ** 4 for x in q)
    ssd = mpmath.sqrt(mp(ss / (n - 1)))
    psd = mpmath.sqrt(mp(ss / n))
    sskew = n * mp(c3) / (ssd ** 3 * (n - 1) * (n - 2))
    pskew = mp(c3) / (psd ** 3 * n)
    skurt = (n * (n + 1) * mp(c4) / (ssd ** 4 * (n - 1) * (n - 2) * (n - 3))
             - mpmath.mpf(3 * (n - 1) ** 2) / ((n - 2) * (n - 3)))
    pkurt = mp(c4) / (psd ** 4 * n) - 3
    t = mp(mean - Fraction(pop)) / (ssd / mpmath.sqrt(n))
    p = 2 * t_less(-abs(t), n - 1)
    return dict(sskew=sskew, pskew=pskew, skurt=skurt, pkurt=pkurt, t=t, p=p)


def lit(v):
    return mpmath.nstr(v, 30, min_fixed=-1, max_fixed=-1) + "L"


if __name__ == "__main__":
    for name, xs, pop in SETS:
        r = reference(xs, pop)
        print(f"// {name}: population mean {pop!r}")
        print("  {" + ", ".join(lit(r[k]) for k in ("sskew", "pskew", "skurt", "pkurt", "t", "p")) + "}")
