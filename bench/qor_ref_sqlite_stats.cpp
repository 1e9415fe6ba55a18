// The reference qorstats desc --db is compared with in bench/compare-stats.sh: a plain program
// that steps SELECT x with sqlite3_step into a std::vector<double> and computes the same
// descriptive statistics the report prints (count, maximum, minimum, range, sum, sum of squares,
// mean, mode, median, sample variance and standard deviation, kurtosis, skew, quartiles by
// Hyndman and Fan type 7, interquartile range), with long double sums and one std::sort.
//
//   qor_ref_sqlite_stats FILE TABLE COLUMN
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Quote(const char* Name) {
  std::string out = "\"";
  for (const char* p = Name; *p; ++p) out += *p == '"' ? std::string("\"\"") : std::string(1, *p);
  return out + "\"";
}

long double Quantile(const std::vector<double>& Sorted, long double P) {
  const long double h = (static_cast<long double>(Sorted.size()) - 1) * P;
  const auto lo = static_cast<size_t>(std::floor(h));
  const size_t hi = std::min(lo + 1, Sorted.size() - 1);
  return Sorted[lo] + (h - static_cast<long double>(lo)) * (static_cast<long double>(Sorted[hi]) - Sorted[lo]);
}

} // namespace

int main(int Argc, char** Argv) {
  if (Argc != 4) {
    std::fprintf(stderr, "usage: qor_ref_sqlite_stats FILE TABLE COLUMN\n");
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(Argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "qor_ref_sqlite_stats: %s\n", sqlite3_errmsg(db));
    return 1;
  }
  const std::string sql = "SELECT " + Quote(Argv[3]) + " FROM " + Quote(Argv[2]);
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "qor_ref_sqlite_stats: %s\n", sqlite3_errmsg(db));
    return 1;
  }
  std::vector<double> x;
  while (sqlite3_step(s) == SQLITE_ROW)
    if (sqlite3_column_type(s, 0) != SQLITE_NULL) x.push_back(sqlite3_column_double(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(db);
  const size_t n = x.size();
  if (n < 4) {
    std::fprintf(stderr, "qor_ref_sqlite_stats: fewer than four values\n");
    return 1;
  }
  const auto count = static_cast<long double>(n);
  long double sum = 0, sumSq = 0;
  for (double v : x) {
    sum += v;
    sumSq += static_cast<long double>(v) * v;
  }
  const long double mean = sum / count;
  long double s2 = 0, s3 = 0, s4 = 0;
  for (double v : x) {
    const long double d = v - mean, d2 = d * d;
    s2 += d2;
    s3 += d2 * d;
    s4 += d2 * d2;
  }
  const long double variance = s2 / (count - 1), sd = std::sqrt(variance);
  const long double skew = count * s3 / (sd * sd * sd * (count - 1) * (count - 2));
  const long double kurtosis = count * (count + 1) * s4 / (variance * variance * (count - 1) * (count - 2) * (count - 3)) -
                               3 * (count - 1) * (count - 1) / ((count - 2) * (count - 3));
  std::vector<double> sorted = x;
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
  const long double q1 = Quantile(sorted, 0.25L), q3 = Quantile(sorted, 0.75L), median = Quantile(sorted, 0.5L);
  std::printf("count %zu\nmax %.6Lf\nmin %.6Lf\nrange %.6Lf\nsum %.6Lf\nsumsq %.6Lf\nmean %.6Lf\n", n,
              static_cast<long double>(sorted.back()), static_cast<long double>(sorted.front()),
              static_cast<long double>(sorted.back()) - sorted.front(), sum, sumSq, mean);
  if (best > 1) std::printf("mode %.6f\n", mode);
  std::printf("median %.6Lf\nvariance %.6Lf\nstddev %.6Lf\nkurtosis %.6Lf\nskew %.6Lf\nq1 %.6Lf\nq3 %.6Lf\niqr %.6Lf\n",
              median, variance, sd, kurtosis, skew, q1, q3, q3 - q1);
  return 0;
}
