// The month calendar driven through the input entry points: the key moves (a day, a week, a
// month, a year, the month's ends) with the stops at 1 January 1 and 31 December 9999, the grid
// laid out from the locale's first day of the week, a click on a day (also one of the next month)
// and Enter accepting, the header arrows paging, and what the painting shows.
#include "platform/controls/MonthCalendar.h"

#include "platform/rtl/Locale.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vcl;
using qortest::TFormFixture;

namespace {

TDateTime D(int Y, int M, int Dd) { return EncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(Dd)); }

std::string Iso(TDateTime V) { return DateTimeToISO(V, true, false); }

class MonthCalendarTest : public ::testing::Test {
protected:
  void SetUp() override {
    Cal = F.Add<TMonthCalendar>("Cal");
    Other = F.Add<TEdit>("Other");
    Cal->SetDate(D(2026, 12, 24));
    Cal->SetOnChange([this](TObject*) { ++Changes; });
    Cal->SetOnAccept([this](TObject*) { ++Accepts; });
    F.Show();
    F.PropagateExceptions(true);
    F.Focus("Cal");
  }
  TFixedClock Clock{D(2026, 12, 10) + 0.5};
  TServiceOverride<TClockService> ClockGuard{&Clock, &vcl::Clock, &SetClock};
  TLocaleSettingsSaver Locale;
  TFormFixture F;
  TMonthCalendar* Cal = nullptr;
  TEdit* Other = nullptr;
  int Changes = 0;
  int Accepts = 0;
};

struct TMoveCase {
  const char* Name;
  TDateTime From;
  Word Key;
  TShiftState Shift;
  TDateTime To;
};

class MonthCalendarMoves : public MonthCalendarTest, public ::testing::WithParamInterface<TMoveCase> {};

TEST_P(MonthCalendarMoves, TheKeyMovesTheSelection) {
  const TMoveCase& c = GetParam();
  Cal->SetDate(c.From);
  Changes = 0;
  F.Press(c.Key, c.Shift);
  EXPECT_EQ(Iso(Cal->Date()), Iso(c.To));
  EXPECT_EQ(Changes, c.From == c.To ? 0 : 1);
  EXPECT_EQ(F.FocusedName(), "Cal");   // arrows never move the focus
  EXPECT_EQ(Accepts, 0);
}

const TShiftState kCtrl{ssCtrl};

INSTANTIATE_TEST_SUITE_P(
    Keys, MonthCalendarMoves,
    ::testing::Values(
        TMoveCase{"RightIsTheNextDay", D(2026, 12, 24), VK_RIGHT, {}, D(2026, 12, 25)},
        TMoveCase{"LeftCrossesIntoTheLastMonth", D(2026, 12, 1), VK_LEFT, {}, D(2026, 11, 30)},
        TMoveCase{"DownIsAWeekLaterIntoTheNextYear", D(2026, 12, 28), VK_DOWN, {}, D(2027, 1, 4)},
        TMoveCase{"UpIsAWeekEarlier", D(2026, 12, 3), VK_UP, {}, D(2026, 11, 26)},
        TMoveCase{"PageDownKeepsTheDay", D(2026, 1, 15), VK_NEXT, {}, D(2026, 2, 15)},
        TMoveCase{"PageDownTakesTheLastDayOfAShortMonth", D(2026, 1, 31), VK_NEXT, {}, D(2026, 2, 28)},
        TMoveCase{"PageDownIntoALeapFebruary", D(2024, 1, 31), VK_NEXT, {}, D(2024, 2, 29)},
        TMoveCase{"PageUpAcrossTheYear", D(2027, 1, 10), VK_PRIOR, {}, D(2026, 12, 10)},
        TMoveCase{"CtrlPageDownIsAYearFromALeapDay", D(2024, 2, 29), VK_NEXT, kCtrl, D(2025, 2, 28)},
        TMoveCase{"CtrlPageUpIsAYearBack", D(2026, 12, 24), VK_PRIOR, kCtrl, D(2025, 12, 24)},
        TMoveCase{"HomeIsTheFirstOfTheMonth", D(2026, 12, 24), VK_HOME, {}, D(2026, 12, 1)},
        TMoveCase{"EndIsTheLastOfTheMonth", D(2026, 2, 3), VK_END, {}, D(2026, 2, 28)},
        TMoveCase{"LeftOnTheFirstDayStops", D(1, 1, 1), VK_LEFT, {}, D(1, 1, 1)},
        TMoveCase{"UpNearTheFirstDayStopsOnIt", D(1, 1, 3), VK_UP, {}, D(1, 1, 1)},
        TMoveCase{"PageUpInTheFirstMonthStopsOnTheFirstDay", D(1, 1, 15), VK_PRIOR, {}, D(1, 1, 1)},
        TMoveCase{"CtrlPageUpInYearOneStopsOnTheFirstDay", D(1, 6, 15), VK_PRIOR, kCtrl, D(1, 1, 1)},
        TMoveCase{"CtrlPageUpIntoYearOne", D(2, 6, 15), VK_PRIOR, kCtrl, D(1, 6, 15)},
        TMoveCase{"RightOnTheLastDayStops", D(9999, 12, 31), VK_RIGHT, {}, D(9999, 12, 31)},
        TMoveCase{"DownNearTheLastDayStopsOnIt", D(9999, 12, 28), VK_DOWN, {}, D(9999, 12, 31)},
        TMoveCase{"PageDownInTheLastMonthStopsOnTheLastDay", D(9999, 12, 15), VK_NEXT, {}, D(9999, 12, 31)},
        TMoveCase{"CtrlPageDownInYear9999StopsOnTheLastDay", D(9999, 6, 15), VK_NEXT, kCtrl, D(9999, 12, 31)},
        TMoveCase{"CtrlPageDownInto9999", D(9998, 6, 15), VK_NEXT, kCtrl, D(9999, 6, 15)}),
    [](const ::testing::TestParamInfo<TMoveCase>& I) { return std::string(I.param.Name); });

TEST_F(MonthCalendarTest, SetDateDropsTheTimeAndClampsToTheRange) {
  Cal->SetDate(D(2026, 5, 6) + 0.75);
  EXPECT_EQ(Cal->Date(), D(2026, 5, 6));
  Cal->SetDate(D(1, 1, 1) - 400);
  EXPECT_EQ(Cal->Date(), D(1, 1, 1));
  Cal->SetDate(D(9999, 12, 31) + 4000);
  EXPECT_EQ(Cal->Date(), D(9999, 12, 31));
}

// ---- the grid and the first day of the week -----------------------------------------------------

struct TGridCase {
  const char* Name;
  uint8_t FirstDay;       // 1 = Sunday, 2 = Monday
  TDateTime Shown;        // a day of the month shown
  TDateTime FirstCell;    // 0: the first cell is empty (before 1 January 1)
  int FirstOfMonthColumn;
  const char* FirstHeader;
};

class MonthCalendarGrid : public MonthCalendarTest, public ::testing::WithParamInterface<TGridCase> {};

TEST_P(MonthCalendarGrid, TheWeeksStartOnTheLocalesFirstDay) {
  const TGridCase& c = GetParam();
  FirstDayOfWeek = c.FirstDay;
  Cal->SetDate(c.Shown);
  TDateTime first = 0;
  if (c.FirstCell == 0)
    EXPECT_FALSE(Cal->CellDate(0, 0, first));
  else {
    ASSERT_TRUE(Cal->CellDate(0, 0, first));
    EXPECT_EQ(Iso(first), Iso(c.FirstCell));
  }
  Word y, m, d;
  DecodeDate(c.Shown, y, m, d);
  int row = -1, col = -1;
  ASSERT_TRUE(Cal->CellOf(EncodeDate(y, m, 1), row, col));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, c.FirstOfMonthColumn);
  // Every day of the month is in the grid, in order, one column further each.
  const int days = DaysInAMonth(y, m);
  for (int i = 0; i < days; ++i) {
    TDateTime cell = 0;
    const int n = c.FirstOfMonthColumn + i;
    ASSERT_TRUE(Cal->CellDate(n / 7, n % 7, cell));
    EXPECT_EQ(Iso(cell), Iso(EncodeDate(y, m, static_cast<Word>(i + 1))));
  }
  // The painted weekday header starts with that day.
  F.ClearPaint();
  F.Form()->Render();
  std::vector<std::string> names;
  for (const TPaintOp& op : F.Paint().OpsFor("Cal"))
    if (op.Kind == TPaintOpKind::Text && std::find(ShortDayNames.begin() + 1, ShortDayNames.end(), op.Text) != ShortDayNames.end())
      names.push_back(op.Text);
  ASSERT_EQ(names.size(), 7U);
  EXPECT_EQ(names.front(), c.FirstHeader);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, MonthCalendarGrid,
    ::testing::Values(
        // 1 December 2026 is a Tuesday.
        TGridCase{"SundayFirstDecember2026", 1, D(2026, 12, 24), D(2026, 11, 29), 2, "Sun"},
        TGridCase{"MondayFirstDecember2026", 2, D(2026, 12, 24), D(2026, 11, 30), 1, "Mon"},
        // 1 February 2026 is a Sunday: first cell on a Sunday week, last on a Monday week.
        TGridCase{"SundayFirstFebruaryStartingOnSunday", 1, D(2026, 2, 10), D(2026, 2, 1), 0, "Sun"},
        TGridCase{"MondayFirstFebruaryStartingOnSunday", 2, D(2026, 2, 10), D(2026, 1, 26), 6, "Mon"},
        // 1 January 1 is a Monday: with Sunday first, the cell before it stays empty.
        TGridCase{"SundayFirstYearOne", 1, D(1, 1, 20), 0, 1, "Sun"},
        TGridCase{"MondayFirstYearOne", 2, D(1, 1, 20), D(1, 1, 1), 0, "Mon"},
        // 1 December 9999 is a Wednesday.
        TGridCase{"SaturdayFirstDecember9999", 7, D(9999, 12, 31), D(9999, 11, 27), 4, "Sat"}),
    [](const ::testing::TestParamInfo<TGridCase>& I) { return std::string(I.param.Name); });

TEST_F(MonthCalendarTest, TheCellsAfterTheLastDayStayEmptyAndTakeNoClick) {
  Cal->SetDate(D(9999, 12, 31));
  int row = 0, col = 0;
  ASSERT_TRUE(Cal->CellOf(D(9999, 12, 31), row, col));
  const int next = row * 7 + col + 1;
  TDateTime d = 0;
  EXPECT_FALSE(Cal->CellDate(next / 7, next % 7, d));
  const TRect r = Cal->CellRect(next / 7, next % 7);
  const TPoint at{Cal->Left() + (r.Left + r.Right) / 2, Cal->Top() + (r.Top + r.Bottom) / 2};
  ClickAt(F.Form(), at);
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(9999, 12, 31)));
  EXPECT_EQ(Accepts, 0);
}

// ---- accepting ----------------------------------------------------------------------------------

TPoint CellPoint(TMonthCalendar* C, TDateTime Day) {
  int row = -1, col = -1;
  EXPECT_TRUE(C->CellOf(Day, row, col));
  const TRect r = C->CellRect(row, col);
  return TPoint{C->Left() + (r.Left + r.Right) / 2, C->Top() + (r.Top + r.Bottom) / 2};
}

TEST_F(MonthCalendarTest, EnterAcceptsTheSelectedDay) {
  F.Press(VK_RIGHT);
  F.Press(VK_RETURN);
  EXPECT_EQ(Accepts, 1);
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(2026, 12, 25)));
}

TEST_F(MonthCalendarTest, AClickOnADaySelectsAndAcceptsIt) {
  F.Focus("Other");
  ClickAt(F.Form(), CellPoint(Cal, D(2026, 12, 9)));
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(2026, 12, 9)));
  EXPECT_EQ(Accepts, 1);
  EXPECT_EQ(F.FocusedName(), "Cal");
}

TEST_F(MonthCalendarTest, AClickOnADayOfTheNextMonthTakesThatDay) {
  // December 2026 ends on a Thursday: 1 and 2 January 2027 fill its last week.
  ClickAt(F.Form(), CellPoint(Cal, D(2027, 1, 2)));
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(2027, 1, 2)));
  EXPECT_EQ(Accepts, 1);
}

TEST_F(MonthCalendarTest, AReleaseAwayFromThePressedDayDoesNotAccept) {
  MouseDown(F.Form(), CellPoint(Cal, D(2026, 12, 9)));
  MouseUp(F.Form(), CellPoint(Cal, D(2026, 12, 17)));
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(2026, 12, 9)));
  EXPECT_EQ(Accepts, 0);
}

TEST_F(MonthCalendarTest, TheHeaderArrowsPageAMonthWithoutAccepting) {
  const TRect next = Cal->NextArrowRect();
  ClickAt(F.Form(), TPoint{Cal->Left() + next.Left + 5, Cal->Top() + next.Top + 5});
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(2027, 1, 24)));
  const TRect prev = Cal->PrevArrowRect();
  ClickAt(F.Form(), TPoint{Cal->Left() + prev.Left + 5, Cal->Top() + prev.Top + 5});
  ClickAt(F.Form(), TPoint{Cal->Left() + prev.Left + 5, Cal->Top() + prev.Top + 5});
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(2026, 11, 24)));
  EXPECT_EQ(Accepts, 0);
  EXPECT_EQ(Cal->HeaderText(), "November 2026");
}

// ---- painting -----------------------------------------------------------------------------------

TEST_F(MonthCalendarTest, PaintingShowsTheMonthTheSelectedDayAndToday) {
  F.ClearPaint();
  F.Form()->Render();
  const auto ops = F.Paint().OpsFor("Cal");
  auto textAt = [&](const std::string& Text, const TRect& In) {
    return std::any_of(ops.begin(), ops.end(), [&](const TPaintOp& op) {
      return op.Kind == TPaintOpKind::Text && op.Text == Text && In.Contains(op.From);
    });
  };
  EXPECT_TRUE(textAt("December 2026", TRect{0, 0, Cal->Width(), TMonthCalendar::HeaderHeight}));
  int row = 0, col = 0;
  ASSERT_TRUE(Cal->CellOf(D(2026, 12, 24), row, col));
  const TRect sel = Cal->CellRect(row, col);
  EXPECT_TRUE(textAt("24", sel));
  const TColor highlight = ColorToRGB(clHighlight);
  EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [&](const TPaintOp& op) {
    return op.Kind == TPaintOpKind::FillRect && op.Color == highlight && sel.Contains(TPoint{op.Rect.Left, op.Rect.Top}) &&
           op.Rect.Width() > 0 && op.Rect.Right <= sel.Right;
  }));
  ASSERT_TRUE(Cal->CellOf(D(2026, 12, 10), row, col));
  const TRect today = Cal->CellRect(row, col);
  EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [&](const TPaintOp& op) {
    return op.Kind == TPaintOpKind::FrameRect && op.Color == ColorToRGB(clRed) && op.Rect.Left == today.Left &&
           op.Rect.Top == today.Top;
  }));
}

} // namespace
