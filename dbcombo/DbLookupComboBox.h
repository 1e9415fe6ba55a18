// The library's lookup combo box: the platform lookup combo with the library's appearance.
//
// TQORDBLookupComboBox keeps the platform's lookup (ListSource, KeyField, ListField, the drop-down
// list, its own field link) and adds the state colours (disabled, read-only, focused, read-write,
// with the clNone fall-backs of the edits), a flat border whose drop-down button is framed in the
// button face, hover handling, its own enter and exit events, Enter as Tab, and a read-only state
// that also takes the control out of the tab order.
//
// The shared link template of the edits (dbedit/DbEditLink.h) is not used here: it owns a field
// link of its own, and this control's link is the platform lookup's, which already binds DataSource
// and DataField and writes the key; a second link on the same field would write twice.
#pragma once

#include "base/QORStateColors.h"
#include "base/QORTypes.h"
#include "platform/db/DBLookup.h"

namespace qor {

class TQORDBLookupComboBox : public vcl::TDBLookupComboBox {
  VCL_CLASS(TQORDBLookupComboBox, vcl::TDBLookupComboBox)
public:
  explicit TQORDBLookupComboBox(vcl::TComponent* AOwner);

  /// Enter as Tab; other keys are the platform's.
  virtual void KeyProcess(vcl::Char& Key);
  /// The platform's read-only state; the control leaves the tab order while it is set.
  void SetReadOnly(bool Value) override;

  // ---- appearance -------------------------------------------------------------------------------
  bool Flat() const { return FFlat; }
  void SetFlat(bool V);
  /// Clamped to 1..2.
  int FlatBorder() const { return FFlatBorder; }
  void SetFlatBorder(int V);
  bool Color_Defaults() const { return FColorDefaults; }
  /// True copies the six colours from the globals again.
  void SetColor_Defaults(bool V);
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
  String Version() const { return QORVersion; }
  void SetVersion(const String&) {}

  /// The control's own enter and exit events (the platform's are not fired).
  const vcl::TNotifyEvent& OnEnter() const { return FOnEnter; }
  void SetOnEnter(const vcl::TNotifyEvent& V) { FOnEnter = V; }
  const vcl::TNotifyEvent& OnExit() const { return FOnExit; }
  void SetOnExit(const vcl::TNotifyEvent& V) { FOnExit = V; }
  const vcl::TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
  void SetOnMouseEnter(const vcl::TNotifyEvent& V) { FOnMouseEnter = V; }
  const vcl::TNotifyEvent& OnMouseExit() const { return FOnMouseExit; }
  void SetOnMouseExit(const vcl::TNotifyEvent& V) { FOnMouseExit = V; }

  /// The six colours from the globals (Color_Defaults stays as it is).
  virtual void SetColors2Defaults();
  /// Applies the background of the current state.
  void UpdateColors();
  /// Paints the flat border, the framed button and its separator on the window DC.
  void FlattenControl();
  void BeginUpdate() { FUpdating = true; }
  void EndUpdate();
  bool IsFocusedFlag() const { return FFocused; }
  bool IsHovered() const { return FHover; }
  /// The width of the drop-down button, taken at construction and on every resize.
  int FlatButtonWidth() const { return FButtonWidth; }

protected:
  void DoEnter() override;
  void DoExit() override;
  void KeyPress(vcl::Char& Key) override;
  void Resize() override;
  void CMMouseEnter(vcl::TMessage& Message) override;
  void CMMouseLeave(vcl::TMessage& Message) override;
  void CMEnabledChanged(vcl::TMessage& Message) override;
  void CMFontChanged(vcl::TMessage& Message) override;
  void WMPaint(vcl::TMessage& Message) override;
  void WMNCPaint(vcl::TMessage& Message) override;

private:
  void SetColorValue(vcl::TColor& Field, vcl::TColor V);
  /// The first colour of the list that is not clNone, else the control's colour.
  bool Designing() const { return ComponentState().Contains(vcl::csDesigning); }

  bool FFlat = false;
  int FFlatBorder = 2;
  bool FColorDefaults = true;
  TQORStateColors FColors;
  bool FFocused = false;
  bool FHover = false;
  bool FUpdating = false;
  int FButtonWidth = 0;
  vcl::TNotifyEvent FOnEnter, FOnExit, FOnMouseEnter, FOnMouseExit;
};

} // namespace qor
