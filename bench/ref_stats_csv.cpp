// The reference for `qorstats desc --csv`: a plain program that reads the same one-column CSV
// (header row, one number a line, empty or NA for null) with std::from_chars into a
// std::vector<double> and computes the same sixteen statistics with the same 80-bit sums, a
// sorted copy (std::sort) for median, mode and quartiles, and two passes for the moments.
// bench/compare-stats.sh times it beside qorstats.
//
//   ref_stats_csv FILE
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool ReadAll(const char* Name, std::vector<char>& Out) {
  std::FILE* f = std::fopen(Name, "rb");
  if (!f) return false;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) Out.insert(Out.end(), buf, buf + n);
  std::fclose(f);
  return true;
}

long double MedianOf(const double* B, size_t N) {
  if (N == 0) return 0;
  return N % 2 ? B[N / 2] : (static_cast<long double>(B[N / 2 - 1]) + B[N / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ref_stats_csv FILE\n");
    return 2;
  }
  std::vector<char> text;
  if (!ReadAll(argv[1], text)) {
    std::fprintf(stderr, "ref_stats_csv: cannot read %s\n", argv[1]);
    return 2;
  }
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && *p != '\n') ++p;   // the header row
  std::vector<double> xs;
  xs.reserve(text.size() / 8);
  while (p < end) {
    ++p;
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!eol) eol = end;
    const char* e = eol > p && eol[-1] == '\r' ? eol - 1 : eol;
    if (e > p && !(e - p == 2 && p[0] == 'N' && p[1] == 'A')) {
      double x = 0;
      const auto r = std::from_chars(p, e, x);
      if (r.ec != std::errc() || r.ptr != e) {
        std::fprintf(stderr, "ref_stats_csv: not a number\n");
        return 1;
      }
      xs.push_back(x);
    }
    p = eol;
  }
  const size_t n = xs.size();
  if (n < 4) {
    std::fprintf(stderr, "ref_stats_csv: fewer than four values\n");
    return 1;
  }
  long double sum = 0, sumSq = 0;
  for (double x : xs) {
    sum += x;
    sumSq += static_cast<long double>(x) * x;
  }
  const long double count = static_cast<long double>(n);
  const long double mean = sum / count;
  long double s2 = 0, s3 = 0, s4 = 0;
  for (double x : xs) {
    const long double d = x - mean, d2 = d * d;
    s2 += d2;
    s3 += d2 * d;
    s4 += d2 * d2;
  }
  const long double variance = s2 / (count - 1), sd = std::sqrt(variance);
  const long double skew = count / ((count - 1) * (count - 2)) * s3 / (sd * sd * sd);
  const long double kurtosis = count * (count + 1) / ((count - 1) * (count - 2) * (count - 3)) * s4 /
                                   (variance * variance) -
                               3 * (count - 1) * (count - 1) / ((count - 2) * (count - 3));
  std::vector<double> sorted(xs);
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
  const long double median = MedianOf(sorted.data(), n);
  const long double q1 = MedianOf(sorted.data(), n / 2);
  const long double q3 = MedianOf(sorted.data() + (n + 1) / 2, n / 2);
  std::printf("N\t%zu\nMax\t%.17g\nMin\t%.17g\nRange\t%.17g\nSum\t%.17Lg\nSumSq\t%.17Lg\nMean\t%.17Lg\n"
              "Mode\t%.17g\nMedian\t%.17Lg\nVariance\t%.17Lg\nStdDev\t%.17Lg\nKurtosis\t%.17Lg\n"
              "Skew\t%.17Lg\nQ1\t%.17Lg\nQ3\t%.17Lg\nIQR\t%.17Lg\n",
              n, sorted.back(), sorted.front(), sorted.back() - sorted.front(), sum, sumSq, mean,
              best > 1 ? mode : 0.0, median, variance, sd, kurtosis, skew, q1, q3, q3 - q1);
  return 0;
}
