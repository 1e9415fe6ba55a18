// A form holding one control of every kind, rendered into the raster device at scales 1 and 2:
// the pixels that matter are checked where the controls are (the flat focused edit's border, the
// read-only colour, text inside its rectangle and nothing past the clip, the 1-pixel ring of a
// plain frame and its 2-pixel width at scale 2, the three check-box states). Each render is also
// written to the build folder (render-every-kind-<scale>.png) for a look.
#include "base/QORSettings.h"
#include "dbedit/DbEdit.h"
#include "platform/backends/raster/RasterRender.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Mask.h"
#include "platform/controls/RadioButton.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace vcl;
using namespace qor;

namespace {

constexpr TColor kBorderFocus = 0x000000C0;  // dark red
constexpr TColor kReadOnly = 0x00CCBDB5;

class EveryKind : public ::testing::TestWithParam<double> {
protected:
  EveryKind() {
    D.Data->FieldDefs()->Add("name", ftString, 20);
    D.Data->FieldDefs()->Add("city", ftString, 20);
    D.Data->LoadFromCSVText("name,city\nAda,London\n");
    D.F.Form()->SetCaption("Every kind");
    D.F.Form()->SetBounds(0, 0, 460, 860);
    Flat = D.Bind<TQORLIBDbEdit>("FlatEdit", "name");
    Flat->SetFlat(true);
    Flat->SetFlatBorder(1);
    Flat->SetColorBorderFocus(kBorderFocus);
    ReadOnly = D.Bind<TQORLIBDbEdit>("ReadOnlyEdit", "city");
    ReadOnly->SetReadOnly(true);
    ReadOnly->SetColorRO(kReadOnly);
    Line = D.Bind<TQORLIBDbEdit>("LineEdit", "city");
    Line->SetFlat(true);
    Line->SetLineEdit(true);
    Line->SetFlatBorder(2);
    Line->SetColorBorderFocus(kBorderFocus);
    Plain = D.F.Add<TEdit>("PlainEdit");
    Plain->SetText("Hello");
    Right = D.Bind<TQORLIBDbEdit>("RightEdit", "name");
    Right->SetAlignment(taRightJustify);
    Password = D.F.Add<TEdit>("PasswordEdit");
    Password->SetPasswordChar('*');
    Password->SetText("secret");
    Stars = D.F.Add<TEdit>("StarsEdit");
    Stars->SetText("******");
    Framed = D.F.Add<TEdit>("FramedEdit");
    Framed->SetCtl3D(false);
    Clipped = D.F.Add<TLabel>("ClippedLabel");
    Clipped->SetAutoSize(false);
    Clipped->SetCaption("A caption far too long for forty pixels");
    Clipped->SetWidth(40);
    D.F.Add<TButton>("Button")->SetCaption("&Push");
    D.F.Add<TBitBtn>("OkButton")->SetKind(bkOK);
    auto* speed = D.F.Add<TSpeedButton>("Speed");
    TBitmap glyph(8, 8);
    for (int i = 0; i < 8; ++i) glyph.SetPixel(i, i, 0xFF0000FFu);
    speed->SetGlyph(&glyph);
    for (auto [name, state] : {std::pair{"Unchecked", cbUnchecked}, {"Checked", cbChecked}, {"Grayed", cbGrayed}}) {
      auto* c = D.F.Add<TCheckBox>(name);
      c->SetAllowGrayed(true);
      c->SetState(state);
      c->SetCaption(name);
    }
    for (auto [name, checked] : {std::pair{"RadioOff", false}, {"RadioOn", true}}) {
      auto* r = D.F.Add<TRadioButton>(name);
      r->SetCaption(name);
      r->SetChecked(checked);
    }
    auto* mask = D.F.Add<TMaskEdit>("MaskEdit");
    mask->SetEditMask("000-000;1;_");
    auto* pages = D.F.Add<TPageControl>("Pages");
    pages->SetBounds(220, 8, 200, 100);
    for (const char* caption : {"&First", "Second"}) {
      auto* sheet = new TTabSheet(D.F.Form());
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages);
    }
    D.F.Add<TGroupBox>("Group")->SetCaption("Group");
    D.F.Add<TPanel>("Panel")->SetCaption("Panel");
    D.Start();
    D.F.Focus("FlatEdit");
    Image = std::make_unique<TRasterDevice>(1, 1, GetParam());
    RenderToRaster(D.F.Form(), *Image);
    Image->WritePng(std::string(QOR_BINARY_DIR) + "/render-every-kind-" +
                    std::to_string(static_cast<int>(GetParam() * 10)) + ".png");
  }

  double S() const { return GetParam(); }
  /// A control's rectangle on the image, in device pixels.
  TRect OnImage(const TControl* C) const { return Image->ToDevice(ControlRectInForm(C)); }
  TRect ClientOnImage(const TWinControl* C) const { return Image->ToDevice(VisibleWindowClip(C, true)); }
  TColor At(int X, int Y) const {
    const TRasterSurface s = Image->Surface();
    if (X < 0 || Y < 0 || X >= s.Width || Y >= s.Height) {
      ADD_FAILURE() << "pixel (" << X << ", " << Y << ") is outside the image";
      return clNone;
    }
    return Image->PixelColor(X, Y);
  }
  int Count(TRect R, const std::function<bool(TColor)>& Match) const {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += Match(At(x, y)) ? 1 : 0;
    return n;
  }
  int CountOf(TRect R, TColor C) const {
    return Count(R, [&](TColor P) { return P == ColorToRGB(C); });
  }
  int Area(TRect R) const { return R.Width() * R.Height(); }
  /// The device box of an edit's text: one pixel in, as wide as the text, one line high.
  TRect TextBox(const TCustomEdit* E, const String& Text) const {
    const TRect c = VisibleWindowClip(E, true);
    const int w = PangoFontMetrics().TextWidth(*const_cast<TCustomEdit*>(E)->Font(), Text);
    const int h = PangoFontMetrics().TextHeight(*const_cast<TCustomEdit*>(E)->Font());
    return Image->ToDevice(TRect{c.Left + 1, c.Top + 1, c.Left + 1 + w + 1, c.Top + 1 + h});
  }

  TRasterMetricsScope Metrics;   // before the form: layout with the fonts that are drawn
  TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  TQORLIBDbEdit* Flat = nullptr;
  TQORLIBDbEdit* ReadOnly = nullptr;
  TQORLIBDbEdit* Line = nullptr;
  TEdit* Plain = nullptr;
  TQORLIBDbEdit* Right = nullptr;
  TEdit* Password = nullptr;
  TEdit* Stars = nullptr;
  TEdit* Framed = nullptr;
  TLabel* Clipped = nullptr;
  std::unique_ptr<TRasterDevice> Image;
};

TEST_P(EveryKind, TheImageHasTheFormsSizeTimesTheScale) {
  const TRasterSurface s = Image->Surface();
  EXPECT_EQ(s.Width, static_cast<int>(std::lround(D.F.Form()->Width() * S())));
  EXPECT_EQ(s.Height, static_cast<int>(std::lround(D.F.Form()->Height() * S())));
  EXPECT_GE(s.Stride, s.Width * 4);
}

TEST_P(EveryKind, AutoSizeEditsAreTwentyOnePixelsHighWithTheRealFont) {
  EXPECT_EQ(PangoFontMetrics().TextHeight(*Plain->Font()), 13);
  EXPECT_EQ(Plain->Height(), 21);
}

TEST_P(EveryKind, TheFlatFocusedEditsBorderHasTheFocusBorderColour) {
  ASSERT_TRUE(Flat->Focused());
  const TRect r = OnImage(Flat);
  const int ring = Image->LineWidth(1);
  EXPECT_EQ(ring, S() >= 2 ? 2 : 1);
  // The whole outer ring, ring pixels wide, is the focus border colour.
  const int outer = Area(r) - Area(TRect{r.Left + ring, r.Top + ring, r.Right - ring, r.Bottom - ring});
  EXPECT_EQ(CountOf(TRect{r.Left, r.Top, r.Right, r.Top + ring}, kBorderFocus), r.Width() * ring);
  int ringPixels = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const bool onRing = x < r.Left + ring || y < r.Top + ring || x >= r.Right - ring || y >= r.Bottom - ring;
      if (onRing) ringPixels += At(x, y) == kBorderFocus ? 1 : 0;
    }
  EXPECT_EQ(ringPixels, outer);
  // Just inside the ring: the edit's background, not the border.
  EXPECT_EQ(At(r.Left + ring, r.Top + r.Height() / 2), ColorToRGB(Flat->Color()));
}

TEST_P(EveryKind, ALineEditShowsOnlyItsUnderline) {
  const TRect r = OnImage(Line);
  const int line = Image->LineWidth(2);
  const TColor back = ColorToRGB(Line->Color());
  // The bottom rows across the whole width are the border colour; the top and sides the background.
  EXPECT_EQ(CountOf(TRect{r.Left, r.Bottom - line, r.Right, r.Bottom}, kBorderFocus), r.Width() * line);
  EXPECT_EQ(CountOf(TRect{r.Left, r.Bottom - line - 1, r.Right, r.Bottom - line}, kBorderFocus), 0);
  EXPECT_EQ(At(r.Left + r.Width() / 2, r.Top), back);
  EXPECT_EQ(At(r.Left, r.Top + r.Height() / 2), back);
}

TEST_P(EveryKind, TheReadOnlyColourFillsTheReadOnlyEditsClientArea) {
  ASSERT_EQ(ReadOnly->Text(), "London");
  const TRect client = ClientOnImage(ReadOnly);
  const TRect text = TextBox(ReadOnly, "London");
  int outside = 0, wrong = 0;
  for (int y = client.Top; y < client.Bottom; ++y)
    for (int x = client.Left; x < client.Right; ++x) {
      if (text.Contains(Point(x, y))) continue;
      ++outside;
      wrong += At(x, y) == kReadOnly ? 0 : 1;
    }
  EXPECT_GT(outside, 0);
  EXPECT_EQ(wrong, 0) << "every client pixel outside the text is the read-only colour";
  EXPECT_GT(Count(text, [](TColor P) { return P != kReadOnly; }), 10) << "the text shows";
}

TEST_P(EveryKind, TextStaysInsideItsRectangleAndNothingPassesTheClip) {
  // The plain edit: text pixels inside its text box, the window colour everywhere else.
  const TRect client = ClientOnImage(Plain);
  const TRect text = TextBox(Plain, "Hello");
  const TColor window = ColorToRGB(clWindow);
  EXPECT_GT(Count(text, [&](TColor P) { return P != window; }), 10);
  int stray = 0;
  for (int y = client.Top; y < client.Bottom; ++y)
    for (int x = client.Left; x < client.Right; ++x)
      if (!text.Contains(Point(x, y)) && At(x, y) != window) ++stray;
  EXPECT_EQ(stray, 0);
  // The label's caption is much wider than the label: cut at its right edge.
  const TRect label = OnImage(Clipped);
  const TColor face = ColorToRGB(clBtnFace);
  EXPECT_GT(Count(label, [&](TColor P) { return P != face; }), 20) << "text inside the label";
  const TRect beyond{label.Right, label.Top, label.Right + Image->ToDevice(80), label.Bottom};
  EXPECT_EQ(Count(beyond, [&](TColor P) { return P != face; }), 0) << "nothing right of the label";
}

TEST_P(EveryKind, RightAlignedTextEndsAtTheRightEdge) {
  ASSERT_EQ(Right->Text(), "Ada");
  const TRect c = ClientOnImage(Right);
  const TColor back = ColorToRGB(Right->Color());
  auto inked = [&](TRect R) { return Count(R, [&](TColor P) { return P != back; }); };
  const int w = Image->ToDevice(PangoFontMetrics().TextWidth(*Right->Font(), "Ada"));
  EXPECT_EQ(inked(TRect{c.Left, c.Top, c.Right - w - Image->ToDevice(3), c.Bottom}), 0) << "nothing left of the text";
  EXPECT_GT(inked(TRect{c.Right - w - Image->ToDevice(2), c.Top, c.Right, c.Bottom}), 10);
}

TEST_P(EveryKind, APasswordEditShowsExactlyItsMaskCharacters) {
  // The password edit over "secret" looks pixel for pixel like a plain edit showing "******".
  const TRect p = ClientOnImage(Password), s = ClientOnImage(Stars);
  ASSERT_EQ(p.Width(), s.Width());
  ASSERT_EQ(p.Height(), s.Height());
  int differ = 0, inked = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      differ += At(p.Left + x, p.Top + y) != At(s.Left + x, s.Top + y) ? 1 : 0;
      inked += At(p.Left + x, p.Top + y) != ColorToRGB(clWindow) ? 1 : 0;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(inked, 10);
}

TEST_P(EveryKind, APlainFrameIsAOnePixelRingScaledToTheLineWidth) {
  // FramedEdit has Ctl3D off: a FrameRect ring in the window-frame colour round the window.
  const TRect r = OnImage(Framed);
  const int ring = Image->LineWidth(1);
  const TColor frame = ColorToRGB(clWindowFrame), window = ColorToRGB(clWindow);
  for (int i = 0; i < ring; ++i) {
    EXPECT_EQ(At(r.Left + i, r.Top + r.Height() / 2), frame) << i;
    EXPECT_EQ(At(r.Right - 1 - i, r.Top + r.Height() / 2), frame) << i;
    EXPECT_EQ(At(r.Left + r.Width() / 2, r.Bottom - 1 - i), frame) << i;
  }
  EXPECT_EQ(At(r.Left + ring, r.Top + r.Height() / 2), window);
  EXPECT_EQ(At(r.Right - 1 - ring, r.Top + r.Height() / 2), window);
  EXPECT_EQ(CountOf(TRect{r.Left, r.Top, r.Right, r.Top + ring}, frame), r.Width() * ring);
  EXPECT_NE(At(r.Left - 1, r.Top + r.Height() / 2), frame) << "right and bottom exclusive: nothing outside";
  EXPECT_NE(At(r.Left + r.Width() / 2, r.Bottom), frame);
}

TEST_P(EveryKind, CheckBoxesShowTheirThreeStates) {
  auto boxInterior = [&](const char* Name) {
    const TControl* c = D.F.Find(Name);
    const TRect r = ControlRectInForm(c);
    const int by = r.Top + (r.Height() - 13) / 2;
    return Image->ToDevice(TRect{r.Left + 2, by + 2, r.Left + 11, by + 11});
  };
  const TColor text = ColorToRGB(clWindowText), gray = ColorToRGB(clGrayText);
  EXPECT_EQ(CountOf(boxInterior("Unchecked"), clWindow), Area(boxInterior("Unchecked")));
  EXPECT_GT(CountOf(boxInterior("Checked"), text), 10);
  EXPECT_GT(CountOf(boxInterior("Checked"), clWindow), 10);
  EXPECT_GT(Count(boxInterior("Grayed"), [&](TColor P) { return P == gray; }), 10);
  EXPECT_EQ(CountOf(boxInterior("Grayed"), clWindow), 0) << "a grayed box has the face colour";
}

TEST_P(EveryKind, RadioButtonsAreRoundAndShowTheirDot) {
  auto button = [&](const char* Name) {
    const TRect r = ControlRectInForm(D.F.Find(Name));
    const int by = r.Top + (r.Height() - 12) / 2;
    return TRect{r.Left, by, r.Left + 12, by + 12};
  };
  const TColor text = ColorToRGB(clWindowText);
  for (const char* name : {"RadioOff", "RadioOn"}) {
    SCOPED_TRACE(name);
    const TRect b = Image->ToDevice(button(name));
    EXPECT_NE(At(b.Left, b.Top), ColorToRGB(clBtnShadow)) << "round: the corner is not the ring";
    EXPECT_EQ(At(b.Left, b.Top + b.Height() / 2), ColorToRGB(clBtnShadow)) << "the ring at the left";
  }
  const TRect on = Image->ToDevice(button("RadioOn")), off = Image->ToDevice(button("RadioOff"));
  EXPECT_EQ(At(on.Left + on.Width() / 2, on.Top + on.Height() / 2), text);
  EXPECT_EQ(At(off.Left + off.Width() / 2, off.Top + off.Height() / 2), ColorToRGB(clWindow));
}

TEST_P(EveryKind, ButtonsShowTheirCaptionsAndGlyphs) {
  const TColor face = ColorToRGB(clBtnFace);
  for (const char* name : {"Button", "OkButton", "Speed", "Group", "Panel", "Pages"}) {
    SCOPED_TRACE(name);
    TRect r = OnImage(D.F.Find(name));
    InflateRect(r, -Image->ToDevice(3), -Image->ToDevice(3));
    EXPECT_GE(Count(r, [&](TColor P) { return P != face; }), 8) << "a caption or the 8-pixel glyph";
  }
  // The OK button's built-in check mark is green; the speed button's glyph is its blue diagonal.
  EXPECT_GT(CountOf(OnImage(D.F.Find("OkButton")), 0x008000), 4);
  EXPECT_GT(CountOf(OnImage(D.F.Find("Speed")), clBlue), 4);
}

TEST_P(EveryKind, AKeyStrokeRepaintsOnlyTheEditOnTheImage) {
  // The first key puts the dataset in edit state, which the other flat edit on it repaints for;
  // from then on a key stroke changes only the edit it is typed into.
  D.F.Type("A");
  RepaintInvalid(D.F.Form(), *Image);
  const TRect flat = OnImage(Flat);
  const TRasterSurface s = Image->Surface();
  std::vector<uint32_t> before(static_cast<size_t>(s.Width) * s.Height);
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) before[static_cast<size_t>(y) * s.Width + x] = s.Pixel(x, y);
  D.F.Type("x");
  const std::vector<TRect> changed = RepaintInvalid(D.F.Form(), *Image);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], flat);
  int inside = 0, outside = 0;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x)
      if (s.Pixel(x, y) != before[static_cast<size_t>(y) * s.Width + x]) ++(flat.Contains(Point(x, y)) ? inside : outside);
  EXPECT_GT(inside, 0) << "the new character shows";
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, EveryKind, ::testing::Values(1.0, 2.0),
                         [](const auto& I) { return I.param == 1.0 ? std::string("Scale1") : std::string("Scale2"); });

} // namespace
