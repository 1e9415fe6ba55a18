// The memo and the rich edit in the raster backend: the memo's rows land one line height apart
// inside its client area, nothing is drawn below the last row, and the rich edit draws a coloured
// run in its colour, right of the plain text before it.
#include "platform/backends/raster/RasterRender.h"
#include "platform/controls/RichEdit.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

bool Dark(TColor C) { return (C & 0xFF) < 128 && ((C >> 8) & 0xFF) < 128 && ((C >> 16) & 0xFF) < 128; }
bool Red(TColor C) { return (C & 0xFF) > 180 && ((C >> 8) & 0xFF) < 90 && ((C >> 16) & 0xFF) < 90; }

int Count(const TRasterDevice& Image, TRect R, bool (*Match)(TColor)) {
  int n = 0;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) n += Match(Image.PixelColor(x, y)) ? 1 : 0;
  return n;
}

TEST(MemoRenderTest, RowsAndRunsReachThePixels) {
  TRasterMetricsScope metrics;
  qortest::TFormFixture f;
  auto* memo = f.Add<TMemo>("Memo1");
  memo->SetText("first\r\nsecond\nthird");
  auto* rich = f.Add<TRichEdit>("Rich1");
  rich->Lines()->SetText("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}plain \\cf1 red red red}");
  f.Show();
  TRasterDevice image(1, 1, 1.0);
  RenderToRaster(f.Form(), image);
  const TRect c = image.ToDevice(VisibleWindowClip(memo, true));
  const int h = PangoFontMetrics().TextHeight(*memo->Font());
  for (int row = 0; row < 3; ++row)
    EXPECT_GT(Count(image, TRect{c.Left, c.Top + 1 + row * h, c.Right, c.Top + 1 + (row + 1) * h}, Dark), 0) << row;
  EXPECT_EQ(Count(image, TRect{c.Left, c.Top + 1 + 3 * h, c.Right, c.Bottom}, Dark), 0);
  const TRect r = image.ToDevice(VisibleWindowClip(rich, true));
  const int plain = PangoFontMetrics().TextWidth(*rich->Font(), "plain ");
  EXPECT_EQ(Count(image, TRect{r.Left, r.Top, r.Left + plain, r.Bottom}, Red), 0);
  EXPECT_GT(Count(image, TRect{r.Left + plain, r.Top, r.Right, r.Top + 1 + h}, Red), 20);
  EXPECT_GT(Count(image, TRect{r.Left, r.Top, r.Left + plain, r.Top + 1 + h}, Dark), 0);
}

} // namespace
