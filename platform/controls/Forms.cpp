// TCustomForm, TForm, TScreen and TApplication.
#include "platform/controls/Forms.h"

#include "platform/controls/Popups.h"
#include "platform/controls/Timers.h"

#include "platform/rtl/Services.h"

#include <algorithm>

namespace vcl {

// ---- the focus move --------------------------------------------------------------------------------

// Invariant: Entered is the chain of controls that got CM_ENTER and no CM_EXIT since (outermost
// first, the form excluded); To is where the focus is going now (a handler may retarget it);
// Leaving is the focused control while its exits run (a handler focusing it again cancels the move)
// and nil once the enter phase started.
struct TCustomForm::TFocusMove {
  TWinControl* Leaving = nullptr;
  TWinControl* To = nullptr;
  bool Cancelled = false;
  std::vector<TWinControl*> Entered;
};

VCL_IMPLEMENT_CLASS(TCustomForm, TWinControl)
VCL_NO_PROPERTIES(TCustomForm)

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FIsForm = true;
  SetVisible(false);
  FColor = clBtnFace;
  SetParentColor(false);
  SetParentFont(false);
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetBounds(0, 0, 320, 240);
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  if (FOnDestroy) {
    try {
      FOnDestroy(this);
    } catch (...) {
      Application->HandleException(this);
    }
  }
  FMove = nullptr;
  FActiveControl = nullptr;
  DestroyControls();
  FActiveControl = nullptr;
  FIsForm = false;
  Screen->RemoveForm(this);
}

void TCustomForm::ControlRemoved(TControl* Control) {
  if (!Control) return;
  auto* w = dynamic_cast<TWinControl*>(Control);
  auto inside = [&](TWinControl* C) {
    if (!C) return false;
    if (C == Control) return true;
    return w != nullptr && w->ContainsControl(C);
  };
  if (inside(FActiveControl)) FActiveControl = nullptr;
  if (FMove) {
    if (inside(FMove->To)) FMove->To = nullptr;
    if (inside(FMove->Leaving)) FMove->Leaving = nullptr;
    FMove->Entered.erase(std::remove_if(FMove->Entered.begin(), FMove->Entered.end(), inside), FMove->Entered.end());
  }
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && static_cast<TComponent*>(FActiveControl) == AComponent)
    FActiveControl = nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (Control == FActiveControl) return;
  if (Control && !ContainsControl(Control))
    throw EInvalidOperation("Control " + Control->Name() + " is not on form " + Name());
  if (IsLoading() || !Visible()) {
    FActiveControl = Control;
    return;
  }
  FocusControl(Control);
}

void TCustomForm::FocusControl(TWinControl* Control) {
  if (static_cast<TControl*>(Control) == this) Control = nullptr;
  auto checkFocusable = [](TWinControl* C) {
    if (C && !C->CanFocus())
      throw EInvalidOperation("Cannot focus " + (C->Name().empty() ? C->ClassName() : C->Name()) +
                              ": it is disabled or invisible");
  };
  if (FMove) {
    // A handler of the running move asks for the focus: back to the control being left cancels
    // the move, anywhere else retargets it (checked when the handler has returned).
    if (FMove->Leaving && Control == FMove->Leaving) {
      FMove->Cancelled = true;
      return;
    }
    checkFocusable(Control);
    FMove->To = Control;
    return;
  }
  if (Control == FActiveControl) return;
  checkFocusable(Control);
  if (Visible() && Screen->ActiveForm() != this) Screen->SetActiveForm(this);

  TFocusMove move;
  move.Leaving = FActiveControl;
  move.To = Control;
  if (FActiveControl) {
    for (TWinControl* p = FActiveControl; p && p != this; p = p->Parent()) move.Entered.push_back(p);
    std::reverse(move.Entered.begin(), move.Entered.end());
  }
  auto contains = [](TWinControl* C, TWinControl* Target) { return Target && (C == Target || C->ContainsControl(Target)); };
  struct TMoveScope {
    TFocusMove*& Slot;
    ~TMoveScope() { Slot = nullptr; }
  } scope{FMove};
  FMove = &move;
  for (;;) {
    // Leave what does not hold the target, innermost first; a handler may retarget or cancel.
    while (!move.Entered.empty() && !contains(move.Entered.back(), move.To)) {
      TWinControl* c = move.Entered.back();
      move.Entered.pop_back();
      if (c == FActiveControl) FocusLeaving(c);   // a drop-down list of the control being left closes first
      c->Perform(CM_EXIT);
      if (move.Cancelled) return;
    }
    move.Leaving = nullptr;
    TWinControl* to = move.To;
    if (to && (!TControl::IsAlive(to) || !to->CanFocus())) to = nullptr;
    FActiveControl = to;
    if (!to) return;
    // Enter the target's ancestors below what is still entered, outermost first, and last the
    // target itself (also a container the focus comes back to from inside). A handler that moves
    // the focus on runs to its end; the move then leaves what it entered and goes there.
    auto entered = [&](TWinControl* C) { return std::find(move.Entered.begin(), move.Entered.end(), C) != move.Entered.end(); };
    std::vector<TWinControl*> chain{to};
    for (TWinControl* p = to->Parent(); p && p != this && !entered(p); p = p->Parent()) chain.push_back(p);
    std::reverse(chain.begin(), chain.end());
    bool retargeted = false;
    for (TWinControl* c : chain) {
      if (!entered(c)) move.Entered.push_back(c);
      c->Perform(CM_ENTER);
      if (move.To != to) {
        retargeted = true;
        break;
      }
    }
    if (!retargeted) return;
    if (!move.Entered.empty() && move.Entered.back() == to) move.Leaving = to;
  }
}

bool TCustomForm::Active() const { return Screen->ActiveForm() == this; }

void TCustomForm::Activate() {
  Screen->SetActiveForm(this);
  if (FOnActivate) FOnActivate(this);
  if (FActiveControl && !FMove) {
    // A control stored while hidden gets its enter sequence now.
    TWinControl* c = FActiveControl;
    FActiveControl = nullptr;
    if (TControl::IsAlive(c) && c->CanFocus()) {
      FocusControl(c);
      return;
    }
  }
  if (!FActiveControl) SelectNext(nullptr, true, true);
}

void TCustomForm::CMVisibleChanged(TMessage& M) {
  TWinControl::CMVisibleChanged(M);
  if (IsLoading() || IsDestroying()) return;
  if (Visible()) {
    if (FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poMainFormCenter)
      SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
    if (FOnShow) FOnShow(this);
    Activate();
  } else {
    if (FOnHide) FOnHide(this);
    if (Screen->ActiveForm() == this) Screen->SetActiveForm(nullptr);
  }
}

TModalResult TCustomForm::ShowModal() {
  if (Visible()) throw EInvalidOperation("Cannot make a visible window modal");
  TCustomForm* previous = Screen->ActiveForm();
  auto restorePrevious = [previous, this] {
    if (previous && previous != this && TControl::IsAlive(previous) && previous->Visible())
      Screen->SetActiveForm(previous);
  };
  FModalResult = mrNone;
  Show();
  PushModalForm(this);
  TModalResult result = mrNone;
  try {
    result = DialogDriver().ShowModal(this);
  } catch (...) {
    PopModalForm(this);
    if (TControl::IsAlive(this)) Hide();
    restorePrevious();
    throw;
  }
  PopModalForm(this);
  if (!TControl::IsAlive(this)) {
    // Destroyed during the nested loop (its owner went away): a cancel, and nothing of it is touched.
    restorePrevious();
    return mrCancel;
  }
  if (result == mrNone) result = FModalResult;
  FModalResult = result;
  Hide();
  restorePrevious();
  return result;
}

void TCustomForm::DoCreate() {
  if (FOnCreate) FOnCreate(this);
}

void TCustomForm::Loaded() { TWinControl::Loaded(); }

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& Proc, const TComponent* Root) const {
  TComponent::GetChildren(Proc, Root);
  TWinControl::GetChildren(Proc, Root);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle V) {
  if (V == FBorderStyle) return;
  const int cw = ClientWidth(), ch = ClientHeight();
  FBorderStyle = V;
  // The client area keeps its size; the frame changes around it.
  SetClientWidth(cw);
  SetClientHeight(ch);
  RecreateWnd();
}

TRect TCustomForm::FrameWidths() const {
  // Frame and caption sizes of a top-level window, from the system metrics; a form without
  // border has neither.
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  switch (FBorderStyle) {
    case bsNone: return TRect{};
    case bsSingle: case bsDialog: case bsToolWindow: {
      const int x = GetSystemMetrics(SM_CXDLGFRAME), y = GetSystemMetrics(SM_CYDLGFRAME);
      return TRect{x, y + caption, x, y};
    }
    case bsSizeable: case bsSizeToolWin: {
      const int x = GetSystemMetrics(SM_CXFRAME), y = GetSystemMetrics(SM_CYFRAME);
      return TRect{x, y + caption, x, y};
    }
  }
  return TRect{};
}

void TCustomForm::CreateParams(TCreateParams& P) {
  TWinControl::CreateParams(P);
  P.Style &= ~(WS_CHILD | WS_TABSTOP);
  P.Style |= WS_POPUP | WS_CLIPCHILDREN;
  switch (FBorderStyle) {
    case bsNone: break;
    case bsSingle: case bsToolWindow: P.Style |= WS_CAPTION | WS_BORDER | WS_SYSMENU; break;
    case bsSizeable: case bsSizeToolWin: P.Style |= WS_CAPTION | WS_THICKFRAME | WS_SYSMENU; break;
    case bsDialog:
      P.Style |= WS_CAPTION | WS_SYSMENU;
      P.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
  }
  P.WndParent = nullptr;
}

void TCustomForm::WMNextDlgCtl(TMessage& M) {
  if (M.LParam != 0) {
    if (auto* c = reinterpret_cast<TWinControl*>(M.WParam); TControl::IsAlive(c)) c->SetFocus();
    return;
  }
  SelectNext(FActiveControl, M.WParam == 0, true);
}

namespace {

// Sends M to every control on the form until one answers with a non-zero result.
void Broadcast(TWinControl* Root, TMessage& M) {
  std::vector<TControl*> all;
  std::vector<TWinControl*> stack{Root};
  while (!stack.empty()) {
    TWinControl* w = stack.back();
    stack.pop_back();
    for (int i = 0; i < w->ControlCount(); ++i) {
      TControl* c = w->Controls(i);
      all.push_back(c);
      if (auto* cw = dynamic_cast<TWinControl*>(c)) stack.push_back(cw);
    }
  }
  for (TControl* c : all) {
    if (!TControl::IsAlive(c)) continue;
    TMessage m = M;
    c->WndProc(m);
    if (m.Result != 0) {
      M.Result = m.Result;
      return;
    }
  }
  M.Result = 0;
}

} // namespace

void TCustomForm::CMDialogChar(TMessage& M) { Broadcast(this, M); }

void TCustomForm::CMDialogKey(TMessage& M) {
  // Offer the key to every control on the form; a default or cancel button takes it.
  Broadcast(this, M);
}

void TCustomForm::DefaultHandler(TMessage& M) {
  if (M.Msg == WM_NCPAINT) {
    // Frame in the face colour, caption bar with the form's caption.
    const TRect f = FrameWidths();
    if (f.Left <= 0) return;
    HDC dc = GetWindowDC(this);
    HBRUSH frame = CreateSolidBrush(clBtnFace);
    HBRUSH caption = CreateSolidBrush(Active() ? clActiveCaption : clInactiveCaption);
    try {
      TRect r{0, 0, Width(), Height()};
      for (int i = 0; i < f.Left; ++i) {
        FrameRect(dc, r, frame);
        InflateRect(r, -1, -1);
      }
      const TRect outer{0, 0, Width(), Height()};
      DrawBevel(dc, outer, cl3DLight, cl3DDkShadow);
      if (f.Left >= 2) DrawBevel(dc, TRect{1, 1, Width() - 1, Height() - 1}, clBtnHighlight, clBtnShadow);
      FillRect(dc, TRect{f.Left, f.Left, Width() - f.Right, f.Top}, caption);
      TCanvas canvas;
      canvas.SetHandle(dc);
      canvas.Brush()->SetStyle(bsClear);
      canvas.Font()->Assign(Font());
      canvas.Font()->SetColor(clCaptionText);
      canvas.TextOut(f.Left + 4, f.Left + 3, Caption());
      canvas.SetHandle(nullptr);
    } catch (...) {
      DeleteObject(frame);
      DeleteObject(caption);
      ReleaseDC(this, dc);
      throw;
    }
    DeleteObject(frame);
    DeleteObject(caption);
    ReleaseDC(this, dc);
    return;
  }
  TWinControl::DefaultHandler(M);
}

VCL_IMPLEMENT_CLASS(TForm, TCustomForm)
void TForm::DeclareProperties(TPropertyTable<TForm>& P) {
  // The outer size can be set and read by name but only the client size is written, so a form
  // comes back with the same client area whatever the frame sizes where it is read.
  P.Add("Width", &TControl::Width, &TControl::SetWidth).Stored(false);
  P.Add("Height", &TControl::Height, &TControl::SetHeight).Stored(false);
  // The focused control is written only when it can be named: the inner edit of a composite
  // cannot, and would make the form unsavable.
  P.Add("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
      .Stored(std::function<bool(const TForm*)>(
          [](const TForm* F) { return F->ActiveControl() && !F->ActiveControl()->Name().empty(); }));
  PublishBiDi(P);
  P.Add("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable);
  P.Add("Caption", &TControl::Caption, &TControl::SetCaption);
  P.Add("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight);
  P.Add("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth);
  PublishColor(P, clBtnFace);
  PublishCtl3D(P);
  PublishEnabled(P);
  PublishFont(P);
  P.Add("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
  P.Add("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
  P.Add("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(false);
  P.Add("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  P.Add("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned);
  P.Add("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
  P.Add("OnActivate", &TCustomForm::OnActivate, &TCustomForm::SetOnActivate);
  PublishMouseEvents(P, true);
  P.Add("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate);
  P.Add("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::SetOnDestroy);
  P.Add("OnHide", &TCustomForm::OnHide, &TCustomForm::SetOnHide);
  PublishKeyEvents(P);
  PublishMouseButtonEvents(P);
  P.Add("OnResize", &TControl::OnResize, &TControl::SetOnResize);
  P.Add("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow);
}

// ---- TScreen ---------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TScreen, TComponent)
VCL_NO_PROPERTIES(TScreen)

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

void TScreen::SetSize(int W, int H) {
  if (W <= 0 || H <= 0)
    throw EInvalidOperation("Invalid screen size " + std::to_string(W) + "x" + std::to_string(H));
  FWidth = W;
  FHeight = H;
}

TWinControl* TScreen::ActiveControl() const { return FActiveForm ? FActiveForm->ActiveControl() : nullptr; }

TCustomForm* TScreen::Forms(int Index) const {
  if (Index < 0 || Index >= FormCount()) throw EListError("Form index out of bounds (" + std::to_string(Index) + ")");
  return FForms[static_cast<size_t>(Index)];
}

void TScreen::AddForm(TCustomForm* F) { FForms.push_back(F); }

void TScreen::RemoveForm(TCustomForm* F) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), F), FForms.end());
  if (FActiveForm == F) {
    FActiveForm = nullptr;
    for (auto it = FForms.rbegin(); it != FForms.rend(); ++it)
      if ((*it)->Visible()) {
        FActiveForm = *it;
        break;
      }
  }
}

void TScreen::SetActiveForm(TCustomForm* F) {
  if (F) {
    FActiveForm = F;
    return;
  }
  FActiveForm = nullptr;
  for (auto it = FForms.rbegin(); it != FForms.rend(); ++it)
    if ((*it)->Visible()) {
      FActiveForm = *it;
      break;
    }
}

// ---- TApplication ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TApplication, TComponent)
VCL_NO_PROPERTIES(TApplication)

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

void TApplication::HandleException(TObject* Sender) { HandleException(Sender, std::current_exception()); }

void TApplication::HandleException(TObject* Sender, std::exception_ptr E) {
  if (!E) return;
  ++FExceptionCount;
  try {
    std::rethrow_exception(E);
  } catch (const Exception& e) {
    if (FOnException) FOnException(Sender, e);
    else DialogDriver().ShowMessage(mtError, e.Message());
  } catch (const std::exception& e) {
    const Exception wrapped(e.what());
    if (FOnException) FOnException(Sender, wrapped);
    else DialogDriver().ShowMessage(mtError, wrapped.Message());
  } catch (...) {
    const Exception wrapped("Unknown exception");
    if (FOnException) FOnException(Sender, wrapped);
    else DialogDriver().ShowMessage(mtError, wrapped.Message());
  }
}

void TApplication::ProcessMessages() {
  if (FPropagate) DeliverPostedMessages(nullptr);
  else DeliverPostedMessages([this](const std::exception_ptr& e) { HandleException(this, e); });
  FireDueTimers();
}

void TApplication::RunInput(const std::function<void()>& Action) {
  if (FPropagate) {
    Action();
    return;
  }
  try {
    Action();
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && static_cast<TComponent*>(FMainForm) == AComponent) FMainForm = nullptr;
}

void ReadFormInto(TCustomForm* Form, std::string_view Text, const TReaderOptions& Options) {
  if (!Form) throw EInvalidOperation("ReadFormInto needs a form");
  ReadComponentTextInto(Text, Form, Options);
  Form->DoCreate();
}

namespace {
// Never freed: controls may outlive static destruction order otherwise.
TScreen* MakeScreen() { return new TScreen(nullptr); }
TApplication* MakeApplication() { return new TApplication(nullptr); }
} // namespace

TScreen* const Screen = MakeScreen();
TApplication* const Application = MakeApplication();

} // namespace vcl
