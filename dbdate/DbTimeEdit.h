// The data-aware time edit.
//
// TQORDbTimeEdit edits a time of day in a time or date-time field. It shows the short, long or its
// own time format, reads typed text with the base library's time parser (quietly while typing,
// strictly when the control is left: "25:61", "-1:00" and "24:00" are refused then), keeps hour,
// minute, second and millisecond beside the value, and adds and subtracts hours, minutes and
// seconds with wrap-around at midnight. On a date-time field the loaded day stays: what is typed,
// set part by part or added replaces only the time of day, and the bounds compare times of day.
//
//   auto* t = new qor::TQORDbTimeEdit(Form);
//   t->SetDataSource(Source); t->SetDataField("opens");
//   t->AddHours(2);          // 23:00 becomes 01:00
#pragma once

#include "dbdate/DateEditing.h"
#include "dbedit/DbEdit.h"

namespace qor {

class TQORDbTimeEdit : public TQORDbBaseEdit {
  VCL_CLASS(TQORDbTimeEdit, TQORDbBaseEdit)
  friend struct TQORNumEditing;
  friend struct TQORDateEditing;

public:
  explicit TQORDbTimeEdit(vcl::TComponent* AOwner);

  // ---- value ------------------------------------------------------------------------------------
  /// The whole value: the loaded day (0 on a time field) and the time of day.
  TDateTime GetTimeValue() const { return QORJoinDay(FDayPart, FTime); }
  /// Stores V as it is (its day included), marks the link and shows it.
  void SetTimeValue(TDateTime V);
  /// The time of day alone.
  TDateTime GetDTValue() const { return FTime; }
  /// The time of day := the fraction of V; the loaded day stays.
  void SetDTValue(TDateTime V);
  long double GetFloat() const { return FTime; }
  void SetFloat(long double V);
  Word GetHourValue() const { return FHour; }
  Word GetMinuteValue() const { return FMinute; }
  Word GetSecondValue() const { return FSecond; }
  Word GetMillisecondValue() const { return FMSec; }
  /// Part setters: EConvertError for a time that does not exist, nothing changed.
  void SetHourValue(Word V);
  void SetMinuteValue(Word V);
  void SetSecondValue(Word V);
  void SetMillisecondValue(Word V);
  /// Time arithmetic; the result wraps into one day (23:00 + 2 h is 01:00, 24:00 is 00:00).
  void AddHours(long double N);
  void SubtractHours(long double N);
  void AddMinutes(long double N);
  void SubtractMinutes(long double N);
  void AddSeconds(long double N);
  void SubtractSeconds(long double N);
  /// The time of day := the clock's.
  void Now();

  // ---- options ----------------------------------------------------------------------------------
  TQORTimeFormatType FormatType() const { return FFormatType; }
  void SetFormatType(TQORTimeFormatType V);
  String Format() const;
  void SetFormat(const String& S);
  bool IsFormatStored() const { return FFormatType == tfCustom; }
  TDateTime BoundLower() const { return FBoundLower; }
  void SetBoundLower(TDateTime V) { FBoundLower = V; }
  TDateTime BoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(TDateTime V) { FBoundUpper = V; }
  bool BlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool V);
  /// Typing limited to digits, the time separators, the blank and the AM/PM letters.
  bool NumericOnly() const { return FNumericOnly; }
  void SetNumericOnly(bool Value);

  void SetDataField(const String& Value) override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;
  void Loaded() override;

private:
  /// Replaces the time of day (marking the link first) and shows it.
  void AssignTime(double T);
  void SetPart(Word H, Word M, Word S, Word MS, Word Old, Word New);
  void Decode();

  double FDayPart = 0;   // the whole days of a value read from a date-time field
  double FTime = 0;      // the time of day, in [0, 1)
  Word FHour = 0, FMinute = 0, FSecond = 0, FMSec = 0;
  TQORTimeFormatType FFormatType = tfShort;
  String FFormat;
  TDateTime FBoundLower = 0;
  TDateTime FBoundUpper = 0;
  bool FBlankWhenZero = false;
  bool FNumericOnly = true;
  bool FRaw = false;
  String FRawText;
  bool FUnread = false;  // the typed text is no time yet: kept as typed, not rendered over
  TQORShownMemo FMemo;
};

} // namespace qor
