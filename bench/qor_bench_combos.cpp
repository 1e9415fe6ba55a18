// Cost of the combo boxes against the size of their lists.
//
// BM_ComboOpenAndPaint/N: F4 on a focused combo of N items (the selection in the middle), the
// drop-down form painted in full, Esc; through the real key path of a shown form. Target: 10,000
// items at most 1.2x the 100-item combo (only the visible rows are laid out and painted).
// BM_ComboOpenAndPaintMeasured/N: the same with csOwnerDrawVariable rows of two heights (every
// item was measured when it was added; opening measures nothing).
// BM_ComboTypedKeyCompletion/N: one typed character in a data-aware combo (unbound, completion on)
// whose N items share a prefix, so the completing item is the last one: the key stroke runs the
// whole key path (KeyDown, KeyPress, the edit, the text-to-item match, Change, the completion).
// BM_PlainPrefixScan/N: a loop over the same strings that finds the first one starting with the
// same text. Target: the key at most 2x the scan for 10,000 items.
// BM_ComboLetterInFixedList/N: one letter in a csDropDownList combo that selects the last item
// (the search walks all N items), for comparison with the scan.
#include "dbcombo/DbComboBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace vcl;

// "item 00042": items in order, all sharing "item 0".
String ItemText(int I) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "item %05d", I);
  return buf;
}

TForm* MakeForm() {
  Application->SetPropagateExceptions(true);
  auto* form = new TForm(nullptr);
  form->SetName("Form1");
  form->SetBounds(0, 0, 400, 300);
  return form;
}

template <typename C> C* AddCombo(TForm* Form, int N) {
  auto* combo = new C(Form);
  combo->SetName("Combo1");
  combo->SetParent(Form);
  combo->Items()->BeginUpdate();
  for (int i = 0; i < N; ++i) combo->Items()->Add(ItemText(i));
  combo->Items()->EndUpdate();
  return combo;
}

void OpenAndPaint(benchmark::State& State, TComboBox* Combo) {
  for (auto _ : State) {
    PressKey(VK_F4);
    RenderWindow(Combo->DropDownHost()->Form());
    PressKey(VK_ESCAPE);
    // As a running message loop would: whatever the round trip posted is handled.
    Application->ProcessMessages();
  }
  State.SetItemsProcessed(State.iterations());
}

void BM_ComboOpenAndPaint(benchmark::State& State) {
  TForm* form = MakeForm();
  const int n = static_cast<int>(State.range(0));
  auto* combo = AddCombo<TComboBox>(form, n);
  combo->SetItemIndex(n / 2);
  form->Show();
  combo->SetFocus();
  OpenAndPaint(State, combo);
  form->Free();
}
BENCHMARK(BM_ComboOpenAndPaint)->Arg(100)->Arg(10000);

void BM_ComboOpenAndPaintMeasured(benchmark::State& State) {
  TForm* form = MakeForm();
  const int n = static_cast<int>(State.range(0));
  auto* combo = new TComboBox(form);
  combo->SetName("Combo1");
  combo->SetParent(form);
  combo->SetStyle(csOwnerDrawVariable);
  combo->SetOnMeasureItem([](TWinControl*, int Index, int& Height) { Height = Index % 2 ? 24 : 14; });
  combo->Items()->BeginUpdate();
  for (int i = 0; i < n; ++i) combo->Items()->Add(ItemText(i));
  combo->Items()->EndUpdate();
  combo->SetItemIndex(n / 2);
  form->Show();
  combo->SetFocus();
  OpenAndPaint(State, combo);
  form->Free();
}
BENCHMARK(BM_ComboOpenAndPaintMeasured)->Arg(100)->Arg(10000);

void BM_ComboTypedKeyCompletion(benchmark::State& State) {
  TForm* form = MakeForm();
  const int n = static_cast<int>(State.range(0));
  auto* combo = AddCombo<qor::TQORDBComboBox>(form, n);
  form->Show();
  combo->SetFocus();
  // Every item but the last starts "item 0"; the typed "9" leaves only the last one's prefix.
  const String start = ItemText(n - 1).substr(0, 9);
  for (auto _ : State) {
    State.PauseTiming();
    combo->SetText(start);
    combo->SetSelStart(9);
    State.ResumeTiming();
    TypeText("9");
  }
  if (combo->ItemIndex() != n - 1) State.SkipWithError("the typed key did not complete to the last item");
  State.SetItemsProcessed(State.iterations());
  form->Free();
}
BENCHMARK(BM_ComboTypedKeyCompletion)->Arg(100)->Arg(10000);

void BM_PlainPrefixScan(benchmark::State& State) {
  const int n = static_cast<int>(State.range(0));
  std::vector<String> items;
  items.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) items.push_back(ItemText(i));
  const String typed = ItemText(n - 1);
  for (auto _ : State) {
    benchmark::DoNotOptimize(typed.data());
    int found = -1;
    for (int i = 0; i < n; ++i)
      if (items[static_cast<size_t>(i)].compare(0, typed.size(), typed) == 0) {
        found = i;
        break;
      }
    benchmark::DoNotOptimize(found);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_PlainPrefixScan)->Arg(100)->Arg(10000);

void BM_ComboLetterInFixedList(benchmark::State& State) {
  TForm* form = MakeForm();
  const int n = static_cast<int>(State.range(0));
  auto* combo = AddCombo<TComboBox>(form, n);
  combo->Items()->Put(n - 1, "zebra");
  combo->SetStyle(csDropDownList);
  form->Show();
  combo->SetFocus();
  for (auto _ : State) {
    State.PauseTiming();
    combo->SetItemIndex(0);
    State.ResumeTiming();
    TypeText("z");
  }
  if (combo->ItemIndex() != n - 1) State.SkipWithError("the letter did not select the last item");
  State.SetItemsProcessed(State.iterations());
  form->Free();
}
BENCHMARK(BM_ComboLetterInFixedList)->Arg(100)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
