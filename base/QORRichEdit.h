// The library's plain rich edit: TQORCustomRichEdit and TQORRichEdit.
//
// The platform rich edit with the library's state colours, flat border and hover, a Null state
// that Ctrl+N sets (typing then starts from an empty control), a read-only switch of its own (the
// window-level state follows it; cut and paste are dropped and Delete, Shift+Insert and
// Shift+Delete do nothing while it is set), its own key-press handling (OnKeyPress, then
// KeyProcess) and OnCNKeyDown, which sees every key-down first and may change or clear the key.
// A right click shows the unfocused colours while a context menu would be open. No data link:
// the data-aware rich edit derives from the platform rich edit directly.
//
// The appearance steps are those of the data-aware controls; this library (qorlib_rt) cannot use
// their template, which lives in the data-aware library above it.
#pragma once

#include "base/QORStateColors.h"
#include "base/QORTypes.h"
#include "platform/controls/RichEdit.h"

namespace qor {

class TQORCustomRichEdit : public vcl::TCustomRichEdit {
  VCL_CLASS(TQORCustomRichEdit, vcl::TCustomRichEdit)
public:
  explicit TQORCustomRichEdit(vcl::TComponent* AOwner);

  bool Null() const { return FNull; }
  virtual void SetNull(bool Value);
  /// The control's own read-only switch (the window-level state follows it).
  bool ReadOnly() const { return FReadOnly; }
  virtual void SetReadOnly(bool Value);
  virtual void DisplayText();
  bool IsClear() const { return Text().empty() || FNull; }
  void SelectNone();
  /// The key rules after OnKeyPress: Ctrl+N, read-only typing, typing over a null, Ctrl+A.
  void KeyProcess(vcl::Char& Key);
  bool AllowKbdNull() const { return FAllowKbdNull; }
  void SetAllowKbdNull(bool V) { FAllowKbdNull = V; }
  String Version() const { return QORVersion; }
  void SetVersion(const String&) {}

  // ---- appearance -------------------------------------------------------------------------------
  vcl::TColor ColorRW() const { return FColors.RW; }
  void SetColorRW(vcl::TColor V) { SetColorValue(FColors.RW, V); }
  vcl::TColor ColorRO() const { return FColors.RO; }
  void SetColorRO(vcl::TColor V) { SetColorValue(FColors.RO, V); }
  vcl::TColor ColorFocus() const { return FColors.Focus; }
  void SetColorFocus(vcl::TColor V) { SetColorValue(FColors.Focus, V); }
  vcl::TColor ColorDisabled() const { return FColors.Disabled; }
  void SetColorDisabled(vcl::TColor V);
  vcl::TColor ColorBorderFocus() const { return FColors.BorderFocus; }
  void SetColorBorderFocus(vcl::TColor V) { SetColorValue(FColors.BorderFocus, V); }
  vcl::TColor ColorBorderUnfocus() const { return FColors.BorderUnfocus; }
  void SetColorBorderUnfocus(vcl::TColor V) { SetColorValue(FColors.BorderUnfocus, V); }
  bool Color_Defaults() const { return FColorDefaults; }
  void SetColor_Defaults(bool V);
  bool Flat() const { return FFlat; }
  void SetFlat(bool V);
  int FlatBorder() const { return FFlatBorder; }
  void SetFlatBorder(int V);
  virtual void SetColors2Defaults();
  void UpdateColors();
  void FlattenControl();
  void BeginUpdate() { FUpdating = true; }
  void EndUpdate();
  bool IsFocusedFlag() const { return FFocused; }
  bool IsHovered() const { return FHover; }

  const vcl::TNotifyEvent& OnNull() const { return FOnNull; }
  void SetOnNull(const vcl::TNotifyEvent& V) { FOnNull = V; }
  const vcl::TKeyEvent& OnCNKeyDown() const { return FOnCNKeyDown; }
  void SetOnCNKeyDown(const vcl::TKeyEvent& V) { FOnCNKeyDown = V; }
  const vcl::TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(const vcl::TNotifyEvent& V) { FOnMouseEnter = V; }
  const vcl::TNotifyEvent& OnMouseExit() const { return FOnMouseExit; }
  void SetOnMouseExit(const vcl::TNotifyEvent& V) { FOnMouseExit = V; }

protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void KeyPress(vcl::Char& Key) override;
  void DoEnter() override;
  void DoExit() override;
  void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void CNKeyDown(vcl::TMessage& Message) override;
  void WMCut(vcl::TMessage& Message) override;
  void WMPaste(vcl::TMessage& Message) override;
  void WMNCPaint(vcl::TMessage& Message) override;
  void CMFontChanged(vcl::TMessage& Message) override;
  void CMEnabledChanged(vcl::TMessage& Message) override;
  void CMMouseEnter(vcl::TMessage& Message) override;
  void CMMouseLeave(vcl::TMessage& Message) override;

private:
  void SetColorValue(vcl::TColor& Field, vcl::TColor V);

  bool FNull = false;
  bool FReadOnly = false;
  bool FAllowKbdNull = true;
  bool FFocused = false;
  bool FHover = false;
  bool FUpdating = false;
  bool FFlat = false;
  int FFlatBorder = 2;
  bool FColorDefaults = true;
  TQORStateColors FColors;
  vcl::TNotifyEvent FOnNull, FOnMouseEnter, FOnMouseExit;
  vcl::TKeyEvent FOnCNKeyDown;
};

class TQORRichEdit : public TQORCustomRichEdit {
  VCL_CLASS(TQORRichEdit, TQORCustomRichEdit)
public:
  explicit TQORRichEdit(vcl::TComponent* AOwner) : TQORCustomRichEdit(AOwner) {}
};

} // namespace qor
