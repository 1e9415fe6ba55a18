// Speed of the datasets against the limits below them.
//
// Every case works on the same 4-column table (id INTEGER PRIMARY KEY, x REAL, y REAL,
// name VARCHAR(20)) with the same values. The walks go First to Eof reading AsFloat of x with no
// controls attached; BM_RawSQLiteStep is a plain sqlite3_step loop over SELECT * of the same
// table (the database's own limit) and BM_RawArrayLoop sums the same doubles from an array (the
// physical limit). BM_SQLitePost edits and posts x on every record inside one transaction;
// BM_RawSQLiteUpdate runs the same updates as one prepared statement. The ratios within one run
// are what the figures report; absolute numbers depend on the machine.
//
// With QOR_BENCH_WALK_ROWS=N set, the program only opens and walks an N-row table once (no
// timing) and exits: bench/qor_bench_dataset_memory.sh compares peak memory for two sizes.
#include "platform/db/MemDataSet.h"
#include "platform/sqlite/SQLite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

using namespace vcl;

namespace {

double XOf(int64_t I) { return static_cast<double>(I % 1000) * 0.25 + 1.0; }

std::string DbPath(int64_t Rows) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/qor_bench_dataset_" + std::to_string(::getpid()) + "_" +
         std::to_string(Rows) + ".db";
}

/// Database files made for this run, removed at exit.
struct Files {
  std::map<int64_t, std::string> Paths;
  ~Files() {
    for (const auto& p : Paths) {
      std::remove(p.second.c_str());
      std::remove((p.second + "-journal").c_str());
    }
  }
} gFiles;

const std::string& TableFile(int64_t Rows) {
  auto it = gFiles.Paths.find(Rows);
  if (it != gFiles.Paths.end()) return it->second;
  const std::string path = DbPath(Rows);
  std::remove(path.c_str());
  TSQLiteConnection c(nullptr);
  c.SetDatabaseName(path);
  c.SetCreateIfMissing(true);
  c.Open();
  c.ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, x REAL, y REAL, name VARCHAR(20))");
  c.ExecSQL("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?1) "
            "INSERT INTO t SELECT i, (i % 1000) * 0.25 + 1.0, i * 0.5, 'name' || i FROM s",
            {Variant(Rows)});
  return gFiles.Paths.emplace(Rows, path).first->second;
}

std::unique_ptr<TMemDataSet> MemTable(int64_t Rows) {
  auto d = std::make_unique<TMemDataSet>(nullptr);
  d->FieldDefs()->Add("id", ftLargeint);
  d->FieldDefs()->Add("x", ftFloat);
  d->FieldDefs()->Add("y", ftFloat);
  d->FieldDefs()->Add("name", ftString, 20);
  d->Open();
  TField* id = d->Fields(0);
  TField* x = d->Fields(1);
  TField* y = d->Fields(2);
  TField* name = d->Fields(3);
  for (int64_t i = 1; i <= Rows; ++i) {
    d->Append();
    id->SetAsLargeInt(i);
    x->SetAsFloat(XOf(i));
    y->SetAsFloat(static_cast<double>(i) * 0.5);
    name->SetAsString("name" + std::to_string(i));
    d->Post();
  }
  return d;
}

void BM_MemDataSetWalk(benchmark::State& State) {
  const int64_t rows = State.range(0);
  auto d = MemTable(rows);
  TField* x = d->FieldByName("x");
  for (auto _ : State) {
    double sum = 0;
    for (d->First(); !d->Eof(); d->Next()) sum += x->AsFloat();
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * rows);
}

void BM_SQLiteTableWalk(benchmark::State& State) {
  const int64_t rows = State.range(0);
  TSQLiteConnection c(nullptr);
  c.SetDatabaseName(TableFile(rows));
  TSQLiteTable t(nullptr);
  t.SetConnection(&c);
  t.SetTableName("t");
  if (const char* ps = std::getenv("QOR_BENCH_PAGE")) t.SetPageSize(std::atoi(ps));
  t.Open();
  TField* x = t.FieldByName("x");
  for (auto _ : State) {
    double sum = 0;
    for (t.First(); !t.Eof(); t.Next()) sum += x->AsFloat();
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * rows);
}

void BM_RawSQLiteStep(benchmark::State& State) {
  const int64_t rows = State.range(0);
  sqlite3* db = nullptr;
  sqlite3_open_v2(TableFile(rows).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM t", -1, &s, nullptr);
  for (auto _ : State) {
    double sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_double(s, 1);
    sqlite3_reset(s);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  State.SetItemsProcessed(State.iterations() * rows);
}

// The raw loop again, but reading every column the way a dataset must (type, then value; the
// text copied): how much of the walk's cost is materialising a whole row.
void BM_RawSQLiteStepAllColumns(benchmark::State& State) {
  const int64_t rows = State.range(0);
  sqlite3* db = nullptr;
  sqlite3_open_v2(TableFile(rows).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM t", -1, &s, nullptr);
  for (auto _ : State) {
    double sum = 0;
    size_t chars = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) sum += static_cast<double>(sqlite3_column_int64(s, 0) & 1);
      if (sqlite3_column_type(s, 1) == SQLITE_FLOAT) sum += sqlite3_column_double(s, 1);
      if (sqlite3_column_type(s, 2) == SQLITE_FLOAT) sum += sqlite3_column_double(s, 2) * 0;
      if (sqlite3_column_type(s, 3) == SQLITE_TEXT) {
        std::string name(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)), static_cast<size_t>(sqlite3_column_bytes(s, 3)));
        chars += name.size();
      }
    }
    sqlite3_reset(s);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  State.SetItemsProcessed(State.iterations() * rows);
}

void BM_RawArrayLoop(benchmark::State& State) {
  const int64_t rows = State.range(0);
  std::vector<double> xs(static_cast<size_t>(rows));
  for (int64_t i = 0; i < rows; ++i) xs[static_cast<size_t>(i)] = XOf(i + 1);
  for (auto _ : State) {
    double sum = 0;
    for (double v : xs) sum += v;
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * rows);
}

void BM_SQLitePost(benchmark::State& State) {
  const int64_t rows = State.range(0);
  TSQLiteConnection c(nullptr);
  c.SetDatabaseName(TableFile(rows));
  TSQLiteTable t(nullptr);
  t.SetConnection(&c);
  t.SetTableName("t");
  t.Open();
  TField* x = t.FieldByName("x");
  double bump = 0;
  for (auto _ : State) {
    bump += 1;
    c.StartTransaction();
    for (t.First(); !t.Eof(); t.Next()) {
      t.Edit();
      x->SetAsFloat(bump);
      t.Post();
    }
    c.Commit();
  }
  State.SetItemsProcessed(State.iterations() * rows);
}

void BM_RawSQLiteUpdate(benchmark::State& State) {
  const int64_t rows = State.range(0);
  sqlite3* db = nullptr;
  sqlite3_open_v2(TableFile(rows).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "UPDATE \"t\" SET \"x\" = ?1 WHERE rowid = ?2", -1, &s, nullptr);
  double bump = 0;
  for (auto _ : State) {
    bump += 1;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int64_t i = 1; i <= rows; ++i) {
      sqlite3_bind_double(s, 1, bump);
      sqlite3_bind_int64(s, 2, i);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  State.SetItemsProcessed(State.iterations() * rows);
}

// Opens and walks a table once, for the peak-memory comparison.
int WalkOnce(int64_t Rows) {
  const std::string& path = TableFile(Rows);
  TSQLiteConnection c(nullptr);
  c.SetDatabaseName(path);
  TSQLiteTable t(nullptr);
  t.SetConnection(&c);
  t.SetTableName("t");
  t.Open();
  TField* x = t.FieldByName("x");
  double sum = 0;
  int64_t n = 0;
  for (t.First(); !t.Eof(); t.Next()) {
    sum += x->AsFloat();
    ++n;
  }
  std::printf("walked %lld rows, sum %.1f, fetched %lld\n", static_cast<long long>(n), sum,
              static_cast<long long>(t.FetchedRows()));
  return n == Rows ? 0 : 1;
}

} // namespace

BENCHMARK(BM_MemDataSetWalk)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLiteTableWalk)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSQLiteStep)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSQLiteStepAllColumns)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawArrayLoop)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLitePost)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSQLiteUpdate)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (const char* rows = std::getenv("QOR_BENCH_WALK_ROWS")) {
    // The table is made by a separate run (QOR_BENCH_MAKE_ONLY), so this process's peak covers
    // only the walk.
    if (std::getenv("QOR_BENCH_MAKE_ONLY")) {
      const std::string& p = TableFile(std::atoll(rows));
      std::printf("%s\n", p.c_str());
      gFiles.Paths.clear();   // keep the file for the walking run
      return 0;
    }
    if (const char* file = std::getenv("QOR_BENCH_FILE")) gFiles.Paths[std::atoll(rows)] = file;
    const int rc = WalkOnce(std::atoll(rows));
    gFiles.Paths.clear();
    return rc;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
