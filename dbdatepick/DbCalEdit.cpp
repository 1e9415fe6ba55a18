// TQORDbCalEdit: the date edit with its calendar button.
#include "dbdatepick/DbCalEdit.h"

#include "base/QORDates.h"
#include "base/QORDialogs.h"
#include "base/QORGlyphs.h"
#include "base/QORResStrings.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Services.h"

#include <algorithm>

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbCalEdit, TQORCompositeEdit<TQORDbDateEdit>)
void TQORDbCalEdit::DeclareProperties(TPropertyTable<TQORDbCalEdit>& P) {
  using C = TQORDbCalEdit;
  DeclareCompositeProperties(P, taLeftJustify, 100);
  P.Add("AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);
  P.Add("Height", &TControl::Height, &C::SetPanelHeight).Default(21);
  P.Add("CalendarControl", &C::CalendarControl, &C::SetCalendarControl);
  P.Add("CalCenter", &C::CalCenter, &C::SetCalCenter).Default(false);
  P.Add("CalTitle", &C::CalTitle, &C::SetCalTitle).Stored(&C::IsCalTitleStored);
  P.Add("FlatCalBtn", &C::FlatCalBtn, &C::SetFlatCalBtn).Default(true);
  // The format type comes before the format, so a custom format loads without a warning.
  P.Add("FormatType", &C::FormatType, &C::SetFormatType).Default(dfShort);
  P.Add("Format", &C::Format, &C::SetFormat).Stored(&C::IsFormatStored);
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
  P.Add("BoundsEnabled", &C::BoundsEnabled, &C::SetBoundsEnabled).Default(false);
  P.Add("BoundLower", &C::BoundLower, &C::SetBoundLower).Type(tiDate());
  P.Add("BoundUpper", &C::BoundUpper, &C::SetBoundUpper).Type(tiDate());
  P.Add("BoundYearEnable", &C::BoundYearEnable, &C::SetBoundYearEnable).Default(false);
  P.Add("BoundLowerYear", &C::BoundLowerYear, &C::SetBoundLowerYear);
  P.Add("BoundUpperYear", &C::BoundUpperYear, &C::SetBoundUpperYear);
  P.Add("YearCutoff", &C::YearCutoff, &C::SetYearCutoff).Stored(&C::IsYearCutoffStored);
  P.Add("YearDigitType", &C::YearDigitType, &C::SetYearDigitType).Stored(&C::IsYearDigitTypeStored);
  P.Add("IgnoreConvertError", &C::IgnoreConvertError, &C::SetIgnoreConvertError).Default(false);
  P.Add("OnCalClick", &C::OnCalClick, &C::SetOnCalClick);
  P.Add("OnPopupCalendar", &C::OnPopupCalendar, &C::SetOnPopupCalendar);
}

TQORDbCalEdit::TQORDbCalEdit(TComponent* AOwner) : TQORCompositeEdit<TQORDbDateEdit>(AOwner) {
  Edit()->SetBounds(0, 0, 79, FHeightField);
  Edit()->SetAlignment(taLeftJustify);
  FButton = AddButton(new TSpeedButton(this));
  FButton->SetBounds(79, 0, 21, FHeightField);
  FButton->SetFlat(true);
  FButton->SetOnClick([this](TObject* S) { CalClick(S); });
  FCalTitle = rsDefCalCaption();
  RedrawGlyph();
  SetBounds(Left(), Top(), 100, FHeightField);
}

TQORDbCalEdit::~TQORDbCalEdit() {
  Edit()->SetOnBeforeConvert(nullptr);
  if (FCalendar) {
    FCalendar->RemoveFromNotifyGlyphChanges(this);
    if (FCalendar->Opener() == this) FCalendar->SetOpener(nullptr);
    FCalendar->RemoveFreeNotification(this);
    FCalendar = nullptr;
  }
}

bool TQORDbCalEdit::IsCalTitleStored() const { return FCalTitle != rsDefCalCaption(); }

// ---- the linked calendar ---------------------------------------------------------------------------

void TQORDbCalEdit::SetCalendarControl(TQORCalendar* C) {
  if (C == FCalendar) return;
  if (FCalendar) {
    Edit()->SetOnBeforeConvert(nullptr);
    FCalendar->RemoveFromNotifyGlyphChanges(this);
    FCalendar->RemoveFreeNotification(this);
  }
  FCalendar = C;
  if (FCalendar) {
    FCalendar->FreeNotification(this);
    FCalendar->AddToNotifyGlyphChanges(this);
    // A copy taken now: later changes of the component's event are not followed.
    Edit()->SetOnBeforeConvert(FCalendar->OnConvert());
  }
  RedrawGlyph();
}

void TQORDbCalEdit::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent && AComponent == FCalendar) {
    // The component is going away: forget it, and its conversion handler with it.
    FCalendar = nullptr;
    if (Edit()) Edit()->SetOnBeforeConvert(nullptr);
    RedrawGlyph();
  }
  TQORCompositeEdit<TQORDbDateEdit>::Notification(AComponent, Operation);
}

void TQORDbCalEdit::RedrawGlyph() {
  if (IsDestroying() || !FButton) return;
  const TBitmap* g = FCalendar && FCalendar->UseGlyph() ? FCalendar->Glyph() : nullptr;
  if (g && !g->Empty()) {
    FButton->SetGlyph(const_cast<TBitmap*>(g));
    FButton->SetNumGlyphs(std::max(1, g->Width() / g->Height()));
    return;
  }
  // The built-in glyph, one image; also for an empty glyph of the component.
  TBitmap builtIn;
  LoadCalendarBtn(&builtIn);
  FButton->SetGlyph(&builtIn);
  FButton->SetNumGlyphs(1);
}

// ---- the pop-up ------------------------------------------------------------------------------------

TPoint TQORDbCalEdit::CalendarPosition() const {
  TPoint p{Left(), Top() + Height()};
  if (const TWinControl* parent = Parent())
    p = parent->ClientToScreen(p);
  else if (const auto* owner = dynamic_cast<const TControl*>(Owner()))
    p = owner->ClientToScreen(p);
  // Above the control when the screen ends below it; moved left at the right edge.
  if (Screen->Height() < p.Y + CalendarHeight) p.Y -= Height() + CalendarHeight;
  if (Screen->Width() < p.X + CalendarWidth) p.X = Screen->Width() - CalendarWidth;
  // Never off the top or left edge.
  p.X = std::max(0, p.X);
  p.Y = std::max(0, p.Y);
  return p;
}

bool TQORDbCalEdit::RunLinked(TQORCalendar* Cal, TDateTime& D, bool Positioned, TPoint At) {
  const std::shared_ptr<const bool> alive = Cal->AliveToken();
  const String ownTitle = Cal->Title();
  auto restore = [&] {
    if (!*alive) return;
    Cal->SetTitle(ownTitle);
    if (Cal->Opener() == this) Cal->SetOpener(nullptr);
  };
  Cal->SetTitle(FCalTitle);
  Cal->SetDate(D);
  Cal->SetOpener(this);
  bool accepted = false;
  try {
    accepted = Positioned ? Cal->ExecutePos(At.X, At.Y) : Cal->Execute();
  } catch (...) {
    restore();
    throw;
  }
  restore();
  if (!*alive) return false;
  if (accepted) D = Cal->Date();
  return accepted;
}

void TQORDbCalEdit::TakeDate(TDateTime D, TDateTime Before, bool WasNull) {
  // A null control that gets its date back unchanged stays null and writes nothing.
  if (WasNull && D == Before) return;
  SetValue(D);
}

void TQORDbCalEdit::CalClick(TObject* Sender) {
  if (ReadOnly() || FInCalClick) return;
  auto* edit = Edit();
  // A bound control whose link cannot edit (read-only field or dataset) opens nothing.
  if (edit->Field() && !edit->DataLink()->CanModify()) {
    MessageBeep(0);
    return;
  }
  if (FOnCalClick) {
    FOnCalClick(Sender);
    if (!IsAlive(this) || ReadOnly()) return;
  }
  if (edit->CanFocus() && !edit->Focused()) edit->SetFocus();
  const bool wasNull = edit->Null();
  const TDateTime before = Value();
  TDateTime d = before;

  TQORDbCalEdit* self = this;
  FInCalClick = true;
  FButton->SetEnabled(false);
  edit->SetEnabled(false);
  auto enableAgain = [&] {
    if (!IsAlive(self)) return;
    FInCalClick = false;
    Edit()->SetEnabled(true);
    FButton->SetEnabled(!ReadOnly());
  };
  try {
    if (FOnPopupCalendar) {
      FOnPopupCalendar(Sender, d);
      if (IsAlive(self)) TakeDate(d, before, wasNull);   // always taken: there is no cancel
    } else {
      // A null control opens the calendar on today.
      if (wasNull) d = QORToday();
      const bool positioned = !FCalCenter;
      const TPoint at = positioned ? CalendarPosition() : TPoint{};
      bool accepted = false;
      if (FCalendar)
        accepted = RunLinked(FCalendar, d, positioned, at);
      else
        accepted = positioned ? DisplayCalendarPos(FCalTitle, d, at.X, at.Y, this) : DisplayCalendar(FCalTitle, d, this);
      if (accepted && IsAlive(self)) TakeDate(d, before, wasNull);
    }
  } catch (...) {
    enableAgain();
    throw;
  }
  if (!IsAlive(self)) return;
  enableAgain();
  if (Edit()->CanFocus()) Edit()->SetFocus();
}

// ---- keys, read-only, layout -----------------------------------------------------------------------

void TQORDbCalEdit::MemberKeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_DOWN && Shift.Contains(ssAlt)) CalClick(Edit());
}

void TQORDbCalEdit::ReadOnlyChanged() { FButton->SetEnabled(Edit()->Enabled() && !ReadOnly()); }

void TQORDbCalEdit::SetAutoSize(bool V) {
  if (V == FAutoSize) return;
  FAutoSize = V;
  Edit()->SetAutoSize(V);
  DoFontChange();
}

void TQORDbCalEdit::SetPanelHeight(int V) {
  if (V == Height()) return;
  FHeightField = V;
  SetHeight(V);
  Resize();
}

void TQORDbCalEdit::DoFontChange() {
  TQORCompositeEdit<TQORDbDateEdit>::DoFontChange();
  if (FAutoSize && Edit()) FHeightField = Edit()->Height();
  Resize();
}

void TQORDbCalEdit::Resize() {
  if (!Edit() || !FButton || IsLoading() || IsDestroying()) return;
  if (FAutoSize) FHeightField = Edit()->Height();
  const int h = Clamp(FHeightField);
  const int w = Clamp(ClientWidth() - FButton->Width());
  Edit()->SetBounds(0, 0, w, h);
  FButton->SetBounds(w, 0, FButton->Width(), h);
  TQORCompositeEdit<TQORDbDateEdit>::Resize();
}

} // namespace qor
