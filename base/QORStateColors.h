// The six state colours of the library's editors (read-write, read-only, focused, disabled and
// the two flat borders) and the rules that pick one for a control's state. Every editor that
// shows them (the data-aware edit template, the rich edit, the lookup combo) holds one of these
// and asks it, so the fall-backs for clNone are written once.
#pragma once

#include "base/QORSettings.h"
#include "platform/graphics/Graphics.h"

#include <initializer_list>

namespace qor {

/// The first of Colors that is not clNone; Fallback (the control's own colour) when all are.
inline vcl::TColor FirstColor(std::initializer_list<vcl::TColor> Colors, vcl::TColor Fallback) {
  for (vcl::TColor c : Colors)
    if (c != vcl::clNone) return c;
  return Fallback;
}

struct TQORStateColors {
  vcl::TColor RW = vcl::clWindow;
  vcl::TColor RO = static_cast<vcl::TColor>(0xCCBDB5);
  vcl::TColor Focus = vcl::clWindow;
  vcl::TColor Disabled = vcl::clBtnFace;
  vcl::TColor BorderFocus = vcl::clWindowFrame;
  vcl::TColor BorderUnfocus = vcl::clWindow;

  /// The library's global defaults (QORRWColor, QORROColor ...).
  static TQORStateColors Defaults() {
    return TQORStateColors{QORRWColor, QORROColor, QORFocusColor, QORDisabledColor, QORBorderFocusColor,
                           QORBorderNonFocusColor};
  }

  /// The colour a control that is not flat takes in its state; clNone: it keeps the one it has.
  vcl::TColor Plain(bool Enabled, bool ReadOnly, bool Focused) const {
    if (!Enabled) return FirstColor({Disabled, RW}, vcl::clNone);
    if (ReadOnly) return FirstColor({RO, RW}, vcl::clNone);
    if (Focused && Focus != vcl::clNone) return Focus;
    return RW;
  }
  /// The background of a flat control; Hot: focused or under the mouse.
  vcl::TColor FlatBack(bool Enabled, bool ReadOnly, bool Hot, vcl::TColor Own) const {
    if (!Enabled) return FirstColor({Disabled, RW}, Own);
    if (ReadOnly) return FirstColor({RO, RW}, Own);
    if (Hot && Focus != vcl::clNone) return Focus;
    return FirstColor({RW}, Own);
  }
  /// The border of a flat control while it is hot, and while it is not.
  vcl::TColor HotBorder(vcl::TColor Own) const { return FirstColor({BorderFocus, BorderUnfocus, RW}, Own); }
  vcl::TColor IdleBorder(vcl::TColor Own) const { return FirstColor({BorderUnfocus, BorderFocus, RW}, Own); }
};

} // namespace qor
