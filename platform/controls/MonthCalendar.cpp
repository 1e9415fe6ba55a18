// TMonthCalendar: the day grid, its moves, keys, clicks and painting.
#include "platform/controls/MonthCalendar.h"

#include "platform/controls/Messages.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace vcl {

VCL_IMPLEMENT_CLASS(TMonthCalendar, TCustomControl)
void TMonthCalendar::DeclareProperties(TPropertyTable<TMonthCalendar>& P) {
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  PublishColor(P, clWindow);
  PublishParentColor(P, false);
  PublishEnabled(P);
  PublishFont(P);
  PublishParentFont(P);
  PublishHints(P);
  PublishTabs(P, true);
  PublishVisible(P);
  PublishEnterExit(P);
  P.Add("OnChange", &TMonthCalendar::OnChange, &TMonthCalendar::SetOnChange);
  P.Add("OnAccept", &TMonthCalendar::OnAccept, &TMonthCalendar::SetOnAccept);
}

namespace {

// The weekday of a day number, 0 = Sunday ... 6 = Saturday (day 0 is Saturday 30 December 1899).
int WeekdayIndex(long Day) { return static_cast<int>(((Day + 6) % 7 + 7) % 7); }

long DayNumber(TDateTime D) { return static_cast<long>(std::floor(D)); }

} // namespace

TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TCustomControl(AOwner) {
  FColor = clWindow;
  SetParentColor(false);
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque, csClickEvents};
  SetTabStop(true);
  SetBounds(0, 0, 196, HeaderHeight + DayNamesHeight + Rows * 20);
  FDate = MinDate();
  SetDate(vcl::Date());
}

TDateTime TMonthCalendar::MinDate() { return EncodeDate(1, 1, 1); }
TDateTime TMonthCalendar::MaxDate() { return EncodeDate(9999, 12, 31); }

void TMonthCalendar::SetDate(TDateTime Value) {
  TDateTime d = std::isfinite(Value) ? std::floor(Value) : FDate;
  d = std::clamp(d, MinDate(), MaxDate());
  if (d == FDate) return;
  FDate = d;
  Invalidate();
  if (FOnChange) FOnChange(this);
}

Word TMonthCalendar::Year() const {
  Word y, m, d;
  DecodeDate(FDate, y, m, d);
  return y;
}

Word TMonthCalendar::Month() const {
  Word y, m, d;
  DecodeDate(FDate, y, m, d);
  return m;
}

Word TMonthCalendar::Day() const {
  Word y, m, d;
  DecodeDate(FDate, y, m, d);
  return d;
}

void TMonthCalendar::MoveDays(int Count) {
  const long double target = static_cast<long double>(FDate) + Count;
  SetDate(static_cast<TDateTime>(std::clamp(target, static_cast<long double>(MinDate()), static_cast<long double>(MaxDate()))));
}

void TMonthCalendar::MoveMonths(int Count) {
  Word y, m, d;
  DecodeDate(FDate, y, m, d);
  const long long index = static_cast<long long>(y) * 12 + (m - 1) + Count;   // months since year 0
  if (index < 12) {
    SetDate(MinDate());
    return;
  }
  if (index > 9999LL * 12 + 11) {
    SetDate(MaxDate());
    return;
  }
  const auto ny = static_cast<Word>(index / 12);
  const auto nm = static_cast<Word>(index % 12 + 1);
  SetDate(EncodeDate(ny, nm, std::min(d, DaysInAMonth(ny, nm))));
}

// ---- layout --------------------------------------------------------------------------------------

int TMonthCalendar::CellWidth() const { return std::max(1, ClientWidth() / Columns); }

int TMonthCalendar::CellHeight() const {
  return std::max(1, (ClientHeight() - HeaderHeight - DayNamesHeight) / Rows);
}

long TMonthCalendar::FirstCellDay() const {
  Word y, m, d;
  DecodeDate(FDate, y, m, d);
  const long first = DayNumber(EncodeDate(y, m, 1));
  const int start = std::clamp<int>(FirstDayOfWeek, 1, 7) - 1;   // 0 = Sunday
  return first - (WeekdayIndex(first) - start + 7) % 7;
}

bool TMonthCalendar::CellDate(int Row, int Column, TDateTime& Result) const {
  if (Row < 0 || Row >= Rows || Column < 0 || Column >= Columns) return false;
  const long day = FirstCellDay() + Row * Columns + Column;
  if (day < DayNumber(MinDate()) || day > DayNumber(MaxDate())) return false;
  Result = static_cast<TDateTime>(day);
  return true;
}

TRect TMonthCalendar::CellRect(int Row, int Column) const {
  const int w = CellWidth(), h = CellHeight();
  const int left = (ClientWidth() - w * Columns) / 2 + Column * w;
  const int top = HeaderHeight + DayNamesHeight + Row * h;
  return TRect{left, top, left + w, top + h};
}

bool TMonthCalendar::CellOf(TDateTime Value, int& Row, int& Column) const {
  const long offset = DayNumber(Value) - FirstCellDay();
  if (offset < 0 || offset >= Rows * Columns) return false;
  Row = static_cast<int>(offset / Columns);
  Column = static_cast<int>(offset % Columns);
  return true;
}

bool TMonthCalendar::CellAt(int X, int Y, int& Row, int& Column) const {
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Columns; ++c)
      if (CellRect(r, c).Contains(TPoint{X, Y})) {
        Row = r;
        Column = c;
        return true;
      }
  return false;
}

TRect TMonthCalendar::PrevArrowRect() const { return TRect{2, 2, 22, HeaderHeight - 2}; }

TRect TMonthCalendar::NextArrowRect() const {
  return TRect{ClientWidth() - 22, 2, ClientWidth() - 2, HeaderHeight - 2};
}

String TMonthCalendar::HeaderText() const { return LongMonthNames[Month()] + " " + IntToStr(Year()); }

// ---- input ---------------------------------------------------------------------------------------

void TMonthCalendar::WndProc(TMessage& M) {
  if (M.Msg == WM_GETDLGCODE) {
    M.Result = DLGC_WANTARROWS;
    return;
  }
  TCustomControl::WndProc(M);
}

void TMonthCalendar::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  const bool ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_LEFT: MoveDays(-1); break;
    case VK_RIGHT: MoveDays(1); break;
    case VK_UP: MoveDays(-7); break;
    case VK_DOWN: MoveDays(7); break;
    case VK_PRIOR: ctrl ? MoveYears(-1) : MoveMonths(-1); break;
    case VK_NEXT: ctrl ? MoveYears(1) : MoveMonths(1); break;
    case VK_HOME: MoveDays(1 - Day()); break;
    case VK_END: MoveDays(DaysInAMonth(Year(), Month()) - Day()); break;
    default: return;
  }
  Key = 0;
}

void TMonthCalendar::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  if (Key == 13) {
    Key = 0;
    Accept();
  }
}

void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  FPressedOnDay = false;
  if (Button != mbLeft || !IsAlive(this)) return;
  if (PrevArrowRect().Contains(TPoint{X, Y})) {
    MoveMonths(-1);
    return;
  }
  if (NextArrowRect().Contains(TPoint{X, Y})) {
    MoveMonths(1);
    return;
  }
  int r = 0, c = 0;
  TDateTime d = 0;
  if (!CellAt(X, Y, r, c) || !CellDate(r, c, d)) return;
  SetDate(d);
  FPressedOnDay = true;
  FPressedRow = r;
  FPressedColumn = c;
}

void TMonthCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (!IsAlive(this)) return;
  const bool pressed = FPressedOnDay;
  FPressedOnDay = false;
  if (Button != mbLeft || !pressed) return;
  // The release must land in the cell pressed. Selecting a day of a neighbouring month moves the
  // grid under the mouse, so the cell counts, not the date it shows now.
  int r = 0, c = 0;
  if (CellAt(X, Y, r, c) && r == FPressedRow && c == FPressedColumn) Accept();
}

void TMonthCalendar::Accept() {
  if (FOnAccept) FOnAccept(this);
}

// ---- painting ------------------------------------------------------------------------------------

void TMonthCalendar::Paint() {
  TCanvas& c = *Canvas();
  const TRect client = ClientRect();
  c.Font()->Assign(Font());
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(Color());
  c.FillRect(client);

  // The header: the arrows and the month.
  const TRect header{0, 0, client.Right, HeaderHeight};
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(header);
  DrawBevel(c, header, clBtnHighlight, clBtnShadow);
  c.Pen()->SetColor(clBtnText);
  c.Brush()->SetColor(clBtnText);
  for (const bool next : {false, true}) {
    const TRect a = next ? NextArrowRect() : PrevArrowRect();
    const int cx = (a.Left + a.Right) / 2, cy = (a.Top + a.Bottom) / 2;
    for (int i = 0; i < 5; ++i) {   // a small filled triangle, its tip pointing outwards
      const int x = next ? cx + 2 - i : cx - 2 + i;
      c.MoveTo(x, cy - i);
      c.LineTo(x, cy + i + 1);
    }
  }
  c.Brush()->SetStyle(bsClear);
  c.Font()->SetColor(clBtnText);
  c.Font()->SetStyle(TFontStyles{fsBold});
  // Each text is measured once and drawn clipped to its cell with TextRect (TextOut would
  // measure it again).
  auto drawCentred = [&c](const TRect& In, const String& Text, int Width, int Height) {
    c.TextRect(In, In.Left + (In.Width() - Width) / 2, In.Top + (In.Height() - Height) / 2, Text);
  };
  const String title = HeaderText();
  drawCentred(header, title, c.TextWidth(title), c.TextHeight(title));
  c.Font()->SetStyle(TFontStyles{});
  const int lineHeight = c.TextHeight("0");

  // The weekday names, from the first day of the week.
  const int start = std::clamp<int>(FirstDayOfWeek, 1, 7);
  const int w = CellWidth();
  const int gridLeft = CellRect(0, 0).Left;
  c.Font()->SetColor(clGrayText);
  for (int col = 0; col < Columns; ++col) {
    const String& name = ShortDayNames[static_cast<size_t>((start - 1 + col) % 7 + 1)];
    const TRect cell{gridLeft + col * w, HeaderHeight, gridLeft + (col + 1) * w, HeaderHeight + DayNamesHeight};
    drawCentred(cell, name, c.TextWidth(name), lineHeight);
  }
  c.Pen()->SetColor(clBtnShadow);
  c.MoveTo(gridLeft, HeaderHeight + DayNamesHeight - 1);
  c.LineTo(gridLeft + Columns * w, HeaderHeight + DayNamesHeight - 1);

  // The days. A day's number is as wide as its digits: each digit is measured once.
  int digitWidth[10];
  for (int i = 0; i < 10; ++i) digitWidth[i] = c.TextWidth(String(1, static_cast<char>('0' + i)));
  const TDateTime today = vcl::Date();
  const Word month = Month();
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      TDateTime d = 0;
      if (!CellDate(row, col, d)) continue;
      Word yy, mm, dd;
      DecodeDate(d, yy, mm, dd);
      const TRect r = CellRect(row, col);
      const bool selected = d == FDate;
      if (selected) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clHighlight);
        c.FillRect(TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
        c.Brush()->SetStyle(bsClear);
      }
      c.Font()->SetColor(selected ? clHighlightText : mm == month ? clWindowText : clGrayText);
      const String text = IntToStr(dd);
      const int width = dd < 10 ? digitWidth[dd] : digitWidth[dd / 10] + digitWidth[dd % 10];
      drawCentred(r, text, width, lineHeight);
      if (d == today) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clRed);
        c.FrameRect(r);
        c.Brush()->SetStyle(bsClear);
      }
    }
  }
  c.Brush()->SetStyle(bsSolid);
}

} // namespace vcl
