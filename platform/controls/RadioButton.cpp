// TRadioButton: the group of a parent, checking, the arrow keys and painting.
#include "platform/controls/RadioButton.h"

namespace vcl {

namespace {
constexpr uint32_t kRadioButtonStyle = 0x0004;  // the window style of a radio button
} // namespace

VCL_IMPLEMENT_CLASS(TRadioButton, TButtonControl)
void TRadioButton::DeclareProperties(TPropertyTable<TRadioButton>& P) {
  P.Add("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment).Default(taRightJustify);
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  P.Add("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false);
  PublishColor(P, clBtnFace);
  PublishCtl3D(P);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  PublishParentColor(P, true);
  PublishParentCtl3D(P);
  PublishParentFont(P);
  PublishHints(P);
  PublishTabs(P, false);
  PublishVisible(P);
  PublishMouseEvents(P, true);
  PublishDragEvents(P, true);
  PublishEnterExit(P);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FControlStyle = TControlStyle{csSetCaption, csCaptureMouse, csClickEvents, csDoubleClicks};
  FColor = clBtnFace;
  SetBounds(0, 0, 113, 17);
}

std::vector<TRadioButton*> TRadioButton::Group() const {
  std::vector<TRadioButton*> out;
  TWinControl* p = Parent();
  if (!p) return out;
  for (int i = 0; i < p->ControlCount(); ++i)
    if (auto* r = dynamic_cast<TRadioButton*>(p->Controls(i))) out.push_back(r);
  return out;
}

void TRadioButton::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (HandleAllocated()) Perform(BM_SETCHECK, Value ? 1 : 0);
  Invalidate();
  if (!Value) return;
  for (TRadioButton* r : Group())
    if (r != this) r->SetChecked(false);
  if (!ClicksDisabled() && !IsLoading()) Click();
}

void TRadioButton::SetAlignment(TAlignment V) {
  if (V == FAlignment) return;
  FAlignment = V;
  RecreateWnd();
}

void TRadioButton::CreateParams(TCreateParams& P) {
  TButtonControl::CreateParams(P);
  P.Style |= kRadioButtonStyle;
  if (FAlignment == taLeftJustify) P.Style |= BS_LEFTTEXT;
}

void TRadioButton::UserCheck() {
  if (FChecked) return;
  SetChecked(true);
}

void TRadioButton::MoveInGroup(int Step) {
  const std::vector<TRadioButton*> group = Group();
  const int n = static_cast<int>(group.size());
  int at = 0;
  while (at < n && group[static_cast<size_t>(at)] != this) ++at;
  for (int k = 1; k < n; ++k) {
    TRadioButton* r = group[static_cast<size_t>(((at + Step * k) % n + n) % n)];
    if (!r->CanFocus()) continue;
    r->SetFocus();
    if (IsAlive(r) && r->Focused()) r->UserCheck();
    return;
  }
}

void TRadioButton::WMLButtonUp(TMessage& M) {
  // Checking replaces the plain click: SetChecked runs Click itself.
  CheckOnRelease(M, [this] { UserCheck(); });
}

void TRadioButton::DefaultHandler(TMessage& M) {
  switch (M.Msg) {
    case WM_CHAR:
      if (M.WParam == ' ') UserCheck();
      return;
    case WM_KEYDOWN:
      if (!ParamToShift(M.LParam).Empty()) break;
      switch (M.WParam) {
        case VK_RIGHT:
        case VK_DOWN: MoveInGroup(1); return;
        case VK_LEFT:
        case VK_UP: MoveInGroup(-1); return;
        default: break;
      }
      break;
    case BM_SETCHECK:
      FChecked = M.WParam != 0;
      Invalidate();
      return;
    case BM_GETCHECK: M.Result = FChecked ? 1 : 0; return;
    case BM_CLICK: UserCheck(); return;
    case WM_GETDLGCODE: M.Result = DLGC_BUTTON | DLGC_WANTARROWS; return;
    case WM_PAINT:
      if (M.WParam) {
        constexpr int box = 12;
        PaintWithMark(reinterpret_cast<HDC>(M.WParam), FAlignment, box, [this](TCanvas& c, int bx, int by) {
          // A round, sunken button: a shadow ring, the window-coloured well, the dot when checked.
          FillEllipse(c, TRect{bx, by, bx + box, by + box}, clBtnShadow);
          FillEllipse(c, TRect{bx + 1, by + 1, bx + box - 1, by + box - 1}, Enabled() ? clWindow : clBtnFace);
          if (FChecked) FillEllipse(c, TRect{bx + 4, by + 4, bx + box - 4, by + box - 4}, Enabled() ? clWindowText : clGrayText);
        });
        return;
      }
      break;
    default: break;
  }
  TButtonControl::DefaultHandler(M);
}

} // namespace vcl
