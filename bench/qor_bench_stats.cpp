// Speed of the dataset statistics routines over an in-memory dataset, against the physical
// reference: a plain loop summing the same doubles in an array.
//
//   BM_QORMean/N               QORMean over N records of a TMemDataSet (FindFirst/FindNext,
//                              FieldByName and AsFloat on every record)
//   BM_SampleStdDevAndMean/N   the same walk with the shifted two-sum accumulation
//   BM_RawLoop/N               the sum of the N doubles in a std::vector
//   BM_VectorMean80/N          QORMean's own 80-bit shifted accumulation over the same doubles in
//                              a std::vector: what QORMean costs beyond reading the values
//   BM_QORMeanWide/F           QORMean over field F of a 20-field table of 1 M records
//
// Items per second are records per second; the ratio BM_RawLoop / BM_QORMean is the price of
// the dataset walk.
#include "dbstats/DbStats.h"
#include "dbstats/StatsKernels.h"
#include "platform/db/MemDataSet.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<double> Column(size_t N) {
  std::mt19937_64 gen(20261224);
  std::normal_distribution<double> dist(1000.0, 50.0);
  std::vector<double> xs(N);
  for (double& x : xs) x = dist(gen);
  return xs;
}

// One dataset per size, built once through the CSV loader and kept for every benchmark.
struct Data {
  explicit Data(size_t N) : Values(Column(N)) {
    std::string text = "X\n";
    text.reserve(N * 20);
    char buf[40];
    for (double x : Values) {
      const int len = std::snprintf(buf, sizeof buf, "%.17g\n", x);
      text.append(buf, static_cast<size_t>(len));
    }
    DataSet = new vcl::TMemDataSet(&Owner);
    DataSet->FieldDefs()->Add("X", vcl::ftFloat);
    DataSet->LoadFromCSVText(text);
    DataSet->Open();
    Source = new vcl::TDataSource(&Owner);
    Source->SetDataSet(DataSet);
  }
  std::vector<double> Values;
  vcl::TComponent Owner{nullptr};
  vcl::TMemDataSet* DataSet = nullptr;
  vcl::TDataSource* Source = nullptr;
};

Data& DataOf(size_t N) {
  static std::map<size_t, std::unique_ptr<Data>> cache;
  auto& d = cache[N];
  if (!d) d = std::make_unique<Data>(N);
  return *d;
}

void BM_QORMean(benchmark::State& State) {
  Data& d = DataOf(static_cast<size_t>(State.range(0)));
  for (auto _ : State) benchmark::DoNotOptimize(qor::QORMean(d.Source, "X", true, false));
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_SampleStdDevAndMean(benchmark::State& State) {
  Data& d = DataOf(static_cast<size_t>(State.range(0)));
  for (auto _ : State) {
    double sd = 0, mean = 0;
    qor::SampleStdDevAndMean(d.Source, "X", sd, mean, true, false);
    benchmark::DoNotOptimize(sd);
    benchmark::DoNotOptimize(mean);
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_RawLoop(benchmark::State& State) {
  Data& d = DataOf(static_cast<size_t>(State.range(0)));
  for (auto _ : State) {
    double s = 0;
    for (double x : d.Values) s += x;
    benchmark::DoNotOptimize(s);
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_VectorMean80(benchmark::State& State) {
  Data& d = DataOf(static_cast<size_t>(State.range(0)));
  for (auto _ : State) {
    qor::TShiftedMoments m;
    for (double x : d.Values) m.Add(static_cast<long double>(x));
    benchmark::DoNotOptimize(m.Mean());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

// A 20-field table (F1..F20, all floats) of N records, built once.
struct Wide {
  explicit Wide(size_t N) {
    std::string text;
    for (int f = 1; f <= 20; ++f) text += (f > 1 ? ",F" : "F") + std::to_string(f);
    text += "\n";
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> dist(0, 1000);
    char buf[40];
    for (size_t r = 0; r < N; ++r) {
      for (int f = 1; f <= 20; ++f) {
        const int len = std::snprintf(buf, sizeof buf, f > 1 ? ",%.3f" : "%.3f", dist(gen));
        text.append(buf, static_cast<size_t>(len));
      }
      text += "\n";
    }
    DataSet = new vcl::TMemDataSet(&Owner);
    for (int f = 1; f <= 20; ++f) DataSet->FieldDefs()->Add("F" + std::to_string(f), vcl::ftFloat);
    DataSet->LoadFromCSVText(text);
    DataSet->Open();
    Source = new vcl::TDataSource(&Owner);
    Source->SetDataSet(DataSet);
  }
  vcl::TComponent Owner{nullptr};
  vcl::TMemDataSet* DataSet = nullptr;
  vcl::TDataSource* Source = nullptr;
};

void BM_QORMeanWide(benchmark::State& State) {
  static Wide wide(1000000);
  const std::string name = "F" + std::to_string(State.range(0));
  for (auto _ : State) benchmark::DoNotOptimize(qor::QORMean(wide.Source, name, true, false));
  State.SetItemsProcessed(State.iterations() * 1000000);
}

} // namespace

BENCHMARK(BM_QORMean)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleStdDevAndMean)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLoop)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorMean80)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QORMeanWide)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
