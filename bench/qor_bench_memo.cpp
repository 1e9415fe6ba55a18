// Cost of the memo and the rich edit against the work they cannot avoid.
//
// BM_MemoLoad1MB: Lines->Text := a 1 MB text of 80-character lines (two texts alternate, so every
// load changes the text); BM_CopyString1MB: copying the same string, the baseline (target: the
// load at most 5x the copy). BM_MemoTypeAndErase/N: one typed character and one Backspace in the
// middle of a memo of N bytes, through the real key path of a shown form (target: 1 MB at most 3x
// the 100-byte memo). BM_MemoDownArrow10000: one Down arrow in a memo of 10,000 lines (back to the
// top at the end). BM_MemoTypeWrapped/1 and /0: one typed character and a Backspace in the middle
// of 1 MB with and without word wrap (the wrapped line is laid out again). BM_RichLoad1MB /
// BM_RichSave1MB against BM_PlainLoad1MB / BM_PlainSave1MB: rich text read and written beside
// the same text as plain text. BM_MemoRefuse100MB: once, a 100 MB value refused by the capacity.
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/controls/RichEdit.h"
#include "platform/rtl/Services.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vcl;

std::string Lines(size_t Bytes, char Fill = 'a') {
  std::string s;
  s.reserve(Bytes + 100);
  int n = 0;
  while (s.size() < Bytes) {
    std::string line = "line " + std::to_string(n++) + " ";
    line.append(79 - line.size(), Fill);
    s += line;
    s += '\n';
  }
  s.resize(Bytes);
  return s;
}

/// A shown form with one focused control of type T.
template <typename T> struct TShown {
  TShown() {
    Application->SetPropagateExceptions(true);
    Form = new TForm(nullptr);
    Form->SetName("Form1");
    Form->SetBounds(0, 0, 800, 600);
    Control = new T(Form);
    Control->SetName("Control1");
    Control->SetParent(Form);
    Control->SetBounds(0, 0, 600, 400);
    Form->Show();
    Control->SetFocus();
  }
  ~TShown() { Form->Free(); }
  TForm* Form = nullptr;
  T* Control = nullptr;
};

void BM_CopyString1MB(benchmark::State& State) {
  const std::string a = Lines(1 << 20, 'a');
  for (auto _ : State) {
    std::string copy = a;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyString1MB);

void BM_MemoLoad1MB(benchmark::State& State) {
  TShown<TMemo> f;
  f.Control->SetWordWrap(false);
  const std::string a = Lines(1 << 20, 'a'), b = Lines(1 << 20, 'b');
  bool flip = false;
  for (auto _ : State) {
    f.Control->Lines()->SetText(flip ? a : b);
    flip = !flip;
  }
}
BENCHMARK(BM_MemoLoad1MB);

void TypeAndErase(benchmark::State& State, size_t Bytes, bool Wrap) {
  TShown<TMemo> f;
  f.Control->SetWordWrap(Wrap);
  f.Control->Lines()->SetText(Lines(Bytes));
  f.Control->SetSelStart(f.Control->Engine().Length() / 2);
  for (auto _ : State) {
    KeyStroke('X', TShiftState{ssShift}, 'X');
    KeyStroke(VK_BACK, {}, 8);
  }
}

void BM_MemoTypeAndErase(benchmark::State& State) { TypeAndErase(State, static_cast<size_t>(State.range(0)), false); }
BENCHMARK(BM_MemoTypeAndErase)->Arg(100)->Arg(1 << 20);

void BM_MemoTypeWrapped(benchmark::State& State) { TypeAndErase(State, 1 << 20, State.range(0) != 0); }
BENCHMARK(BM_MemoTypeWrapped)->Arg(1)->Arg(0);

void BM_MemoDownArrow10000(benchmark::State& State) {
  TShown<TMemo> f;
  f.Control->SetWordWrap(false);
  f.Control->Lines()->SetText(Lines(10000 * 80));
  const int last = f.Control->Engine().LineCount() - 1;
  for (auto _ : State) {
    KeyStroke(VK_DOWN, {}, 0);
    if (f.Control->CaretPos().Y >= last) f.Control->SetSelStart(0);
  }
}
BENCHMARK(BM_MemoDownArrow10000);

std::string RichOf(const std::string& Plain) {
  TShown<TRichEdit> f;
  f.Control->SetText(Plain);
  // Bold every other line, so the text has runs.
  for (int i = 0; i + 1 < f.Control->Engine().LineCount(); i += 2) {
    f.Control->SetSelStart(f.Control->Engine().LineStart(i));
    f.Control->SetSelLength(f.Control->Engine().LineLength(i));
    TCharAttributes a = f.Control->DefAttributes();
    a.Style = TFontStyles{fsBold};
    f.Control->SetSelAttributes(a);
  }
  return f.Control->RichText();
}

void BM_RichLoad1MB(benchmark::State& State) {
  const std::string plain = Lines(1 << 20);
  const std::string rtf = RichOf(plain);
  TShown<TRichEdit> f;
  f.Control->SetWordWrap(false);
  for (auto _ : State) {
    f.Control->Lines()->SetText(rtf);
    State.PauseTiming();
    f.Control->Clear();
    State.ResumeTiming();
  }
  State.counters["rtf_bytes"] = static_cast<double>(rtf.size());
}
BENCHMARK(BM_RichLoad1MB)->Unit(benchmark::kMillisecond);

void BM_PlainLoad1MB(benchmark::State& State) {
  const std::string plain = Lines(1 << 20);
  TShown<TRichEdit> f;
  f.Control->SetWordWrap(false);
  for (auto _ : State) {
    f.Control->Lines()->SetText(plain);
    State.PauseTiming();
    f.Control->Clear();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_PlainLoad1MB)->Unit(benchmark::kMillisecond);

void BM_RichSave1MB(benchmark::State& State) {
  TShown<TRichEdit> f;
  f.Control->SetWordWrap(false);
  f.Control->Lines()->SetText(RichOf(Lines(1 << 20)));
  for (auto _ : State) benchmark::DoNotOptimize(f.Control->SaveToBytes());
}
BENCHMARK(BM_RichSave1MB)->Unit(benchmark::kMillisecond);

void BM_PlainSave1MB(benchmark::State& State) {
  TShown<TRichEdit> f;
  f.Control->SetWordWrap(false);
  f.Control->SetPlainText(true);
  f.Control->Lines()->SetText(Lines(1 << 20));
  for (auto _ : State) benchmark::DoNotOptimize(f.Control->SaveToBytes());
}
BENCHMARK(BM_PlainSave1MB)->Unit(benchmark::kMillisecond);

void BM_MemoRefuse100MB(benchmark::State& State) {
  TShown<TMemo> f;
  const std::string huge(100u << 20, 'x');
  for (auto _ : State) {
    try {
      f.Control->Lines()->SetText(huge);
    } catch (const EInvalidOperation&) {
      benchmark::ClobberMemory();
    }
  }
  State.counters["chars_kept"] = f.Control->Engine().Length();
}
BENCHMARK(BM_MemoRefuse100MB)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
