// Speed of wide datasets: adding field definitions and reading a CSV header, at 1,000, 10,000
// and 40,000 columns. Both should grow in proportion to the number of columns; the time per
// column (items_per_second) stays about the same from one size to the next when they do.
#include "platform/db/MemDataSet.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace vcl;

namespace {

std::vector<String> ColumnNames(int N) {
  std::vector<String> names;
  names.reserve(static_cast<size_t>(N));
  for (int i = 0; i < N; ++i) names.push_back("Column_" + std::to_string(i));
  return names;
}

void BM_FieldDefsAdd(benchmark::State& State) {
  const std::vector<String> names = ColumnNames(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    TFieldDefs defs(nullptr);
    for (const String& n : names) defs.Add(n, ftFloat);
    benchmark::DoNotOptimize(defs.Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_FieldDefsAdd)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

/// A CSV of N columns and one row, loaded without definitions (each column becomes a field).
void BM_CsvHeader(benchmark::State& State) {
  const int n = static_cast<int>(State.range(0));
  String text;
  for (int i = 0; i < n; ++i) text += (i ? "," : "") + ColumnNames(1)[0] + std::to_string(i);
  text += "\n";
  for (int i = 0; i < n; ++i) text += (i ? ",1" : "1");
  text += "\n";
  for (auto _ : State) {
    TMemDataSet d(nullptr);
    d.LoadFromCSVText(text);
    benchmark::DoNotOptimize(d.RecordCount());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_CsvHeader)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
