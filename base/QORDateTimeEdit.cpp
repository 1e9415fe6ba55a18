// TQORBaseDateTimeEdit and its two parts: showing the value, reading a part when it is left,
// null by Ctrl+N and the hooks descendants use.
#include "base/QORDateTimeEdit.h"

#include "base/QORDates.h"
#include "base/QORSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"

#include <cmath>

namespace qor {

using namespace vcl;

namespace {

/// The day of a value and its time of day (before the origin the fraction follows the minus).
double DayOf(double V) { return std::trunc(V); }
double TimeOf(double V) { return std::fabs(V - std::trunc(V)); }
double Join(double Day, double T) { return Day < 0 ? Day - T : Day + T; }

} // namespace

// ---- TQORDateTimePart ---------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDateTimePart, TCustomEdit)
VCL_NO_PROPERTIES(TQORDateTimePart)

TQORDateTimePart::TQORDateTimePart(TQORBaseDateTimeEdit* Editor, bool IsDatePart)
    : TCustomEdit(Editor), FEditor(Editor), FIsDate(IsDatePart) {}

void TQORDateTimePart::KeyPress(Char& Key) {
  FEditor->PartKey(this, Key);
  TCustomEdit::KeyPress(Key);
}

void TQORDateTimePart::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_DELETE && Shift.Empty() && !FEditor->CanChange()) Key = 0;
  TCustomEdit::KeyDown(Key, Shift);
}

void TQORDateTimePart::Change() {
  FEditor->PartChanged(this);
  TCustomEdit::Change();
}

void TQORDateTimePart::CMExit(TMessage& Message) {
  // Raises for a text that is no date or time: the focus move stops and the focus stays here.
  FEditor->PartExit(this);
  TCustomEdit::CMExit(Message);
}

void TQORDateTimePart::WMPaste(TMessage& Message) {
  if (!FEditor->CanChange()) return;
  if (FEditor->Null()) {
    FEditor->SetNull(false);
    SelectAll();
  }
  TCustomEdit::WMPaste(Message);
}

void TQORDateTimePart::WMCut(TMessage& Message) {
  if (!FEditor->CanChange()) return;
  TCustomEdit::WMCut(Message);
}

// ---- TQORBaseDateTimeEdit -----------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORBaseDateTimeEdit, TQORCustomPanel)
VCL_NO_PROPERTIES(TQORBaseDateTimeEdit)

TQORBaseDateTimeEdit::TQORBaseDateTimeEdit(TComponent* AOwner) : TQORCustomPanel(AOwner) {
  FDatePart = new TQORDateTimePart(this, true);
  FDatePart->SetParent(this);
  FDatePart->SetBounds(0, 0, 80, 21);
  FDatePart->SetTabOrder(0);
  FTimePart = new TQORDateTimePart(this, false);
  FTimePart->SetParent(this);
  FTimePart->SetBounds(82, 0, 76, 21);
  FTimePart->SetTabOrder(1);
  SetTabStop(false);
  SetBounds(Left(), Top(), 158, 21);
  FDateTime = vcl::Now();
  ShowValue();
}

void TQORBaseDateTimeEdit::DoChange(TObject*) {
  if (FOnChange) FOnChange(this);
}

void TQORBaseDateTimeEdit::DoDateExit(TObject*) {}
void TQORBaseDateTimeEdit::DoTimeExit(TObject*) {}

void TQORBaseDateTimeEdit::DoFontChange() { TQORCustomPanel::DoFontChange(); }

void TQORBaseDateTimeEdit::DoEnter() {
  if (Focused() && FDatePart->CanFocus()) FDatePart->SetFocus();
  TQORCustomPanel::DoEnter();
}

void TQORBaseDateTimeEdit::ShowValue() {
  FUpdating = true;
  try {
    if (FNull) {
      FDatePart->SetText(QORNullStr);
      FTimePart->SetText(QORNullStr);
    } else {
      TQORFormatSaver saver;
      saver.BlankWhenZero(false);
      FDatePart->SetText(Date2FormatStr(FDateTime, ShortDateFormat));
      FTimePart->SetText(Time2FormatStr(FDateTime, LongTimeFormat));
    }
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
  FDateChanged = FTimeChanged = false;
}

void TQORBaseDateTimeEdit::ShowUnreadable(const String& Text) {
  FUpdating = true;
  FDatePart->SetText(Text);
  FTimePart->SetText(String());
  FUpdating = false;
  FDateChanged = FTimeChanged = false;
}

void TQORBaseDateTimeEdit::AcceptPart(TQORDateTimePart* Part) {
  bool& changed = Part->IsDatePart() ? FDateChanged : FTimeChanged;
  if (!changed) return;
  const String text = Part->Text();
  double v;
  {
    TQORFormatSaver saver;
    QORRaiseDateError = true;
    v = Part->IsDatePart() ? Str2Date(text) : Str2Time(text);
  }
  FDateTime = Part->IsDatePart() ? Join(DayOf(v), TimeOf(FDateTime)) : Join(DayOf(FDateTime), TimeOf(v));
  changed = false;
}

TDateTime TQORBaseDateTimeEdit::GetDateTime() {
  if (!FNull) {
    AcceptPart(FDatePart);
    AcceptPart(FTimePart);
  }
  return FDateTime;
}

void TQORBaseDateTimeEdit::SetDateTime(TDateTime Value) {
  if (!std::isfinite(Value)) throw EConvertError("The date and time is not a number");
  const bool changed = Value != FDateTime || FNull || PartsChanged();
  FDateTime = Value;
  FNull = false;
  ShowValue();
  if (changed) DoChange(this);
}

void TQORBaseDateTimeEdit::SetNull(bool Value) {
  if (Value == FNull) return;
  FNull = Value;
  FDateTime = 0;
  ShowValue();
}

void TQORBaseDateTimeEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  FDatePart->SetEditReadOnly(Value);
  FTimePart->SetEditReadOnly(Value);
}

String TQORBaseDateTimeEdit::Text() const {
  const String d = FDatePart->Text(), t = FTimePart->Text();
  if (d.empty() || t.empty()) return d + t;
  return d + " " + t;
}

void TQORBaseDateTimeEdit::SetText(const String& Value) {
  const size_t blank = Value.find(' ');
  FUpdating = true;
  FDatePart->SetText(blank == String::npos ? Value : Value.substr(0, blank));
  FTimePart->SetText(blank == String::npos ? String() : Value.substr(blank + 1));
  FUpdating = false;
  FDateChanged = FTimeChanged = !Value.empty();
}

void TQORBaseDateTimeEdit::PartKey(TQORDateTimePart* Part, Char& Key) {
  if (Key == 14) {  // Ctrl+N
    Key = 0;
    SetNull(true);
    return;
  }
  if (Key == 1) {  // Ctrl+A
    Key = 0;
    Part->SelectAll();
    return;
  }
  const bool changes = Key >= 32 || Key == 8 || Key == 22 || Key == 24;
  if (!changes) return;
  if (!CanChange()) {
    Key = 0;
    return;
  }
  if (FNull && Key != 8) {
    // The typed character replaces the null text; the other part shows the fresh value.
    SetNull(false);
    Part->SelectAll();
  }
}

void TQORBaseDateTimeEdit::PartChanged(TQORDateTimePart* Part) {
  if (FUpdating) return;
  (Part->IsDatePart() ? FDateChanged : FTimeChanged) = true;
  DoChange(this);
}

void TQORBaseDateTimeEdit::PartExit(TQORDateTimePart* Part) {
  if (!FNull) {
    try {
      AcceptPart(Part);
    } catch (const Exception&) {
      Part->SelectAll();
      throw;
    }
    // The accepted text is shown in its own format again.
    const bool other = Part->IsDatePart() ? FTimeChanged : FDateChanged;
    const String keep = (Part->IsDatePart() ? FTimePart : FDatePart)->Text();
    ShowValue();
    if (other) {
      FUpdating = true;
      (Part->IsDatePart() ? FTimePart : FDatePart)->SetText(keep);
      FUpdating = false;
      (Part->IsDatePart() ? FTimeChanged : FDateChanged) = true;
    }
  }
  if (Part->IsDatePart())
    DoDateExit(this);
  else
    DoTimeExit(this);
}

} // namespace qor
