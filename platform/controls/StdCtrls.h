// The standard controls: the edit, the label, the push button, the check box and the group box.
//
// TCustomEdit sits on the edit engine. Its DefaultHandler is its window procedure: WM_KEYDOWN moves
// the caret and deletes, WM_CHAR types (#8 deletes backwards; #3, #22, #24 and #26 become WM_COPY,
// WM_PASTE, WM_CUT and WM_UNDO), WM_CUT / WM_COPY / WM_PASTE / WM_UNDO / WM_CLEAR work the
// clipboard, WM_NCPAINT and WM_PAINT paint the frame, the text, the selection and the caret. A
// derived control drops a clipboard message by not calling the inherited handler. The window-level
// read-only state is EditReadOnly()/SetEditReadOnly(); ReadOnly() is the same state under the
// usual name, which a derived class may hide and give another meaning. Change runs synchronously
// after every real change of the text and fires OnChange.
//
// TCustomXxx classes publish nothing of their own; TXxx classes publish the usual set.
#pragma once

#include "platform/controls/EditEngine.h"
#include "platform/controls/Forms.h"

namespace vcl {

enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

/// True when Ch is the accelerator of Caption ("&Name" has N), compared without case.
bool IsAccel(Char Ch, const String& Caption);
/// The caption as shown: each '&' that marks an accelerator dropped, "&&" shown as one '&'.
String StripAccelChars(const String& Caption);

/// A single-line edit.
class TCustomEdit : public TWinControl {
  VCL_CLASS(TCustomEdit, TWinControl)
public:
  explicit TCustomEdit(TComponent* AOwner);

  /// The engine holding text, caret, selection and undo (for derived controls and tests).
  TEditEngine& Engine() { return FEngine; }
  const TEditEngine& Engine() const { return FEngine; }

  int MaxLength() const { return FEngine.MaxLength(); }
  /// Limits typing and pasting; assignments are never cut.
  void SetMaxLength(int V);
  /// The window-level read-only state: user edits are refused, key events still fire.
  bool EditReadOnly() const { return FEngine.ReadOnly(); }
  void SetEditReadOnly(bool V);
  bool ReadOnly() const { return EditReadOnly(); }
  void SetReadOnly(bool V) { SetEditReadOnly(V); }
  TEditCharCase CharCase() const { return FEngine.CharCase(); }
  void SetCharCase(TEditCharCase V);
  Char PasswordChar() const { return FEngine.PasswordChar(); }
  void SetPasswordChar(Char V);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool V) { FAutoSelect = V; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool V);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool V);
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool V);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle V);
  bool Modified() const { return FEngine.Modified(); }
  void SetModified(bool V) { FEngine.SetModified(V); }

  int SelStart() const { return FEngine.SelStart(); }
  void SetSelStart(int V);
  int SelLength() const { return FEngine.SelLength(); }
  void SetSelLength(int V);
  String SelText() const { return FEngine.SelText(); }
  /// Replaces the selection (an assignment: MaxLength does not apply); runs Change.
  void SetSelText(const String& V);
  void SelectAll();
  /// Deletes the selection (as WM_CLEAR).
  void ClearSelection();
  /// Empties the text; runs Change when it was not empty.
  void Clear();
  /// Copies the selection to Buffer (at most BufSize - 1 bytes and a terminating zero) and
  /// returns the number of bytes copied.
  int GetSelTextBuf(char* Buffer, int BufSize) const;
  void SetSelTextBuf(const char* Buffer);
  void CopyToClipboard() { Perform(WM_COPY); }
  void CutToClipboard() { Perform(WM_CUT); }
  void PasteFromClipboard() { Perform(WM_PASTE); }
  /// Undoes the last user edit (EM_UNDO: not through the WM_UNDO handler).
  void Undo() { Perform(EM_UNDO); }
  bool CanUndo() const { return FEngine.CanUndo(); }
  void ClearUndo() { FEngine.ClearUndo(); }

  TRect FrameWidths() const override;
  /// The text alignment from the window's style bits (ES_LEFT, ES_RIGHT, ES_CENTER).
  TAlignment TextAlignment();

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& V) { FOnChange = V; }

  void Loaded() override;

protected:
  String GetText() const override { return FEngine.Text(); }
  /// Runs after every real change of the text; fires OnChange.
  virtual void Change();
  /// Sets Height from the font when AutoSize: text height + 8 with Ctl3D, + 6 without.
  void AdjustHeight();
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void CMEnter(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  // Hooks for edits that put rules between the keys and the text (the mask edit).
  /// The default action of WM_KEYDOWN: caret moves, Delete, Shift+Delete, Ctrl/Shift+Insert.
  virtual void KeyAction(Word Key, TShiftState Shift);
  /// The default action of WM_CHAR: Backspace, the clipboard characters, typing.
  virtual void CharAction(Char Key);
  /// Invalidates, then runs Change when the text changed.
  void Changed(bool TextChanged);

private:
  void PaintText(HDC DC);

  TEditEngine FEngine;
  bool FAutoSelect = true;
  bool FAutoSize = true;
  bool FHideSelection = true;
  bool FOEMConvert = false;
  TBorderStyle FBorderStyle = bsSingle;
  TNotifyEvent FOnChange;
};

class TEdit : public TCustomEdit {
  VCL_CLASS(TEdit, TCustomEdit)
public:
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

/// A windowless text.
class TCustomLabel : public TGraphicControl {
  VCL_CLASS(TCustomLabel, TGraphicControl)
public:
  explicit TCustomLabel(TComponent* AOwner);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool V);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment V);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout V);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool V);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool V);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool V);
  /// The control an accelerator of the caption focuses (cleared when it goes away).
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* V);
  /// The caption as painted (accelerator ampersands removed when ShowAccelChar).
  String DisplayCaption() const;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

protected:
  void Paint() override;
  void AdjustBounds();
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  /// Alt + the caption's accelerator focuses FocusControl.
  void CMDialogChar(TMessage& Message) override;

private:
  bool FAutoSize = true;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FTransparent = false;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
  VCL_CLASS(TLabel, TCustomLabel)
public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

/// Base of push buttons and check boxes.
class TButtonControl : public TWinControl {
  VCL_CLASS(TButtonControl, TWinControl)
public:
  explicit TButtonControl(TComponent* AOwner);

protected:
  /// True while Checked/State are set by code that must not fire Click.
  bool ClicksDisabled() const { return FClicksDisabled; }
  void SetClicksDisabled(bool V) { FClicksDisabled = V; }
  /// The mouse button released: when the press began on this control and ends inside it, Check
  /// runs in place of the plain click; then the inherited handling, unless Check destroyed it.
  void CheckOnRelease(TMessage& Message, const std::function<void()>& Check);
  /// Paints a check box or radio button into DC: the background, the Box-pixel mark (PaintMark at
  /// its top-left corner) on the side Alignment leaves free, and the caption beside it.
  void PaintWithMark(HDC DC, TAlignment Alignment, int Box,
                     const std::function<void(TCanvas& Canvas, int X, int Y)>& PaintMark);

private:
  bool FClicksDisabled = false;
};

/// A push button; Default and Cancel make it take Enter and Esc for its form. Space clicks it when
/// released, if it went down on this button.
class TButton : public TButtonControl {
  VCL_CLASS(TButton, TButtonControl)
public:
  explicit TButton(TComponent* AOwner);
  bool Default() const { return FDefault; }
  void SetDefault(bool V);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool V) { FCancel = V; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult V) { FModalResult = V; }
  /// Sets the form's ModalResult (when not mrNone), then fires OnClick.
  void Click() override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CMDialogKey(TMessage& Message) override;
  /// Alt + the caption's accelerator clicks the button.
  void CMDialogChar(TMessage& Message) override;
  void CMExit(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  /// Paints the raised face (a dark outline when default or focused), then PaintFace.
  void Paint(HDC DC);
  /// Paints what is on the face inside R (the default: the caption centred).
  virtual void PaintFace(TCanvas& Canvas, const TRect& R);

private:
  bool FDefault = false;
  bool FCancel = false;
  bool FSpaceDown = false;   // Space went down on this button; its release clicks
  TModalResult FModalResult = 0;
};

/// A check box; a click (or Space) toggles it, unchecked -> checked (-> grayed when allowed).
class TCustomCheckBox : public TButtonControl {
  VCL_CLASS(TCustomCheckBox, TButtonControl)
public:
  explicit TCustomCheckBox(TComponent* AOwner);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool V) { SetState(V ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  /// Changes the state and fires Click (also from code).
  void SetState(TCheckBoxState V);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool V) { FAllowGrayed = V; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment V);
  /// The user's toggle: the next state, then Click.
  virtual void Toggle();

protected:
  void CreateParams(TCreateParams& Params) override;
  void DefaultHandler(TMessage& Message) override;
  void WMLButtonUp(TMessage& Message) override;

private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  VCL_CLASS(TCheckBox, TCustomCheckBox)
public:
  explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

/// A captioned frame around other controls.
class TCustomGroupBox : public TCustomControl {
  VCL_CLASS(TCustomGroupBox, TCustomControl)
public:
  explicit TCustomGroupBox(TComponent* AOwner);

protected:
  void Paint() override;
};

class TGroupBox : public TCustomGroupBox {
  VCL_CLASS(TGroupBox, TCustomGroupBox)
public:
  explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")
VCL_ENUM_TYPEINFO(vcl::TTextLayout, "tlTop", "tlCenter", "tlBottom")
VCL_ENUM_TYPEINFO(vcl::TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")
