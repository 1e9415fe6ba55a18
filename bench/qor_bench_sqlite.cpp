// Opening an SQLite table and walking it, against the database's own limit.
//
// All cases read one REAL column of the same 1,000,000-row table (x REAL, rowid table), each
// iteration from scratch: BM_SQLiteOpenWalk opens a TSQLiteTable and walks First to Eof reading
// AsFloat of x (the record-by-record walk); BM_SQLiteOpenReadColumn opens it and takes the column
// through ReadColumn (the bulk read a statistic uses when nothing observes the walk);
// BM_RawSelectX prepares SELECT x FROM t and steps it with sqlite3_step, summing the doubles;
// BM_RawCountThenSelectX counts the rows first, as a dataset that knows RecordCount must.
// The three share the page cache of one process; the ratios within one run are the figures.
#include "platform/sqlite/SQLite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace vcl;

namespace {

constexpr int64_t kRows = 1000000;

/// The table's file, made once for the run and removed at exit.
struct TableFile {
  std::string Path;
  TableFile() {
    const char* dir = std::getenv("TMPDIR");
    Path = std::string(dir && *dir ? dir : "/tmp") + "/qor_bench_sqlite_" + std::to_string(::getpid()) + ".db";
    std::remove(Path.c_str());
    TSQLiteConnection c(nullptr);
    c.SetDatabaseName(Path);
    c.SetCreateIfMissing(true);
    c.Open();
    c.ExecSQL("CREATE TABLE t (x REAL)");
    c.ExecSQL("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?1) "
              "INSERT INTO t SELECT (i % 1000) * 0.25 + 1.0 FROM s",
              {Variant(kRows)});
  }
  ~TableFile() {
    std::remove(Path.c_str());
    std::remove((Path + "-journal").c_str());
  }
};

const std::string& Path() {
  static TableFile file;
  return file.Path;
}

class SumSink : public TColumnSink {
public:
  void Doubles(int64_t, const double* Values, const uint8_t* Nulls, size_t Count) override {
    for (size_t i = 0; i < Count; ++i)
      if (!Nulls || !Nulls[i]) Sum += Values[i];
  }
  void Value(int64_t, TField& Field) override {
    if (!Field.IsNull()) Sum += Field.AsFloat();
  }
  double Sum = 0;
};

void BM_SQLiteOpenWalk(benchmark::State& State) {
  TSQLiteConnection c(nullptr);
  c.SetDatabaseName(Path());
  c.Open();
  for (auto _ : State) {
    TSQLiteTable t(nullptr);
    t.SetConnection(&c);
    t.SetTableName("t");
    t.Open();
    TField* x = t.FieldByName("x");
    double sum = 0;
    for (t.First(); !t.Eof(); t.Next()) sum += x->AsFloat();
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * kRows);
}

void BM_SQLiteOpenReadColumn(benchmark::State& State) {
  TSQLiteConnection c(nullptr);
  c.SetDatabaseName(Path());
  c.Open();
  for (auto _ : State) {
    TSQLiteTable t(nullptr);
    t.SetConnection(&c);
    t.SetTableName("t");
    t.Open();
    SumSink sink;
    if (!t.ReadColumn(*t.FieldByName("x"), sink)) State.SkipWithError("the bulk read was refused");
    benchmark::DoNotOptimize(sink.Sum);
  }
  State.SetItemsProcessed(State.iterations() * kRows);
}

void BM_RawSelectX(benchmark::State& State) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : State) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT x FROM t", -1, &s, nullptr);
    double sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_double(s, 0);
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_close(db);
  State.SetItemsProcessed(State.iterations() * kRows);
}

/// The raw loop after a count(*): what a reader that must know the row count before the first
/// row (as RecordCount and RecNo need) pays at the least.
void BM_RawCountThenSelectX(benchmark::State& State) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : State) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &s, nullptr);
    sqlite3_step(s);
    benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "SELECT x FROM t", -1, &s, nullptr);
    double sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_double(s, 0);
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_close(db);
  State.SetItemsProcessed(State.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_RawSelectX)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCountThenSelectX)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLiteOpenWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLiteOpenReadColumn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
