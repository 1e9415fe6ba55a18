// The data-aware month and day-of-week combo boxes.
//
// Both pick a small number (a month 1..12, a weekday 1..7) and store it in an integer field; the
// list shows the numbers, the locale's short names or its long names, by a format property. The
// weekday box numbers the week from Sunday or, with ISO8601, from Monday, and then lists Monday
// first. The list is the control's own: typing a name completes it from the list (case-sensitive)
// and stores its number, so letters are accepted although the field is an integer. A stored number
// outside the range (a month 0, 13 or -1) shows no name and selects nothing, and it is never
// rewritten unless the user chooses a value. A field of another type is refused with
// EInvalidFieldType when it is bound on an open dataset and when the dataset opens.
//
//   auto* m = new qor::TQORDBMonthComboBox(Form);
//   m->SetParent(Form);
//   m->SetMonthFormat(qor::mfShortName);
//   m->SetDataSource(Source); m->SetDataField("month");
#pragma once

#include "dbcombo/DbComboBox.h"

namespace qor {

/// What the month and weekday boxes share: a number 0 (none) or 1..Max shown by one of three
/// formats, the items built from it, the field read and written as that number.
class TQORDbNumberComboBox : public TQORDbCustomComboBox {
  VCL_CLASS(TQORDbNumberComboBox, TQORDbCustomComboBox)
public:
  TQORDbNumberComboBox(vcl::TComponent* AOwner, Word Max);

  void LoadItems() override;
  void DisplayText() override;
  void SetDataField(const String& Value) override;
  void ActiveChange(TObject* Sender) override;
  void DataChange(TObject* Sender) override;
  void UpdateData(TObject* Sender) override;

protected:
  /// The locale's short or long name of the value V (1..Max in the control's numbering).
  virtual String NameOf(Word V, bool Long) const = 0;
  /// The value shown in the form designer.
  virtual Word DesignValue() const = 0;
  /// The item texts accept letters: what is stored is the item's number, not the typed text.
  bool TypedTextIsStored() const override { return false; }

  /// The value is on show: in the form designer, or bound to an open dataset. An unbound box
  /// keeps its value without showing it.
  bool Shown() const;
  /// The value: taken from the selection once the items are loaded and shown.
  Word Value() const;
  /// As the Month/DOW setters: nothing when unchanged; above Max not stored, only re-rendered.
  void SetValue(Word V);
  /// Value V (in 0..Max) and its selection, also when V is the current value.
  void ShowValue(Word V);
  uint8_t Format() const { return FFormat; }
  void SetFormat(uint8_t F);
  /// Rebuilds the items (the weekday numbering changed) keeping the value's number.
  void Reload();

private:
  Word FMax;
  mutable Word FValue = 0;
  uint8_t FFormat = 2;
};

class TQORDBMonthComboBox : public TQORDbNumberComboBox {
  VCL_CLASS(TQORDBMonthComboBox, TQORDbNumberComboBox)
public:
  explicit TQORDBMonthComboBox(vcl::TComponent* AOwner);

  /// 0 (none) or 1..12; from the selection once the list is loaded.
  Word Month() const { return Value(); }
  /// Ignored above 12 (the text is re-rendered).
  void SetMonth(Word M) { SetValue(M); }
  /// The locale's names of the month; empty when there is none.
  String MonthShort() const;
  void SetMonthShort(const String& S);
  String MonthLong() const;
  void SetMonthLong(const String& S);
  /// Selects this month.
  void Today();

  TQORMonthFormatType MonthFormat() const { return static_cast<TQORMonthFormatType>(Format()); }
  void SetMonthFormat(TQORMonthFormatType V) { SetFormat(V); }

protected:
  String NameOf(Word V, bool Long) const override;
  Word DesignValue() const override;
};

class TQORDBDOWComboBox : public TQORDbNumberComboBox {
  VCL_CLASS(TQORDBDOWComboBox, TQORDbNumberComboBox)
public:
  explicit TQORDBDOWComboBox(vcl::TComponent* AOwner);

  /// 0 (none) or 1..7 in the numbering of ISO8601; from the selection once the list is loaded.
  Word DOW() const { return Value(); }
  /// Ignored above 7 (the text is re-rendered).
  void SetDOW(Word D) { SetValue(D); }
  /// The locale's names of the day; empty when there is none.
  String DOWShort() const;
  void SetDOWShort(const String& S);
  String DOWLong() const;
  void SetDOWLong(const String& S);
  /// Selects today's weekday.
  void Today();

  /// Monday is 1 and first in the list (ISO 8601) instead of Sunday. The stored number is not
  /// converted: the same number then names the day of the other numbering.
  bool ISO8601() const { return FISO; }
  void SetISO8601(bool Value);
  TQORDOWFormatType DOWFormat() const { return static_cast<TQORDOWFormatType>(Format()); }
  void SetDOWFormat(TQORDOWFormatType V) { SetFormat(V); }

protected:
  String NameOf(Word V, bool Long) const override;
  Word DesignValue() const override;

private:
  bool FISO = false;
};

} // namespace qor
