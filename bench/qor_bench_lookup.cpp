// Cost of a lookup combo box following its records, against a plain Locate of the same keys.
//
// The list dataset holds 10,000 categories (id 1..10000, a name); the data dataset 1,000 products
// whose category keys are spread over the whole list (fixed seed).
//
// BM_LookupDataChange: one Next on the data dataset with a shown, bound lookup combo; the combo's
// DataChange reads the key and finds the category's name without moving the list's cursor (one
// item = one record). BM_LocateAlone: Locate of the same key on the list dataset, nothing bound.
// Target: the first at most 1.5x the second.
//
// BM_LookupOpenAndPaint/N: F4 on a focused lookup combo over N list rows (the key in the middle),
// the drop-down painted in full, Esc. The rows are read once, at the first opening; afterwards
// opening costs about the same for 10,000 rows as for 100.
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/db/DBLookup.h"
#include "platform/db/MemDataSet.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace vcl;

constexpr int kListRows = 10000;
constexpr int kRecords = 1000;

std::vector<int> Keys() {
  std::mt19937 gen(17);
  std::uniform_int_distribution<int> pick(1, kListRows);
  std::vector<int> keys(kRecords);
  for (int& k : keys) k = pick(gen);
  return keys;
}

TMemDataSet* ListDataSet(TComponent* Owner, int Rows = kListRows) {
  auto* list = new TMemDataSet(Owner);
  list->FieldDefs()->Add("id", ftInteger);
  list->FieldDefs()->Add("name", ftString, 24);
  std::string csv = "id,name\n";
  for (int i = 1; i <= Rows; ++i) csv += std::to_string(i) + ",category " + std::to_string(i) + "\n";
  list->LoadFromCSVText(csv);
  list->Open();
  return list;
}

void BM_LookupDataChange(benchmark::State& State) {
  Application->SetPropagateExceptions(true);
  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 400, 300);
  TMemDataSet* list = ListDataSet(form);
  auto* listSource = new TDataSource(form);
  listSource->SetDataSet(list);
  auto* data = new TMemDataSet(form);
  data->FieldDefs()->Add("cat", ftInteger);
  std::string csv = "cat\n";
  for (int k : Keys()) csv += std::to_string(k) + "\n";
  data->LoadFromCSVText(csv);
  auto* source = new TDataSource(form);
  source->SetDataSet(data);
  auto* combo = new TDBLookupComboBox(form);
  combo->SetParent(form);
  combo->SetListSource(listSource);
  combo->SetKeyField("id");
  combo->SetListField("name");
  combo->SetDataSource(source);
  combo->SetDataField("cat");
  data->Open();
  form->Show();
  for (auto _ : State) {
    data->Next();
    if (data->Eof()) data->First();
    benchmark::DoNotOptimize(combo->Text());
  }
  State.SetItemsProcessed(State.iterations());
  form->Free();
}
BENCHMARK(BM_LookupDataChange);

void BM_LocateAlone(benchmark::State& State) {
  auto* owner = new TComponent(nullptr);
  TMemDataSet* list = ListDataSet(owner);
  const std::vector<int> keys = Keys();
  size_t i = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(list->Locate("id", Variant(keys[i])));
    if (++i == keys.size()) i = 0;
  }
  State.SetItemsProcessed(State.iterations());
  owner->Free();
}
BENCHMARK(BM_LocateAlone);

void BM_LookupOpenAndPaint(benchmark::State& State) {
  Application->SetPropagateExceptions(true);
  const int n = static_cast<int>(State.range(0));
  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 400, 300);
  TMemDataSet* list = ListDataSet(form, n);
  auto* listSource = new TDataSource(form);
  listSource->SetDataSet(list);
  auto* combo = new TDBLookupComboBox(form);
  combo->SetParent(form);
  combo->SetListSource(listSource);
  combo->SetKeyField("id");
  combo->SetListField("name");
  combo->SetKeyValue(Variant(n / 2));
  form->Show();
  combo->SetFocus();
  for (auto _ : State) {
    PressKey(VK_F4);
    RenderWindow(combo->DropDownHost()->Form());
    PressKey(VK_ESCAPE);
  }
  State.SetItemsProcessed(State.iterations());
  State.counters["rows_painted"] = combo->DropList()->RowsPainted();
  State.counters["top"] = combo->DropList()->TopIndex();
  form->Free();
}
BENCHMARK(BM_LookupOpenAndPaint)->Arg(100)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
