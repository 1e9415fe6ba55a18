// The reference qorstats desc --db is compared with in bench/compare-stats.sh: a plain program
// that steps SELECT x with sqlite3_step into a std::vector<double> and computes the descriptive
// statistics the report prints (RefStats.h).
//
//   qor_ref_sqlite_stats FILE TABLE COLUMN
#include "RefStats.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Quote(const char* Name) {
  std::string out = "\"";
  for (const char* p = Name; *p; ++p) out += *p == '"' ? std::string("\"\"") : std::string(1, *p);
  return out + "\"";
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
  refstats::DescribeAndPrint(x);
  return 0;
}
