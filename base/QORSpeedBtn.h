// TQORSpeedBtn: the library's speed button, a platform speed button that can repeat its click
// while it is held down.
//
// With AutoRepeat off it is the plain speed button (the click comes on release, inside the
// button). With AutoRepeat on, the click comes at once on the left mouse press; while the button
// stays pressed and the mouse stays over it, the click repeats: the first repeat 400 ms after the
// press, then one every RepeatInterval milliseconds. Releasing the button clicks nothing more. The
// repeats are driven by a timer on the tick service, so a test advances the clock to hold the
// button down.
//
//   auto* b = new qor::TQORSpeedBtn(Panel);
//   b->SetAutoRepeat(true); b->SetRepeatInterval(50);
//   b->OnClick = [](vcl::TObject*) { ... };
#pragma once

#include "platform/controls/Buttons.h"
#include "platform/controls/Timers.h"

namespace qor {

class TQORSpeedBtn : public vcl::TSpeedButton {
  VCL_CLASS(TQORSpeedBtn, vcl::TSpeedButton)
public:
  /// Milliseconds from the press to the first repeat.
  static constexpr unsigned FirstRepeatDelay = 400;

  explicit TQORSpeedBtn(vcl::TComponent* AOwner);
  ~TQORSpeedBtn() override;

  bool AutoRepeat() const { return FAutoRepeat; }
  void SetAutoRepeat(bool V);
  /// Milliseconds between two repeats after the first; 0 is taken as 1.
  unsigned RepeatInterval() const { return FRepeatInterval; }
  void SetRepeatInterval(unsigned V);
  /// True while a held button is repeating (or waiting for its first repeat).
  bool Repeating() const { return FTimer && FTimer->Enabled(); }

protected:
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
  void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void CMEnabledChanged(vcl::TMessage& Message) override;

private:
  void StopRepeat();
  void TimerFired(vcl::TObject* Sender);

  bool FAutoRepeat = false;
  unsigned FRepeatInterval = 100;
  bool FInside = false;
  vcl::TTimer* FTimer = nullptr;
};

} // namespace qor
