// The SDL event loop, the windows of the forms, the close sequence and the dialog driver.
#include "platform/backends/window/WindowBackend.h"

#include "platform/backends/raster/RasterRender.h"
#include "platform/controls/Caret.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Input.h"
#include "platform/controls/Popups.h"
#include "platform/db/DB.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vcl {

// ---- display and clipboard ------------------------------------------------------------------------

bool OpenDisplay(std::string* Why) {
  // SDL falls back to an invisible offscreen driver when no display server is reachable; a form
  // nobody can see is no window. A driver asked for by name (SDL_VIDEODRIVER) is taken as given.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool named = asked && *asked;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!named && !(x11 && *x11) && !(wayland && *wayland)) {
    if (Why) *Why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");   // the software framebuffer
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // closing runs the close sequence
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (Why) *Why = SDL_GetError();
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!named && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (Why) *Why = "no display server answered";
    return false;
  }
  return true;
}

String TSdlClipboard::GetText() {
  char* t = SDL_GetClipboardText();
  String s = t ? t : "";
  SDL_free(t);
  return s;
}

void TSdlClipboard::SetText(const String& Text) { SDL_SetClipboardText(Text.c_str()); }
bool TSdlClipboard::HasText() { return SDL_HasClipboardText() == SDL_TRUE; }
void TSdlClipboard::Clear() { SDL_SetClipboardText(""); }

// ---- the backend ------------------------------------------------------------------------------------

struct TWindowBackend::TWindow {
  SDL_Window* Win = nullptr;
  uint32_t Id = 0;
  std::unique_ptr<TRasterDevice> Device;
  bool NeedFull = true;
  std::vector<TRect> Presented;
  bool PaintFailed = false;
  ~TWindow() {
    if (Win) SDL_DestroyWindow(Win);
  }
};

namespace {

// Everything a form holds that may have a record being edited: its datasets and the datasets of
// its data sources, each once, in creation order.
void CollectDataSets(TComponent* Root, std::vector<TDataSet*>& Out) {
  auto add = [&](TDataSet* D) {
    if (D && std::find(Out.begin(), Out.end(), D) == Out.end()) Out.push_back(D);
  };
  for (int i = 0; i < Root->ComponentCount(); ++i) {
    TComponent* c = Root->Components(i);
    if (auto* d = dynamic_cast<TDataSet*>(c)) add(d);
    if (auto* s = dynamic_cast<TDataSource*>(c)) add(s->DataSet());
    CollectDataSets(c, Out);
  }
}

TMouseButton SdlButton(uint8_t B) { return B == SDL_BUTTON_RIGHT ? mbRight : B == SDL_BUTTON_MIDDLE ? mbMiddle : mbLeft; }

} // namespace

TWindowBackend::TWindowBackend(double Scale) : FScale(Scale > 0 ? Scale : 1.0) {
  std::string why;
  if (!OpenDisplay(&why)) throw EInvalidOperation("no display: " + why);
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
    Screen->SetSize(std::max(1, static_cast<int>(mode.w / FScale)), std::max(1, static_cast<int>(mode.h / FScale)));
  FPreviousDriver = &DialogDriver();
  FPreviousClipboard = &Clipboard();
  SetDialogDriver(this);
  SetClipboard(&FClipboard);
  SDL_StartTextInput();
  FCaretTimer = std::make_unique<TTimer>(nullptr);
  FCaretTimer->SetInterval(CaretBlinkMs);
  FCaretTimer->SetOnTimer([](TObject*) {
    SetCaretShown(!CaretShown());
    if (TWinControl* f = GetFocus(); f && !dynamic_cast<TCustomForm*>(f)) f->Invalidate();
  });
}

TWindowBackend::~TWindowBackend() {
  FCaretTimer.reset();
  SetCaretShown(true);
  FWindows.clear();
  SDL_StopTextInput();
  if (&DialogDriver() == this) SetDialogDriver(FPreviousDriver);
  if (&Clipboard() == &FClipboard) SetClipboard(FPreviousClipboard);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void TWindowBackend::Run(TCustomForm* Form) {
  FMain = Form;
  FQuit = false;
  if (!Form->Visible()) Form->Show();
  SyncWindows();
  PaintWindows();
  while (!FQuit && TControl::IsAlive(Form) && Form->Visible()) Pump(250);
  SyncWindows();
}

void TWindowBackend::Pump(int TimeoutMs) {
  int wait = std::max(0, TimeoutMs);
  if (const auto due = MsUntilNextTimer()) wait = std::min<int>(wait, static_cast<int>(*due));
  SDL_Event e;
  int got = wait > 0 ? SDL_WaitEventTimeout(&e, wait) : SDL_PollEvent(&e);
  while (got) {
    HandleEvent(e);
    got = SDL_PollEvent(&e);
  }
  FlushPendingKey();
  if (FFocusLostPending) {
    FFocusLostPending = false;
    CloseAllDropDowns();
  }
  Application->ProcessMessages();
  SyncWindows();
  PaintWindows();
}

// ---- events ---------------------------------------------------------------------------------------------

TCustomForm* TWindowBackend::FormOfWindow(uint32_t WindowId) const {
  for (const auto& [form, w] : FWindows)
    if (w->Id == WindowId && TControl::IsAlive(form)) return const_cast<TCustomForm*>(form);
  return nullptr;
}

TPoint TWindowBackend::ToLogical(int X, int Y) const {
  return TPoint{static_cast<int>(std::floor(X / FScale)), static_cast<int>(std::floor(Y / FScale))};
}

void TWindowBackend::RestartCaret() {
  if (!CaretShown()) {
    SetCaretShown(true);
    if (TWinControl* f = GetFocus()) f->Invalidate();
  }
  FCaretTimer->SetEnabled(false);
  FCaretTimer->SetEnabled(true);
}

void TWindowBackend::HandleEvent(const SDL_Event& E) {
  if (E.type != SDL_TEXTINPUT) FlushPendingKey();
  const TShiftState mods = SdlModToShift(SDL_GetModState());
  switch (E.type) {
    case SDL_QUIT:
      if (FMain && TControl::IsAlive(FMain)) WindowClosing(FMain);
      else FQuit = true;
      break;
    case SDL_WINDOWEVENT: HandleWindowEvent(E); break;
    case SDL_KEYDOWN:
      RestartCaret();
      HandleKeyDown(E);
      break;
    case SDL_KEYUP: {
      const Word vk = SdlKeyToVirtualKey(E.key.keysym.sym);
      if (vk) KeyRelease(vk, SdlModToShift(E.key.keysym.mod));
      break;
    }
    case SDL_TEXTINPUT:
      RestartCaret();
      HandleText(E.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (TCustomForm* f = FormOfWindow(E.motion.windowID)) {
        TShiftState s = mods;
        if (E.motion.state & SDL_BUTTON_LMASK) s.Include(ssLeft);
        if (E.motion.state & SDL_BUTTON_RMASK) s.Include(ssRight);
        if (E.motion.state & SDL_BUTTON_MMASK) s.Include(ssMiddle);
        MouseMove(f, ToLogical(E.motion.x, E.motion.y), s);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (TCustomForm* f = FormOfWindow(E.button.windowID)) {
        RestartCaret();
        const TPoint p = ToLogical(E.button.x, E.button.y);
        if (E.button.button == SDL_BUTTON_LEFT && E.button.clicks >= 2 && E.button.clicks % 2 == 0)
          MouseDoubleClick(f, p, mods);
        else
          MouseDown(f, p, SdlButton(E.button.button), mods);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (TCustomForm* f = FormOfWindow(E.button.windowID))
        MouseUp(f, ToLogical(E.button.x, E.button.y), SdlButton(E.button.button), mods);
      break;
    case SDL_MOUSEWHEEL:
      if (TCustomForm* f = FormOfWindow(E.wheel.windowID)) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const int dy = E.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -E.wheel.y : E.wheel.y;
        if (dy != 0) MouseWheel(f, ToLogical(x, y), dy * 120, mods);
      }
      break;
    default: break;
  }
}

void TWindowBackend::HandleWindowEvent(const SDL_Event& E) {
  TCustomForm* f = FormOfWindow(E.window.windowID);
  if (!f) return;
  // Handlers below may run nested loops that close windows: look the window up again after them.
  auto repaintAll = [this, f] {
    if (const auto it = FWindows.find(f); it != FWindows.end()) it->second->NeedFull = true;
  };
  switch (E.window.event) {
    case SDL_WINDOWEVENT_CLOSE: WindowClosing(f); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A form's window losing the focus closes the drop-down lists; a pop-up's own window
      // coming and going does not.
      // Decided once the batch is read: without a window manager X gives the focus to every window
      // that appears, and a gain by one of our own windows in the same batch cancels the loss.
      if (f->BorderStyle() != bsNone) FFocusLostPending = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: FFocusLostPending = false; break;
    case SDL_WINDOWEVENT_LEAVE: MouseMove(f, TPoint{-1, -1}); break;
    case SDL_WINDOWEVENT_EXPOSED: repaintAll(); break;
    case SDL_WINDOWEVENT_MOVED: {
      const TRect fr = f->FrameWidths();
      const TPoint p = ToLogical(E.window.data1, E.window.data2);
      f->SetBounds(p.X - fr.Left, p.Y - fr.Top, f->Width(), f->Height());
      break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: {
      // The client area follows the window; aligned children follow the client area.
      const int cw = std::max(0, static_cast<int>(std::lround(E.window.data1 / FScale)));
      const int ch = std::max(0, static_cast<int>(std::lround(E.window.data2 / FScale)));
      Application->RunInput([&] {
        if (f->ClientWidth() != cw) f->SetClientWidth(cw);
        if (f->ClientHeight() != ch) f->SetClientHeight(ch);
      });
      repaintAll();
      break;
    }
    default: break;
  }
}

void TWindowBackend::HandleKeyDown(const SDL_Event& E) {
  const SDL_Keycode sym = E.key.keysym.sym;
  const Word vk = SdlKeyToVirtualKey(sym);
  if (!vk) return;
  const TShiftState shift = SdlModToShift(E.key.keysym.mod);
  FSuppressText = false;
  const bool command = shift.Contains(ssCtrl) || shift.Contains(ssAlt);
  // Keys that make text wait for their text-input event, which carries the character the
  // keyboard layout (or an input method) made; the others are strokes of their own.
  const bool printable = (sym >= 32 && sym < 0x110000 && sym != SDLK_DELETE && !(sym & SDLK_SCANCODE_MASK)) ||
                         (((sym >= SDLK_KP_1 && sym <= SDLK_KP_0) || sym == SDLK_KP_PERIOD) && (E.key.keysym.mod & KMOD_NUM)) ||
                         sym == SDLK_KP_PLUS || sym == SDLK_KP_MINUS || sym == SDLK_KP_MULTIPLY || sym == SDLK_KP_DIVIDE;
  if (printable && !command) {
    FKeyPending = true;
    FPendingKey = vk;
    FPendingShift = shift;
    return;
  }
  // Without Num Lock the keypad navigates.
  Word key = vk;
  if (!(E.key.keysym.mod & KMOD_NUM)) {
    switch (sym) {
      case SDLK_KP_0: key = VK_INSERT; break;
      case SDLK_KP_1: key = VK_END; break;
      case SDLK_KP_2: key = VK_DOWN; break;
      case SDLK_KP_3: key = VK_NEXT; break;
      case SDLK_KP_4: key = VK_LEFT; break;
      case SDLK_KP_6: key = VK_RIGHT; break;
      case SDLK_KP_7: key = VK_HOME; break;
      case SDLK_KP_8: key = VK_UP; break;
      case SDLK_KP_9: key = VK_PRIOR; break;
      case SDLK_KP_PERIOD: key = VK_DELETE; break;
      default: break;
    }
  }
  FSuppressText = command;   // Alt+letter may still come with text: it is a shortcut, not typing
  const bool makesChar = key == VK_RETURN || key == VK_ESCAPE || key == VK_BACK || key == VK_TAB ||
                         (shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && key >= 'A' && key <= 'Z');
  KeyStroke(key, shift, makesChar ? KeyToChar(key, shift) : 0);
}

void TWindowBackend::HandleText(const char* Text) {
  if (FSuppressText) {
    FSuppressText = false;
    FKeyPending = false;
    return;
  }
  const std::string_view text(Text);
  size_t pos = 0;
  while (pos < text.size()) {
    const Char c = DecodeUtf8(text, pos);
    if (c < 32) continue;
    if (FKeyPending) {
      // The key that made it; its release arrives as a key event of its own.
      FKeyPending = false;
      KeyStroke(FPendingKey, FPendingShift, c);
    } else {
      // Characters of an input method or a composed sequence.
      const TKeyStroke k = CharToKey(c);
      KeyStroke(k.Key, k.Shift, c);
      KeyRelease(k.Key, k.Shift);
    }
  }
}

void TWindowBackend::FlushPendingKey() {
  if (!FKeyPending) return;
  // A dead key (or one the layout does not type): a stroke without a character.
  FKeyPending = false;
  KeyStroke(FPendingKey, FPendingShift, 0);
}

// ---- closing ----------------------------------------------------------------------------------------------

bool TWindowBackend::CloseQuery(TCustomForm* Form) {
  if (!TControl::IsAlive(Form)) return true;
  TWinControl* focused = Form->ActiveControl();
  bool exited = false;
  Application->RunInput([&] {
    Form->FocusControl(nullptr);
    exited = Form->ActiveControl() == nullptr;
  });
  if (!TControl::IsAlive(Form)) return true;
  if (!exited) return false;   // the exit raised (shown) or the control kept the focus
  auto refocus = [&] {
    if (TControl::IsAlive(focused) && focused->CanFocus()) Application->RunInput([&] { focused->SetFocus(); });
  };
  std::vector<TDataSet*> sets;
  CollectDataSets(Form, sets);
  for (TDataSet* d : sets) {
    if (d->State() != dsEdit && d->State() != dsInsert) continue;
    bool posted = false;
    Application->RunInput([&] {
      d->Post();
      posted = true;
    });
    if (!posted) {
      refocus();
      return false;
    }
  }
  return true;
}

void TWindowBackend::WindowClosing(TCustomForm* Form) {
  if (TCustomForm* modal = ModalForm()) {
    if (modal == Form) Form->SetModalResult(mrCancel);
    return;   // the forms below a modal one do not close
  }
  if (!CloseQuery(Form)) return;
  if (Form == FMain) FQuit = true;
  else if (TControl::IsAlive(Form)) Form->Hide();
}

// ---- windows -------------------------------------------------------------------------------------------------

void TWindowBackend::SyncWindows() {
  for (auto it = FWindows.begin(); it != FWindows.end();) {
    const TCustomForm* f = it->first;
    if (!TControl::IsAlive(f) || !f->Visible()) it = FWindows.erase(it);
    else ++it;
  }
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->Visible() && !FWindows.count(f)) OpenWindow(f);
  }
  for (auto& [form, w] : FWindows) PlaceWindow(const_cast<TCustomForm*>(form), *w);
}

void TWindowBackend::OpenWindow(TCustomForm* Form) {
  auto w = std::make_unique<TWindow>();
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (Form->BorderStyle() == bsNone) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
  else if (Form->BorderStyle() == bsSizeable || Form->BorderStyle() == bsSizeToolWin) flags |= SDL_WINDOW_RESIZABLE;
  const TPoint o = Form->ClientOrigin();
  const int cw = std::max(1, static_cast<int>(std::lround(Form->ClientWidth() * FScale)));
  const int ch = std::max(1, static_cast<int>(std::lround(Form->ClientHeight() * FScale)));
  // A pop-up is not the window manager's business and never takes the keyboard focus from the
  // window below (X11: override-redirect).
  const bool popup = Form->BorderStyle() == bsNone;
  if (popup) SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
  w->Win = SDL_CreateWindow(Form->Caption().c_str(), static_cast<int>(std::lround(o.X * FScale)),
                            static_cast<int>(std::lround(o.Y * FScale)), cw, ch, flags);
  if (popup) SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "0");
  if (!w->Win) throw EInvalidOperation(String("Cannot open a window: ") + SDL_GetError());
  w->Id = SDL_GetWindowID(w->Win);
  w->Device = std::make_unique<TRasterDevice>(std::max(1, Form->Width()), std::max(1, Form->Height()), FScale);
  FWindows[Form] = std::move(w);
  // The first form with a window of its own (not a pop-up) is the main one unless Run named it.
  if ((!FMain || !TControl::IsAlive(FMain)) && Form->BorderStyle() != bsNone && !ModalForm()) FMain = Form;
}

void TWindowBackend::PlaceWindow(TCustomForm* Form, TWindow& W) {
  // A form sized or moved by code takes its window along.
  const int cw = static_cast<int>(std::lround(Form->ClientWidth() * FScale));
  const int ch = static_cast<int>(std::lround(Form->ClientHeight() * FScale));
  int ww = 0, wh = 0;
  SDL_GetWindowSize(W.Win, &ww, &wh);
  if (cw > 0 && ch > 0 && (ww != cw || wh != ch)) {
    SDL_SetWindowSize(W.Win, cw, ch);
    W.NeedFull = true;
  }
  if (SDL_GetWindowTitle(W.Win) != Form->Caption()) SDL_SetWindowTitle(W.Win, Form->Caption().c_str());
}

void TWindowBackend::PaintWindows() {
  // A paint handler that raises is reported once, after the round (the message form it shows
  // paints in a nested round); the window is not reported again until it painted cleanly.
  std::vector<std::pair<TCustomForm*, std::exception_ptr>> failures;
  for (auto& [form, w] : FWindows) {
    auto* f = const_cast<TCustomForm*>(form);
    TRasterDevice& dev = *w->Device;
    std::vector<TRect> rects;
    try {
      if (w->NeedFull || dev.LogicalWidth() != f->Width() || dev.LogicalHeight() != f->Height()) {
        w->NeedFull = false;
        RenderToRaster(f, dev);
        const TRasterSurface s = dev.Surface();
        rects.push_back(TRect{0, 0, s.Width, s.Height});
      } else {
        rects = RepaintInvalid(f, dev);
      }
      if (!rects.empty()) w->PaintFailed = false;   // painted cleanly
    } catch (...) {
      ValidateWindow(f);
      if (!w->PaintFailed) failures.emplace_back(f, std::current_exception());
      w->PaintFailed = true;
      const TRasterSurface s = dev.Surface();
      rects.assign(1, TRect{0, 0, s.Width, s.Height});   // show what was painted
    }
    if (rects.empty()) continue;
    SDL_Surface* target = SDL_GetWindowSurface(w->Win);
    if (!target || target->w <= 0 || target->h <= 0) continue;   // a window of size 0: nothing to show
    const TRasterSurface s = dev.Surface();
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(s.Data, s.Width, s.Height, 32, s.Stride, SDL_PIXELFORMAT_ARGB8888);
    if (!source) continue;
    const TRect fr = f->FrameWidths();
    const TRect client = dev.ToDevice(TRect{fr.Left, fr.Top, fr.Left + f->ClientWidth(), fr.Top + f->ClientHeight()});
    std::vector<SDL_Rect> shown;
    w->Presented.clear();
    for (const TRect& r : rects) {
      const TRect part = IntersectRects(r, client);
      if (part.IsEmpty()) continue;
      SDL_Rect src{part.Left, part.Top, part.Width(), part.Height()};
      SDL_Rect dst{part.Left - client.Left, part.Top - client.Top, part.Width(), part.Height()};
      SDL_BlitSurface(source, &src, target, &dst);
      shown.push_back(SDL_Rect{part.Left - client.Left, part.Top - client.Top, part.Width(), part.Height()});
      w->Presented.push_back(Bounds(part.Left - client.Left, part.Top - client.Top, part.Width(), part.Height()));
    }
    SDL_FreeSurface(source);
    if (shown.empty()) continue;
    SDL_UpdateWindowSurfaceRects(w->Win, shown.data(), static_cast<int>(shown.size()));
    ++FPresents;
  }
  for (auto& [form, error] : failures)
    if (TControl::IsAlive(form)) Application->HandleException(form, error);
}

SDL_Window* TWindowBackend::WindowOf(const TCustomForm* Form) const {
  const auto it = FWindows.find(Form);
  return it == FWindows.end() ? nullptr : it->second->Win;
}

uint32_t TWindowBackend::WindowIdOf(const TCustomForm* Form) const {
  const auto it = FWindows.find(Form);
  return it == FWindows.end() ? 0 : it->second->Id;
}

std::vector<TRect> TWindowBackend::LastPresented(const TCustomForm* Form) const {
  const auto it = FWindows.find(Form);
  return it == FWindows.end() ? std::vector<TRect>{} : it->second->Presented;
}

TRasterDevice* TWindowBackend::DeviceOf(const TCustomForm* Form) const {
  const auto it = FWindows.find(Form);
  return it == FWindows.end() ? nullptr : it->second->Device.get();
}

TColor TWindowBackend::PresentedColor(const TCustomForm* Form, int X, int Y) const {
  SDL_Window* win = WindowOf(Form);
  if (!win) return clNone;
  SDL_Surface* s = SDL_GetWindowSurface(win);
  if (!s || X < 0 || Y < 0 || X >= s->w || Y >= s->h) return clNone;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(Y) * s->pitch;
  Uint32 px = 0;
  const int bpp = s->format->BytesPerPixel;
  for (int i = 0; i < bpp && i < 4; ++i) px |= static_cast<Uint32>(row[X * bpp + i]) << (8 * i);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(px, s->format, &r, &g, &b);
  return RGB(r, g, b);
}

// ---- the dialog driver ------------------------------------------------------------------------------------

void TWindowBackend::ShowMessage(TMsgDlgType Type, const String& Text) { ShowMessageForm(Type, Text); }

bool TWindowBackend::RunCalculator(TCalculatorRequest& Request) { return RunCalculatorDialog(Request); }

bool TWindowBackend::RunCalendar(TCalendarRequest& Request) { return RunCalendarDialog(Request); }

int TWindowBackend::ShowModal(TObject* Obj) {
  auto* form = dynamic_cast<TCustomForm*>(Obj);
  if (!form) throw EInvalidOperation("ShowModal needs a form");
  SyncWindows();
  PaintWindows();
  while (!ModalLoopFinished(form)) {
    if (FQuit) {
      form->SetModalResult(mrCancel);
      break;
    }
    Pump(250);
  }
  return TControl::IsAlive(form) ? form->ModalResult() : mrCancel;
}

} // namespace vcl
