// Cost of the date, time, month, weekday and fraction edits against the formatting work they
// cannot avoid.
//
// BM_Scroll<Kind>/10000: a form of 50 bound edits of one kind over an in-memory dataset of 10,000
// records, headless and without painting; one iteration is one Next (at the end, First), which
// runs every control's DataChange and DisplayText. BM_<Kind>Baseline: 50 x the kind's own
// formatter and parser (Date2Str + Str2Date, Time2FormatStr + Str2Time, Int2EStr + Str2Word for
// the month and weekday numbers, Float2MixedFraction + Fraction2Str + Str2MixedFraction for a
// fraction stored as a number), the render-and-read-back a
// faithful re-render of 50 controls does per record. The ratio of the two is the figure that
// matters (target: at most 2.5). BM_TypeChar<Edit>: one typed digit into a bound TQORDbDateEdit
// or TQORLIBDbEdit (key down, character, key up), the text reset every eight digits outside the
// timing.
#include "base/QORConvert.h"
#include "base/QORDates.h"
#include "base/QORFractions.h"
#include "base/QORSettings.h"
#include "dbdate/DbDateEdit.h"
#include "dbdate/DbMonthEdit.h"
#include "dbdate/DbTimeEdit.h"
#include "dbedit/DbEdit.h"
#include "dbnum/DbFractionEdit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Locale.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vcl;
using namespace qor;

constexpr int kEdits = 50;

enum class TKind { Date, Time, Month, Weekday, Fraction };

TFieldType FieldTypeOf(TKind K) {
  switch (K) {
    case TKind::Date: return ftDate;
    case TKind::Time: return ftTime;
    case TKind::Fraction: return ftFloat;
    default: return ftInteger;
  }
}

/// The CSV text of record R, column I.
std::string Cell(TKind K, int R, int I) {
  const long long n = (R + 1) * 7919LL + I * 104729LL;
  char buf[40];
  switch (K) {
    case TKind::Date:
      std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld", 1900 + n % 200, 1 + n % 12, 1 + n % 28);
      break;
    case TKind::Time:
      std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", n % 24, n % 60, (n / 7) % 60);
      break;
    case TKind::Month: std::snprintf(buf, sizeof buf, "%lld", 1 + n % 12); break;
    case TKind::Weekday: std::snprintf(buf, sizeof buf, "%lld", 1 + n % 7); break;
    case TKind::Fraction: std::snprintf(buf, sizeof buf, "%lld.%03lld", n % 1000, (n % 8) * 125); break;
  }
  return buf;
}

TQORDbBaseEdit* NewEdit(TKind K, TComponent* Owner) {
  switch (K) {
    case TKind::Date: return new TQORDbDateEdit(Owner);
    case TKind::Time: return new TQORDbTimeEdit(Owner);
    case TKind::Month: return new TQORDbMonthEdit(Owner);
    case TKind::Weekday: return new TQORDbDOWEdit(Owner);
    default: return new TQORDbFractEdit(Owner);
  }
}

/// A form with kEdits bound edits of one kind over Records records; freed with the form.
struct TBoundForm {
  TBoundForm(TKind K, int Records) {
    Application->SetPropagateExceptions(true);
    Form = new TForm(nullptr);
    Form->SetName("Form1");
    Form->SetBounds(0, 0, 800, 2000);
    Data = new TMemDataSet(Form);
    std::string csv;
    for (int i = 0; i < kEdits; ++i) {
      const std::string name = "c" + std::to_string(i);
      Data->FieldDefs()->Add(name, FieldTypeOf(K));
      csv += (i ? "," : "") + name;
    }
    csv += "\n";
    for (int r = 0; r < Records; ++r) {
      for (int i = 0; i < kEdits; ++i) csv += (i ? "," : "") + Cell(K, r, i);
      csv += "\n";
    }
    Data->LoadFromCSVText(csv);
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
    for (int i = 0; i < kEdits; ++i) {
      TQORDbBaseEdit* e = NewEdit(K, Form);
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

void Scroll(benchmark::State& State, TKind K) {
  TQORSettingsSaver settings;
  TBoundForm form(K, static_cast<int>(State.range(0)));
  for (auto _ : State) {
    form.Data->Next();
    if (form.Data->Eof()) form.Data->First();
  }
  State.SetItemsProcessed(State.iterations());
}

void BM_ScrollDate(benchmark::State& S) { Scroll(S, TKind::Date); }
void BM_ScrollTime(benchmark::State& S) { Scroll(S, TKind::Time); }
void BM_ScrollMonth(benchmark::State& S) { Scroll(S, TKind::Month); }
void BM_ScrollWeekday(benchmark::State& S) { Scroll(S, TKind::Weekday); }
void BM_ScrollFraction(benchmark::State& S) { Scroll(S, TKind::Fraction); }
BENCHMARK(BM_ScrollDate)->Arg(10000);
BENCHMARK(BM_ScrollTime)->Arg(10000);
BENCHMARK(BM_ScrollMonth)->Arg(10000);
BENCHMARK(BM_ScrollWeekday)->Arg(10000);
BENCHMARK(BM_ScrollFraction)->Arg(10000);

/// 50 x Render + Parse over a cycle of values, per iteration.
template <class V> void Baseline(benchmark::State& State, const std::vector<V>& Values,
                                 const std::function<String(const V&)>& Render,
                                 const std::function<void(const String&)>& Parse) {
  size_t k = 0;
  for (auto _ : State) {
    for (int i = 0; i < kEdits; ++i) {
      const String s = Render(Values[k++ % Values.size()]);
      Parse(s);
      benchmark::DoNotOptimize(s);
    }
  }
  State.SetItemsProcessed(State.iterations());
}

std::vector<double> DateValues() {
  std::vector<double> v;
  for (int i = 0; i < 997; ++i) v.push_back(EncodeDate(1900 + i % 200, 1 + i % 12, 1 + i % 28));
  return v;
}

void BM_DateBaseline(benchmark::State& State) {
  Baseline<double>(State, DateValues(), [](const double& D) { return Date2Str(D); },
                   [](const String& S) { benchmark::DoNotOptimize(Str2Date(S)); });
}
void BM_TimeBaseline(benchmark::State& State) {
  std::vector<double> v;
  for (int i = 0; i < 997; ++i) v.push_back(EncodeTime(i % 24, i % 60, (i / 7) % 60, 0));
  Baseline<double>(State, v, [](const double& T) { return Time2FormatStr(T, ShortTimeFormat); },
                   [](const String& S) { benchmark::DoNotOptimize(Str2Time(S)); });
}
void NumberBaseline(benchmark::State& State, int Modulus) {
  std::vector<int> v;
  for (int i = 0; i < 997; ++i) v.push_back(1 + i % Modulus);
  Baseline<int>(State, v, [](const int& N) { return Int2EStr(N); },
                [](const String& S) { benchmark::DoNotOptimize(Str2Word(S)); });
}
void BM_MonthBaseline(benchmark::State& State) { NumberBaseline(State, 12); }
void BM_WeekdayBaseline(benchmark::State& State) { NumberBaseline(State, 7); }
void BM_FractionBaseline(benchmark::State& State) {
  // The edit's default precision (DecimalsFract 9) from the stored number to its text and back.
  std::vector<long double> v;
  for (int i = 0; i < 997; ++i) v.push_back(i % 1000 + (i % 8) * 0.125L);
  Baseline<long double>(State, v, [](const long double& X) { return Fraction2Str(Float2MixedFraction(X, 9)); },
                        [](const String& S) { benchmark::DoNotOptimize(Str2MixedFraction(S)); });
}
BENCHMARK(BM_DateBaseline);
BENCHMARK(BM_TimeBaseline);
BENCHMARK(BM_MonthBaseline);
BENCHMARK(BM_WeekdayBaseline);
BENCHMARK(BM_FractionBaseline);

/// One typed digit into a bound edit of class T on a one-record form.
template <class T> void TypeChar(benchmark::State& State, TFieldType Type, const std::string& Value) {
  TQORSettingsSaver settings;
  Application->SetPropagateExceptions(true);
  auto* form = new TForm(nullptr);
  form->SetName("Form1");
  auto* data = new TMemDataSet(form);
  data->FieldDefs()->Add("v", Type, Type == ftString ? 40 : 0);
  data->LoadFromCSVText("v\n" + Value + "\n");
  auto* source = new TDataSource(form);
  source->SetDataSet(data);
  auto* e = new T(form);
  e->SetName("Typed");
  e->SetParent(form);
  e->SetDataSource(source);
  e->SetDataField("v");
  data->Open();
  form->Show();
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
  form->Free();
}

void BM_TypeCharDateEdit(benchmark::State& S) { TypeChar<TQORDbDateEdit>(S, ftDate, "2024-02-28"); }
void BM_TypeCharPlainEdit(benchmark::State& S) { TypeChar<TQORLIBDbEdit>(S, ftString, "text"); }
BENCHMARK(BM_TypeCharDateEdit);
BENCHMARK(BM_TypeCharPlainEdit);

} // namespace

BENCHMARK_MAIN();
