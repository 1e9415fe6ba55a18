// Forms, the screen and the application.
//
// TCustomForm is the top of a parent chain: it keeps the ActiveControl, runs every focus move
// (the exit and enter sequence with its cancel and retarget rules; an enter handler that moves the
// focus on makes the move leave what it entered, so no control is left without being entered; a
// control that cannot take the focus raises EInvalidOperation, also during a move), answers WM_NEXTDLGCTL and
// routes Enter and Esc to its default and cancel buttons. TScreen knows the screen size (settable
// for tests) and the active form; TApplication reports exceptions that escape input handling
// through the dialog driver and delivers posted messages in ProcessMessages.
#pragma once

#include "platform/classes/Streaming.h"
#include "platform/controls/Controls.h"

#include <exception>

namespace vcl {

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

/// A top-level window holding controls.
class TCustomForm : public TWinControl {
  VCL_CLASS(TCustomForm, TWinControl)
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  /// The control that has (or gets, when the form is shown) the focus.
  TWinControl* ActiveControl() const { return FActiveControl; }
  /// Moves the focus there on a shown form; stores it while loading or hidden.
  void SetActiveControl(TWinControl* Control);
  /// Runs a focus move to Control (nil: to the form itself); see ARCHITECTURE 6.1.
  void FocusControl(TWinControl* Control);
  /// True while a focus move is running.
  bool FocusMoving() const { return FMove != nullptr; }

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle V);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition V) { FPosition = V; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle V) { FFormStyle = V; }
  /// The form's OnKeyDown/OnKeyPress/OnKeyUp run before the focused control's; Key := 0 or #0
  /// there stops the key.
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool V) { FKeyPreview = V; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult V) { FModalResult = V; }
  /// True while this is the screen's active form.
  bool Active() const;

  /// Runs the form modally through the dialog driver and returns the modal result (mrCancel when
  /// the form was destroyed meanwhile; nothing of it is touched then). Keys go only to it while it
  /// runs (Popups.h).
  TModalResult ShowModal();
  /// Fires OnCreate (after the form and its controls were built or read).
  virtual void DoCreate();
  /// Paints the whole form (WM_NCPAINT then WM_PAINT, parents first).
  void Render() { RenderWindow(this); }

  TRect FrameWidths() const override;

  const TNotifyEvent& OnCreate() const { return FOnCreate; }
  void SetOnCreate(const TNotifyEvent& V) { FOnCreate = V; }
  const TNotifyEvent& OnDestroy() const { return FOnDestroy; }
  void SetOnDestroy(const TNotifyEvent& V) { FOnDestroy = V; }
  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(const TNotifyEvent& V) { FOnShow = V; }
  const TNotifyEvent& OnHide() const { return FOnHide; }
  void SetOnHide(const TNotifyEvent& V) { FOnHide = V; }
  const TNotifyEvent& OnActivate() const { return FOnActivate; }
  void SetOnActivate(const TNotifyEvent& V) { FOnActivate = V; }

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  /// Writes the owned components that have no parent first, then the child controls.
  void GetChildren(const std::function<void(TComponent*)>& Proc, const TComponent* Root) const override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void WMNextDlgCtl(TMessage& Message) override;
  void CMDialogKey(TMessage& Message) override;
  /// Offers an Alt accelerator to every control on the form.
  void CMDialogChar(TMessage& Message) override;
  /// Becoming visible activates the form; hiding it passes activation on.
  void CMVisibleChanged(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

private:
  friend class TControl;
  friend class TWinControl;
  struct TFocusMove;
  /// A control inside the form is going away or leaving it.
  void ControlRemoved(TControl* Control);
  void Activate();

  TWinControl* FActiveControl = nullptr;
  TFocusMove* FMove = nullptr;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
  TFormStyle FFormStyle = fsNormal;
  bool FKeyPreview = false;
  TModalResult FModalResult = mrNone;
  TNotifyEvent FOnCreate, FOnDestroy, FOnShow, FOnHide, FOnActivate;
};

/// The usual form: publishes the form's properties.
class TForm : public TCustomForm {
  VCL_CLASS(TForm, TCustomForm)
public:
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

/// The screen: its size (settable), the forms and the active one.
class TScreen : public TComponent {
  VCL_CLASS(TScreen, TComponent)
public:
  explicit TScreen(TComponent* AOwner);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  /// Sets the screen size (tests of pop-up placement).
  void SetSize(int W, int H);
  void SetWidth(int W) { SetSize(W, FHeight); }
  void SetHeight(int H) { SetSize(FWidth, H); }
  int PixelsPerInch() const { return ScreenPixelsPerInch; }
  TCustomForm* ActiveForm() const { return FActiveForm; }
  /// The active form's active control, or nil.
  TWinControl* ActiveControl() const;
  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int Index) const;
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor V) { FCursor = V; }

private:
  friend class TCustomForm;
  void AddForm(TCustomForm* F);
  void RemoveForm(TCustomForm* F);
  void SetActiveForm(TCustomForm* F);

  int FWidth = 1024;
  int FHeight = 768;
  TCursor FCursor = crDefault;
  TCustomForm* FActiveForm = nullptr;
  std::vector<TCustomForm*> FForms;
};

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

/// The application: exception reporting and the posted-message queue.
class TApplication : public TComponent {
  VCL_CLASS(TApplication, TComponent)
public:
  explicit TApplication(TComponent* AOwner);

  /// Reports the exception being handled (call it from a catch block): OnException when assigned,
  /// else an error message through the dialog driver.
  void HandleException(TObject* Sender);
  void HandleException(TObject* Sender, std::exception_ptr E);
  /// Delivers every posted message, then fires the due timers (Timers.h); an exception from one
  /// is reported and the rest still run.
  void ProcessMessages();
  /// When True, an exception escaping an input event propagates to the caller instead of being
  /// reported (tests use it to assert on the exception).
  bool PropagateExceptions() const { return FPropagate; }
  void SetPropagateExceptions(bool V) { FPropagate = V; }
  /// Runs an input action: exceptions go to HandleException unless PropagateExceptions.
  void RunInput(const std::function<void()>& Action);

  const String& Title() const { return FTitle; }
  void SetTitle(const String& V) { FTitle = V; }
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* F) { FMainForm = F; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool V) { FShowHint = V; }
  const TExceptionEvent& OnException() const { return FOnException; }
  void SetOnException(const TExceptionEvent& V) { FOnException = V; }
  /// Exceptions reported so far (a program can print them; tests read them).
  int ExceptionCount() const { return FExceptionCount; }

  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  String FTitle;
  TCustomForm* FMainForm = nullptr;
  bool FShowHint = true;
  bool FPropagate = false;
  int FExceptionCount = 0;
  TExceptionEvent FOnException;
};

/// Reads a form text into Form (handlers named in the text must be registered on Form with
/// RegisterMethod), then fires OnCreate once the whole form is built and loaded.
void ReadFormInto(TCustomForm* Form, std::string_view Text, const TReaderOptions& Options = {});

/// The process-wide screen and application objects.
extern TScreen* const Screen;
extern TApplication* const Application;

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                  "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")
VCL_ENUM_TYPEINFO(vcl::TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")
VCL_EVENT_TYPEINFO(vcl::TExceptionEvent, "TExceptionEvent")
