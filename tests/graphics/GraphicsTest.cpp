// Colours, fonts, bitmaps, the GDI functions and the recording device.
#include "platform/graphics/Graphics.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

struct ColorCase {
  const char* Name;
  TColor In;
  TColor Rgb;
};

class ColorToRgbTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorToRgbTest, ResolvesToTheExpectedRgb) {
  EXPECT_EQ(ColorToRGB(GetParam().In).Value, GetParam().Rgb.Value);
}

INSTANTIATE_TEST_SUITE_P(Colors, ColorToRgbTest,
                         ::testing::Values(ColorCase{"RedIsItself", clRed, 0x0000FF},
                                           ColorCase{"AquaIsItself", clAqua, 0xFFFF00},
                                           ColorCase{"LiteralIsItself", TColor(0xCCBDB5), 0xCCBDB5},
                                           ColorCase{"WindowIsWhite", clWindow, 0xFFFFFF},
                                           ColorCase{"WindowTextIsBlack", clWindowText, 0x000000},
                                           ColorCase{"BtnFaceIsLightGrey", clBtnFace, 0xF0F0F0},
                                           ColorCase{"NoneResolvesToBlack", clNone, 0}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST(TColorTest, SystemColoursAreDistinctFromEveryRgbValue) {
  for (TColor c : {clWindow, clWindowText, clBtnFace, clWindowFrame, clHighlight, clHighlightText,
                   clInactiveCaption, clInfoBk, clInfoText}) {
    EXPECT_TRUE(IsSystemColor(c));
    EXPECT_GT(static_cast<uint32_t>(c.Value), 0xFFFFFFu);
  }
  EXPECT_EQ(clNone.Value, 0x1FFFFFFF);
  EXPECT_FALSE(IsSystemColor(clNone));
}

TEST(TColorTest, IdentifiersAndNumbersRoundTripThroughText) {
  struct Case { const char* Text; TColor Value; const char* Back; };
  const Case cases[] = {{"clRed", clRed, "clRed"}, {"clwindow", clWindow, "clWindow"},
                        {"$00CCBDB5", TColor(0xCCBDB5), "$00CCBDB5"}, {"255", clRed, "clRed"},
                        {"clNone", clNone, "clNone"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(StringToColor(c.Text).Value, c.Value.Value);
    EXPECT_EQ(ColorToString(StringToColor(c.Text)), c.Back);
  }
  EXPECT_THROW(StringToColor("clRedish"), EConvertError);
  EXPECT_THROW(StringToColor(""), EConvertError);
}

TEST(TFontTest, SizeAndHeightAreTwoViewsOfOneValue) {
  TFont f;
  EXPECT_EQ(f.Height(), -11);
  EXPECT_EQ(f.Size(), 8);
  f.SetSize(12);
  EXPECT_EQ(f.Height(), -16);
  EXPECT_EQ(f.Size(), 12);
}

TEST(TFontTest, AssignCopiesEverythingAndNotifiesOnlyOnChange) {
  TFont a, b;
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  b.Assign(&a);
  EXPECT_EQ(changes, 0);
  a.SetName("Mono");
  a.SetStyle(TFontStyles{fsBold, fsUnderline});
  a.SetColor(clRed);
  b.Assign(&a);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(b == a);
  TBrush brush;
  EXPECT_THROW(b.Assign(&brush), EConvertError);
}

TEST(TFontMetricsTest, DefaultMetricsAreDeterministic) {
  TFont f;
  EXPECT_EQ(FontMetrics().TextHeight(f), 13);
  EXPECT_EQ(FontMetrics().TextWidth(f, "abc"), 18);
  EXPECT_EQ(FontMetrics().TextWidth(f, "\xC3\xA4"), 6);  // one character, two bytes
  f.SetStyle(TFontStyles{fsBold});
  EXPECT_EQ(FontMetrics().TextWidth(f, "abc"), 21);
}

TEST(TBitmapTest, KeepsPixelsOnResizeAndCopiesOnAssign) {
  TBitmap b(2, 2);
  b.SetPixel(1, 1, 0xFF112233u);
  b.SetSize(3, 2);
  EXPECT_EQ(b.Pixel(1, 1), 0xFF112233u);
  EXPECT_EQ(b.Pixel(2, 1), 0xFFFFFFFFu);
  TBitmap c;
  c.Assign(&b);
  EXPECT_TRUE(c == b);
  EXPECT_THROW(b.Pixel(3, 0), EInvalidOperation);
  EXPECT_THROW(b.SetSize(-1, 2), EInvalidOperation);
}

class RecordingDcTest : public ::testing::Test {
protected:
  TRecordingDevice Device;
};

TEST_F(RecordingDcTest, AFramedRectangleIsLoggedWithItsColourAndItsBrushIsReleased) {
  const int brushes = LiveBrushCount();
  const int dcs = LiveDCCount();
  HDC dc = CreateDeviceContext(Device, Point(10, 20), "Edit1");
  EXPECT_EQ(LiveDCCount(), dcs + 1);
  HBRUSH b = CreateSolidBrush(clWindowFrame);
  EXPECT_EQ(LiveBrushCount(), brushes + 1);
  TRect r = Rect(0, 0, 100, 21);
  FrameRect(dc, r, b);
  InflateRect(r, -1, -1);
  FrameRect(dc, r, b);
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_EQ(DeleteDC(dc), 1);
  EXPECT_EQ(LiveBrushCount(), brushes);
  EXPECT_EQ(LiveDCCount(), dcs);

  const auto ops = Device.OpsFor("Edit1");
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].Kind, TPaintOpKind::FrameRect);
  EXPECT_EQ(ops[0].Rect, Rect(0, 0, 100, 21));
  EXPECT_EQ(ops[1].Rect, Rect(1, 1, 99, 20));
  EXPECT_EQ(ops[0].Color.Value, ColorToRGB(clWindowFrame).Value);
  EXPECT_EQ(ops[0].Origin, Point(10, 20));
}

TEST_F(RecordingDcTest, APenSelectedIntoALiveDcCannotBeDeletedUntilSelectedOut) {
  const int pens = LivePenCount();
  HDC dc = CreateDeviceContext(Device, Point(0, 0), "Line");
  HPEN pen = CreatePen(PS_SOLID, 2, clRed);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, 0, 20);
  LineTo(dc, 50, 20);
  EXPECT_FALSE(DeleteObject(pen));
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(pen));
  DeleteDC(dc);
  EXPECT_EQ(LivePenCount(), pens);
  ASSERT_EQ(Device.Ops().size(), 1u);
  const TPaintOp& line = Device.Ops()[0];
  EXPECT_EQ(line.Kind, TPaintOpKind::Line);
  EXPECT_EQ(line.From, Point(0, 20));
  EXPECT_EQ(line.To, Point(50, 20));
  EXPECT_EQ(line.Width, 2);
  EXPECT_EQ(line.Color.Value, clRed.Value);
}

TEST_F(RecordingDcTest, OperationsOnAReleasedDcRaiseInsteadOfCrashing) {
  HDC dc = CreateDeviceContext(Device, Point(0, 0), "X");
  DeleteDC(dc);
  HBRUSH b = CreateSolidBrush(clRed);
  EXPECT_THROW(FrameRect(dc, Rect(0, 0, 5, 5), b), EInvalidOperation);
  EXPECT_EQ(DeleteDC(dc), 0);
  DeleteObject(b);
  TCanvas c;
  EXPECT_THROW(c.FillRect(Rect(0, 0, 1, 1)), EInvalidOperation);
}

TEST_F(RecordingDcTest, TheCanvasResolvesSystemColoursAndSkipsClearBrushes) {
  HDC dc = CreateDeviceContext(Device, Point(0, 0), "C");
  TCanvas c;
  c.SetHandle(dc);
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(Rect(0, 0, 10, 10));
  c.Brush()->SetStyle(bsClear);
  c.FillRect(Rect(0, 0, 10, 10));
  c.Font()->SetColor(clHighlightText);
  c.TextOut(2, 3, "Hi");
  c.SetHandle(nullptr);
  DeleteDC(dc);
  ASSERT_EQ(Device.Ops().size(), 2u);
  EXPECT_EQ(Device.Ops()[0].Color.Value, 0xF0F0F0);
  EXPECT_EQ(Device.Ops()[1].Kind, TPaintOpKind::Text);
  EXPECT_EQ(Device.Ops()[1].Text, "Hi");
  EXPECT_EQ(Device.Ops()[1].Rect, Rect(2, 3, 14, 16));
  EXPECT_EQ(Device.Ops()[1].BackColor.Value, clNone.Value);
}

} // namespace
