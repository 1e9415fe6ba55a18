#!/usr/bin/env python3
"""Reference values for the hypothesis-test components, at 40 significant digits with mpmath.

For each case the sample mean and variance come exactly from the doubles' rational values
(`fractions`); the t and chi-square distributions and their inverses from mpmath's regularised
incomplete beta and gamma functions. The printed table is pasted into
tests/dbstats/HypothesisTest.cpp; this script is not run by the build.

Usage: python3 tests/reference/stats_hypothesis.py
"""
from fractions import Fraction
import mpmath

mpmath.mp.dps = 40


def bisect(f, lo, hi):
    """The root of a decreasing f in [lo, hi], to the working precision."""
    lo, hi = mpmath.mpf(lo), mpmath.mpf(hi)
    for _ in range(200):
        mid = (lo + hi) / 2
        if f(mid) > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def t_less(t, df):
    """P(T_df < t)."""
    t = mpmath.mpf(t)
    tail = mpmath.betainc(mpmath.mpf(df) / 2, mpmath.mpf(1) / 2, 0, df / (df + t * t), regularized=True) / 2
    return tail if t < 0 else 1 - tail


def inv_t_greater(alpha, df):
    """The t with P(T_df > t) = alpha."""
    return bisect(lambda t: (1 - t_less(t, df)) - alpha, -1000, 1000)


def chi_greater(x, df):
    """P(chi2_df > x)."""
    return mpmath.gammainc(mpmath.mpf(df) / 2, mpmath.mpf(x) / 2, mpmath.inf, regularized=True)


def inv_chi_greater(alpha, df):
    """The x with P(chi2_df > x) = alpha."""
    return bisect(lambda x: chi_greater(x, df) - alpha, 0, 20 * df + 1000)


def moments(xs):
    q = [Fraction(x) for x in xs]
    n = len(q)
    mean = sum(q) / n
    var = sum((x - mean) ** 2 for x in q) / (n - 1)
    return n, mpmath.mpf(mean.numerator) / mean.denominator, mpmath.mpf(var.numerator) / var.denominator


def t_test(xs, mean_pop, confidence, alt):
    n, mean, var = moments(xs)
    df = n - 1
    sd = mpmath.sqrt(var)
    se = sd / mpmath.sqrt(n)
    alpha = 1 - mpmath.mpf(confidence) / 100
    t1 = inv_t_greater(alpha, df)
    t2 = inv_t_greater(alpha / 2, df)
    stat = (mean - mean_pop) / se
    if alt == "less":
        p, crit, rej = t_less(stat, df), -t1, stat < -t1
    elif alt == "greater":
        p, crit, rej = 1 - t_less(stat, df), t1, stat > t1
    else:
        p, crit, rej = 2 * t_less(-abs(stat), df), t2, abs(stat) > t2
    return dict(mean=mean, sd=sd, stat=stat, p=p, crit=crit, lo=mean - t2 * se, hi=mean + t2 * se, rej=rej)


def chi_test(xs, var_pop, confidence, alt):
    n, _, var = moments(xs)
    df = n - 1
    alpha = 1 - mpmath.mpf(confidence) / 100
    c1 = inv_chi_greater(alpha, df)
    c2 = inv_chi_greater(1 - alpha, df)
    c3 = inv_chi_greater(alpha / 2, df)
    c4 = inv_chi_greater(1 - alpha / 2, df)
    stat = df * var / var_pop
    up = chi_greater(stat, df)
    if alt == "less":
        p, crit, crit2, rej = 1 - up, c2, 0, stat < c2
    elif alt == "greater":
        p, crit, crit2, rej = up, c1, 0, stat > c1
    else:
        p = 2 * (1 - up) if up >= 0.5 else 2 * up
        crit, crit2, rej = c3, c4, stat > c3 or stat < c4
    return dict(var=var, stat=stat, p=p, crit=crit, crit2=crit2, lo=df * var / c3, hi=df * var / c4, rej=rej)


def spread30():
    return [100.0 + ((i * 37) % 23) / 4.0 for i in range(30)]


def lit(v):
    return mpmath.nstr(mpmath.mpf(v), 40, min_fixed=-1, max_fixed=-1) + "L"


CASES_T = [
    ("OneToFiveAgainstTen", [1.0, 2.0, 3.0, 4.0, 5.0], 10, 95),
    ("ThirtyValuesAgainst102", spread30(), 102, 99),
    ("TinyPValue", [float(i) for i in range(1, 21)], -50, 95),
]
CASES_CHI = [
    ("OneToFiveAgainst2_5", [1.0, 2.0, 3.0, 4.0, 5.0], 2.5, 95),
    ("ThirtyValuesAgainst3", spread30(), 3, 90),
    ("ThirtyValuesAgainst40", spread30(), 40, 95),
]

if __name__ == "__main__":
    for name, xs, m, c in CASES_T:
        for alt in ("less", "greater", "notequal"):
            r = t_test(xs, m, c, alt)
            print(f'{{"{name}_{alt}", {m}, {c}, {alt}, {lit(r["mean"])}, {lit(r["sd"])}, {lit(r["stat"])}, '
                  f'{lit(r["p"])}, {lit(r["crit"])}, {lit(r["lo"])}, {lit(r["hi"])}, {str(r["rej"]).lower()}}},')
    print()
    for name, xs, v, c in CASES_CHI:
        for alt in ("less", "greater", "notequal"):
            r = chi_test(xs, v, c, alt)
            print(f'{{"{name}_{alt}", {v}, {c}, {alt}, {lit(r["var"])}, {lit(r["stat"])}, {lit(r["p"])}, '
                  f'{lit(r["crit"])}, {lit(r["crit2"])}, {lit(r["lo"])}, {lit(r["hi"])}, {str(r["rej"]).lower()}}},')
