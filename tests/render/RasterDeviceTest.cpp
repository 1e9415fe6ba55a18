// The raster device on its own: every operation a DC hands it lands on the pixels a Windows DC
// would paint (rings inside the rectangle, lines without their end point, text clipped), at scale
// 1 and at the scaled sizes, and the Pango metrics give the default font its 13-pixel line.
#include "platform/backends/raster/RasterDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace vcl;

namespace {

constexpr TColor Back = clWhite;

// A device cleared to white with one DC over it at Origin.
struct TDrawing {
  explicit TDrawing(double Scale = 1.0, TPoint Origin = {}, TRect Clip = NoClip())
      : Device(60, 40, Scale), DC(CreateDeviceContext(Device, Origin, "Test", Clip)) {
    Device.Clear(Back);
  }
  ~TDrawing() { DeleteDC(DC); }
  TDrawing(const TDrawing&) = delete;
  TDrawing& operator=(const TDrawing&) = delete;
  TColor At(int X, int Y) const { return Device.PixelColor(X, Y); }
  // The number of device pixels of colour C inside R.
  int Count(TColor C, TRect R) const {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += At(x, y) == C ? 1 : 0;
    return n;
  }
  int CountNot(TColor C, TRect R) const { return R.Width() * R.Height() - Count(C, R); }
  TRasterDevice Device;
  HDC DC;
};

void Frame(HDC DC, TRect R, TColor C) {
  HBRUSH b = CreateSolidBrush(C);
  FrameRect(DC, R, b);
  DeleteObject(b);
}

} // namespace

TEST(RasterDevice, FrameRectIsAOnePixelRingInsideRightAndBottomExclusive) {
  TDrawing d;
  Frame(d.DC, Rect(2, 3, 12, 9), clRed);
  EXPECT_EQ(d.At(2, 3), clRed);
  EXPECT_EQ(d.At(11, 8), clRed);
  EXPECT_EQ(d.At(12, 8), Back) << "right is exclusive";
  EXPECT_EQ(d.At(11, 9), Back) << "bottom is exclusive";
  EXPECT_EQ(d.At(3, 4), Back) << "the inside stays";
  // 10 x 6 ring of one pixel: 2 * 10 + 2 * 4 pixels, nothing else.
  EXPECT_EQ(d.Count(clRed, Rect(0, 0, 60, 40)), 28);
}

TEST(RasterDevice, FrameRectAtScaleTwoIsATwoPixelRing) {
  TDrawing d(2.0);
  Frame(d.DC, Rect(2, 3, 12, 9), clRed);
  // Device rectangle (4, 6)-(24, 18), ring two pixels wide.
  EXPECT_EQ(d.At(4, 6), clRed);
  EXPECT_EQ(d.At(5, 7), clRed);
  EXPECT_EQ(d.At(6, 8), Back);
  EXPECT_EQ(d.At(23, 17), clRed);
  EXPECT_EQ(d.At(22, 16), clRed);
  EXPECT_EQ(d.At(21, 15), Back);
  EXPECT_EQ(d.At(24, 17), Back);
  EXPECT_EQ(d.Count(clRed, Rect(0, 0, 120, 80)), 20 * 12 - 16 * 8);
}

TEST(RasterDevice, FrameRectAtScaleOneAndAHalfIsTwoPixelsAtRoundedEdges) {
  TDrawing d(1.5);
  Frame(d.DC, Rect(1, 1, 5, 5), clRed);
  // Edges round(1.5) = 2 and round(7.5) = 8; width max(1, round(1.5)) = 2.
  EXPECT_EQ(d.At(1, 1), Back);
  EXPECT_EQ(d.At(2, 2), clRed);
  EXPECT_EQ(d.At(3, 3), clRed);
  EXPECT_EQ(d.At(4, 4), Back);
  EXPECT_EQ(d.At(7, 7), clRed);
  EXPECT_EQ(d.At(8, 7), Back);
}

TEST(RasterDevice, FillRectIsPixelExactAndFollowsTheOrigin) {
  TDrawing d(1.0, Point(5, 5));
  HBRUSH b = CreateSolidBrush(clBlue);
  FillRect(d.DC, Rect(0, 0, 4, 3), b);
  DeleteObject(b);
  EXPECT_EQ(d.Count(clBlue, Rect(5, 5, 9, 8)), 12);
  EXPECT_EQ(d.Count(clBlue, Rect(0, 0, 60, 40)), 12) << "no anti-aliased fringe";
}

TEST(RasterDevice, LineToExcludesItsEndPointInEveryDirection) {
  struct TCase {
    const char* Name;
    TPoint From, To;
    TRect Covered;
  };
  const TCase cases[] = {
      {"right", {2, 5}, {8, 5}, {2, 5, 8, 6}},
      {"left", {8, 5}, {2, 5}, {3, 5, 9, 6}},
      {"down", {4, 1}, {4, 7}, {4, 1, 5, 7}},
      {"up", {4, 7}, {4, 1}, {4, 2, 5, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDrawing d;
    HPEN pen = CreatePen(PS_SOLID, 1, clGreen);
    HGDIOBJ old = SelectObject(d.DC, pen);
    MoveToEx(d.DC, c.From.X, c.From.Y);
    LineTo(d.DC, c.To.X, c.To.Y);
    SelectObject(d.DC, old);
    DeleteObject(pen);
    EXPECT_EQ(d.Count(clGreen, c.Covered), c.Covered.Width() * c.Covered.Height());
    EXPECT_EQ(d.Count(clGreen, Rect(0, 0, 60, 40)), c.Covered.Width() * c.Covered.Height());
    EXPECT_EQ(d.At(c.To.X, c.To.Y), Back);
  }
}

TEST(RasterDevice, LineAtScaleTwoIsTwoPixelsThick) {
  TDrawing d(2.0);
  TCanvas c;
  c.SetHandle(d.DC);
  c.Pen()->SetColor(clRed);
  c.MoveTo(1, 4);
  c.LineTo(6, 4);
  c.SetHandle(nullptr);
  EXPECT_EQ(d.Count(clRed, Rect(2, 8, 12, 10)), 20);
  EXPECT_EQ(d.Count(clRed, Rect(0, 0, 120, 80)), 20);
}

TEST(RasterDevice, AWidePenCoversRowsAboveAndOnTheLine) {
  struct TCase {
    const char* Name;
    int Width;
    double Scale;
    TRect Covered;  // device pixels
  };
  const TCase cases[] = {
      {"two pixels", 2, 1.0, {2, 9, 8, 11}},
      {"three pixels", 3, 1.0, {2, 9, 8, 12}},
      {"two pixels at scale two", 2, 2.0, {4, 18, 16, 22}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDrawing d(c.Scale);
    HPEN pen = CreatePen(PS_SOLID, c.Width, clBlue);
    HGDIOBJ old = SelectObject(d.DC, pen);
    MoveToEx(d.DC, 2, 10);
    LineTo(d.DC, 8, 10);
    SelectObject(d.DC, old);
    DeleteObject(pen);
    const int area = c.Covered.Width() * c.Covered.Height();
    EXPECT_EQ(d.Count(clBlue, c.Covered), area);
    EXPECT_EQ(d.Count(clBlue, Rect(0, 0, 120, 80)), area);
  }
}

TEST(RasterDevice, DiagonalLineCoversOnePixelPerStepWithoutItsEnd) {
  TDrawing d;
  TCanvas c;
  c.SetHandle(d.DC);
  c.Pen()->SetColor(clBlack);
  c.MoveTo(0, 0);
  c.LineTo(5, 5);
  c.SetHandle(nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d.At(i, i), clBlack) << i;
  EXPECT_EQ(d.At(5, 5), Back);
  EXPECT_EQ(d.Count(clBlack, Rect(0, 0, 60, 40)), 5);
}

TEST(RasterDevice, RectangleFillsWithTheBrushAndOutlinesWithThePen) {
  TDrawing d;
  TCanvas c;
  c.SetHandle(d.DC);
  c.Brush()->SetColor(clYellow);
  c.Pen()->SetColor(clNavy);
  c.Rectangle(1, 1, 9, 7);
  c.SetHandle(nullptr);
  EXPECT_EQ(d.At(1, 1), clNavy);
  EXPECT_EQ(d.At(8, 6), clNavy);
  EXPECT_EQ(d.At(9, 6), Back);
  EXPECT_EQ(d.Count(clYellow, Rect(2, 2, 8, 6)), 24);
}

TEST(RasterDevice, TextIsAntiAliasedAndStaysInsideItsRectangleAndTheClip) {
  TDrawing d(1.0, Point(0, 0), Rect(0, 0, 30, 40));
  TCanvas c;
  c.SetHandle(d.DC);
  c.Font()->SetColor(clBlack);
  c.Brush()->SetStyle(bsClear);
  // The rectangle cuts the text's lower half off; the DC's clip cuts it at x = 30.
  c.TextRect(Rect(2, 2, 50, 9), 2, 2, "WWWWWWWWWWWW");
  c.SetHandle(nullptr);
  EXPECT_GT(d.CountNot(Back, Rect(2, 2, 30, 9)), 20) << "text pixels inside";
  EXPECT_EQ(d.CountNot(Back, Rect(0, 9, 60, 40)), 0) << "nothing below the text rectangle";
  EXPECT_EQ(d.CountNot(Back, Rect(30, 0, 60, 40)), 0) << "nothing right of the clip";
  EXPECT_EQ(d.CountNot(Back, Rect(0, 0, 2, 40)), 0);
  // Anti-aliased: some pixels are neither white nor black.
  EXPECT_GT(d.CountNot(Back, Rect(2, 2, 30, 9)) - d.Count(clBlack, Rect(2, 2, 30, 9)), 0);
}

TEST(RasterDevice, OpaqueTextFillsItsRectangleWithTheBrush) {
  TDrawing d;
  TCanvas c;
  c.SetHandle(d.DC);
  c.Brush()->SetColor(clHighlight);
  c.Font()->SetColor(clHighlightText);
  c.TextRect(Rect(4, 4, 20, 17), 4, 4, "");
  c.SetHandle(nullptr);
  EXPECT_EQ(d.Count(ColorToRGB(clHighlight), Rect(4, 4, 20, 17)), 16 * 13);
  EXPECT_EQ(d.Count(ColorToRGB(clHighlight), Rect(0, 0, 60, 40)), 16 * 13);
}

TEST(RasterDevice, DrawPartSkipsTheTransparentColourAndScales) {
  TBitmap glyph(4, 2);
  glyph.SetPixel(0, 1, 0xFF00FF00u);  // bottom-left: the transparent colour
  glyph.SetPixel(1, 0, 0xFF00FF00u);
  glyph.SetPixel(2, 0, 0xFFFF0000u);  // a red pixel in the second half
  TDrawing d(2.0);
  d.Device.Clear(clGray);
  TCanvas c;
  c.SetHandle(d.DC);
  c.DrawPart(3, 3, &glyph, Rect(0, 0, 2, 2), true);
  c.SetHandle(nullptr);
  EXPECT_EQ(d.Count(clWhite, Rect(6, 6, 10, 10)), 8) << "two white logical pixels, two by two each";
  EXPECT_EQ(d.Count(clGray, Rect(6, 6, 10, 10)), 8) << "the green ones stay unpainted";
  EXPECT_EQ(d.Count(clLime, Rect(0, 0, 120, 80)), 0) << "the transparent colour is not painted";
  EXPECT_EQ(d.Count(clRed, Rect(0, 0, 120, 80)), 0) << "only the part is drawn";
}

TEST(RasterDevice, AGlyphOnAClearBackgroundKeepsItsPixelsOfTheCornersColour) {
  // The built-in up arrow's base row reaches the bottom-left corner: black on see-through pixels.
  TBitmap glyph(3, 2);
  for (int x = 0; x < 3; ++x) glyph.SetPixel(x, 0, 0x00000000u);
  glyph.SetPixel(1, 0, 0xFF000000u);   // the tip
  for (int x = 0; x < 3; ++x) glyph.SetPixel(x, 1, 0xFF000000u);   // the base, corner included
  TDrawing d;
  TCanvas c;
  c.SetHandle(d.DC);
  c.DrawPart(5, 5, &glyph, Rect(0, 0, 3, 2), true);
  c.SetHandle(nullptr);
  EXPECT_EQ(d.Count(clBlack, Rect(5, 5, 8, 7)), 4) << "the tip and the whole base";
  EXPECT_EQ(d.Count(Back, Rect(5, 5, 8, 7)), 2) << "the see-through pixels stay unpainted";
}

TEST(RasterDevice, WritesAPngFile) {
  TDrawing d;
  Frame(d.DC, Rect(0, 0, 60, 40), clRed);
  const std::string path = std::string(QOR_BINARY_DIR) + "/raster-device-test.png";
  std::string error;
  ASSERT_TRUE(d.Device.WritePng(path, &error)) << error;
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_EQ(sig[3], 'G');
  std::remove(path.c_str());
  EXPECT_FALSE(d.Device.WritePng("/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST(PangoMetrics, DefaultFontHasThirteenPixelLinesAndRealWidths) {
  TFont font;
  TPangoFontMetrics m;
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(m.TextHeight(font), 13);
  EXPECT_EQ(m.TextWidth(font, ""), 0);
  // Proportional: "i" is narrower than "W", and widths add up roughly.
  EXPECT_LT(m.TextWidth(font, "iiii"), m.TextWidth(font, "WWWW"));
  EXPECT_GT(m.TextWidth(font, "Hello"), 20);
  TFont bold;
  bold.SetStyle(TFontStyles{fsBold});
  EXPECT_GT(m.TextWidth(bold, "Hello"), m.TextWidth(font, "Hello"));
}

// Run by the CTest case render_leak_in_our_code_still_fails with QOR_LEAK_CANARY set: a block our
// own code allocates and never frees must fail the run, whatever the suppressions for the system
// libraries say. Without the variable it does nothing.
TEST(LeakCanary, LeaksOnlyWhenAsked) {
  if (!std::getenv("QOR_LEAK_CANARY")) return;
  int* leaked = new int[4];
  leaked[0] = 1;
  leaked = nullptr;
  EXPECT_EQ(leaked, nullptr);
}
