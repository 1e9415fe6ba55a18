// The spin editors for the parts of a date kept in separate fields: a year in an integer field,
// a month 1..12 and a day of the week 1..7.
//
// TQORDBYearSpinEdit is the integer spin edit with the bounds 1900..2100, this year as its first
// value and two-digit years completed (when set and when the edit is left) by YearDigitType:
// dyCutOff against YearCutoff, dyRelative against this year. Year is always written to a form
// file. TQORDBMonthSpinEdit and TQORDBDOWSpinEdit step the month and weekday edits with fixed
// bounds and wrapping on by default (December + 1 is January); an empty or out-of-range value is
// read as the nearer bound. Their buttons on a read-only link only beep and change nothing.
//
//   auto* m = new qor::TQORDBMonthSpinEdit(Form);
//   m->SetDataSource(Source); m->SetDataField("mon");
#pragma once

#include "dbcomposite/CompositeEdit.h"
#include "dbcomposite/DbSpinEdit.h"
#include "dbcomposite/SpinParts.h"
#include "dbdate/DbMonthEdit.h"

namespace qor {

class TQORDBYearSpinEdit : public TQORDBBaseSpinEdit {
  VCL_CLASS(TQORDBYearSpinEdit, TQORDBBaseSpinEdit)
public:
  explicit TQORDBYearSpinEdit(vcl::TComponent* AOwner);

  Word Year() const { return static_cast<Word>(ValueProp()); }
  void SetYear(Word Y);
  void Today();
  Word YearCutoff() const { return FYearCutoff; }
  void SetYearCutoff(Word V);
  TQOR2DigitYr YearDigitType() const { return FYearDigitType; }
  void SetYearDigitType(TQOR2DigitYr V);
  /// A year below 100 completed by YearDigitType; other years unchanged.
  int AdjustYear(int Y) const;

protected:
  void EditExit(vcl::TObject* Sender) override;

private:
  Word FYearCutoff = 1969;
  TQOR2DigitYr FYearDigitType = dyCutOff;
};

/// How a date-part spin reads and writes its inner edit.
struct TQORMonthPart {
  using Edit = TQORDbMonthEdit;
  static constexpr Word Max = 12;
  static Word Get(const Edit* E) { return E->GetMonth(); }
  static void Set(Edit* E, Word V) { E->SetMonth(V); }
};
struct TQORDOWPart {
  using Edit = TQORDbDOWEdit;
  static constexpr Word Max = 7;
  static Word Get(const Edit* E) { return E->GetDOW(); }
  static void Set(Edit* E, Word V) { E->SetDOW(V); }
};

/// The spin design over a month or weekday edit: bounds 1..Part::Max, Wrap on.
template <class Part> class TQORDatePartSpin : public TQORCompositeEdit<typename Part::Edit> {
  using Composite = TQORCompositeEdit<typename Part::Edit>;

public:
  explicit TQORDatePartSpin(vcl::TComponent* AOwner);
  ~TQORDatePartSpin() override { FArrowsSwitch.Restore(); }

  /// The part, corrected into 1..Max (0 reads as 1); the correction is written only while the
  /// link edits or when unbound.
  Word GetPart();
  void SetPart(Word V);
  Word PartProp() const { return const_cast<TQORDatePartSpin*>(this)->GetPart(); }
  int Step() const { return FStep; }
  void SetStep(int V) { FStep = V; }
  int PageStep() const { return FPageStep; }
  void SetPageStep(int V) { FPageStep = V; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool V) { FWrap = V; }
  bool Arrows() const { return FArrows; }
  void SetArrows(bool V) { FArrows = V; }
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned V) {
    if (V == FInterval) return;
    FInterval = V;
    FUp->SetRepeatInterval(V);
    FDown->SetRepeatInterval(V);
  }
  bool FlatSpinBtns() const { return FUp->Flat(); }
  void SetFlatSpinBtns(bool V) {
    FUp->SetFlat(V);
    FDown->SetFlat(V);
  }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool V) {
    if (V == FAutoSize) return;
    FAutoSize = V;
    this->Edit()->SetAutoSize(V);
    DoFontChange();
  }
  void SetPanelHeight(int V) {
    if (V == this->Height()) return;
    FHeightField = V;
    this->SetHeight(V);
    Resize();
  }
  bool BlankWhenZero() const { return this->Edit()->BlankWhenZero(); }
  void SetBlankWhenZero(bool V) { this->Edit()->SetBlankWhenZero(V); }
  void Today() { this->Edit()->Today(); }

  const vcl::TNotifyEvent& OnUpClick() const { return FOnUpClick; }
  void SetOnUpClick(const vcl::TNotifyEvent& Ev) { FOnUpClick = Ev; }
  const vcl::TNotifyEvent& OnDownClick() const { return FOnDownClick; }
  void SetOnDownClick(const vcl::TNotifyEvent& Ev) { FOnDownClick = Ev; }

  virtual void UpClick(vcl::TObject* Sender) { ButtonStep(true, Sender); }
  virtual void DownClick(vcl::TObject* Sender) { ButtonStep(false, Sender); }

  template <class C> static void DeclarePartProperties(vcl::TPropertyTable<C>& P);

protected:
  virtual void EditEnter(vcl::TObject*) {
    if (FArrows) FArrowsSwitch.Enter();
  }
  virtual void EditExit(vcl::TObject*);
  void MemberKeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void DoFontChange() override {
    Composite::DoFontChange();
    Resize();
  }
  void Resize() override;

  TQORSpeedBtn* FUp = nullptr;
  TQORSpeedBtn* FDown = nullptr;

private:
  Word Stepped(Word M, int64_t Amount, bool Up) const;
  void ButtonStep(bool Up, vcl::TObject* Sender);

  int FStep = 1;
  int FPageStep = 3;
  bool FWrap = true;
  bool FArrows = true;
  unsigned FInterval = 400;
  bool FAutoSize = true;
  int FHeightField = 21;
  bool FInResize = false;
  TQORArrowsSwitch FArrowsSwitch;
  vcl::TNotifyEvent FOnUpClick;
  vcl::TNotifyEvent FOnDownClick;
};

extern template class TQORDatePartSpin<TQORMonthPart>;
extern template class TQORDatePartSpin<TQORDOWPart>;
using TQORMonthSpinBase = TQORDatePartSpin<TQORMonthPart>;
using TQORDOWSpinBase = TQORDatePartSpin<TQORDOWPart>;

class TQORDBMonthSpinEdit : public TQORMonthSpinBase {
  VCL_CLASS(TQORDBMonthSpinEdit, TQORMonthSpinBase)
public:
  explicit TQORDBMonthSpinEdit(vcl::TComponent* AOwner);
  Word Month() { return GetPart(); }
  void SetMonth(Word M) { SetPart(M); }
  TQORMonthFormatType MonthFormat() const { return Edit()->MonthFormat(); }
  void SetMonthFormat(TQORMonthFormatType V) { Edit()->SetMonthFormat(V); }
  String MonthShort() const { return Edit()->MonthShort(); }
  void SetMonthShort(const String& S) { Edit()->SetMonthShort(S); }
  String MonthLong() const { return Edit()->MonthLong(); }
  void SetMonthLong(const String& S) { Edit()->SetMonthLong(S); }
};

class TQORDBDOWSpinEdit : public TQORDOWSpinBase {
  VCL_CLASS(TQORDBDOWSpinEdit, TQORDOWSpinBase)
public:
  explicit TQORDBDOWSpinEdit(vcl::TComponent* AOwner);
  Word DOW() { return GetPart(); }
  void SetDOW(Word D) { SetPart(D); }
  TQORDOWFormatType DOWFormat() const { return Edit()->DOWFormat(); }
  void SetDOWFormat(TQORDOWFormatType V) { Edit()->SetDOWFormat(V); }
  String DOWShort() const { return Edit()->DOWShort(); }
  void SetDOWShort(const String& S) { Edit()->SetDOWShort(S); }
  String DOWLong() const { return Edit()->DOWLong(); }
  void SetDOWLong(const String& S) { Edit()->SetDOWLong(S); }
  bool ISO8601() const { return Edit()->ISO8601(); }
  void SetISO8601(bool V) { Edit()->SetISO8601(V); }
};

} // namespace qor
