// The calendar pop-up and the TQORCalendar component.
//
// TQORCalendarForm is the library's calendar dialog: a borderless pop-up (at most 202 x 272
// pixels) with the title, a month calendar (vcl::TMonthCalendar: arrows a day or a week, PgUp/PgDn
// a month, Ctrl+PgUp/PgDn a year) and a Today button. Enter or a click on a day accepts the
// selected day, the Today button accepts today, Esc or a click outside the pop-up cancels. The
// library installs it as the platform's calendar dialog when it loads, so DisplayCalendar and
// DisplayCalendarPos show it in the window backend, and headless tests run it with
// RunRealCalendar and scripted input. A calendar whose asking component (the request's Caller)
// is destroyed while it is open closes as cancelled.
//
// TQORCalendar is the non-visual component forms link to a calendar edit: its Date and Title,
// Execute (centred) and ExecutePos(X, Y) (True when a date was accepted, which is then in Date;
// a cancel leaves Date as it was), an optional glyph for the edits' buttons (used when UseGlyph
// is True and the glyph is not empty), the conversion event the edits copy as their
// OnBeforeConvert, and the list of panels told when the glyph changes.
//
//   auto* cal = new qor::TQORCalendar(Form);
//   cal->SetDate(vcl::EncodeDate(2026, 12, 24));
//   if (cal->Execute()) Use(cal->Date());
#pragma once

#include "base/QORGlyphNotifyList.h"
#include "base/QORTypes.h"
#include "platform/controls/MonthCalendar.h"
#include "platform/controls/Popups.h"
#include "platform/controls/StdCtrls.h"
#include "platform/rtl/Services.h"

#include <memory>

namespace qor {

// ---- the dialog ----------------------------------------------------------------------------------

class TQORCalendarForm : public vcl::TPopupForm {
  VCL_CLASS(TQORCalendarForm, vcl::TPopupForm)
public:
  /// The pop-up's size; callers that place it reserve 202 x 272.
  static constexpr int FormWidth = 202;
  static constexpr int FormHeight = 222;

  explicit TQORCalendarForm(vcl::TComponent* AOwner);
  ~TQORCalendarForm() override;

  vcl::TMonthCalendar* Calendar() const { return FCalendar; }
  vcl::TButton* TodayButton() const { return FToday; }
  vcl::TLabel* TitleLabel() const { return FTitle; }

  /// Runs the pop-up for a request: placed at (X, Y) when Positioned, else centred on the screen.
  /// True when a date was accepted; Request.Date then holds it.
  bool Run(vcl::TCalendarRequest& Request);

  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;

private:
  void Watch(vcl::TComponent* C);
  vcl::TMonthCalendar* FCalendar = nullptr;
  vcl::TButton* FToday = nullptr;
  vcl::TLabel* FTitle = nullptr;
  vcl::TComponent* FWatched = nullptr;
};

/// The dialog the library installs with vcl::SetCalendarDialog: builds, runs and frees a
/// TQORCalendarForm.
bool RunCalendarForm(vcl::TCalendarRequest& Request);

// ---- the component -------------------------------------------------------------------------------

class TQORCalendar : public vcl::TComponent {
  VCL_CLASS(TQORCalendar, vcl::TComponent)
  QOR_VERSION_ACCESSORS
public:
  explicit TQORCalendar(vcl::TComponent* AOwner);
  ~TQORCalendar() override;

  vcl::TDateTime Date() const { return FDate; }
  void SetDate(vcl::TDateTime V) { FDate = V; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& V) { FTitle = V; }
  bool IsTitleStored() const;

  /// The calendar centred on the screen; True when a date was accepted (then in Date).
  bool Execute();
  /// The calendar with its top left at the screen point (X, Y), clamped at 0.
  bool ExecutePos(int X, int Y);

  vcl::TBitmap* Glyph() const { return &FGlyph; }
  /// Copies the picture and tells the registered panels.
  void SetGlyph(vcl::TBitmap* V);
  bool IsGlyphStored() const { return !FGlyph.Empty(); }
  bool UseGlyph() const { return FUseGlyph; }
  void SetUseGlyph(bool V);

  const TQORConvertEvent& OnConvert() const { return FOnConvert; }
  void SetOnConvert(const TQORConvertEvent& V) { FOnConvert = V; }

  /// The control that opens the calendar for this component (a calendar edit sets it around
  /// Execute): its destruction closes the pop-up as cancelled, as the component's own does.
  vcl::TControl* Opener() const { return FOpener; }
  void SetOpener(vcl::TControl* C) { FOpener = C; }
  /// True while the component exists; a caller that may outlive it keeps a copy across a pop-up.
  std::shared_ptr<const bool> AliveToken() const { return FAlive; }

  /// Registers a panel to be told of glyph changes; a panel freed while listed is dropped.
  void AddToNotifyGlyphChanges(TQORCustomBtnPanel* Panel);
  void RemoveFromNotifyGlyphChanges(TQORCustomBtnPanel* Panel) { FNotify.Remove(Panel); }
  int NotifyCount() const { return FNotify.Count(); }

  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
  void Loaded() override;

private:
  bool Run(bool Positioned, int X, int Y);

  vcl::TDateTime FDate = 0;
  String FTitle;
  mutable vcl::TBitmap FGlyph;
  bool FUseGlyph = false;
  TQORConvertEvent FOnConvert;
  TQORGlyphNotifyList FNotify;
  vcl::TControl* FOpener = nullptr;
  /// Cleared by the destructor: a call that ran the pop-up checks it before touching this object.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

} // namespace qor
