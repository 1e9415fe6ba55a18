// Cost of the other data-aware controls against the plain data-aware edit.
//
// BM_TypeKeyMaskEditPhone: one typed digit in a bound TQORDbMaskEdit with a telephone mask
// ("(999) 000-0000;0;_"): key down, the character through the mask, key up; the mask is blanked
// again every ten digits outside the timing. BM_TypeKeyPlainEdit: the same digit in a bound
// TQORLIBDbEdit, its text cleared every ten digits outside the timing. Target: the mask edit at
// most twice the plain edit. BM_TypeKeyMaskLength: the same under masks of growing length.
// BM_ScrollLabels/10000: 50 bound TQORDBLabel over an in-memory dataset of 10,000 records, one
// iteration one Next (at the end, First); BM_ScrollPlainEdits/10000: the same with 50
// TQORLIBDbEdit. Target: the labels at most half the edits. BM_ScrollFixedLabels and
// BM_ScrollLinksOnly split the labels' figure into its parts.
#include "base/QORSettings.h"
#include "dbedit/DbEdit.h"
#include "dbother/DbLabel.h"
#include "dbother/DbMaskEdit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/db/MemDataSet.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vcl;
using namespace qor;

constexpr int kControls = 50;

/// A form over Records records of kControls string fields; freed with the form.
struct TTextForm {
  TTextForm(int Records, int Fields) {
    Application->SetPropagateExceptions(true);
    Form = new TForm(nullptr);
    Form->SetName("Form1");
    Form->SetBounds(0, 0, 800, 2000);
    Data = new TMemDataSet(Form);
    std::string csv;
    for (int i = 0; i < Fields; ++i) {
      const std::string name = "c" + std::to_string(i);
      Data->FieldDefs()->Add(name, ftString, 20);
      csv += (i ? "," : "") + name;
    }
    csv += "\n";
    for (int r = 0; r < Records; ++r) {
      for (int i = 0; i < Fields; ++i) {
        if (i) csv += ",";
        csv += std::to_string(2000000000LL + (r + 1) * 7919LL + i * 104729LL);
      }
      csv += "\n";
    }
    Data->LoadFromCSVText(csv);
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
  }
  ~TTextForm() { Form->Free(); }
  template <class T> T* Bind(int I) {
    auto* c = new T(Form);
    c->SetName("C" + std::to_string(I));
    c->SetParent(Form);
    c->SetTop(I * 24);
    c->SetDataSource(Source);
    c->SetDataField("c" + std::to_string(I));
    return c;
  }

  TForm* Form = nullptr;
  TMemDataSet* Data = nullptr;
  TDataSource* Source = nullptr;
};

template <class T> void TypeDigits(benchmark::State& State, T* Edit) {
  int typed = 0;
  for (auto _ : State) {
    if (typed++ % 10 == 0) {
      State.PauseTiming();
      Edit->SelectAll();
      PressKey(VK_DELETE);
      Edit->SetSelStart(0);
      State.ResumeTiming();
    }
    PressKey('7');
  }
  benchmark::DoNotOptimize(Edit->Text());
  State.SetItemsProcessed(State.iterations());
}

void BM_TypeKeyMaskEditPhone(benchmark::State& State) {
  TQORSettingsSaver settings;
  TTextForm form(1, 1);
  auto* e = form.Bind<TQORDbMaskEdit>(0);
  e->SetEditMask("(999) 000-0000;0;_");
  form.Data->Open();
  form.Form->Show();
  e->SetFocus();
  TypeDigits(State, e);
}
BENCHMARK(BM_TypeKeyMaskEditPhone);

// The same key under masks of 14, 1,000 and 10,000 positions: the cost stays the same.
void BM_TypeKeyMaskLength(benchmark::State& State) {
  TQORSettingsSaver settings;
  TTextForm form(1, 1);
  auto* e = form.Bind<TQORDbMaskEdit>(0);
  std::string mask;
  for (int i = 0; i < State.range(0); ++i) mask += i % 4 == 3 ? '-' : '9';
  e->SetEditMask(mask + ";0;_");
  form.Data->Open();
  form.Form->Show();
  e->SetFocus();
  TypeDigits(State, e);
}
BENCHMARK(BM_TypeKeyMaskLength)->Arg(14)->Arg(1000)->Arg(10000);

void BM_TypeKeyPlainEdit(benchmark::State& State) {
  TQORSettingsSaver settings;
  TTextForm form(1, 1);
  auto* e = form.Bind<TQORLIBDbEdit>(0);
  form.Data->Open();
  form.Form->Show();
  e->SetFocus();
  TypeDigits(State, e);
}
BENCHMARK(BM_TypeKeyPlainEdit);

template <class T> void Scroll(benchmark::State& State) {
  TQORSettingsSaver settings;
  TTextForm form(static_cast<int>(State.range(0)), kControls);
  for (int i = 0; i < kControls; ++i) form.Bind<T>(i);
  form.Data->Open();
  for (auto _ : State) {
    form.Data->Next();
    if (form.Data->Eof()) form.Data->First();
  }
  State.SetItemsProcessed(State.iterations());
}

void BM_ScrollLabels(benchmark::State& State) { Scroll<TQORDBLabel>(State); }
BENCHMARK(BM_ScrollLabels)->Arg(10000);

// What the figure above is made of: the same labels without AutoSize (no measuring of the new
// text), and the 50 field data links alone reading the field's text (the dataset's own share).
struct TFixedLabel : TQORDBLabel {
  explicit TFixedLabel(TComponent* O) : TQORDBLabel(O) { SetAutoSize(false); }
};
void BM_ScrollFixedLabels(benchmark::State& State) { Scroll<TFixedLabel>(State); }
BENCHMARK(BM_ScrollFixedLabels)->Arg(10000);

struct TLinkOnly : TComponent {
  explicit TLinkOnly(TComponent* O) : TComponent(O) {
    Link.SetOnDataChange([this](TObject*) { benchmark::DoNotOptimize(Link.Field()->Text()); });
  }
  void SetParent(TWinControl*) {}
  void SetTop(int) {}
  void SetDataSource(TDataSource* S) { Link.SetDataSource(S); }
  void SetDataField(const String& F) { Link.SetFieldName(F); }
  TFieldDataLink Link;
};
void BM_ScrollLinksOnly(benchmark::State& State) { Scroll<TLinkOnly>(State); }
BENCHMARK(BM_ScrollLinksOnly)->Arg(10000);

void BM_ScrollPlainEdits(benchmark::State& State) { Scroll<TQORLIBDbEdit>(State); }
BENCHMARK(BM_ScrollPlainEdits)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
