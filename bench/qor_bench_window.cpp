// One typed key from SDL's event queue to the repainted, presented window, beside the same key
// through the headless pipeline (the input entry points and a repaint of what it invalidated into
// the recording device).
//
// The form holds 20 edits with labels; each iteration types "a" and then Backspace into the focused
// one, so the text stays the same length (two keys per iteration; the counters report per key).
// The window case needs an X display: ./run bench starts Xvfb for it. Absolute times depend on the
// machine and the X server; the ratio of the two is what the figure is about.
#include "platform/backends/raster/RasterRender.h"
#include "platform/backends/window/WindowBackend.h"
#include "platform/controls/Input.h"
#include "platform/controls/StdCtrls.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

using namespace vcl;

namespace {

TForm* MakeForm() {
  auto* form = new TForm(nullptr);
  form->SetName("BenchForm");
  form->SetClientWidth(400);
  form->SetClientHeight(20 * 26 + 16);
  for (int i = 0; i < 20; ++i) {
    auto* l = new TLabel(form);
    l->SetName("Label" + std::to_string(i));
    l->SetParent(form);
    l->SetCaption("Field " + std::to_string(i));
    l->SetBounds(8, 12 + i * 26, 80, 13);
    auto* e = new TEdit(form);
    e->SetName("Edit" + std::to_string(i));
    e->SetParent(form);
    e->SetBounds(100, 8 + i * 26, 280, 21);
    e->SetText("Value of field " + std::to_string(i));
  }
  return form;
}

void PushKey(uint32_t Window, SDL_Keycode Sym, bool Down) {
  SDL_Event e{};
  e.type = Down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = Window;
  e.key.state = Down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = Sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(Sym);
  SDL_PushEvent(&e);
}

void PushText(uint32_t Window, const char* Text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = Window;
  SDL_strlcpy(e.text.text, Text, sizeof e.text.text);
  SDL_PushEvent(&e);
}

void BM_WindowKeyToPresentedWindow(benchmark::State& State) {
  std::unique_ptr<TWindowBackend> backend;
  try {
    backend = std::make_unique<TWindowBackend>();
  } catch (const Exception& e) {
    State.SkipWithError(("no display: " + e.Message()).c_str());
    return;
  }
  TRasterMetricsScope metrics;
  TForm* form = MakeForm();
  form->Show();
  for (int i = 0; i < 3; ++i) backend->Pump(0);
  const uint32_t window = backend->WindowIdOf(form);
  const int presentsBefore = backend->PresentCount();
  for (auto _ : State) {
    PushKey(window, 'a', true);
    PushText(window, "a");
    PushKey(window, 'a', false);
    backend->Pump(0);
    PushKey(window, SDLK_BACKSPACE, true);
    PushKey(window, SDLK_BACKSPACE, false);
    backend->Pump(0);
  }
  State.counters["presents_per_key"] =
      static_cast<double>(backend->PresentCount() - presentsBefore) / (2.0 * static_cast<double>(State.iterations()));
  State.SetItemsProcessed(2 * State.iterations());
  form->Free();
}
BENCHMARK(BM_WindowKeyToPresentedWindow)->Unit(benchmark::kMicrosecond);

void BM_HeadlessKeyPipeline(benchmark::State& State) {
  TRecordingDevice device;
  SetScreenDevice(&device);
  TForm* form = MakeForm();
  form->Show();
  RenderWindow(form);
  ValidateWindow(form);
  for (auto _ : State) {
    KeyStroke('A', {}, 'a');
    KeyRelease('A', {});
    UpdateInvalidRects(form);
    PressKey(VK_BACK);
    UpdateInvalidRects(form);
    device.Clear();
  }
  State.SetItemsProcessed(2 * State.iterations());
  form->Free();
  SetScreenDevice(nullptr);
}
BENCHMARK(BM_HeadlessKeyPipeline)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
