// TMonthCalendar: a month of days to pick one from, with the keyboard or the mouse.
//
// The control shows a header (the month's name and year between two arrows that page back and
// forth), a row of weekday names, and a grid of 6 weeks x 7 days that starts on FirstDayOfWeek
// (the locale setting, read whenever the grid is laid out) and holds the whole month with the
// neighbouring months' days around it. The selected day is filled in the highlight colour; today
// (the clock service's date) is framed in red.
//
// Keys: Left/Right move a day, Up/Down a week, PgUp/PgDn a month, Ctrl+PgUp/PgDn a year, Home/End
// the first and last day of the month; Enter accepts (OnAccept). A click on a day selects it and
// accepts it; a click on an arrow pages a month. Dates run from 1 January 1 to 31 December 9999: a
// move past either end stops at it, without an error. A month or year move keeps the day where
// the target month has it, else takes the month's last day (31 January + 1 month = 28 or 29
// February).
//
//   auto* c = new vcl::TMonthCalendar(Form);
//   c->SetParent(Form); c->SetDate(EncodeDate(2026, 12, 24));
//   c->SetOnAccept([](vcl::TObject*) { /* take c->Date() */ });
#pragma once

#include "platform/controls/Controls.h"
#include "platform/rtl/DateTime.h"

namespace vcl {

class TMonthCalendar : public TCustomControl {
  VCL_CLASS(TMonthCalendar, TCustomControl)
public:
  explicit TMonthCalendar(TComponent* AOwner);

  /// The first and last day the control can show.
  static TDateTime MinDate();
  static TDateTime MaxDate();

  /// The selected day (a whole day number).
  TDateTime Date() const { return FDate; }
  /// Selects a day: the whole-day part, clamped to MinDate..MaxDate. OnChange when it changed.
  void SetDate(TDateTime Value);
  Word Year() const;
  Word Month() const;
  Word Day() const;

  /// Moves the selection (negative counts move back); each stops at MinDate / MaxDate.
  void MoveDays(int Count);
  void MoveMonths(int Count);
  void MoveYears(int Count) { MoveMonths(Count * 12); }

  // ---- layout (client coordinates) ----------------------------------------------------------------
  static constexpr int HeaderHeight = 24;
  static constexpr int DayNamesHeight = 18;
  static constexpr int Rows = 6;
  static constexpr int Columns = 7;
  /// The date shown in a grid cell (row 0..5, column 0..6); False for a cell before MinDate or
  /// after MaxDate, which stays empty.
  bool CellDate(int Row, int Column, TDateTime& Result) const;
  /// The cell's rectangle.
  TRect CellRect(int Row, int Column) const;
  /// The cell showing a date, False when the date is not in the grid.
  bool CellOf(TDateTime Value, int& Row, int& Column) const;
  /// The header's page arrows.
  TRect PrevArrowRect() const;
  TRect NextArrowRect() const;
  /// The header's text: "December 2026".
  String HeaderText() const;

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& V) { FOnChange = V; }
  /// Enter, or a click on a day.
  const TNotifyEvent& OnAccept() const { return FOnAccept; }
  void SetOnAccept(const TNotifyEvent& V) { FOnAccept = V; }

protected:
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WndProc(TMessage& Message) override;

private:
  /// The day number in the grid's first cell (it may lie before MinDate).
  long FirstCellDay() const;
  bool CellAt(int X, int Y, int& Row, int& Column) const;
  int CellWidth() const;
  int CellHeight() const;
  void Accept();

  TDateTime FDate = 0;
  bool FPressedOnDay = false;
  int FPressedRow = -1;
  int FPressedColumn = -1;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnAccept;
};

} // namespace vcl
