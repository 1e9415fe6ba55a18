// The cost of walking a dataset that something watches: every move sends data events to the
// sources and links, and code that reads a field by name on every record looks it up each time.
//
// BM_WalkWithLinks walks 100,000 in-memory records with one data source and N field links
// attached, reading the linked field on each record. BM_FieldByNameWalk reads field 1 or field 20
// of a 20-field table by name on every record (a lookup that does not depend on the field's
// position is equally fast for both). BM_AnsiCompareText compares two 16-character ASCII names
// that differ only in case, as FieldByName and Locate do.
#include "platform/db/MemDataSet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace vcl;

namespace {

constexpr int kRows = 100000;

std::unique_ptr<TMemDataSet> Table(int Fields) {
  auto d = std::make_unique<TMemDataSet>(nullptr);
  for (int f = 1; f <= Fields; ++f) d->FieldDefs()->Add("Field" + std::to_string(f), ftFloat);
  String csv;
  for (int f = 1; f <= Fields; ++f) csv += (f > 1 ? "," : "") + String("Field") + std::to_string(f);
  csv += "\n";
  for (int r = 0; r < kRows; ++r) {
    for (int f = 1; f <= Fields; ++f) csv += (f > 1 ? "," : "") + std::to_string(r % 977);
    csv += "\n";
  }
  d->LoadFromCSVText(csv);
  d->Open();
  return d;
}

void BM_WalkWithLinks(benchmark::State& State) {
  auto d = Table(1);
  TDataSource source(nullptr);
  source.SetDataSet(d.get());
  std::vector<std::unique_ptr<TFieldDataLink>> links;
  for (int i = 0; i < State.range(0); ++i) {
    links.push_back(std::make_unique<TFieldDataLink>());
    links.back()->SetDataSource(&source);
    links.back()->SetFieldName("Field1");
  }
  TField* f = d->Fields(0);
  for (auto _ : State) {
    double sum = 0;
    for (d->First(); !d->Eof(); d->Next()) sum += f->AsFloat();
    benchmark::DoNotOptimize(sum);
  }
  links.clear();
  State.SetItemsProcessed(State.iterations() * kRows);
}
BENCHMARK(BM_WalkWithLinks)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_FieldByNameWalk(benchmark::State& State) {
  auto d = Table(20);
  const String name = "Field" + std::to_string(State.range(0));
  for (auto _ : State) {
    double sum = 0;
    for (d->First(); !d->Eof(); d->Next()) sum += d->FieldByName(name)->AsFloat();
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * kRows);
}
BENCHMARK(BM_FieldByNameWalk)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_AnsiCompareText(benchmark::State& State) {
  const String a = "CustomerAddress1", b = "customeraddress1";
  for (auto _ : State) benchmark::DoNotOptimize(AnsiCompareText(a, b));
}
BENCHMARK(BM_AnsiCompareText);

} // namespace

BENCHMARK_MAIN();
