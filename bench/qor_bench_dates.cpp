// Date2Str against strftime doing the same work: a day count turned into "mm/dd/yyyy" text in a
// new string (Date2Str under that short date format; strftime after gmtime_r of the day's
// seconds, with "%m/%d/%Y").
#include "base/QORDates.h"

#include "platform/rtl/Locale.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

namespace {

constexpr int kDays = 4096;

void BM_Date2Str(benchmark::State& State) {
  vcl::ResetLocaleSettings();
  vcl::ShortDateFormat = "mm/dd/yyyy";
  int I = 0;
  for (auto _ : State) {
    const double DT = 36526 + (I++ & (kDays - 1));   // dates from 2000 on
    std::string S = qor::Date2Str(DT);
    benchmark::DoNotOptimize(S);
  }
  State.SetItemsProcessed(State.iterations());
  vcl::ResetLocaleSettings();
}
BENCHMARK(BM_Date2Str);

void BM_Strftime(benchmark::State& State) {
  int I = 0;
  for (auto _ : State) {
    const double DT = 36526 + (I++ & (kDays - 1));
    const auto T = static_cast<time_t>((DT - 25569) * 86400);
    tm Parts;
    gmtime_r(&T, &Parts);
    char Buf[32];
    const size_t N = strftime(Buf, sizeof Buf, "%m/%d/%Y", &Parts);
    std::string S(Buf, N);
    benchmark::DoNotOptimize(S);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_Strftime);

} // namespace

BENCHMARK_MAIN();
