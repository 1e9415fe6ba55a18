// The statistics the two reference programs of bench/compare-stats.sh compute beside qorstats
// desc (ref_stats_csv and qor_ref_sqlite_stats), written once: count, maximum, minimum, range,
// sum, sum of squares, mean, mode, median, sample variance and standard deviation, kurtosis, skew,
// quartiles by Hyndman and Fan type 7 (as the report's) and the interquartile range, with long
// double sums, two passes for the moments and one std::sort for the order statistics.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace refstats {

/// Computes the statistics of Values (at least four) and prints them, a "name value" line each.
inline void DescribeAndPrint(const std::vector<double>& Values) {
  const size_t n = Values.size();
  const auto count = static_cast<long double>(n);
  long double sum = 0, sumSq = 0;
  for (double v : Values) {
    sum += v;
    sumSq += static_cast<long double>(v) * v;
  }
  const long double mean = sum / count;
  long double s2 = 0, s3 = 0, s4 = 0;
  for (double v : Values) {
    const long double d = v - mean, d2 = d * d;
    s2 += d2;
    s3 += d2 * d;
    s4 += d2 * d2;
  }
  const long double variance = s2 / (count - 1), sd = std::sqrt(variance);
  const long double skew = count * s3 / (sd * sd * sd * (count - 1) * (count - 2));
  const long double kurtosis = count * (count + 1) * s4 / (variance * variance * (count - 1) * (count - 2) * (count - 3)) -
                               3 * (count - 1) * (count - 1) / ((count - 2) * (count - 3));
  std::vector<double> sorted = Values;
  std::sort(sorted.begin(), sorted.end());
  double mode = sorted[0];
  size_t best = 0;
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j < n && sorted[j] == sorted[i]) ++j;
    if (j - i > best) {
      best = j - i;
      mode = sorted[i];
    }
    i = j;
  }
  const auto quantile = [&](long double P) {
    const long double h = (count - 1) * P;
    const auto lo = static_cast<size_t>(std::floor(h));
    const size_t hi = std::min(lo + 1, n - 1);
    return sorted[lo] + (h - static_cast<long double>(lo)) * (static_cast<long double>(sorted[hi]) - sorted[lo]);
  };
  const long double q1 = quantile(0.25L), q3 = quantile(0.75L), median = quantile(0.5L);
  std::printf("count %zu\nmax %.6Lf\nmin %.6Lf\nrange %.6Lf\nsum %.6Lf\nsumsq %.6Lf\nmean %.6Lf\n", n,
              static_cast<long double>(sorted.back()), static_cast<long double>(sorted.front()),
              static_cast<long double>(sorted.back()) - sorted.front(), sum, sumSq, mean);
  if (best > 1) std::printf("mode %.6f\n", mode);
  std::printf("median %.6Lf\nvariance %.6Lf\nstddev %.6Lf\nkurtosis %.6Lf\nskew %.6Lf\nq1 %.6Lf\nq3 %.6Lf\niqr %.6Lf\n",
              median, variance, sd, kurtosis, skew, q1, q3, q3 - q1);
}

} // namespace refstats
