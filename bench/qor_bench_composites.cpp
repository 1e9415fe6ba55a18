// Cost of the composite editors against the plain edits they are built on.
//
// BM_CreateFreeIntSpin / BM_CreateFreeIntEdit: one iteration creates 1,000 integer spin edits
// (panel, inner edit, two auto-repeat buttons with their glyphs) or 1,000 integer edits on a form
// and frees them (target: at most 3x). BM_ScrollSpins / BM_ScrollIntEdits: 50 bound spin edits or
// 50 bound integer edits over an in-memory dataset of 10,000 records, headless; one iteration is
// one Next (target: at most 1.3x). BM_HeldSpinButton: a spin's up button held down while the tick
// service is advanced one simulated second per iteration (clicks at 0, 400 and 800 ms and every
// 400 ms after); the counter clicks_per_sim_second is what a user holding the button gets, and
// the time per click beside BM_DirectUpClick is the cost the timer path adds to UpClick.
#include "base/QORSettings.h"
#include "dbcomposite/DbSpinEdit.h"
#include "dbnum/DbNumEdit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/controls/Timers.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Services.h"
#include "platform/rtl/Ticks.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vcl;
using namespace qor;

constexpr int kControls = 50;

TForm* NewForm() {
  Application->SetPropagateExceptions(true);
  auto* f = new TForm(nullptr);
  f->SetName("Form1");
  f->SetBounds(0, 0, 800, 2000);
  return f;
}

template <class T> void CreateFree(benchmark::State& State) {
  TQORSettingsSaver settings;
  TForm* form = NewForm();
  for (auto _ : State) {
    for (int i = 0; i < 1000; ++i) {
      auto* c = new T(form);
      c->SetParent(form);
    }
    form->DestroyComponents();
  }
  form->Free();
  State.SetItemsProcessed(State.iterations() * 1000);
}
void BM_CreateFreeIntSpin(benchmark::State& State) { CreateFree<TQORDBIntSpinEdit>(State); }
void BM_CreateFreeIntEdit(benchmark::State& State) { CreateFree<TQORDbIntEdit>(State); }
BENCHMARK(BM_CreateFreeIntSpin);
BENCHMARK(BM_CreateFreeIntEdit);

/// kControls bound controls of class T over Records integer records.
template <class T> struct TScrollForm {
  explicit TScrollForm(int Records) {
    Form = NewForm();
    Data = new TMemDataSet(Form);
    std::string csv;
    for (int i = 0; i < kControls; ++i) {
      Data->FieldDefs()->Add("c" + std::to_string(i), ftInteger);
      csv += (i ? ",c" : "c") + std::to_string(i);
    }
    csv += "\n";
    for (int r = 0; r < Records; ++r) {
      for (int i = 0; i < kControls; ++i) csv += (i ? "," : "") + std::to_string((r * 31 + i * 7) % 100);
      csv += "\n";
    }
    Data->LoadFromCSVText(csv);
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
    for (int i = 0; i < kControls; ++i) {
      auto* c = new T(Form);
      c->SetParent(Form);
      c->SetTop(i * 24);
      c->SetDataSource(Source);
      c->SetDataField("c" + std::to_string(i));
    }
    Data->Open();
  }
  ~TScrollForm() { Form->Free(); }
  TForm* Form = nullptr;
  TMemDataSet* Data = nullptr;
  TDataSource* Source = nullptr;
};

template <class T> void Scroll(benchmark::State& State) {
  TQORSettingsSaver settings;
  TScrollForm<T> form(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    form.Data->Next();
    if (form.Data->Eof()) form.Data->First();
  }
  State.SetItemsProcessed(State.iterations());
}
void BM_ScrollSpins(benchmark::State& State) { Scroll<TQORDBIntSpinEdit>(State); }
void BM_ScrollIntEdits(benchmark::State& State) { Scroll<TQORDbIntEdit>(State); }
BENCHMARK(BM_ScrollSpins)->Arg(10000);
BENCHMARK(BM_ScrollIntEdits)->Arg(10000);

/// Moves the tick counter like a running message loop: stopping at every due timer.
void AdvanceMs(TManualTicks& Clock, uint64_t N) {
  const uint64_t target = Clock.NowMs() + N;
  for (;;) {
    const auto next = MsUntilNextTimer();
    if (!next || Clock.NowMs() + *next > target || *next == 0) break;
    Clock.AdvanceMs(*next);
    FireDueTimers();
  }
  Clock.AdvanceMs(target - Clock.NowMs());
  FireDueTimers();
}

void BM_HeldSpinButton(benchmark::State& State) {
  TQORSettingsSaver settings;
  TManualTicks clock(1000000);
  SetTicks(&clock);
  TForm* form = NewForm();
  auto* s = new TQORDBIntSpinEdit(form);
  s->SetParent(form);
  s->SetMax(2000000000);
  form->Show();
  int64_t clicks = 0;
  s->SetOnUpClick([&](TObject*) { ++clicks; });
  TControl* up = s->Controls(1);
  MouseDown(form, CenterInForm(up));
  for (auto _ : State) AdvanceMs(clock, 1000);
  MouseUp(form, CenterInForm(up));
  State.counters["clicks_per_sim_second"] =
      benchmark::Counter(static_cast<double>(clicks - 1) / static_cast<double>(State.iterations()));
  State.SetItemsProcessed(clicks);
  form->Free();
  SetTicks(nullptr);
}
BENCHMARK(BM_HeldSpinButton);

void BM_DirectUpClick(benchmark::State& State) {
  TQORSettingsSaver settings;
  TForm* form = NewForm();
  auto* s = new TQORDBIntSpinEdit(form);
  s->SetParent(form);
  s->SetMax(2000000000);
  form->Show();
  TControl* up = s->Controls(1);
  for (auto _ : State) s->UpClick(up);
  State.SetItemsProcessed(State.iterations());
  form->Free();
}
BENCHMARK(BM_DirectUpClick);

} // namespace

BENCHMARK_MAIN();
