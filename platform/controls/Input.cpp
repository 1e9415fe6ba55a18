// The input entry points.
#include "platform/controls/Input.h"

#include "platform/controls/Forms.h"
#include "platform/controls/Popups.h"

namespace vcl {

namespace {

TControl* gMouseControl = nullptr;
TControl* gCapture = nullptr;
TShiftState gShift;

struct TShiftScope {
  TShiftState Prev;
  explicit TShiftScope(TShiftState S) : Prev(gShift) { gShift = S; }
  ~TShiftScope() { gShift = Prev; }
};

// Unshifted and shifted characters of the US layout's punctuation keys.
struct TPunct {
  char Plain;
  char Shifted;
  Word Key;
};
constexpr TPunct PunctKeys[] = {
    {';', ':', VK_OEM_1}, {'=', '+', VK_OEM_PLUS}, {',', '<', VK_OEM_COMMA}, {'-', '_', VK_OEM_MINUS},
    {'.', '>', VK_OEM_PERIOD}, {'/', '?', VK_OEM_2}, {'`', '~', VK_OEM_3}, {'[', '{', VK_OEM_4},
    {'\\', '|', VK_OEM_5}, {']', '}', VK_OEM_6}, {'\'', '"', VK_OEM_7},
};
constexpr char ShiftedDigits[] = ")!@#$%^&*(";

// The focused control, or nil when it takes no keys. While a modal form runs, keys go only to it
// (Popups.h); a control that keeps the focus while it, or a parent below the form, is disabled
// or hidden gets no typing and no key actions.
TWinControl* FocusTarget() {
  TWinControl* target = ModalKeyTarget(GetFocus());
  const TCustomForm* form = target ? GetParentForm(target) : nullptr;
  for (const TControl* c = target; c && c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return nullptr;
  return target;
}

} // namespace

TKeyStroke CharToKey(Char C) {
  if (C >= 'a' && C <= 'z') return TKeyStroke{static_cast<Word>(C - 'a' + 'A'), {}};
  if (C >= 'A' && C <= 'Z') return TKeyStroke{static_cast<Word>(C), TShiftState{ssShift}};
  if (C >= '0' && C <= '9') return TKeyStroke{static_cast<Word>(C), {}};
  if (C == ' ') return TKeyStroke{VK_SPACE, {}};
  if (C == '\r' || C == '\n') return TKeyStroke{VK_RETURN, {}};
  if (C == '\t') return TKeyStroke{VK_TAB, {}};
  if (C == '\b') return TKeyStroke{VK_BACK, {}};
  if (C == 27) return TKeyStroke{VK_ESCAPE, {}};
  if (C >= 1 && C <= 26) return TKeyStroke{static_cast<Word>('A' + C - 1), TShiftState{ssCtrl}};
  for (int d = 0; d < 10; ++d)
    if (C == static_cast<Char>(ShiftedDigits[d])) return TKeyStroke{static_cast<Word>('0' + d), TShiftState{ssShift}};
  for (const auto& p : PunctKeys) {
    if (C == static_cast<Char>(p.Plain)) return TKeyStroke{p.Key, {}};
    if (C == static_cast<Char>(p.Shifted)) return TKeyStroke{p.Key, TShiftState{ssShift}};
  }
  return TKeyStroke{VK_PACKET, {}};
}

Char KeyToChar(Word Key, TShiftState Shift) {
  const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl), alt = Shift.Contains(ssAlt);
  if (alt) return 0;
  // Ctrl+Backspace makes Backspace too, so every control takes its Backspace path; the edit
  // then deletes the word before the caret.
  if (Key == VK_BACK) return 8;
  if (Key >= 'A' && Key <= 'Z') {
    if (ctrl) return static_cast<Char>(Key - 'A' + 1);
    return shift ? static_cast<Char>(Key) : static_cast<Char>(Key - 'A' + 'a');
  }
  if (ctrl) return 0;
  if (Key >= '0' && Key <= '9') return shift ? static_cast<Char>(ShiftedDigits[Key - '0']) : static_cast<Char>(Key);
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return static_cast<Char>('0' + (Key - VK_NUMPAD0));
  switch (Key) {
    case VK_SPACE: return ' ';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_DECIMAL: return '.';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_MULTIPLY: return '*';
    case VK_DIVIDE: return '/';
    default: break;
  }
  for (const auto& p : PunctKeys)
    if (p.Key == Key) return static_cast<Char>(shift ? p.Shifted : p.Plain);
  return 0;
}

void KeyStroke(Word Key, TShiftState Shift, Char Ch) {
  TShiftScope scope(Shift);
  Application->RunInput([&] {
    TWinControl* target = FocusTarget();
    if (!target) return;
    if (DropDownKey(target, Key, Shift)) return;   // Esc and Enter close an open drop-down list
    if (target->Perform(CN_KEYDOWN, Key, ShiftToParam(Shift)) != 0) return;
    if (!TControl::IsAlive(target)) return;
    // Alt with a letter or digit is an accelerator: the form offers it to its controls.
    if (Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl) && ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))) {
      if (TCustomForm* form = GetParentForm(target)) {
        if (form->Perform(CM_DIALOGCHAR, static_cast<intptr_t>(Key >= 'A' ? Key - 'A' + 'a' : Key), ShiftToParam(Shift)) != 0)
          return;
      }
      if (!TControl::IsAlive(target)) return;
    }
    target->Perform(WM_KEYDOWN, Key, ShiftToParam(Shift));
    if (Ch == 0 || !TControl::IsAlive(target)) return;
    target->Perform(WM_CHAR, static_cast<intptr_t>(Ch), ShiftToParam(Shift));
  });
}

void KeyRelease(Word Key, TShiftState Shift) {
  TShiftScope scope(Shift);
  Application->RunInput([&] {
    if (TWinControl* target = FocusTarget()) target->Perform(WM_KEYUP, Key, ShiftToParam(Shift));
  });
}

void PressKey(Word Key, TShiftState Shift) {
  KeyStroke(Key, Shift, KeyToChar(Key, Shift));
  KeyRelease(Key, Shift);
}

void TypeText(std::string_view Text) {
  size_t pos = 0;
  while (pos < Text.size()) {
    const Char c = DecodeUtf8(Text, pos);
    const TKeyStroke k = CharToKey(c);
    KeyStroke(k.Key, k.Shift, c);
    KeyRelease(k.Key, k.Shift);
  }
}

TControl* ControlAtPoint(TCustomForm* Form, TPoint P, TPoint* Local) {
  if (!Form) return nullptr;
  TWinControl* w = Form;
  TPoint p = P;
  TControl* hit = Form;
  for (;;) {
    TControl* c = w->ControlAtPos(p, false);
    if (!c) break;
    hit = c;
    p = TPoint{p.X - c->Left(), p.Y - c->Top()};
    auto* cw = dynamic_cast<TWinControl*>(c);
    if (!cw) break;
    const TRect f = cw->FrameWidths();
    p = TPoint{p.X - f.Left, p.Y - f.Top};
    w = cw;
  }
  if (Local) *Local = p;
  return hit;
}

namespace {

// The point P of the form in the client coordinates of C.
TPoint LocalPoint(TCustomForm* Form, TControl* C, TPoint P) {
  const TPoint screen = Form->ClientToScreen(P);
  return C->ScreenToClient(screen);
}

void TrackHover(TControl* Hit) {
  if (Hit == gMouseControl) return;
  TControl* old = gMouseControl;
  gMouseControl = Hit;
  if (TControl::IsAlive(old)) old->Perform(CM_MOUSELEAVE);
  if (TControl::IsAlive(Hit) && gMouseControl == Hit) Hit->Perform(CM_MOUSEENTER);
}

unsigned DownMessage(TMouseButton B) {
  return B == mbLeft ? WM_LBUTTONDOWN : B == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}
unsigned UpMessage(TMouseButton B) { return B == mbLeft ? WM_LBUTTONUP : B == mbRight ? WM_RBUTTONUP : WM_MBUTTONUP; }

TShiftState ButtonShift(TMouseButton B, TShiftState S) {
  return S + (B == mbLeft ? ssLeft : B == mbRight ? ssRight : ssMiddle);
}

} // namespace

void MouseMove(TCustomForm* Form, TPoint P, TShiftState Shift) {
  TShiftScope scope(Shift);
  Application->RunInput([&] {
    if (!FormTakesMouse(Form)) return;   // another form than the modal one
    TControl* hit = ControlAtPoint(Form, P);
    TrackHover(hit);
    TControl* target = TControl::IsAlive(gCapture) ? gCapture : hit;
    if (!TControl::IsAlive(target)) return;
    const TPoint l = LocalPoint(Form, target, P);
    target->Perform(WM_MOUSEMOVE, ShiftToParam(Shift), PointToParam(l.X, l.Y));
  });
}

void MouseDown(TCustomForm* Form, TPoint P, TMouseButton Button, TShiftState Shift) {
  MouseMove(Form, P, Shift);
  const TShiftState shift = ButtonShift(Button, Shift);
  TShiftScope scope(shift);
  Application->RunInput([&] {
    if (PopupMouseDown(Form)) return;   // a press outside a pop-up only closes it
    TControl* hit = ControlAtPoint(Form, P);
    if (!hit) return;
    if (auto* w = dynamic_cast<TWinControl*>(hit); w && FormFocusesOnClick(Form) &&
        !w->ControlStyle().Contains(csAcceptsControls) && w->CanFocus() && !w->Focused()) {
      w->SetFocus();
      if (!TControl::IsAlive(hit)) return;
    }
    const TPoint l = LocalPoint(Form, hit, P);
    hit->Perform(DownMessage(Button), ShiftToParam(shift), PointToParam(l.X, l.Y));
  });
}

void MouseUp(TCustomForm* Form, TPoint P, TMouseButton Button, TShiftState Shift) {
  TShiftScope scope(Shift);
  Application->RunInput([&] {
    if (PopupMouseUp(Form) || !FormTakesMouse(Form)) return;
    TControl* target = TControl::IsAlive(gCapture) ? gCapture : ControlAtPoint(Form, P);
    if (!TControl::IsAlive(target)) return;
    const TPoint l = LocalPoint(Form, target, P);
    target->Perform(UpMessage(Button), ShiftToParam(Shift), PointToParam(l.X, l.Y));
  });
}

void ClickAt(TCustomForm* Form, TPoint P, TShiftState Shift) {
  MouseDown(Form, P, mbLeft, Shift);
  MouseUp(Form, P, mbLeft, Shift);
}

void MouseDoubleClick(TCustomForm* Form, TPoint P, TShiftState Shift) {
  const TShiftState shift = Shift + ssLeft;
  TShiftScope scope(shift);
  Application->RunInput([&] {
    if (!FormTakesMouse(Form)) return;
    TControl* hit = ControlAtPoint(Form, P);
    if (!hit) return;
    const TPoint l = LocalPoint(Form, hit, P);
    hit->Perform(WM_LBUTTONDBLCLK, ShiftToParam(shift), PointToParam(l.X, l.Y));
  });
}

void MouseWheel(TCustomForm* Form, TPoint P, int Delta, TShiftState Shift) {
  TShiftScope scope(Shift);
  Application->RunInput([&] {
    if (!FormTakesMouse(Form)) return;
    TWinControl* target = FocusTarget();
    if (!target) return;
    const TPoint s = Form->ClientToScreen(P);
    const auto wparam = static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(Delta)) << 16) |
                                              (static_cast<uint32_t>(ShiftToParam(Shift)) & 0xFFFFu));
    target->Perform(WM_MOUSEWHEEL, wparam, PointToParam(s.X, s.Y));
  });
}

void DoubleClickAt(TCustomForm* Form, TPoint P, TShiftState Shift) {
  ClickAt(Form, P, Shift);
  MouseDoubleClick(Form, P, Shift);
  MouseUp(Form, P, mbLeft, Shift);
}

TPoint CenterInForm(const TControl* C) {
  const TCustomForm* form = GetParentForm(C);
  const TPoint screen = C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2});
  return form ? form->ScreenToClient(screen) : screen;
}

TControl* MouseControl() { return gMouseControl; }
TControl* GetCaptureControl() { return gCapture; }
void SetCaptureControl(TControl* C) { gCapture = C; }
TShiftState CurrentShiftState() { return gShift; }

void InputControlDestroyed(TControl* C) {
  if (gMouseControl == C) gMouseControl = nullptr;
  if (gCapture == C) gCapture = nullptr;
}

} // namespace vcl
