// The year, month and day-of-week spin edits.
#include "dbdatepick/DbDateTimeSpinEdit.h"

#include "base/QORDates.h"
#include "platform/rtl/Services.h"

namespace qor {

using namespace vcl;

// ---- TQORDBYearSpinEdit -----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDBYearSpinEdit, TQORDBBaseSpinEdit)
void TQORDBYearSpinEdit::DeclareProperties(TPropertyTable<TQORDBYearSpinEdit>& P) {
  using C = TQORDBYearSpinEdit;
  P.Add("Max", &C::Max, &C::SetMax).Default(2100);
  P.Add("Min", &C::Min, &C::SetMin).Default(1900);
  // Always written, so that a year of 1999 survives a save and load.
  P.Add("Year", &C::Year, &C::SetYear);
  P.Add("YearCutoff", &C::YearCutoff, &C::SetYearCutoff);
  P.Add("YearDigitType", &C::YearDigitType, &C::SetYearDigitType);
}

TQORDBYearSpinEdit::TQORDBYearSpinEdit(TComponent* AOwner) : TQORDBBaseSpinEdit(AOwner) {
  SetMax(2100);
  SetMin(1900);
  SetValue(static_cast<int32_t>(ThisYear()));
  FYearCutoff = QOR2DigitCutOff;
  FYearDigitType = QOR2DigitYr;
}

int TQORDBYearSpinEdit::AdjustYear(int Y) const {
  if (Y < 0 || Y >= 100) return Y;
  switch (FYearDigitType) {
    case dyCutOff: return Y + 1900 < FYearCutoff ? Y + 2000 : Y + 1900;
    case dyRelative: return ThisYear() >= Y + 2000 ? Y + 2000 : Y + 1900;
    default: return Y;
  }
}

void TQORDBYearSpinEdit::SetYear(Word Y) {
  if (GetValue() == Y) return;
  SetValue(AdjustYear(Y));
}

void TQORDBYearSpinEdit::Today() { SetYear(ThisYear()); }

void TQORDBYearSpinEdit::SetYearCutoff(Word V) {
  if (V == FYearCutoff) return;
  FYearCutoff = V;
  if (!ComponentState().Contains(csLoading) && MayCorrect()) SetValue(AdjustYear(GetValue()));
}

void TQORDBYearSpinEdit::SetYearDigitType(TQOR2DigitYr V) {
  if (V == FYearDigitType) return;
  FYearDigitType = V;
  if (!ComponentState().Contains(csLoading) && MayCorrect()) SetValue(AdjustYear(GetValue()));
}

void TQORDBYearSpinEdit::EditExit(TObject* Sender) {
  const int64_t typed = Edit()->GetInt64Value();
  const int adjusted = AdjustYear(static_cast<int>(typed));
  if (adjusted != typed && !Edit()->Null() && MayCorrect()) Edit()->SetInt64Value(adjusted);
  TQORDBBaseSpinEdit::EditExit(Sender);
}

// ---- the month and weekday spins ----------------------------------------------------------------------

template <class Part> TQORDatePartSpin<Part>::TQORDatePartSpin(TComponent* AOwner) : Composite(AOwner) {
  auto* edit = this->Edit();
  edit->SetBounds(0, 0, 81, FHeightField);
  edit->SetAlignment(taRightJustify);
  edit->SetOnEnter([this](TObject* S) { EditEnter(S); });
  edit->SetOnExit([this](TObject* S) { EditExit(S); });
  FUp = this->AddButton(new TQORSpeedBtn(this));
  FDown = this->AddButton(new TQORSpeedBtn(this));
  InitSpinButtons(FUp, FDown, 81, FInterval);
  FUp->SetOnClick([this](TObject* S) { UpClick(S); });
  FDown->SetOnClick([this](TObject* S) { DownClick(S); });
  this->SetBounds(this->Left(), this->Top(), 97, FHeightField);
  this->SetAlignment(taRightJustify);
}

template <class Part> Word TQORDatePartSpin<Part>::GetPart() {
  auto* edit = this->Edit();
  const Word m = Part::Get(edit);
  if (m >= 1 && m <= Part::Max) return m;
  const Word fixed = m == 0 ? 1 : Part::Max;
  const bool mayWrite = !this->ComponentState().Contains(csLoading) && (!edit->Field() || edit->DataLink()->Editing());
  if (mayWrite) Part::Set(edit, fixed);
  return fixed;
}

template <class Part> void TQORDatePartSpin<Part>::SetPart(Word V) {
  if (V > Part::Max) V = Part::Max;
  if (V == 0) V = 1;
  if (V != Part::Get(this->Edit())) Part::Set(this->Edit(), V);
}

template <class Part> Word TQORDatePartSpin<Part>::Stepped(Word M, int64_t Amount, bool Up) const {
  const int64_t n = Up ? int64_t(M) + Amount : int64_t(M) - Amount;
  if (n > Part::Max) return (Up && FWrap && M == Part::Max) ? Word(1) : Part::Max;
  if (n <= 0) return (!Up && FWrap && M == 1) ? Part::Max : Word(1);
  return static_cast<Word>(n);
}

template <class Part> void TQORDatePartSpin<Part>::ButtonStep(bool Up, TObject* Sender) {
  if (this->ReadOnly()) return;
  auto* edit = this->Edit();
  if (edit->CanFocus() && !edit->Focused()) edit->SetFocus();
  // A bound control whose link cannot edit (read-only field or dataset) only beeps.
  if (edit->Field() && !edit->DataLink()->Edit()) {
    MessageBeep(0);
    return;
  }
  const TNotifyEvent& handler = Up ? FOnUpClick : FOnDownClick;
  if (handler) handler(Sender);
  Part::Set(edit, Stepped(GetPart(), FStep, Up));
  edit->FireChange();
}

template <class Part> void TQORDatePartSpin<Part>::MemberKeyDown(Word& Key, TShiftState Shift) {
  auto* edit = this->Edit();
  const bool page = Key == VK_PRIOR || Key == VK_NEXT;
  if (page && edit->Field() && !edit->DataLink()->Edit()) {
    MessageBeep(0);
    return;
  }
  if (Shift.Contains(ssCtrl)) {
    if (Key == VK_PRIOR) Part::Set(edit, Part::Max);
    else if (Key == VK_NEXT) Part::Set(edit, 1);
    return;
  }
  switch (Key) {
    case VK_PRIOR: Part::Set(edit, Stepped(GetPart(), FPageStep, true)); break;
    case VK_NEXT: Part::Set(edit, Stepped(GetPart(), FPageStep, false)); break;
    case VK_UP: FUp->Click(); break;
    case VK_DOWN: FDown->Click(); break;
    default: break;
  }
}

template <class Part> void TQORDatePartSpin<Part>::EditExit(TObject*) {
  FArrowsSwitch.RestoreAfter([this] { GetPart(); });
}

template <class Part> void TQORDatePartSpin<Part>::Resize() {
  if (LayoutSpinOnce(this, this->Edit(), FUp, FDown, FAutoSize, FHeightField, FInResize))
    Composite::Resize();
}

template <class Part>
template <class C>
void TQORDatePartSpin<Part>::DeclarePartProperties(TPropertyTable<C>& P) {
  using T = TQORDatePartSpin;
  Composite::DeclareCompositeProperties(P, taRightJustify, 97);
  P.Add("PageStep", &T::PageStep, &T::SetPageStep).Default(3);
  P.Add("Step", &T::Step, &T::SetStep).Default(1);
  P.Add("Wrap", &T::Wrap, &T::SetWrap).Default(true);
  P.Add("Arrows", &T::Arrows, &T::SetArrows).Default(true);
  P.Add("Interval", &T::Interval, &T::SetInterval).Default(400u);
  P.Add("FlatSpinBtns", &T::FlatSpinBtns, &T::SetFlatSpinBtns).Default(false);
  P.Add("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(true);
  P.Add("Height", &TControl::Height, &T::SetPanelHeight).Default(21);
  P.Add("BlankWhenZero", &T::BlankWhenZero, &T::SetBlankWhenZero).Default(false);
  P.Add("OnUpClick", &T::OnUpClick, &T::SetOnUpClick);
  P.Add("OnDownClick", &T::OnDownClick, &T::SetOnDownClick);
}

template class TQORDatePartSpin<TQORMonthPart>;
template class TQORDatePartSpin<TQORDOWPart>;

VCL_IMPLEMENT_CLASS(TQORDBMonthSpinEdit, TQORMonthSpinBase)
void TQORDBMonthSpinEdit::DeclareProperties(TPropertyTable<TQORDBMonthSpinEdit>& P) {
  using C = TQORDBMonthSpinEdit;
  DeclarePartProperties(P);
  P.Add("MonthFormat", &C::MonthFormat, &C::SetMonthFormat).Default(mfShortName);
}

TQORDBMonthSpinEdit::TQORDBMonthSpinEdit(TComponent* AOwner) : TQORMonthSpinBase(AOwner) {
  SetMonthFormat(mfShortName);
}

VCL_IMPLEMENT_CLASS(TQORDBDOWSpinEdit, TQORDOWSpinBase)
void TQORDBDOWSpinEdit::DeclareProperties(TPropertyTable<TQORDBDOWSpinEdit>& P) {
  using C = TQORDBDOWSpinEdit;
  DeclarePartProperties(P);
  P.Add("DOWFormat", &C::DOWFormat, &C::SetDOWFormat).Default(dowShortName);
  P.Add("ISO8601", &C::ISO8601, &C::SetISO8601).Default(false);
}

TQORDBDOWSpinEdit::TQORDBDOWSpinEdit(TComponent* AOwner) : TQORDOWSpinBase(AOwner) { SetDOWFormat(dowShortName); }

} // namespace qor
