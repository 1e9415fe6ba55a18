// What every spin composite shares besides the composite pattern: the up and down buttons, their
// layout beside the inner edit, and the QORArrowsAsTab switch held while the inner edit has the
// focus.
//
//   FUp = AddButton(new TQORSpeedBtn(this)); FDown = AddButton(new TQORSpeedBtn(this));
//   InitSpinButtons(FUp, FDown, 71, Interval);
//   if (LayoutSpinOnce(this, Edit(), FUp, FDown, AutoSize, HeightField, InResize))
//     Composite::Resize();                                           // in Resize
//   FArrowsSwitch.RestoreAfter([this] { GetValue(); });              // in the inner edit's exit
#pragma once

#include "base/QORGlyphs.h"
#include "base/QORSettings.h"
#include "base/QORSpeedBtn.h"

#include <algorithm>

namespace qor {

/// Places the buttons at Left (up: 16 x 11 on top, down: 16 x 10 below), auto-repeating every
/// Interval ms, with the built-in arrow glyphs.
inline void InitSpinButtons(TQORSpeedBtn* Up, TQORSpeedBtn* Down, int Left, unsigned Interval) {
  Up->SetBounds(Left, 0, 16, 11);
  Down->SetBounds(Left, 11, 16, 10);
  for (TQORSpeedBtn* b : {Up, Down}) {
    b->SetAutoRepeat(true);
    b->SetRepeatInterval(Interval);
  }
  LoadUpBtn(Up->Glyph());
  LoadDownBtn(Down->Glyph());
}

/// The spin layout: with AutoSize the panel takes the inner edit's height; the inner edit fills
/// the width left of the buttons; the down button takes half the height (rounded down), the up
/// button the rest. Every size is clamped at 0.
inline void LayoutSpin(vcl::TControl* Panel, vcl::TControl* Edit, vcl::TControl* Up, vcl::TControl* Down,
                       bool AutoSize, int& HeightField) {
  if (AutoSize && Panel->Height() != Edit->Height()) Panel->SetHeight(Edit->Height());
  HeightField = Panel->Height();
  const int h = std::max(0, HeightField);
  Edit->SetBounds(0, 0, std::max(0, Panel->Width() - Down->Width()), h);
  Down->SetHeight(h / 2);
  Up->SetHeight(h - Down->Height());
  Up->SetLeft(Edit->Width());
  Down->SetLeft(Edit->Width());
  Down->SetTop(Up->Height());
}

/// LayoutSpin kept from running inside itself (the layout resizes the panel, which asks for the
/// layout again) and skipped while a part is missing. True when it laid the spin out.
inline bool LayoutSpinOnce(vcl::TControl* Panel, vcl::TControl* Edit, vcl::TControl* Up, vcl::TControl* Down,
                           bool AutoSize, int& HeightField, bool& InResize) {
  if (InResize || !Edit || !Up || !Down) return false;
  InResize = true;
  try {
    LayoutSpin(Panel, Edit, Up, Down, AutoSize, HeightField);
  } catch (...) {
    InResize = false;
    throw;
  }
  InResize = false;
  return true;
}

/// QORArrowsAsTab switched off while a spin's inner edit has the focus, and put back exactly once:
/// when the focus leaves, when the exit raises, or when the spin goes.
class TQORArrowsSwitch {
public:
  TQORArrowsSwitch() = default;
  TQORArrowsSwitch(const TQORArrowsSwitch&) = delete;
  TQORArrowsSwitch& operator=(const TQORArrowsSwitch&) = delete;
  ~TQORArrowsSwitch() { Restore(); }
  void Enter() {
    if (FSaved) return;
    FValue = QORArrowsAsTab;
    FSaved = true;
    QORArrowsAsTab = false;
  }
  void Restore() {
    if (!FSaved) return;
    FSaved = false;
    QORArrowsAsTab = FValue;
  }
  /// Runs Check (the exit's value check) and restores the switch whether it returns or raises.
  template <class F> void RestoreAfter(F&& Check) {
    try {
      Check();
    } catch (...) {
      Restore();
      throw;
    }
    Restore();
  }

private:
  bool FSaved = false;
  bool FValue = false;
};

} // namespace qor
