// The data-aware month and day-of-week edits.
//
// Both edit a small number in an integer field and show it as the number, the short name or the
// long name from the locale's tables; typing accepts either a number (clamped to 12 or 7) or a
// name. The day-of-week edit counts from Sunday (1) or, with ISO8601, from Monday (1). A stored
// number outside the range (a month 13, a weekday 257) is shown as the field holds it, with no
// name, and is never rewritten unless the user types another value.
//
//   auto* m = new qor::TQORDbMonthEdit(Form);
//   m->SetMonthFormat(qor::mfLongName);
//   m->SetDataSource(Source); m->SetDataField("month");
#pragma once

#include "dbdate/DateEditing.h"
#include "dbedit/DbEdit.h"

#include <cstdint>

namespace qor {

class TQORDbMonthEdit : public TQORDbBaseEdit {
  VCL_CLASS(TQORDbMonthEdit, TQORDbBaseEdit)
  friend struct TQORNumEditing;
  friend struct TQORDateEditing;

public:
  explicit TQORDbMonthEdit(vcl::TComponent* AOwner);

  /// 0 (no month) or 1..12.
  Word GetMonth() const { return FMonth; }
  /// Ignored above 12.
  void SetMonth(Word M);
  /// The locale's names of the month; empty for 0 and outside 1..12.
  String MonthShort() const;
  void SetMonthShort(const String& S);
  String MonthLong() const;
  void SetMonthLong(const String& S);
  void Today();

  TQORMonthFormatType MonthFormat() const { return FFormat; }
  virtual void SetMonthFormat(TQORMonthFormatType V);
  bool BlankWhenZero() const { return FBlankWhenZero; }
  virtual void SetBlankWhenZero(bool V);
  Word BoundLower() const { return FBoundLower; }
  void SetBoundLower(Word V) { FBoundLower = V; }
  Word BoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(Word V) { FBoundUpper = V; }

  void SetDataField(const String& Value) override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;

private:
  Word FMonth = 0;
  TQORMonthFormatType FFormat = mfNumber;
  bool FBlankWhenZero = false;
  Word FBoundLower = 0, FBoundUpper = 0;
  bool FRaw = false;
  String FRawText;
  TQORShownMemo FMemo;
};

class TQORDbDOWEdit : public TQORDbBaseEdit {
  VCL_CLASS(TQORDbDOWEdit, TQORDbBaseEdit)
  friend struct TQORNumEditing;
  friend struct TQORDateEditing;

public:
  explicit TQORDbDOWEdit(vcl::TComponent* AOwner);

  /// 0 (no day) or 1..7 in the numbering of ISO8601.
  uint8_t GetDOW() const { return FDay; }
  /// Ignored above 7.
  void SetDOW(Word D);
  /// The locale's names of the day; empty for 0 and outside 1..7.
  String DOWShort() const;
  void SetDOWShort(const String& S);
  String DOWLong() const;
  void SetDOWLong(const String& S);
  void Today();

  /// Monday is 1 (ISO 8601) instead of Sunday.
  bool ISO8601() const { return FISO; }
  void SetISO8601(bool Value);
  TQORDOWFormatType DOWFormat() const { return FFormat; }
  virtual void SetDOWFormat(TQORDOWFormatType V);
  bool BlankWhenZero() const { return FBlankWhenZero; }
  virtual void SetBlankWhenZero(bool V);
  Word BoundLower() const { return FBoundLower; }
  void SetBoundLower(Word V) { FBoundLower = V; }
  Word BoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(Word V) { FBoundUpper = V; }

  void SetDataField(const String& Value) override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;

private:
  /// The day 1 = Sunday ... 7 of the value, 0 when it names none.
  Word SundayBased() const;

  uint8_t FDay = 0;
  bool FISO = false;
  TQORDOWFormatType FFormat = dowNumber;
  bool FBlankWhenZero = false;
  Word FBoundLower = 0, FBoundUpper = 0;
  bool FRaw = false;
  String FRawText;
  TQORShownMemo FMemo;
};

} // namespace qor
