// Opening and painting the calendar pop-up for one month into the raster device, beside painting
// a form of the same size holding a 6 x 7 grid of 42 labels (the same number of day texts), both
// timed in one loop to report their ratio.
//
// BM_CalendarOpenAndPaint builds a calendar form, sets its month, paints it and frees it;
// BM_LabelGridPaint repaints the prepared label grid. BM_CalendarVersusLabelGrid reports
// calendar_ms, labels_ms and ratio (calendar / labels) as counters; the target is a ratio of at
// most 1.5.
#include "base/QORCalendar.h"
#include "platform/backends/raster/RasterRender.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/rtl/Services.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace vcl;

const TDateTime kDay = EncodeDate(2026, 12, 24);

/// The clock stands still, so that today's marker is the same in every run.
class TBenchClock {
public:
  TBenchClock() : FClock(kDay + 0.5), FGuard(&FClock, &Clock, &SetClock) {}

private:
  TFixedClock FClock;
  TServiceOverride<TClockService> FGuard;
};

/// A borderless form of the calendar's size with 42 day labels in 6 rows of 7.
class TLabelGrid {
public:
  TLabelGrid() {
    Form = new TForm(nullptr);
    Form->SetName("LabelGrid");
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, qor::TQORCalendarForm::FormWidth, qor::TQORCalendarForm::FormHeight);
    for (int i = 0; i < 42; ++i) {
      auto* l = new TLabel(Form);
      l->SetName("Day" + std::to_string(i));
      l->SetParent(Form);
      l->SetAutoSize(false);
      l->SetAlignment(taCenter);
      l->SetBounds(3 + (i % 7) * 28, 63 + (i / 7) * 20, 28, 20);
      l->SetCaption(std::to_string(i % 31 + 1));
    }
    Form->Show();
  }
  ~TLabelGrid() { Form->Free(); }
  TLabelGrid(const TLabelGrid&) = delete;
  TLabelGrid& operator=(const TLabelGrid&) = delete;
  TForm* Form;
};

void OpenAndPaintCalendar(TRasterDevice& Device) {
  auto* form = new qor::TQORCalendarForm(nullptr);
  form->TitleLabel()->SetCaption("Select a Date");
  form->Calendar()->SetDate(kDay);
  form->Show();
  RenderToRaster(form, Device);
  form->Free();
}

void BM_CalendarOpenAndPaint(benchmark::State& State) {
  TBenchClock clock;
  TRasterMetricsScope metrics;
  TRasterDevice device(qor::TQORCalendarForm::FormWidth, qor::TQORCalendarForm::FormHeight, 1.0);
  for (auto _ : State) {
    OpenAndPaintCalendar(device);
    benchmark::DoNotOptimize(device.Surface().Data);
  }
}
BENCHMARK(BM_CalendarOpenAndPaint)->Unit(benchmark::kMicrosecond);

void BM_LabelGridPaint(benchmark::State& State) {
  TBenchClock clock;
  TRasterMetricsScope metrics;
  TLabelGrid grid;
  TRasterDevice device(qor::TQORCalendarForm::FormWidth, qor::TQORCalendarForm::FormHeight, 1.0);
  for (auto _ : State) {
    RenderToRaster(grid.Form, device);
    benchmark::DoNotOptimize(device.Surface().Data);
  }
}
BENCHMARK(BM_LabelGridPaint)->Unit(benchmark::kMicrosecond);

void BM_CalendarVersusLabelGrid(benchmark::State& State) {
  using Steady = std::chrono::steady_clock;
  TBenchClock clock;
  TRasterMetricsScope metrics;
  TLabelGrid grid;
  TRasterDevice calendarDevice(qor::TQORCalendarForm::FormWidth, qor::TQORCalendarForm::FormHeight, 1.0);
  TRasterDevice gridDevice(qor::TQORCalendarForm::FormWidth, qor::TQORCalendarForm::FormHeight, 1.0);
  double calendarSeconds = 0, gridSeconds = 0;
  for (auto _ : State) {
    const auto t0 = Steady::now();
    OpenAndPaintCalendar(calendarDevice);
    const auto t1 = Steady::now();
    RenderToRaster(grid.Form, gridDevice);
    const auto t2 = Steady::now();
    calendarSeconds += std::chrono::duration<double>(t1 - t0).count();
    gridSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(State.iterations());
  State.counters["calendar_ms"] = calendarSeconds / n * 1e3;
  State.counters["labels_ms"] = gridSeconds / n * 1e3;
  State.counters["ratio"] = gridSeconds > 0 ? calendarSeconds / gridSeconds : 0;
}
BENCHMARK(BM_CalendarVersusLabelGrid)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
