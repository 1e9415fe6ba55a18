// The calendar pop-up rendered into the raster device (December 2026, the 24th selected, today
// the 10th): the selected day's cell is filled with the highlight colour, today's cell is framed in
// red, the header strip is button face with the month's name in it, the days of the month carry
// text while the cells after 31 December 9999 stay blank. The image is also written to the build
// folder (render-calendar.png) for a look.
#include "base/QORCalendar.h"

#include "platform/backends/raster/RasterRender.h"
#include "platform/rtl/Locale.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vcl;
using namespace qor;

namespace {

TDateTime D(int Y, int M, int Dd) { return EncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(Dd)); }

class CalendarRender : public ::testing::Test {
protected:
  void Render(TDateTime Selected, const char* Png) {
    Form = new TQORCalendarForm(F.Form());
    Form->TitleLabel()->SetCaption("Ship on");
    Form->Calendar()->SetDate(Selected);
    Form->Show();
    Image = std::make_unique<TRasterDevice>(1, 1, 1.0);
    RenderToRaster(Form, *Image);
    if (Png) Image->WritePng(std::string(QOR_BINARY_DIR) + "/" + Png);
  }
  /// A cell of the grid on the image, one pixel in from its frame.
  TRect Cell(TDateTime Day, int Inset = 0) const {
    int row = -1, col = -1;
    EXPECT_TRUE(Form->Calendar()->CellOf(Day, row, col));
    return CellAt(row, col, Inset);
  }
  TRect CellAt(int Row, int Column, int Inset = 0) const {
    TRect r = Form->Calendar()->CellRect(Row, Column);
    const TRect c = ControlRectInForm(Form->Calendar());
    r = TRect{c.Left + r.Left + Inset, c.Top + r.Top + Inset, c.Left + r.Right - Inset, c.Top + r.Bottom - Inset};
    return Image->ToDevice(r);
  }
  int Count(TRect R, const std::function<bool(TColor)>& Match) const {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += Match(Image->PixelColor(x, y)) ? 1 : 0;
    return n;
  }
  int CountOf(TRect R, TColor C) const {
    return Count(R, [&](TColor P) { return P == ColorToRGB(C); });
  }

  TFixedClock Clock{D(2026, 12, 10) + 0.5};
  TServiceOverride<TClockService> ClockGuard{&Clock, &vcl::Clock, &SetClock};
  TLocaleSettingsSaver Locale;
  TRasterMetricsScope Metrics;
  qortest::TFormFixture F;
  TQORCalendarForm* Form = nullptr;
  std::unique_ptr<TRasterDevice> Image;
};

TEST_F(CalendarRender, OneMonthShowsTheSelectedDayTodayAndTheHeader) {
  Render(D(2026, 12, 24), "render-calendar.png");
  const TRect selected = Cell(D(2026, 12, 24), 2);
  const int area = selected.Width() * selected.Height();
  // Mostly highlight, with the day's number in the highlight text colour on it.
  EXPECT_GT(CountOf(selected, clHighlight), area / 2);
  EXPECT_GT(CountOf(selected, clHighlightText), 0);

  const TRect today = Cell(D(2026, 12, 10));
  const TColor red = ColorToRGB(clRed);
  for (int x = today.Left; x < today.Right; ++x) {
    EXPECT_EQ(Image->PixelColor(x, today.Top), red) << x;
    EXPECT_EQ(Image->PixelColor(x, today.Bottom - 1), red) << x;
  }
  // An ordinary day: window background with dark text, no highlight.
  const TRect plain = Cell(D(2026, 12, 15), 1);
  EXPECT_EQ(CountOf(plain, clHighlight), 0);
  EXPECT_GT(Count(plain, [](TColor P) { return P != ColorToRGB(clWindow); }), 0);

  // The header: button face around the month's name.
  const TRect cal = ControlRectInForm(Form->Calendar());
  const TRect header = Image->ToDevice(TRect{cal.Left + 24, cal.Top + 2, cal.Right - 24, cal.Top + TMonthCalendar::HeaderHeight - 2});
  EXPECT_GT(CountOf(header, clBtnFace), header.Width() * header.Height() / 2);
  EXPECT_GT(Count(header, [](TColor P) { return P != ColorToRGB(clBtnFace); }), 0);
}

TEST_F(CalendarRender, TheCellsPastTheLastDayStayBlank) {
  Render(D(9999, 12, 31), nullptr);
  int row = -1, col = -1;
  ASSERT_TRUE(Form->Calendar()->CellOf(D(9999, 12, 31), row, col));
  const int next = row * 7 + col + 1;
  const TRect blank = CellAt(next / 7, next % 7);
  EXPECT_EQ(CountOf(blank, clWindow), blank.Width() * blank.Height());
  EXPECT_GT(CountOf(Cell(D(9999, 12, 31), 2), clHighlight), 0);
}

} // namespace
