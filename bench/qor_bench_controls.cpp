// Benchmarks of the control layer: the cost of one typed character through the whole key pipeline
// (an edit on a form of 200 controls), beside the bare edit-engine insert, and a SelectNext step
// around a form of 1,000 controls.
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Input.h"
#include "platform/controls/StdCtrls.h"

#include <benchmark/benchmark.h>

using namespace vcl;

namespace {

// A shown form with Count controls: edits, with every tenth one a panel holding two edits.
TForm* MakeForm(int Count) {
  auto* form = new TForm(nullptr);
  form->SetName("BenchForm");
  int made = 0;
  while (made < Count) {
    if (made % 10 == 9 && made + 3 <= Count) {
      auto* p = new TPanel(form);
      p->SetParent(form);
      for (int i = 0; i < 2; ++i) {
        auto* e = new TEdit(form);
        e->SetParent(p);
      }
      made += 3;
    } else {
      auto* e = new TEdit(form);
      e->SetParent(form);
      ++made;
    }
  }
  form->Show();
  return form;
}

void BM_TypedCharacterOnAFormOf200Controls(benchmark::State& State) {
  TForm* form = MakeForm(200);
  auto* edit = dynamic_cast<TEdit*>(form->ActiveControl());
  const TKeyStroke k = CharToKey('x');
  int64_t typed = 0;
  for (auto _ : State) {
    // 10,000 characters per round; the text is emptied between rounds.
    State.PauseTiming();
    edit->SetText(String());
    State.ResumeTiming();
    for (int i = 0; i < 10000; ++i) {
      KeyStroke(k.Key, k.Shift, 'x');
      KeyRelease(k.Key, k.Shift);
    }
    typed += 10000;
  }
  benchmark::DoNotOptimize(edit->Text());
  State.SetItemsProcessed(typed);
  State.counters["per_keystroke"] =
      benchmark::Counter(static_cast<double>(typed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  form->Free();
}
BENCHMARK(BM_TypedCharacterOnAFormOf200Controls)->Unit(benchmark::kMillisecond);

void BM_BareEditEngineInsert(benchmark::State& State) {
  TEditEngine engine;
  int64_t typed = 0;
  for (auto _ : State) {
    State.PauseTiming();
    engine.SetText(String());
    State.ResumeTiming();
    for (int i = 0; i < 10000; ++i) engine.Type('x');
    typed += 10000;
  }
  benchmark::DoNotOptimize(engine.Length());
  State.SetItemsProcessed(typed);
  State.counters["per_insert"] =
      benchmark::Counter(static_cast<double>(typed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareEditEngineInsert)->Unit(benchmark::kMillisecond);

void BM_SelectNextOnAFormOf1000Controls(benchmark::State& State) {
  TForm* form = MakeForm(1000);
  int64_t moves = 0;
  for (auto _ : State) {
    form->SelectNext(form->ActiveControl(), true, true);
    ++moves;
  }
  State.SetItemsProcessed(moves);
  form->Free();
}
BENCHMARK(BM_SelectNextOnAFormOf1000Controls)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
