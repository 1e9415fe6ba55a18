// Cost of the typed edits against the formatting work they cannot avoid.
//
// BM_ScrollBoundForm/10000: a form of 50 bound typed edits (float with thousands, integer,
// percent, currency and scientific, ten of each) over an in-memory dataset of 10,000 records,
// headless and without painting; one iteration is one Next (at the end, First), which runs every
// control's DataChange and DisplayText. BM_FormatBaseline: 50 x (Float2CEStr + Str2Float), the
// render-and-read-back a faithful re-render of 50 controls does per record. The ratio of the two
// is the figure that matters (target: at most 2.5). BM_TypeCharFloatThousands: one typed digit in
// a TQORDbFloatEdit that inserts thousands separators while typing (key down, character, key up
// with the regrouping), the text reset every eight digits outside the timing.
#include "base/QORConvert.h"
#include "base/QORSettings.h"
#include "dbnum/DbCurrEdit.h"
#include "dbnum/DbNumEdit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Services.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vcl;
using namespace qor;

constexpr int kEdits = 50;

/// A form with kEdits bound edits over Records records; freed with the form.
struct TBoundForm {
  explicit TBoundForm(int Records) {
    Application->SetPropagateExceptions(true);
    Form = new TForm(nullptr);
    Form->SetName("Form1");
    Form->SetBounds(0, 0, 800, 2000);
    Data = new TMemDataSet(Form);
    std::string csv;
    for (int i = 0; i < kEdits; ++i) {
      const std::string name = "c" + std::to_string(i);
      const TFieldType type = i % 5 == 1 ? ftInteger : (i % 5 == 3 ? ftCurrency : ftFloat);
      Data->FieldDefs()->Add(name, type);
      csv += (i ? "," : "") + name;
    }
    csv += "\n";
    for (int r = 0; r < Records; ++r) {
      for (int i = 0; i < kEdits; ++i) {
        if (i) csv += ",";
        const long long n = (r + 1) * 7919LL + i * 104729LL;
        if (i % 5 == 1)
          csv += std::to_string(n % 2000000 - 1000000);
        else
          csv += std::to_string(n % 100000) + "." + std::to_string(n % 97);
      }
      csv += "\n";
    }
    Data->LoadFromCSVText(csv);
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
    for (int i = 0; i < kEdits; ++i) {
      TQORDbBaseEdit* e = nullptr;
      switch (i % 5) {
        case 0: {
          auto* f = new TQORDbFloatEdit(Form);
          f->SetThousandSeparators(ssShown);
          f->SetDecimalPlaces(2);
          e = f;
          break;
        }
        case 1: e = new TQORDbIntEdit(Form); break;
        case 2: e = new TQORDbPercentEdit(Form); break;
        case 3: e = new TQORDbCurrencyEdit(Form); break;
        default: e = new TQORDbSciFloatEdit(Form); break;
      }
      e->SetName("E" + std::to_string(i));
      e->SetParent(Form);
      e->SetTop(i * 24);
      e->SetDataSource(Source);
      e->SetDataField("c" + std::to_string(i));
    }
    Data->Open();
  }
  ~TBoundForm() { Form->Free(); }

  TForm* Form = nullptr;
  TMemDataSet* Data = nullptr;
  TDataSource* Source = nullptr;
};

void BM_ScrollBoundForm(benchmark::State& State) {
  TQORSettingsSaver settings;
  TBoundForm form(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    form.Data->Next();
    if (form.Data->Eof()) form.Data->First();
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_ScrollBoundForm)->Arg(10000);

void BM_FormatBaseline(benchmark::State& State) {
  std::vector<long double> values;
  for (int i = 0; i < 997; ++i) values.push_back((i * 7919 % 100000) + (i % 97) / 100.0L);
  size_t k = 0;
  for (auto _ : State) {
    for (int i = 0; i < kEdits; ++i) {
      const String s = Float2CEStr(values[k++ % values.size()], 2);
      long double x = Str2Float(s);
      benchmark::DoNotOptimize(x);
    }
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatBaseline);

void BM_TypeCharFloatThousands(benchmark::State& State) {
  TQORSettingsSaver settings;
  TBoundForm form(1);
  auto* e = new TQORDbFloatEdit(form.Form);
  e->SetName("Typed");
  e->SetParent(form.Form);
  e->SetThousandSeparators(ssShownTyping);
  e->SetDataSource(form.Source);
  e->SetDataField("c0");
  form.Form->Show();
  e->SetFocus();
  int typed = 0;
  for (auto _ : State) {
    if (typed++ % 8 == 0) {
      State.PauseTiming();
      PressKey('A', TShiftState{ssCtrl});
      PressKey(VK_BACK);
      State.ResumeTiming();
    }
    PressKey('7');
  }
  benchmark::DoNotOptimize(e->Text());
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_TypeCharFloatThousands);

} // namespace

BENCHMARK_MAIN();
