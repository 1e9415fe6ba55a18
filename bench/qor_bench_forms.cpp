// Reading and writing a form of 1,000 components with 10 stored properties each.
//
// The counters report the time per component (items_per_second is components per second); the
// form text is built once by writing a form made in code, so both benchmarks work on the same
// text.
#include "platform/classes/Streaming.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vcl;

enum TBnAlign { baLeft, baRight, baCenter };
enum TBnAnchor { bnLeft, bnTop, bnRight, bnBottom };
using TBnAnchors = TSet<TBnAnchor>;

} // namespace

VCL_ENUM_TYPEINFO(TBnAlign, "baLeft", "baRight", "baCenter")
VCL_ENUM_TYPEINFO(TBnAnchor, "bnLeft", "bnTop", "bnRight", "bnBottom")
VCL_SET_TYPEINFO("TBnAnchors", TBnAnchor)

namespace {

/// Ten properties of the usual kinds (besides Name): four integers, an enumeration, a set, two
/// strings, a float and a reference.
class TBnEdit : public TComponent {
  VCL_CLASS(TBnEdit, TComponent)
public:
  using TComponent::TComponent;
  int Left() const { return FLeft; }
  void SetLeft(int V) { FLeft = V; }
  int Top() const { return FTop; }
  void SetTop(int V) { FTop = V; }
  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }
  int Height() const { return FHeight; }
  void SetHeight(int V) { FHeight = V; }
  TBnAlign Alignment() const { return FAlignment; }
  void SetAlignment(TBnAlign V) { FAlignment = V; }
  TBnAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TBnAnchors V) { FAnchors = V; }
  const String& Text() const { return FText; }
  void SetText(const String& V) { FText = V; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& V) { FHint = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  TComponent* Next() const { return FNext; }
  void SetNext(TComponent* V) { FNext = V; }

private:
  int FLeft = 0, FTop = 0, FWidth = 121, FHeight = 21;
  TBnAlign FAlignment = baLeft;
  TBnAnchors FAnchors{bnLeft, bnTop};
  String FText, FHint;
  double FRatio = 0;
  TComponent* FNext = nullptr;
};

constexpr int kComponents = 1000;

TComponent* MakeForm() {
  auto* form = new TComponent(nullptr);
  form->SetName("Form1");
  std::vector<TBnEdit*> edits;
  for (int i = 0; i < kComponents; ++i) {
    auto* e = new TBnEdit(form);
    e->SetName("Edit" + std::to_string(i + 1));
    e->SetLeft(8 + i % 7);
    e->SetTop(8 + 24 * i);
    e->SetWidth(100 + i % 50);
    e->SetHeight(23);
    e->SetAlignment(i % 2 ? baRight : baCenter);
    e->SetAnchors(TBnAnchors{bnLeft, bnRight});
    e->SetText("Value number " + std::to_string(i) + " it's");
    e->SetHint("Hint\t" + std::to_string(i));
    e->SetRatio(i * 0.1);
    edits.push_back(e);
  }
  for (int i = 0; i < kComponents; ++i) edits[static_cast<size_t>(i)]->SetNext(edits[static_cast<size_t>((i + 1) % kComponents)]);
  return form;
}

void BM_ReadForm(benchmark::State& State) {
  TComponent* form = MakeForm();
  const String text = WriteComponentText(form);
  form->Free();
  for (auto _ : State) {
    TComponent* f = ReadComponentText(text);
    benchmark::DoNotOptimize(f);
    f->Free();
  }
  State.SetItemsProcessed(State.iterations() * kComponents);
  State.counters["per_component"] =
      benchmark::Counter(static_cast<double>(State.iterations() * kComponents),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  State.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadForm)->Unit(benchmark::kMillisecond);

void BM_WriteForm(benchmark::State& State) {
  TComponent* form = MakeForm();
  for (auto _ : State) {
    String text = WriteComponentText(form);
    benchmark::DoNotOptimize(text);
  }
  form->Free();
  State.SetItemsProcessed(State.iterations() * kComponents);
  State.counters["per_component"] =
      benchmark::Counter(static_cast<double>(State.iterations() * kComponents),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteForm)->Unit(benchmark::kMillisecond);

} // namespace

VCL_IMPLEMENT_CLASS(TBnEdit, TComponent)
void TBnEdit::DeclareProperties(TPropertyTable<TBnEdit>& P) {
  P.Add("Left", &TBnEdit::Left, &TBnEdit::SetLeft).Default(0);
  P.Add("Top", &TBnEdit::Top, &TBnEdit::SetTop).Default(0);
  P.Add("Width", &TBnEdit::Width, &TBnEdit::SetWidth).Default(121);
  P.Add("Height", &TBnEdit::Height, &TBnEdit::SetHeight).Default(21);
  P.Add("Alignment", &TBnEdit::Alignment, &TBnEdit::SetAlignment).Default(baLeft);
  P.Add("Anchors", &TBnEdit::Anchors, &TBnEdit::SetAnchors).Default(TBnAnchors{bnLeft, bnTop});
  P.Add("Text", &TBnEdit::Text, &TBnEdit::SetText);
  P.Add("Hint", &TBnEdit::Hint, &TBnEdit::SetHint);
  P.Add("Ratio", &TBnEdit::Ratio, &TBnEdit::SetRatio);
  P.Add("Next", &TBnEdit::Next, &TBnEdit::SetNext);
}

BENCHMARK_MAIN();
