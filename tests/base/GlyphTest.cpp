// The built-in glyphs: sizes, one image each, a transparent background and distinct pictures.
#include "base/QORGlyphs.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace qor;

TEST(Glyphs, EachLoaderFillsTheBitmapWithOneImageOnATransparentBackground) {
  struct Row {
    const char* Name;
    void (*Load)(vcl::TBitmap*);
    int W, H;
  } rows[] = {{"up", &LoadUpBtn, 7, 4},
              {"down", &LoadDownBtn, 7, 4},
              {"calculator 1", &LoadCalc1Btn, 16, 16},
              {"calculator 2", &LoadCalc2Btn, 16, 16},
              {"calendar", &LoadCalendarBtn, 16, 16}};
  std::vector<std::vector<uint32_t>> seen;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    vcl::TBitmap b(40, 3);   // whatever the bitmap held before is replaced
    r.Load(&b);
    EXPECT_EQ(b.Width(), r.W);
    EXPECT_EQ(b.Height(), r.H);
    int opaque = 0, clear = 0;
    for (uint32_t p : b.Pixels()) {
      if (p >> 24 == 0xFF) ++opaque;
      else if (p == 0) ++clear;
    }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(opaque + clear, r.W * r.H);   // only fully opaque or fully clear pixels
    for (const auto& s : seen) EXPECT_NE(s, b.Pixels());
    seen.push_back(b.Pixels());
  }
  EXPECT_THROW(LoadCalendarBtn(nullptr), vcl::EInvalidOperation);
}

// Buttons draw their glyph leaving the bottom-left pixel's colour unpainted; a picture whose
// bottom-left pixel were drawn would lose every pixel of that colour (the calendar lost its black
// outline and day grid that way).
TEST(Glyphs, ThePicturesLeaveTheBottomLeftPixelClearForTransparentDrawing) {
  for (auto load : {&LoadCalc1Btn, &LoadCalc2Btn, &LoadCalendarBtn}) {
    vcl::TBitmap b;
    load(&b);
    EXPECT_EQ(b.Pixel(0, b.Height() - 1), 0u);
  }
}

TEST(Glyphs, DownArrowIsTheUpArrowUpsideDown) {
  vcl::TBitmap up, down;
  LoadUpBtn(&up);
  LoadDownBtn(&down);
  for (int y = 0; y < up.Height(); ++y)
    for (int x = 0; x < up.Width(); ++x) EXPECT_EQ(up.Pixel(x, y), down.Pixel(x, up.Height() - 1 - y));
  EXPECT_EQ(up.Pixel(3, 0) >> 24, 0xFFu);   // the tip is at the top
  EXPECT_EQ(up.Pixel(0, 0), 0u);
}
