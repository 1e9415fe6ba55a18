// TQORDbCalEdit: a data-aware date edit with a button that pops up a calendar.
//
// The composite of dbcomposite/CompositeEdit.h over a TQORDbDateEdit, with one speed button on
// its right. The button, or Alt+Down in the edit, opens the calendar on the edit's date: the
// application's OnPopupCalendar when assigned (the date it leaves is always taken), else the
// linked TQORCalendar (CalendarControl) or the library's calendar pop-up, centred (CalCenter) or
// right below the control (above it when the screen ends, moved left at the right edge, never off
// the top or left edge). A date picked becomes the inner edit's value, which the edit writes to the
// field as it writes typed text (the dataset goes into edit state; the field is written when the
// edit is left or the record posted); a cancel changes nothing, and a null control given back its
// unchanged date stays null. On a read-only control nothing opens; on a bound control whose link
// cannot edit (a read-only field or dataset) the button only beeps. While the calendar is open the
// button and the edit are disabled; they are enabled again on every way out. A linked calendar
// that is destroyed (also while its pop-up is open) is simply forgotten: its pop-up closes as
// cancelled, the button goes back to the built-in glyph, and nothing of it is called again.
//
//   auto* c = new qor::TQORDbCalEdit(Form);
//   c->SetDataSource(Source); c->SetDataField("shipped");
#pragma once

#include "base/QORCalendar.h"
#include "dbcomposite/CompositeEdit.h"
#include "dbdate/DbDateEdit.h"
#include "platform/controls/Buttons.h"

namespace qor {

class TQORDbCalEdit : public TQORCompositeEdit<TQORDbDateEdit> {
  VCL_CLASS(TQORDbCalEdit, TQORCompositeEdit<TQORDbDateEdit>)
public:
  /// The room the placement below the control reserves for the calendar pop-up.
  static constexpr int CalendarWidth = 202;
  static constexpr int CalendarHeight = 272;

  explicit TQORDbCalEdit(vcl::TComponent* AOwner);
  ~TQORDbCalEdit() override;

  // ---- own properties -----------------------------------------------------------------------------
  TQORCalendar* CalendarControl() const { return FCalendar; }
  void SetCalendarControl(TQORCalendar* C);
  bool CalCenter() const { return FCalCenter; }
  void SetCalCenter(bool V) { FCalCenter = V; }
  const String& CalTitle() const { return FCalTitle; }
  void SetCalTitle(const String& V) { FCalTitle = V; }
  bool IsCalTitleStored() const;
  bool FlatCalBtn() const { return FButton->Flat(); }
  void SetFlatCalBtn(bool V) { FButton->SetFlat(V); }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool V);
  void SetPanelHeight(int V);
  const vcl::TNotifyEvent& OnCalClick() const { return FOnCalClick; }
  void SetOnCalClick(const vcl::TNotifyEvent& V) { FOnCalClick = V; }
  const TQORCalendarEvent& OnPopupCalendar() const { return FOnPopupCalendar; }
  void SetOnPopupCalendar(const TQORCalendarEvent& V) { FOnPopupCalendar = V; }

  // ---- pass-through to the date edit -------------------------------------------------------------
  bool BlankWhenZero() const { return Edit()->BlankWhenZero(); }
  void SetBlankWhenZero(bool V) { Edit()->SetBlankWhenZero(V); }
  TQORDateFormatType FormatType() const { return Edit()->FormatType(); }
  void SetFormatType(TQORDateFormatType V) { Edit()->SetFormatType(V); }
  String Format() const { return Edit()->Format(); }
  void SetFormat(const String& V) { Edit()->SetFormat(V); }
  bool IsFormatStored() const { return Edit()->IsFormatStored(); }
  bool BoundsEnabled() const { return Edit()->BoundsEnabled(); }
  void SetBoundsEnabled(bool V) { Edit()->SetBoundsValidation(V); }
  TDateTime BoundLower() const { return Edit()->BoundLower(); }
  void SetBoundLower(TDateTime V) { Edit()->SetBoundLower(V); }
  TDateTime BoundUpper() const { return Edit()->BoundUpper(); }
  void SetBoundUpper(TDateTime V) { Edit()->SetBoundUpper(V); }
  bool BoundYearEnable() const { return Edit()->GetYearValidation(); }
  void SetBoundYearEnable(bool V) { Edit()->SetYearValidation(V); }
  Word BoundLowerYear() const { return Edit()->BoundLowerYear(); }
  void SetBoundLowerYear(Word V) { Edit()->SetBoundLowerYear(V); }
  Word BoundUpperYear() const { return Edit()->BoundUpperYear(); }
  void SetBoundUpperYear(Word V) { Edit()->SetBoundUpperYear(V); }
  Word YearCutoff() const { return Edit()->YearCutoff(); }
  void SetYearCutoff(Word V) { Edit()->SetYearCutoff(V); }
  bool IsYearCutoffStored() const { return Edit()->IsYearCutoffStored(); }
  TQOR2DigitYr YearDigitType() const { return Edit()->YearDigitType(); }
  void SetYearDigitType(TQOR2DigitYr V) { Edit()->SetYearDigitType(V); }
  bool IsYearDigitTypeStored() const { return Edit()->IsYearDigitTypeStored(); }
  bool IgnoreConvertError() const { return Edit()->IgnoreConvertError(); }
  void SetIgnoreConvertError(bool V) { Edit()->SetIgnoreConvertError(V); }

  // ---- the value and its operations (the inner edit's) --------------------------------------------
  TDateTime Value() const { return Edit()->GetDTValue(); }
  /// The whole-day part of V becomes the value.
  void SetValue(TDateTime V) { Edit()->SetDTValue(V); }
  Word YearValue() const { return Edit()->GetYearValue(); }
  void SetYearValue(Word V) { Edit()->SetYearValue(V); }
  Word MonthValue() const { return Edit()->GetMonthValue(); }
  void SetMonthValue(Word V) { Edit()->SetMonthValue(V); }
  Word DayValue() const { return Edit()->GetDayValue(); }
  void SetDayValue(Word V) { Edit()->SetDayValue(V); }
  bool ConvertOK() const { return Edit()->ConvertOK(); }
  int DOW() const { return Edit()->GetDOW(); }
  int ISO_DOW() const { return Edit()->GetISO_DOW(); }
  String ShortMonth() const { return Edit()->GetShortMonth(); }
  String LongMonth() const { return Edit()->GetLongMonth(); }
  String ShortDOW() const { return Edit()->GetShortDOW(); }
  String LongDOW() const { return Edit()->GetLongDOW(); }
  void AddDays(int N) { Edit()->AddDays(N); }
  void AddWeeks(int N) { Edit()->AddWeeks(N); }
  void AddMonths(int N) { Edit()->AddMonths(N); }
  void AddQuarters(int N) { Edit()->AddQuarters(N); }
  void AddSemesters(int N) { Edit()->AddSemesters(N); }
  void AddYears(int N) { Edit()->AddYears(N); }
  void SubtractDays(int N) { Edit()->SubtractDays(N); }
  void SubtractWeeks(int N) { Edit()->SubtractWeeks(N); }
  void SubtractMonths(int N) { Edit()->SubtractMonths(N); }
  void SubtractQuarters(int N) { Edit()->SubtractQuarters(N); }
  void SubtractSemesters(int N) { Edit()->SubtractSemesters(N); }
  void SubtractYears(int N) { Edit()->SubtractYears(N); }
  void Today() { Edit()->Today(); }

  /// The calendar button (for tests and the pop-up's placement).
  vcl::TSpeedButton* Button() const { return FButton; }
  /// The screen point the calendar opens at when it is not centred.
  vcl::TPoint CalendarPosition() const;

  /// The button's click and Alt+Down: opens the calendar (see the class comment).
  void CalClick(vcl::TObject* Sender);
  void RedrawGlyph() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
  void MemberKeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void ReadOnlyChanged() override;
  bool ButtonEnabledWhenReadOnly() const override { return !ReadOnly(); }
  void DoFontChange() override;
  void Resize() override;

private:
  /// Takes a date the user picked: the value, unless a null control got its date back unchanged.
  void TakeDate(TDateTime D, TDateTime Before, bool WasNull);
  /// Runs the linked calendar with CalTitle, restoring its own title; True when accepted.
  bool RunLinked(TQORCalendar* Cal, TDateTime& D, bool Positioned, vcl::TPoint At);

  vcl::TSpeedButton* FButton = nullptr;
  TQORCalendar* FCalendar = nullptr;
  bool FCalCenter = false;
  String FCalTitle;
  bool FAutoSize = true;
  int FHeightField = 21;
  bool FInCalClick = false;
  vcl::TNotifyEvent FOnCalClick;
  TQORCalendarEvent FOnPopupCalendar;
};

} // namespace qor
