// Cost of one typed key with completion in the data-aware combo box against a plain prefix scan.
//
// BM_CompletionTypedKey/N: a shown TQORDBComboBox of N items, its whole text selected, one typed
// character ("z") through the real key path; the only item it starts is the last, so completion
// scans every item. BM_PlainPrefixScan/N: the first of the same N strings that starts with "z",
// by std::string comparison. Target: 10,000 items at most 2x the plain scan. BM_PlatformTypedKey/N:
// a typed key into the platform's TComboBox ("y" and "z" in turn, so the text changes every time;
// no completion, the text still looks for its item): the share of the key path the data-aware
// combo does not add.
#include "dbcombo/DbComboBox.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vcl;

std::vector<std::string> ItemTexts(int N) {
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(N));
  for (int i = 0; i + 1 < N; ++i) items.push_back("item " + std::to_string(i));
  items.push_back("zebra");
  return items;
}

template <class C> void TypedKey(benchmark::State& State, const char* Expected, bool Alternate) {
  Application->SetPropagateExceptions(true);
  auto* form = new TForm(nullptr);
  form->SetName("Form1");
  form->SetBounds(0, 0, 400, 300);
  auto* combo = new C(form);
  combo->SetName("Combo1");
  combo->SetParent(form);
  combo->Items()->BeginUpdate();
  for (const std::string& s : ItemTexts(static_cast<int>(State.range(0)))) combo->Items()->Add(s);
  combo->Items()->EndUpdate();
  form->Show();
  combo->SetFocus();
  bool odd = false;
  for (auto _ : State) {
    combo->SelectAll();
    // The platform combo keeps "z" and runs nothing when "z" replaces it: it alternates with "y".
    odd = Alternate && !odd;
    TypeText(odd ? "y" : "z");
    if (combo->Text() != (odd ? "y" : Expected)) State.SkipWithError("unexpected text");
  }
  State.SetItemsProcessed(State.iterations());
  form->Free();
}

void BM_CompletionTypedKey(benchmark::State& State) { TypedKey<qor::TQORDBComboBox>(State, "zebra", false); }
BENCHMARK(BM_CompletionTypedKey)->Arg(100)->Arg(10000);

void BM_PlatformTypedKey(benchmark::State& State) { TypedKey<TComboBox>(State, "z", true); }
BENCHMARK(BM_PlatformTypedKey)->Arg(100)->Arg(10000);

void BM_PlainPrefixScan(benchmark::State& State) {
  const std::vector<std::string> items = ItemTexts(static_cast<int>(State.range(0)));
  const std::string typed = "z";
  for (auto _ : State) {
    int found = -1;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].compare(0, typed.size(), typed) == 0) {
        found = static_cast<int>(i);
        break;
      }
    benchmark::DoNotOptimize(found);
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_PlainPrefixScan)->Arg(100)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
