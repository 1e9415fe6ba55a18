// Speed of the number formatter and parser against the C library doing the same work.
//
// Float2CEStr (fixed, two decimals, thousands separators) against snprintf("%.2Lf") into a
// std::string, and Str2Float (separators, sign, exponent, percent) against strtold on the same
// text. The report's ratio of the two is what matters; absolute numbers depend on the machine.
#include "base/QORConvert.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<long double>& Values() {
  static const std::vector<long double> v = {0.0L, 1.5L, -1234567.891L, 98765.4321L, 3.14159265358979L,
                                             -0.004L, 1e12L, 42.0L, -7777777.77L, 123456789.125L};
  return v;
}

void BM_Float2CEStr(benchmark::State& State) {
  size_t i = 0;
  for (auto _ : State) {
    std::string s = qor::Float2CEStr(Values()[i++ % Values().size()], 2);
    benchmark::DoNotOptimize(s);
  }
  State.SetItemsProcessed(State.iterations());
}

void BM_SnprintfFixed(benchmark::State& State) {
  size_t i = 0;
  for (auto _ : State) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.2Lf", Values()[i++ % Values().size()]);
    std::string s(buf, static_cast<size_t>(n));
    benchmark::DoNotOptimize(s);
  }
  State.SetItemsProcessed(State.iterations());
}

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> t = {"0", "1.5", "-1234567.891", "98765.4321", "3.14159265358979",
                                             "-0.004", "1e12", "42", "-7777777.77", "123456789.125"};
  return t;
}

const std::vector<std::string>& GroupedTexts() {
  static const std::vector<std::string> t = {"0", "1.5", "-1,234,567.891", "98,765.4321", "3.14159265358979",
                                             "-0.004", "1,000,000,000,000", "42", "-7,777,777.77", "123,456,789.125"};
  return t;
}

void BM_Str2Float(benchmark::State& State) {
  size_t i = 0;
  for (auto _ : State) benchmark::DoNotOptimize(qor::Str2Float(Texts()[i++ % Texts().size()]));
  State.SetItemsProcessed(State.iterations());
}

void BM_Str2FloatGrouped(benchmark::State& State) {
  size_t i = 0;
  for (auto _ : State) benchmark::DoNotOptimize(qor::Str2Float(GroupedTexts()[i++ % GroupedTexts().size()]));
  State.SetItemsProcessed(State.iterations());
}

void BM_Strtold(benchmark::State& State) {
  size_t i = 0;
  for (auto _ : State) {
    const std::string& t = Texts()[i++ % Texts().size()];
    char* end = nullptr;
    benchmark::DoNotOptimize(std::strtold(t.c_str(), &end));
  }
  State.SetItemsProcessed(State.iterations());
}

} // namespace

BENCHMARK(BM_Float2CEStr);
BENCHMARK(BM_SnprintfFixed);
BENCHMARK(BM_Str2Float);
BENCHMARK(BM_Str2FloatGrouped);
BENCHMARK(BM_Strtold);
BENCHMARK_MAIN();
