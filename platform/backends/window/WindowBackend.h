// The window backend: forms in real windows through SDL2.
//
// Every visible form gets an SDL window: a form with a border a decorated window showing its
// client area (the window manager draws caption and frame), a borderless form (pop-ups, drop-down
// lists) an undecorated pop-up window at its screen position. Each form paints into its own raster
// device; after every batch of events only the invalidated rectangles are repainted and copied to
// the window.
//
// Events become platform messages only through the input entry points (Input.h): key events for
// navigation and shortcuts, text input for the characters typed (so any keyboard layout and
// composed characters arrive), mouse moves (enter and leave follow), presses, releases, double
// clicks, the wheel, the window gaining and losing the focus (open drop-down lists close), and
// resizing (the form's client area follows the window, aligned children with it; a window of size
// 0 keeps working). The event loop fires the due timers (Timers.h) and blinks the caret.
//
// Closing a window runs the close sequence: the focused control's exit first (an exception is
// shown and the window stays open, as does a control that keeps the focus), then every dataset of
// the form in edit or insert state is posted (a failed post shows its error and the window stays).
//
// While the backend lives it is the dialog driver: ShowModal runs a nested event loop until the
// form is closed or destroyed, and every message (ErrorMsg, WarningMsg, exceptions) is shown as the
// message form of Dialogs.h. The clipboard service is SDL's clipboard.
#pragma once

#include "platform/backends/raster/RasterDevice.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Timers.h"
#include "platform/rtl/Services.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace vcl {

/// Opens SDL's video subsystem; False, with SDL's reason in Why, when no display can be opened.
bool OpenDisplay(std::string* Why = nullptr);

/// The virtual key of an SDL key code (SDL_Keycode); 0 when no key maps.
Word SdlKeyToVirtualKey(int32_t SdlKey);
/// The shift state of SDL key modifiers (SDL_Keymod).
TShiftState SdlModToShift(unsigned SdlMod);

/// The text clipboard of the window system.
class TSdlClipboard : public TClipboardService {
public:
  String GetText() override;
  void SetText(const String& Text) override;
  bool HasText() override;
  void Clear() override;
};

class TWindowBackend : public TDialogDriver {
public:
  /// Opens the display (EInvalidOperation "no display" when it cannot) and installs the backend
  /// as the dialog driver and the clipboard service; Scale maps logical to device pixels.
  explicit TWindowBackend(double Scale = 1.0);
  ~TWindowBackend() override;
  TWindowBackend(const TWindowBackend&) = delete;
  TWindowBackend& operator=(const TWindowBackend&) = delete;

  /// Shows Form and runs the event loop until its window was closed (the close sequence agreed) or
  /// Quit was called.
  void Run(TCustomForm* Form);
  /// One round of the loop: waits at most TimeoutMs for an event (less when a timer falls due
  /// first; 0 only polls), handles every queued event, processes posted messages and due timers,
  /// then opens and closes windows for the forms shown and hidden and presents what was repainted.
  void Pump(int TimeoutMs);
  /// Asks the main loop to end.
  void Quit() { FQuit = true; }
  bool QuitRequested() const { return FQuit; }
  /// The close sequence for Form (see above): True when its window may close.
  bool CloseQuery(TCustomForm* Form);

  /// The SDL window of a form (nil when it has none), and its id (0).
  SDL_Window* WindowOf(const TCustomForm* Form) const;
  uint32_t WindowIdOf(const TCustomForm* Form) const;
  /// The form's raster image (nil when it has no window).
  TRasterDevice* DeviceOf(const TCustomForm* Form) const;
  /// The colour presented at a point of the window (device pixels of its client area), read back
  /// from the window's surface; clNone outside it.
  TColor PresentedColor(const TCustomForm* Form, int X, int Y) const;
  /// The rectangles (device pixels of the client area) the last round presented for the form.
  std::vector<TRect> LastPresented(const TCustomForm* Form) const;
  /// Rounds of painting that presented something (tests check that an idle loop paints nothing).
  int PresentCount() const { return FPresents; }
  double Scale() const { return FScale; }
  /// Milliseconds between two caret phases.
  static constexpr unsigned CaretBlinkMs = 530;

  // TDialogDriver
  void ShowMessage(TMsgDlgType Type, const String& Text) override;
  bool RunCalculator(TCalculatorRequest& Request) override;
  bool RunCalendar(TCalendarRequest& Request) override;
  /// Calculator and calendar requests run the installed dialogs (SetCalculatorDialog ...).
  int ShowModal(TObject* Form) override;

private:
  struct TWindow;
  void HandleEvent(const SDL_Event& E);
  void HandleWindowEvent(const SDL_Event& E);
  void HandleKeyDown(const SDL_Event& E);
  void HandleText(const char* Text);
  void FlushPendingKey();
  TCustomForm* FormOfWindow(uint32_t WindowId) const;
  TPoint ToLogical(int X, int Y) const;
  void SyncWindows();
  void OpenWindow(TCustomForm* Form);
  void CloseWindow(TCustomForm* Form);
  void PlaceWindow(TCustomForm* Form, TWindow& W);
  void PaintWindows();
  void WindowClosing(TCustomForm* Form);
  void RestartCaret();

  double FScale = 1.0;
  bool FQuit = false;
  TCustomForm* FMain = nullptr;
  std::map<const TCustomForm*, std::unique_ptr<TWindow>> FWindows;
  TSdlClipboard FClipboard;
  TDialogDriver* FPreviousDriver = nullptr;
  TClipboardService* FPreviousClipboard = nullptr;
  std::unique_ptr<TTimer> FCaretTimer;
  int FPresents = 0;
  // A key that makes text waits for its text-input event: the key and shift state, and whether one
  // is waiting.
  bool FKeyPending = false;
  Word FPendingKey = 0;
  TShiftState FPendingShift;
  bool FSuppressText = false;
  bool FFocusLostPending = false;
};

} // namespace vcl
