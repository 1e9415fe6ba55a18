// Speed of the value conversions a dataset runs per displayed or stored cell: FormatFloat with a
// display picture, FloatToStr, StrToFloat, FormatDateTime("c"), the ISO date text both ways and
// a Currency product. Each benchmark cycles through a small fixed set of values.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vcl;

const std::vector<long double>& Values() {
  static const std::vector<long double> v = {0.0L, 1.5L, -1234567.891L, 98765.4321L, 3.14159265358979L,
                                             -0.004L, 1e12L, 42.0L, -7777777.77L, 123456789.125L};
  return v;
}

void BM_FormatFloatPicture(benchmark::State& State) {
  size_t i = 0;
  for (auto _ : State) {
    String s = FormatFloat("#,##0.00;(#,##0.00)", Values()[i++ % Values().size()]);
    benchmark::DoNotOptimize(s);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatFloatPicture);

void BM_FloatToStr(benchmark::State& State) {
  size_t i = 0;
  for (auto _ : State) {
    String s = FloatToStr(Values()[i++ % Values().size()]);
    benchmark::DoNotOptimize(s);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FloatToStr);

void BM_StrToFloat(benchmark::State& State) {
  std::vector<String> texts;
  for (long double v : Values()) texts.push_back(FloatToStr(v));
  size_t i = 0;
  for (auto _ : State) {
    long double v = StrToFloat(texts[i++ % texts.size()]);
    benchmark::DoNotOptimize(v);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_StrToFloat);

const std::vector<TDateTime>& Moments() {
  static const std::vector<TDateTime> v = {45327.544548611, 0, -1.25, 36585.999, 45351.5, -109205.75};
  return v;
}

void BM_FormatDateTimeC(benchmark::State& State) {
  size_t i = 0;
  for (auto _ : State) {
    String s = FormatDateTime("c", Moments()[i++ % Moments().size()]);
    benchmark::DoNotOptimize(s);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatDateTimeC);

void BM_IsoRoundTrip(benchmark::State& State) {
  size_t i = 0;
  for (auto _ : State) {
    TDateTime back = 0;
    const bool ok = TryISOToDateTime(DateTimeToISO(Moments()[i++ % Moments().size()]), back);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(back);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_IsoRoundTrip);

void BM_CurrencyProduct(benchmark::State& State) {
  const Currency price = Currency::FromRaw(123456), rate = Currency::FromRaw(10825);
  Currency acc;
  for (auto _ : State) {
    acc = price * rate;
    benchmark::DoNotOptimize(acc);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_CurrencyProduct);

} // namespace

BENCHMARK_MAIN();
