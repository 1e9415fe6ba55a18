// TQORBaseDateTimeEdit: a date and a time of day edited in two parts side by side.
//
// The editor is a TQORCustomPanel holding two edits, the date part and the time part (Tab moves
// from the first to the second). The date part shows and reads the date in ShortDateFormat
// (Str2Date), the time part the time in LongTimeFormat (Str2Time). A part that was typed into is
// read when it is left: a text that is no date or time raises EConvertError there and the focus
// stays in that part; an accepted text replaces only its half of the value. Ctrl+A selects a
// part's text; Ctrl+N in either part makes the value null (SetNull), which both parts show as
// QORNullStr; typing into a null part starts from a fresh value. Descendants hook in through
// the virtual operations: DoChange after every change of the edited value, DoDateExit and
// DoTimeExit when a part is left, CanChange before a key or a paste changes a part, and SetNull /
// SetReadOnly.
//
//   auto* dt = new qor::TQORBaseDateTimeEdit(Form);
//   dt->SetDateTime(vcl::EncodeDate(2024, 3, 1) + vcl::EncodeTime(9, 30, 0, 0));
#pragma once

#include "base/QORCustomPanel.h"
#include "platform/controls/StdCtrls.h"

namespace qor {

class TQORBaseDateTimeEdit;

/// One part of the date-time editor: a plain edit that reports its keys, changes and exit to the
/// editor that owns it.
class TQORDateTimePart : public vcl::TCustomEdit {
  VCL_CLASS(TQORDateTimePart, vcl::TCustomEdit)
public:
  TQORDateTimePart(TQORBaseDateTimeEdit* Editor, bool IsDatePart);
  bool IsDatePart() const { return FIsDate; }

protected:
  void KeyPress(vcl::Char& Key) override;
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void Change() override;
  void CMExit(vcl::TMessage& Message) override;
  void WMPaste(vcl::TMessage& Message) override;
  void WMCut(vcl::TMessage& Message) override;

private:
  TQORBaseDateTimeEdit* FEditor;
  bool FIsDate;
};

class TQORBaseDateTimeEdit : public TQORCustomPanel {
  VCL_CLASS(TQORBaseDateTimeEdit, TQORCustomPanel)
  friend class TQORDateTimePart;

public:
  explicit TQORBaseDateTimeEdit(vcl::TComponent* AOwner);

  // ---- hooks, in this order --------------------------------------------------------------------
  /// After every change of the edited value (typing, SetDateTime); fires OnChange.
  virtual void DoChange(vcl::TObject* Sender);
  /// When the date part, or the time part, has been left (its text accepted).
  virtual void DoDateExit(vcl::TObject* Sender);
  virtual void DoTimeExit(vcl::TObject* Sender);

  // ---- value ------------------------------------------------------------------------------------
  /// The value; a part typed into and not yet left is read first (EConvertError when it is no
  /// date or time, so a half-typed text is never taken for a value).
  vcl::TDateTime GetDateTime();
  void SetDateTime(vcl::TDateTime Value);
  bool Null() const { return FNull; }
  virtual void SetNull(bool Value);
  /// The parts' window-level read-only state.
  virtual bool ReadOnly() const { return FReadOnly; }
  virtual void SetReadOnly(bool Value);
  /// Both parts' texts, separated by a blank; assigning splits at the first blank.
  String Text() const;
  void SetText(const String& Value);
  /// A part was typed into since the value was last shown or read.
  bool PartsChanged() const { return FDateChanged || FTimeChanged; }

  vcl::TCustomEdit* DatePart() const { return FDatePart; }
  vcl::TCustomEdit* TimePart() const { return FTimePart; }

  const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const vcl::TNotifyEvent& V) { FOnChange = V; }

protected:
  /// Before a key, a cut or a paste changes a part; False drops it. Here: always True.
  virtual bool CanChange() { return true; }
  /// Shows the value (or the null text) in both parts, without reporting a change.
  void ShowValue();
  /// Shows Text in the date part and nothing in the time part (a stored value that is no date).
  void ShowUnreadable(const String& Text);
  void DoFontChange() override;
  /// The panel itself never keeps the focus: it goes on to the date part.
  void DoEnter() override;

private:
  void PartKey(TQORDateTimePart* Part, vcl::Char& Key);
  void PartChanged(TQORDateTimePart* Part);
  void PartExit(TQORDateTimePart* Part);
  /// Reads a part's text into the value; EConvertError for a text that is no date or time.
  void AcceptPart(TQORDateTimePart* Part);

  TQORDateTimePart* FDatePart = nullptr;
  TQORDateTimePart* FTimePart = nullptr;
  vcl::TDateTime FDateTime = 0;
  bool FNull = false;
  bool FReadOnly = false;
  bool FUpdating = false;
  bool FDateChanged = false, FTimeChanged = false;
  vcl::TNotifyEvent FOnChange;
};

} // namespace qor
