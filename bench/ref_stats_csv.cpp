// The reference for `qorstats desc --csv`: a plain program that reads the same one-column CSV
// (header row, one number a line, empty or NA for null) with std::from_chars into a
// std::vector<double> and computes the same statistics (RefStats.h).
// bench/compare-stats.sh times it beside qorstats.
//
//   ref_stats_csv FILE
#include "RefStats.h"

#include <charconv>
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
  refstats::DescribeAndPrint(xs);
  return 0;
}
