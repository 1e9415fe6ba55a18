// The modal stack, modal pop-ups, drop-down hosts and the hooks the input entry points call.
#include "platform/controls/Popups.h"

#include <algorithm>

namespace vcl {

// ---- the modal stack ------------------------------------------------------------------------------

namespace {

std::vector<TCustomForm*>& ModalStack() {
  static std::vector<TCustomForm*> stack;
  return stack;
}

std::vector<TDropDownHost*>& OpenDropDowns() {
  static std::vector<TDropDownHost*> open;
  return open;
}

// Set when a press was consumed by a pop-up: its release is dropped too.
bool gSwallowRelease = false;

} // namespace

void PushModalForm(TCustomForm* Form) { ModalStack().push_back(Form); }

void PopModalForm(TCustomForm* Form) {
  auto& s = ModalStack();
  const auto it = std::find(s.rbegin(), s.rend(), Form);
  if (it != s.rend()) s.erase(std::next(it).base());
}

TCustomForm* ModalForm() {
  const auto& s = ModalStack();
  for (auto it = s.rbegin(); it != s.rend(); ++it)
    if (TControl::IsAlive(*it)) return *it;
  return nullptr;
}

bool ModalLoopFinished(TCustomForm* Form) { return !TControl::IsAlive(Form) || Form->ModalResult() != mrNone; }

std::function<int(TObject*)> RunModalInput(std::vector<TModalStep> Steps) {
  return [Steps = std::move(Steps)](TObject* Obj) -> int {
    auto* form = dynamic_cast<TCustomForm*>(Obj);
    if (!form) throw EInvalidOperation("RunModalInput needs a form");
    for (const TModalStep& step : Steps) {
      if (ModalLoopFinished(form)) break;
      step();
      if (TControl::IsAlive(form)) Application->ProcessMessages();
    }
    if (!TControl::IsAlive(form)) return mrCancel;
    if (form->ModalResult() == mrNone)
      throw EInvalidOperation("The modal form " + (form->Name().empty() ? form->ClassName() : form->Name()) +
                              " is still open after its scripted input");
    return form->ModalResult();
  };
}

// ---- TPopupForm --------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TPopupForm, TForm)
VCL_NO_PROPERTIES(TPopupForm)

TPopupForm::TPopupForm(TComponent* AOwner) : TForm(AOwner) { SetBorderStyle(bsNone); }

TPopupForm::~TPopupForm() {
  if (FCaller) FCaller->RemoveFreeNotification(this);
  FCaller = nullptr;
}

TModalResult TPopupForm::Popup(TControl* Caller, TPoint ScreenPos) {
  if (FCaller) FCaller->RemoveFreeNotification(this);
  FCaller = Caller;
  if (FCaller) FCaller->FreeNotification(this);
  SetBounds(std::max(0, ScreenPos.X), std::max(0, ScreenPos.Y), Width(), Height());
  TPopupForm* self = this;
  const TModalResult result = ShowModal();
  if (!TControl::IsAlive(self)) return mrCancel;   // destroyed in the loop: touch nothing
  if (FCaller) FCaller->RemoveFreeNotification(this);
  FCaller = nullptr;
  return result;
}

void TPopupForm::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == static_cast<TComponent*>(FCaller)) {
    FCaller = nullptr;
    if (Visible()) SetModalResult(mrCancel);
  }
}

// ---- drop-down hosts ------------------------------------------------------------------------------

/// A borderless form that shows without activating: the focus stays where it was.
class TDropDownForm : public TCustomForm {
  VCL_CLASS(TDropDownForm, TCustomForm)
public:
  explicit TDropDownForm(TComponent* AOwner) : TCustomForm(AOwner) { SetBorderStyle(bsNone); }

protected:
  void CMVisibleChanged(TMessage& M) override {
    // The plain window behaviour, without the form's activation.
    TWinControl::CMVisibleChanged(M);  // NOLINT(bugprone-parent-virtual-call)
  }
};

VCL_IMPLEMENT_CLASS(TDropDownForm, TCustomForm)
VCL_NO_PROPERTIES(TDropDownForm)

VCL_IMPLEMENT_CLASS(TDropDownHost, TComponent)
VCL_NO_PROPERTIES(TDropDownHost)

TDropDownHost::TDropDownHost(TWinControl* AOwner) : TComponent(AOwner), FOwnerControl(AOwner) {}

TDropDownHost::~TDropDownHost() {
  auto& open = OpenDropDowns();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  FDropped = false;
  if (FList) FList->RemoveFreeNotification(this);
  FList = nullptr;
}

TCustomForm* TDropDownHost::Form() const { return FForm; }

void TDropDownHost::DropDown(TControl* List, TPoint ScreenPos) {
  if (FDropped || !List) return;
  if (!FForm) {
    FForm = new TDropDownForm(this);
    FForm->FreeNotification(this);
  }
  if (FList != List) {
    if (FList) FList->RemoveFreeNotification(this);
    FList = List;
    FList->FreeNotification(this);
  }
  FList->SetParent(FForm);
  FList->SetBounds(0, 0, FList->Width(), FList->Height());
  FList->SetVisible(true);
  FForm->SetBounds(std::max(0, ScreenPos.X), std::max(0, ScreenPos.Y), FList->Width(), FList->Height());
  FDropped = true;
  OpenDropDowns().push_back(this);
  FForm->Show();
}

void TDropDownHost::CloseUp(bool Accepted) {
  if (!FDropped) return;
  FDropped = false;
  auto& open = OpenDropDowns();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  if (FForm && !FForm->IsDestroying()) FForm->Hide();
  // Going away with its owner: no event (the owner's handlers may be half torn down).
  if (OnCloseUp && !IsDestroying()) OnCloseUp(this, Accepted);
}

void TDropDownHost::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove || !AComponent) return;
  if (AComponent == static_cast<TComponent*>(FList)) {
    FList = nullptr;
    CloseUp(false);
  }
  if (AComponent == static_cast<TComponent*>(FForm)) {
    FForm = nullptr;
    CloseUp(false);
  }
}

TDropDownHost* DropDownOf(const TControl* Control) {
  for (TDropDownHost* h : OpenDropDowns())
    if (static_cast<const TControl*>(h->OwnerControl()) == Control) return h;
  return nullptr;
}

TDropDownHost* DropDownShowing(const TControl* List) {
  for (TDropDownHost* h : OpenDropDowns())
    if (h->List() == List) return h;
  return nullptr;
}

void CloseAllDropDowns() {
  const std::vector<TDropDownHost*> open = OpenDropDowns();
  for (TDropDownHost* h : open) {
    const auto& now = OpenDropDowns();
    if (std::find(now.begin(), now.end(), h) != now.end()) h->CloseUp(false);
  }
}

namespace {

bool IsOpenDropDownForm(const TCustomForm* Form) {
  if (!Form) return false;
  for (TDropDownHost* h : OpenDropDowns())
    if (h->Form() == Form) return true;
  return false;
}

} // namespace

// ---- hooks ----------------------------------------------------------------------------------------

TWinControl* ModalKeyTarget(TWinControl* Focused) {
  TCustomForm* modal = ModalForm();
  if (!modal) return Focused;
  if (Focused && (static_cast<TControl*>(Focused) == modal || modal->ContainsControl(Focused))) return Focused;
  if (TWinControl* a = modal->ActiveControl()) return a;
  return modal;
}

bool DropDownKey(TWinControl* Target, Word Key, TShiftState Shift) {
  if (Key != VK_ESCAPE && Key != VK_RETURN) return false;
  if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return false;
  TDropDownHost* h = DropDownOf(Target);
  if (!h) return false;
  h->CloseUp(Key == VK_RETURN);
  return true;
}

bool PopupMouseDown(TCustomForm* Form) {
  gSwallowRelease = false;
  if (IsOpenDropDownForm(Form)) return false;   // the list takes the mouse
  bool consumed = false;
  if (!OpenDropDowns().empty()) {
    CloseAllDropDowns();
    consumed = true;
  }
  if (TCustomForm* modal = ModalForm(); modal && Form != modal) {
    if (auto* popup = dynamic_cast<TPopupForm*>(modal)) popup->SetModalResult(mrCancel);
    consumed = true;
  }
  gSwallowRelease = consumed;
  return consumed;
}

bool PopupMouseUp(TCustomForm*) {
  if (!gSwallowRelease) return false;
  gSwallowRelease = false;
  return true;
}

bool FormTakesMouse(TCustomForm* Form) {
  TCustomForm* modal = ModalForm();
  return !modal || Form == modal || IsOpenDropDownForm(Form);
}

bool FormFocusesOnClick(const TCustomForm* Form) { return !IsOpenDropDownForm(Form); }

void FocusLeaving(TWinControl* Control) {
  if (!Control) return;
  while (TDropDownHost* h = DropDownOf(Control)) h->CloseUp(false);
}

} // namespace vcl
