// Cost of the combo box's drop-down against its size.
//
// BM_ComboOpenAndPaint/N: F4 on a focused combo of N items (the selection in the middle), the
// drop-down form painted in full, Esc; through the real key path of a shown form. Target: 10,000
// items at most 1.2x the 100-item combo (only the visible rows are laid out and painted).
#include "platform/controls/ComboBox.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vcl;

void BM_ComboOpenAndPaint(benchmark::State& State) {
  Application->SetPropagateExceptions(true);
  auto* form = new TForm(nullptr);
  form->SetName("Form1");
  form->SetBounds(0, 0, 400, 300);
  auto* combo = new TComboBox(form);
  combo->SetName("Combo1");
  combo->SetParent(form);
  const int n = static_cast<int>(State.range(0));
  combo->Items()->BeginUpdate();
  for (int i = 0; i < n; ++i) combo->Items()->Add("item " + std::to_string(i));
  combo->Items()->EndUpdate();
  combo->SetItemIndex(n / 2);
  form->Show();
  combo->SetFocus();
  for (auto _ : State) {
    PressKey(VK_F4);
    RenderWindow(combo->DropDownHost()->Form());
    PressKey(VK_ESCAPE);
  }
  State.SetItemsProcessed(State.iterations());
  form->Free();
}
BENCHMARK(BM_ComboOpenAndPaint)->Arg(100)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
