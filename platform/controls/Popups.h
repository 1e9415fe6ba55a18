// Pop-up forms, modal and drop-down, and the modal-form stack the input entry points consult.
//
// A modal pop-up (message boxes, calculators, calendars) is a borderless TPopupForm placed at a
// screen point, clamped at 0 on both axes, and run through the dialog driver like any ShowModal:
// while it runs, keys go only to it, and a press on any other form cancels it (mrCancel) without
// reaching the control under the mouse, its release included. Nothing is disabled for the
// duration; a pop-up whose opener must not take input disables that control itself. When the
// opener (the Caller) or the pop-up is destroyed during the nested loop, Popup returns mrCancel
// and touches neither; the caller checks TControl::IsAlive on itself before going on.
//
// A drop-down (combo and lookup lists) is not modal and not run by the driver: TDropDownHost shows
// a list control in a borderless form that is never activated, so its owner keeps the focus and
// receives every key; Esc closes the list, Enter closes it accepting the choice (neither reaches
// the owner), and a press outside the list or the owner losing the focus closes it unaccepted. The
// list takes the mouse: clicks on it never move the focus.
//
// Headless, the dialog driver answers ShowModal from a script; RunModalInput builds an answer that
// runs the real form instead: it performs input steps (keys, clicks through Input.h) one at a time,
// processes messages after each, and stops as soon as the form closed.
#pragma once

#include "platform/controls/Forms.h"

#include <functional>
#include <vector>

namespace vcl {

// ---- the modal stack ------------------------------------------------------------------------------

/// The innermost form running modally (ShowModal), or nil.
TCustomForm* ModalForm();
/// True once a modal form was closed: its ModalResult is set, or it was destroyed.
bool ModalLoopFinished(TCustomForm* Form);

/// One step of scripted input for a modal form (for example [] { PressKey(VK_RETURN); }).
using TModalStep = std::function<void()>;
/// An answer for THeadlessDialogDriver::AnswerModal that runs the form: each step, then
/// Application->ProcessMessages, until the form closed. It returns the form's modal result, or
/// mrCancel when the form was destroyed; a form still open after the last step raises
/// EInvalidOperation (an unfinished script is never a silent cancel).
std::function<int(TObject*)> RunModalInput(std::vector<TModalStep> Steps);

// ---- modal pop-ups ---------------------------------------------------------------------------------

class TPopupForm : public TForm {
  VCL_CLASS(TPopupForm, TForm)
public:
  explicit TPopupForm(TComponent* AOwner);
  ~TPopupForm() override;

  /// Places the pop-up's top left at a screen point (each coordinate clamped at 0) and runs it
  /// modally. Caller (may be nil) is the control that opened it: its destruction cancels the
  /// pop-up. Returns the modal result; mrCancel after a click outside or a destroyed caller.
  TModalResult Popup(TControl* Caller, TPoint ScreenPos);
  TControl* Caller() const { return FCaller; }

  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TControl* FCaller = nullptr;
};

// ---- drop-down lists -------------------------------------------------------------------------------

class TDropDownForm;

/// Shows a list below (or wherever its owner says) its owner control without taking the focus.
class TDropDownHost : public TComponent {
  VCL_CLASS(TDropDownHost, TComponent)
public:
  /// Owner is the control that keeps the focus (a combo box).
  explicit TDropDownHost(TWinControl* AOwner);
  ~TDropDownHost() override;

  /// Shows List (re-parented into the drop-down form, sized to it) with its top left at a screen
  /// point, each coordinate clamped at 0. Does nothing while already dropped down.
  void DropDown(TControl* List, TPoint ScreenPos);
  /// Closes the list; OnCloseUp runs with Accepted. Nothing happens when it is not dropped down.
  void CloseUp(bool Accepted);
  bool DroppedDown() const { return FDropped; }
  TWinControl* OwnerControl() const { return FOwnerControl; }
  TControl* List() const { return FList; }
  /// The borderless form that shows the list (its Left and Top are the screen position).
  TCustomForm* Form() const;

  /// Runs after the list closed: Accepted is True for Enter or a choice the list made.
  std::function<void(TDropDownHost* Sender, bool Accepted)> OnCloseUp;

  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TWinControl* FOwnerControl = nullptr;
  TControl* FList = nullptr;
  TDropDownForm* FForm = nullptr;
  bool FDropped = false;
};

/// The open drop-down whose owner is Control, or nil.
TDropDownHost* DropDownOf(const TControl* Control);
/// The open drop-down a list control is shown in, or nil.
TDropDownHost* DropDownShowing(const TControl* List);
/// Closes every open drop-down unaccepted (the window backend calls it when its window loses the
/// focus).
void CloseAllDropDowns();

// ---- hooks of the input entry points and the focus move -----------------------------------------

/// Where keys go while a modal form runs: the focused control when it is inside the modal form,
/// else the modal form's active control (or the form itself). Without a modal form: Focused.
TWinControl* ModalKeyTarget(TWinControl* Focused);
/// A key stroke for Target: Esc and Enter close Target's open drop-down. True when consumed.
bool DropDownKey(TWinControl* Target, Word Key, TShiftState Shift);
/// A press on Form: outside the modal form it cancels a modal pop-up (or is dropped for another
/// modal form); outside an open drop-down it closes the drop-down. True when the press (and its
/// release) must not reach any control.
bool PopupMouseDown(TCustomForm* Form);
/// True when a release must be dropped (it belongs to a press PopupMouseDown consumed).
bool PopupMouseUp(TCustomForm* Form);
/// True when mouse moves and presses on Form may reach its controls (not another form than the
/// modal one).
bool FormTakesMouse(TCustomForm* Form);
/// False for a drop-down form: a press there never moves the focus.
bool FormFocusesOnClick(const TCustomForm* Form);
/// The focus is about to leave Control: a drop-down it owns closes unaccepted.
void FocusLeaving(TWinControl* Control);

// Used by TCustomForm::ShowModal.
void PushModalForm(TCustomForm* Form);
void PopModalForm(TCustomForm* Form);

} // namespace vcl
