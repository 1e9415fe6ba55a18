// The data-aware year and date edits.
//
// TQORDbYearEdit edits a year in an integer field and completes a stored or typed two-digit year
// by its YearDigitType rule (a fixed cut-off or relative to this year); an emptied text is the
// year 0 and is written as such, not completed. TQORDbDateEdit edits a date in a date or
// date-time field: it shows the short, long or its own format, reads typed text with the same
// two-digit-year rule (quietly while typing, strictly when the control is left), keeps the
// year, month and day beside the value, offers date arithmetic and calendar read-outs, can show
// the file-time epoch (1 January 1601) as blank, and validates the date or only its year.
// Setters of parts and the arithmetic change all or nothing: a date that does not exist raises
// EConvertError and leaves the control as it was.
//
//   auto* d = new qor::TQORDbDateEdit(Form);
//   d->SetDataSource(Source); d->SetDataField("shipped");
//   d->AddMonths(1);
#pragma once

#include "dbdate/DateEditing.h"
#include "dbedit/DbEdit.h"

#include <cstdint>

namespace qor {

/// A year in an integer field, with two-digit completion.
class TQORDbYearEdit : public TQORDbBaseEdit {
  VCL_CLASS(TQORDbYearEdit, TQORDbBaseEdit)
  friend struct TQORNumEditing;
  friend struct TQORDateEditing;

public:
  explicit TQORDbYearEdit(vcl::TComponent* AOwner);

  /// The year (after completion of a two-digit year).
  Word GetYearValue() const { return FYear; }
  virtual void SetYearValue(Word Value);
  Word YearValue() const { return FYear; }
  /// The year := this year.
  virtual void Today();
  bool IsLeapYear() const;

  bool BlankWhenZero() const { return FBlankWhenZero; }
  virtual void SetBlankWhenZero(bool Value);
  Word BoundLowerYear() const { return FBoundLowerYear; }
  void SetBoundLowerYear(Word V) { FBoundLowerYear = V; }
  Word BoundUpperYear() const { return FBoundUpperYear; }
  void SetBoundUpperYear(Word V) { FBoundUpperYear = V; }
  /// The cut-off year of YearDigitType dyCutOff.
  Word YearCutoff() const { return FYearCutoff; }
  void SetYearCutoff(Word Value);
  TQOR2DigitYr YearDigitType() const { return FYearDigitType; }
  void SetYearDigitType(TQOR2DigitYr Value);
  /// The two-digit settings are written only when they differ from the globals they start from.
  bool IsYearCutoffStored() const;
  bool IsYearDigitTypeStored() const;

  void SetDataField(const String& Value) override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;

protected:
  /// Y completed by the two-digit rule (Y < 100 only).
  Word CompletedYear(Word Y) const;
  /// Reports a year outside BoundLowerYear..BoundUpperYear.
  void YearBounds();

  Word FYear = 0;
  bool FCleared = false;       // the year 0 came from an emptied text: not completed
  bool FRaw = false;           // the stored value is shown as the field's text
  String FRawText;
  bool FUnread = false;        // the typed text is no date yet: kept as typed, not rendered over
  TQORShownMemo FMemo;

private:
  bool FBlankWhenZero = false;
  Word FBoundLowerYear = 0;
  Word FBoundUpperYear = 0;
  Word FYearCutoff = 1969;
  TQOR2DigitYr FYearDigitType = dyCutOff;
};

/// A date in a date or date-time field.
class TQORDbDateEdit : public TQORDbYearEdit {
  VCL_CLASS(TQORDbDateEdit, TQORDbYearEdit)
  friend struct TQORNumEditing;
  friend struct TQORDateEditing;

public:
  explicit TQORDbDateEdit(vcl::TComponent* AOwner);

  // ---- value ------------------------------------------------------------------------------------
  TDateTime GetDateValue() const { return FDate; }
  /// Stores V (EConvertError outside years 1 to 9999), marks the link, shows it.
  void SetDateValue(TDateTime V);
  /// As SetDateValue with the whole-day part of V.
  TDateTime GetDTValue() const { return FDate; }
  void SetDTValue(TDateTime V);
  long double GetFloat() const { return FDate; }
  void SetFloat(long double V);
  /// The parts; a setter raises EConvertError for a date that does not exist and changes nothing.
  Word GetMonthValue() const { return FMonth; }
  Word GetDayValue() const { return FDay; }
  void SetYearValue(Word Value) override;
  void SetMonthValue(Word Value);
  void SetDayValue(Word Value);
  /// 100-nanosecond ticks since 1 January 1601.
  int64_t GetFileTime() const;
  void SetFileTime(int64_t FileTime);
  void Today() override;

  // ---- arithmetic (EConvertError outside years 1 to 9999, nothing changed) -----------------------
  void AddDays(int N);
  void SubtractDays(int N);
  void AddWeeks(int N);
  void SubtractWeeks(int N);
  void AddMonths(int N);
  void SubtractMonths(int N);
  void AddQuarters(int N);
  void SubtractQuarters(int N);
  void AddSemesters(int N);
  void SubtractSemesters(int N);
  void AddYears(int N);
  void SubtractYears(int N);

  // ---- read-outs --------------------------------------------------------------------------------
  /// 1 = Sunday ... 7 = Saturday.
  int GetDOW() const;
  /// 1 = Monday ... 7 = Sunday.
  int GetISO_DOW() const;
  String GetShortMonth() const;
  String GetLongMonth() const;
  String GetShortDOW() const;
  String GetLongDOW() const;

  // ---- options ----------------------------------------------------------------------------------
  TQORDateFormatType FormatType() const { return FFormatType; }
  void SetFormatType(TQORDateFormatType V);
  /// The short format, the long format or the control's own, by FormatType.
  String Format() const;
  void SetFormat(const String& S);
  bool IsFormatStored() const { return FFormatType == dfCustom; }
  TDateTime BoundLower() const { return FBoundLower; }
  void SetBoundLower(TDateTime V) { FBoundLower = V; }
  TDateTime BoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(TDateTime V) { FBoundUpper = V; }
  /// Only the year is validated (against BoundLowerYear/BoundUpperYear); excludes BoundsEnabled.
  void SetYearValidation(bool Value);
  void SetBoundsValidation(bool Value) override;
  void SetBlankWhenZero(bool Value) override;
  bool BlankWhenFileTimeIsZero() const { return FBlankWhenFileTimeIsZero; }
  void SetBlankWhenFileTimeIsZero(bool Value);
  const TQORConvertEvent& OnBeforeConvert() const { return FOnBeforeConvert; }
  void SetOnBeforeConvert(const TQORConvertEvent& V) { FOnBeforeConvert = V; }

  void SetDataField(const String& Value) override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;
  void Loaded() override;

protected:
  void KeyPress(vcl::Char& Key) override;

private:
  /// Stores a valid date (marking the link first), decodes its parts and shows it.
  void AssignDate(TDateTime V);
  /// A part setter: the date of the new parts, or EConvertError with nothing changed.
  void SetPart(Word Year, Word Month, Word Day, Word Old, Word New);
  void Decode();

  TDateTime FDate = 0;
  Word FMonth = 1;
  Word FDay = 1;
  TQORDateFormatType FFormatType = dfShort;
  String FFormat;
  TDateTime FBoundLower = 0;
  TDateTime FBoundUpper = 0;
  bool FBlankWhenFileTimeIsZero = false;
  TQORConvertEvent FOnBeforeConvert;
};

} // namespace qor
