// Painting a generated 800 x 600 form of 50 bound edits with their labels: a full repaint into the
// raster device (Cairo/Pango, scale 1 and 2) beside the same repaint into the recording device,
// and both timed in one loop to report their ratio.
//
// BM_RasterRepaint/1 is the absolute figure (target: under 5 ms on the development machine).
// BM_RasterVersusRecording reports raster_ms, recording_ms and ratio (raster / recording) as
// counters.
#include "dbedit/DbEdit.h"
#include "platform/backends/raster/RasterRender.h"
#include "platform/controls/Forms.h"
#include "platform/db/MemDataSet.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace vcl;

/// The form: two columns of 25 label + edit rows, each edit bound to its own string field.
class TBenchForm {
public:
  TBenchForm() {
    (void)qor::TQORLIBDbEdit::StaticClass();
    Form = new TForm(nullptr);
    Form->SetName("BenchForm");
    Form->SetCaption("Fifty edits");
    Form->SetBounds(0, 0, 800, 600);
    auto* data = new TMemDataSet(Form);
    auto* source = new TDataSource(Form);
    source->SetDataSet(data);
    std::string header, row;
    for (int i = 0; i < 50; ++i) {
      data->FieldDefs()->Add("f" + std::to_string(i), ftString, 30);
      header += (i ? "," : "") + std::string("f") + std::to_string(i);
      row += (i ? "," : "") + std::string("Value number ") + std::to_string(i);
    }
    data->LoadFromCSVText(header + "\n" + row + "\n");
    for (int i = 0; i < 50; ++i) {
      const int x = i < 25 ? 8 : 400, y = 8 + (i % 25) * 22;
      auto* label = new TLabel(Form);
      label->SetName("Label" + std::to_string(i));
      label->SetParent(Form);
      label->SetBounds(x, y + 4, 100, 13);
      label->SetCaption("Field " + std::to_string(i));
      auto* edit = new qor::TQORLIBDbEdit(Form);
      edit->SetName("Edit" + std::to_string(i));
      edit->SetParent(Form);
      edit->SetBounds(x + 110, y, 260, 21);
      edit->SetDataSource(source);
      edit->SetDataField("f" + std::to_string(i));
    }
    data->Open();
    Form->Show();
  }
  ~TBenchForm() { Form->Free(); }
  TBenchForm(const TBenchForm&) = delete;
  TBenchForm& operator=(const TBenchForm&) = delete;
  TForm* Form;
};

void BM_RasterRepaint(benchmark::State& State) {
  TRasterMetricsScope metrics;
  TBenchForm f;
  const double scale = static_cast<double>(State.range(0));
  TRasterDevice device(800, 600, scale);
  RenderToRaster(f.Form, device);
  for (auto _ : State) {
    RenderToRaster(f.Form, device);
    benchmark::DoNotOptimize(device.Surface().Data);
  }
  State.SetLabel(scale == 1 ? "absolute, scale 1" : "absolute, scale 2");
}
BENCHMARK(BM_RasterRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RecordingRepaint(benchmark::State& State) {
  TRasterMetricsScope metrics;
  TBenchForm f;
  TRecordingDevice device;
  for (auto _ : State) {
    device.Clear();
    TScreenDeviceScope scope(device);
    RenderWindow(f.Form);
    benchmark::DoNotOptimize(device.Ops().size());
  }
}
BENCHMARK(BM_RecordingRepaint)->Unit(benchmark::kMillisecond);

void BM_RasterVersusRecording(benchmark::State& State) {
  using Clock = std::chrono::steady_clock;
  TRasterMetricsScope metrics;
  TBenchForm f;
  TRasterDevice raster(800, 600, 1.0);
  TRecordingDevice recording;
  double rasterSeconds = 0, recordingSeconds = 0;
  for (auto _ : State) {
    const auto t0 = Clock::now();
    RenderToRaster(f.Form, raster);
    const auto t1 = Clock::now();
    recording.Clear();
    {
      TScreenDeviceScope scope(recording);
      RenderWindow(f.Form);
    }
    const auto t2 = Clock::now();
    rasterSeconds += std::chrono::duration<double>(t1 - t0).count();
    recordingSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(State.iterations());
  State.counters["raster_ms"] = rasterSeconds / n * 1e3;
  State.counters["recording_ms"] = recordingSeconds / n * 1e3;
  State.counters["ratio"] = recordingSeconds > 0 ? rasterSeconds / recordingSeconds : 0;
}
BENCHMARK(BM_RasterVersusRecording)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
