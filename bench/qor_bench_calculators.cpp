// Cost of the calculator edits and of the calculator's arithmetic, each beside its reference.
//
// BM_CalcEditClick / BM_InnerEditSetValue: a bound float calculator edit over an in-memory
// dataset; one iteration is one click of the calculator button with the headless driver
// answering (the whole path: read-only check, value, disable, separators, request, write-back,
// enable, focus) beside one direct SetValue of the same values on the inner edit's path (the
// value written alternates so that each write is a change). BM_CalcKeystrokes / BM_Str2Float:
// one iteration types 1,000 keys into the engine (numbers of ten digits with a decimal separator,
// each followed by "+") beside converting the same 1,000 characters of digits with Str2Float
// (one call per number).
#include "base/QORCalcEngine.h"
#include "base/QORConvert.h"
#include "base/QORSettings.h"
#include "dbcomposite/DbCalcEdit.h"
#include "platform/controls/Forms.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Services.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vcl;
using namespace qor;

struct TCalcForm {
  TCalcForm() {
    Application->SetPropagateExceptions(true);
    SetDialogDriver(&Driver);
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Data = new TMemDataSet(Form);
    Data->FieldDefs()->Add("v", ftFloat);
    Data->LoadFromCSVText("v\n1.5\n");
    auto* src = new TDataSource(Form);
    src->SetDataSet(Data);
    Edit = new TQORDBCalcEdit(Form);
    Edit->SetParent(Form);
    Edit->SetDataSource(src);
    Edit->SetDataField("v");
    Data->Open();
    Form->Show();
  }
  ~TCalcForm() {
    Form->Free();
    SetDialogDriver(nullptr);
  }
  TQORSettingsSaver Settings;
  THeadlessDialogDriver Driver;
  TForm* Form = nullptr;
  TMemDataSet* Data = nullptr;
  TQORDBCalcEdit* Edit = nullptr;
};

void BM_CalcEditClick(benchmark::State& State) {
  TCalcForm f;
  long double v = 2;
  for (auto _ : State) {
    v = v == 2 ? 3 : 2;
    f.Driver.AnswerCalculator(v);
    f.Edit->CalcClick(f.Edit);
  }
  benchmark::DoNotOptimize(f.Edit->Value());
}
BENCHMARK(BM_CalcEditClick);

void BM_InnerEditSetValue(benchmark::State& State) {
  TCalcForm f;
  long double v = 2;
  for (auto _ : State) {
    v = v == 2 ? 3 : 2;
    f.Edit->SetValue(v);
  }
  benchmark::DoNotOptimize(f.Edit->Value());
}
BENCHMARK(BM_InnerEditSetValue);

/// 1,000 characters: numbers of ten digits with a separator ("12345.67890"), each with "+".
std::string KeyText() {
  std::string keys;
  int d = 1;
  while (keys.size() < 1000) {
    for (int i = 0; i < 10 && keys.size() < 1000; ++i) {
      if (i == 5) keys += '.';
      keys += static_cast<char>('0' + d++ % 10);
    }
    keys += '+';
  }
  keys.resize(1000);
  return keys;
}

void BM_CalcKeystrokes(benchmark::State& State) {
  const std::string keys = KeyText();
  for (auto _ : State) {
    TQORCalcEngine e;
    for (char k : keys) {
      if (k == '+')
        e.Operator(coAdd);
      else if (k == '.')
        e.Decimal();
      else
        e.Digit(k - '0');
    }
    benchmark::DoNotOptimize(e.Current());
  }
  State.SetItemsProcessed(State.iterations() * 1000);
}
BENCHMARK(BM_CalcKeystrokes);

void BM_Str2Float(benchmark::State& State) {
  const std::string keys = KeyText();
  std::vector<std::string> numbers;
  std::string cur;
  for (char k : keys) {
    if (k == '+') {
      numbers.push_back(cur);
      cur.clear();
    } else {
      cur += k;
    }
  }
  if (!cur.empty() && cur.back() != '.') numbers.push_back(cur);
  for (auto _ : State) {
    long double sum = 0;
    for (const std::string& n : numbers) sum += Str2Float(n);
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(State.iterations() * 1000);
}
BENCHMARK(BM_Str2Float);

} // namespace

BENCHMARK_MAIN();
