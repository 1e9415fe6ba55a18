// Walking a PostgreSQL table of one million rows through TPGTable beside a plain libpq
// server-side cursor fetching the same column in the same pages, in the same run.
//
// Needs a server: QOR_PG_CONNINFO names it, and the table walk(id int PRIMARY KEY, x float8) with
// the rows. bench/compare-pg.sh starts a throw-away server, fills the table and runs this.
#include "platform/postgres/Postgres.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace vcl;

const char* ConnInfo() { return std::getenv("QOR_PG_CONNINFO"); }

void BM_PGTableWalk(benchmark::State& State) {
  if (!ConnInfo()) {
    State.SkipWithError("QOR_PG_CONNINFO is not set (run bench/compare-pg.sh)");
    return;
  }
  int64_t rows = 0;
  for (auto _ : State) {
    TComponent owner(nullptr);
    auto* c = new TPGConnection(&owner);
    c->SetParams(ConnInfo());
    auto* t = new TPGTable(&owner);
    t->SetConnection(c);
    t->SetTableName("walk");
    t->SetPageSize(4096);
    t->Open();
    TField* x = t->FieldByName("x");
    double sum = 0;
    rows = 0;
    for (t->First(); !t->Eof(); t->Next()) {
      sum += x->AsFloat();
      ++rows;
    }
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * rows);
}
BENCHMARK(BM_PGTableWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawLibpqCursor(benchmark::State& State) {
  if (!ConnInfo()) {
    State.SkipWithError("QOR_PG_CONNINFO is not set (run bench/compare-pg.sh)");
    return;
  }
  int64_t rows = 0;
  for (auto _ : State) {
    PGconn* c = PQconnectdb(ConnInfo());
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQexec(c, "DECLARE raw NO SCROLL CURSOR FOR SELECT x FROM walk ORDER BY id"));
    double sum = 0;
    rows = 0;
    for (;;) {
      PGresult* r = PQexec(c, "FETCH FORWARD 4096 FROM raw");
      const int n = PQntuples(r);
      for (int i = 0; i < n; ++i) sum += std::strtod(PQgetvalue(r, i, 0), nullptr);
      rows += n;
      PQclear(r);
      if (n < 4096) break;
    }
    PQclear(PQexec(c, "COMMIT"));
    PQfinish(c);
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * rows);
}
BENCHMARK(BM_RawLibpqCursor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
