// The input entry points: the only way keys and the mouse reach controls.
//
// Tests, the script runner and the window backend all call these. A key stroke goes to the focused
// control (the active form's ActiveControl, or the form): CN_KEYDOWN first (Tab and Shift+Tab move
// the focus there and go no further), then WM_KEYDOWN (KeyDown, then the default key action unless
// Key became 0), then, for keys that make a character, WM_CHAR (KeyPress, then the default
// character action unless the character became #0). A key release sends WM_KEYUP to the control
// focused at that moment. A control that keeps the focus while it is disabled or hidden gets no
// key at all. Mouse points are client coordinates of a form; a move hit-tests the
// deepest visible, enabled control and sends CM_MOUSELEAVE / CM_MOUSEENTER when it changes. A press
// focuses a windowed control that is not a container (a graphic control such as a speed button
// never takes the focus). An exception escaping any entry point goes to
// Application->HandleException, unless Application->PropagateExceptions() is set.
#pragma once

#include "platform/controls/Controls.h"

namespace vcl {

/// A virtual key with the shift state that makes a character.
struct TKeyStroke {
  Word Key = 0;
  TShiftState Shift;
};

/// The key and shift state that type C on a US keyboard (letters and digits to their ASCII codes,
/// '.' 190, ',' 188, '-' 189, '+' 187 with Shift, "\r"/"\n" Enter, "\t" Tab, "\b" Backspace);
/// characters no key makes give VK_PACKET.
TKeyStroke CharToKey(Char C);
/// The character a key makes with a shift state (Ctrl+letter #1..#26, Backspace #8 also with Ctrl, Enter #13,
/// Esc #27, Tab #9, the numeric pad's digits and decimal point); 0 when it makes none.
Char KeyToChar(Word Key, TShiftState Shift);

/// One key stroke with the character it makes (0: none).
void KeyStroke(Word Key, TShiftState Shift, Char Ch);
/// A key release.
void KeyRelease(Word Key, TShiftState Shift);
/// Presses and releases a key, with the character KeyToChar gives.
void PressKey(Word Key, TShiftState Shift = {});
/// Types each character of a UTF-8 text as a stroke and a release of its key.
void TypeText(std::string_view Text);

/// The deepest visible, enabled control at a client point of the form (the form itself when no
/// child is there); Local receives the point in that control's client coordinates.
TControl* ControlAtPoint(TCustomForm* Form, TPoint P, TPoint* Local = nullptr);
void MouseMove(TCustomForm* Form, TPoint P, TShiftState Shift = {});
void MouseDown(TCustomForm* Form, TPoint P, TMouseButton Button = mbLeft, TShiftState Shift = {});
void MouseUp(TCustomForm* Form, TPoint P, TMouseButton Button = mbLeft, TShiftState Shift = {});
/// The second press of a double click as a window system reports it: WM_LBUTTONDBLCLK instead
/// of a press (the release follows with MouseUp).
void MouseDoubleClick(TCustomForm* Form, TPoint P, TShiftState Shift = {});
/// A turn of the mouse wheel over a point of the form: WM_MOUSEWHEEL to the focused control, with
/// Delta (120 a notch, positive away from the user) in the high word of WParam.
void MouseWheel(TCustomForm* Form, TPoint P, int Delta, TShiftState Shift = {});
/// Press and release.
void ClickAt(TCustomForm* Form, TPoint P, TShiftState Shift = {});
/// Press, release, double click, release: Click once, then DblClick.
void DoubleClickAt(TCustomForm* Form, TPoint P, TShiftState Shift = {});
/// The centre of a control in its form's client coordinates.
TPoint CenterInForm(const TControl* C);

/// The control under the mouse, and the one holding the mouse capture (nil when none).
TControl* MouseControl();
TControl* GetCaptureControl();
void SetCaptureControl(TControl* C);
/// The shift state of the key stroke or mouse event being delivered.
TShiftState CurrentShiftState();
/// Forgets a control that goes away (called by TControl's destructor).
void InputControlDestroyed(TControl* C);

} // namespace vcl
