// The calendar pop-up, its installation as the platform's calendar dialog, and TQORCalendar.
#include "base/QORCalendar.h"

#include "base/QORDates.h"
#include "base/QORDialogs.h"
#include "base/QORResStrings.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"

#include <algorithm>
#include <cmath>

namespace qor {

using namespace vcl;

// ---- TQORCalendarForm ------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORCalendarForm, TPopupForm)
VCL_NO_PROPERTIES(TQORCalendarForm)

TQORCalendarForm::TQORCalendarForm(TComponent* AOwner) : TPopupForm(AOwner) {
  SetName("CalendarForm");
  SetColor(clBtnFace);
  SetKeyPreview(true);   // Esc cancels wherever the focus is
  SetBounds(0, 0, FormWidth, FormHeight);

  // A raised frame, so the borderless pop-up stands out from the form below it.
  auto* frame = new TPanel(this);
  frame->SetName("Frame");
  frame->SetParent(this);
  frame->SetCaption("");
  frame->SetBevelOuter(bvRaised);
  frame->SetAlign(alClient);

  FTitle = new TLabel(this);
  FTitle->SetName("Title");
  FTitle->SetParent(frame);
  FTitle->SetShowAccelChar(false);
  FTitle->SetAutoSize(false);
  FTitle->SetAlignment(taCenter);
  FTitle->SetBounds(3, 3, FormWidth - 6, 16);

  FCalendar = new TMonthCalendar(this);
  FCalendar->SetName("Calendar");
  FCalendar->SetParent(frame);
  FCalendar->SetBounds(3, 21, FormWidth - 6, TMonthCalendar::HeaderHeight + TMonthCalendar::DayNamesHeight +
                                                  TMonthCalendar::Rows * 20);
  FCalendar->SetTabOrder(0);
  FCalendar->SetOnAccept([this](TObject*) { SetModalResult(mrOk); });

  FToday = new TButton(this);
  FToday->SetName("Today");
  FToday->SetParent(frame);
  FToday->SetCaption("Today");
  FToday->SetBounds(3, FCalendar->Top() + FCalendar->Height() + 4, FormWidth - 6, 25);
  FToday->SetTabOrder(1);
  FToday->SetModalResult(mrOk);
  FToday->SetOnClick([this](TObject*) { FCalendar->SetDate(QORToday()); });

  SetClientHeight(std::min(272, FToday->Top() + FToday->Height() + 4));
  SetActiveControl(FCalendar);
}

TQORCalendarForm::~TQORCalendarForm() {
  if (FWatched) FWatched->RemoveFreeNotification(this);
  FWatched = nullptr;
}

void TQORCalendarForm::Watch(TComponent* C) {
  if (FWatched == C) return;
  if (FWatched) FWatched->RemoveFreeNotification(this);
  FWatched = C;
  if (FWatched) FWatched->FreeNotification(this);
}

void TQORCalendarForm::Notification(TComponent* AComponent, TOperation Operation) {
  TPopupForm::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == FWatched) {
    FWatched = nullptr;
    if (Visible()) SetModalResult(mrCancel);
  }
}

void TQORCalendarForm::KeyDown(Word& Key, TShiftState Shift) {
  TPopupForm::KeyDown(Key, Shift);
  if (Key == VK_ESCAPE) {
    Key = 0;
    SetModalResult(mrCancel);
  }
}

bool TQORCalendarForm::Run(TCalendarRequest& Request) {
  FTitle->SetCaption(Request.Title);
  FCalendar->SetDate(std::isfinite(Request.Date) ? Request.Date : QORToday());
  TPoint at{Request.X, Request.Y};
  if (!Request.Positioned) at = TPoint{(Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2};
  // The caller's destruction cancels: a control through the pop-up itself, any other component
  // through this form's free notification.
  auto* callerComponent = dynamic_cast<TComponent*>(Request.Caller);
  auto* callerControl = dynamic_cast<TControl*>(Request.Caller);
  if (callerComponent && !callerControl) {
    Watch(callerComponent);
    if (auto* cal = dynamic_cast<TQORCalendar*>(callerComponent)) callerControl = cal->Opener();
  }
  TQORCalendarForm* self = this;
  const TModalResult result = Popup(callerControl, at);
  if (!TControl::IsAlive(self)) return false;
  Watch(nullptr);
  if (result != mrOk) return false;
  Request.Date = FCalendar->Date();
  return true;
}

bool RunCalendarForm(TCalendarRequest& Request) {
  auto* form = new TQORCalendarForm(nullptr);
  bool accepted = false;
  try {
    accepted = form->Run(Request);
  } catch (...) {
    if (TControl::IsAlive(form)) form->Free();
    throw;
  }
  if (TControl::IsAlive(form)) form->Free();
  return accepted;
}

namespace {
// The library's calendar dialog is there as soon as the library is loaded.
struct TInstallCalendarDialog {
  TInstallCalendarDialog() { SetCalendarDialog(RunCalendarForm); }
} gInstallCalendarDialog;
} // namespace

// ---- TQORCalendar ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORCalendar, TComponent)
void TQORCalendar::DeclareProperties(TPropertyTable<TQORCalendar>& P) {
  using C = TQORCalendar;
  P.Add("Date", &C::Date, &C::SetDate);
  P.Add("Glyph", &C::Glyph, &C::SetGlyph).Stored(&C::IsGlyphStored);
  P.Add("Title", &C::Title, &C::SetTitle).Stored(&C::IsTitleStored);
  P.Add("UseGlyph", &C::UseGlyph, &C::SetUseGlyph).Default(false);
  P.Add("Version", &C::Version, &C::SetVersion).Stored(false);
  P.Add("OnConvert", &C::OnConvert, &C::SetOnConvert);
}

TQORCalendar::TQORCalendar(TComponent* AOwner) : TComponent(AOwner), FDate(QORToday()), FTitle(rsDefCalCaption()) {}

TQORCalendar::~TQORCalendar() {
  *FAlive = false;
  FNotify.Clear();
}

bool TQORCalendar::IsTitleStored() const { return FTitle != rsDefCalCaption(); }

bool TQORCalendar::Run(bool Positioned, int X, int Y) {
  const std::shared_ptr<bool> alive = FAlive;
  TDateTime d = FDate;
  const bool accepted = Positioned ? DisplayCalendarPos(FTitle, d, X, Y, this) : DisplayCalendar(FTitle, d, this);
  if (!*alive) return false;   // freed while the calendar was open: it was cancelled
  if (accepted) FDate = d;
  return accepted;
}

bool TQORCalendar::Execute() { return Run(false, 0, 0); }

bool TQORCalendar::ExecutePos(int X, int Y) { return Run(true, X, Y); }

void TQORCalendar::SetGlyph(TBitmap* V) {
  FGlyph.Assign(V);
  if (!IsLoading()) FNotify.Notify();
}

void TQORCalendar::SetUseGlyph(bool V) {
  if (V == FUseGlyph) return;
  FUseGlyph = V;
  if (!IsLoading()) FNotify.Notify();
}

void TQORCalendar::AddToNotifyGlyphChanges(TQORCustomBtnPanel* Panel) {
  if (!Panel) return;
  FNotify.Add(Panel);
  Panel->FreeNotification(this);
}

void TQORCalendar::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent) {
    FNotify.Forget(AComponent);
    if (AComponent == static_cast<TComponent*>(FOpener)) FOpener = nullptr;
  }
}

void TQORCalendar::Loaded() {
  TComponent::Loaded();
  FNotify.Notify();
}

} // namespace qor
