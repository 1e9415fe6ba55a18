// State colours, the flat border as painted on the window DC, hover, window style bits and the
// streaming defaults of the edits.
#include "tests/dbedit/EditFixture.h"

#include "platform/classes/Streaming.h"
#include "platform/rtl/Locale.h"

using namespace vcl;
using namespace qor;
using qortest::TEditFixture;

namespace {

constexpr TColor kRW = 0x00FFFFFE;
constexpr TColor kRO = 0x00CCBDB5;
constexpr TColor kFocus = 0x0000FFFF;
constexpr TColor kDisabled = 0x00808080;
constexpr TColor kBorderFocus = 0x000000FF;
constexpr TColor kBorderUnfocus = 0x00FF0000;

class Appearance : public TEditFixture {
protected:
  void SetUp() override {
    City = Bind<TQORLIBDbEdit>("CityEdit", "city");
    Name = Bind<TQORLIBDbEdit>("NameEdit", "name");
    for (auto* e : {City, Name}) {
      e->SetColorRW(kRW);
      e->SetColorRO(kRO);
      e->SetColorFocus(kFocus);
      e->SetColorDisabled(kDisabled);
      e->SetColorBorderFocus(kBorderFocus);
      e->SetColorBorderUnfocus(kBorderUnfocus);
    }
    Start();
    F.Focus("NameEdit");
  }
  /// The frame operations painted on CityEdit's window since the last ClearPaint.
  std::vector<TPaintOp> CityOps() { return F.Paint().OpsFor("CityEdit"); }
  TQORLIBDbEdit* City = nullptr;
  TQORLIBDbEdit* Name = nullptr;
};

struct StateCase {
  const char* Name;
  bool Focused, ReadOnly, Disabled;
  TColor RW, RO, Disabled_;
  TColor Expected;
};

class StateColours : public Appearance, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateColours, FollowThePrecedenceAndTheFallbacks) {
  const StateCase& c = GetParam();
  City->SetColorRW(c.RW);
  City->SetColorRO(c.RO);
  City->SetColorDisabled(c.Disabled_);
  if (c.Focused) F.Focus("CityEdit");
  City->SetReadOnly(c.ReadOnly);
  if (c.Disabled) City->SetEnabledProp(false);
  EXPECT_EQ(City->Color(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateColours,
    ::testing::Values(StateCase{"ReadWrite", false, false, false, kRW, kRO, kDisabled, kRW},
                      StateCase{"Focused", true, false, false, kRW, kRO, kDisabled, kFocus},
                      StateCase{"ReadOnlyBeatsFocus", true, true, false, kRW, kRO, kDisabled, kRO},
                      StateCase{"DisabledBeatsReadOnly", false, true, true, kRW, kRO, kDisabled, kDisabled},
                      StateCase{"ReadOnlyFallsBackToReadWrite", false, true, false, kRW, clNone, kDisabled, kRW},
                      StateCase{"DisabledFallsBackToReadWrite", false, false, true, kRW, kRO, clNone, kRW}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(Appearance, ChangingTheDisabledColourOfADisabledControlShowsAtOnce) {
  City->SetEnabledProp(false);
  City->SetColorDisabled(0x00123456);
  EXPECT_EQ(City->Color(), 0x00123456);
}

TEST_F(Appearance, AnyColourSetterDropsTheDefaultsAndColorDefaultsBringsThemBack) {
  auto* fresh = F.Add<TQORLIBDbEdit>("Fresh");
  ASSERT_TRUE(fresh->Color_Defaults());
  fresh->SetColorFocus(kFocus);
  EXPECT_FALSE(fresh->Color_Defaults());
  fresh->SetColor_Defaults(true);
  EXPECT_EQ(fresh->ColorFocus(), QORFocusColor);
  EXPECT_EQ(fresh->ColorRO(), QORROColor);
  EXPECT_EQ(fresh->ColorBorderUnfocus(), QORBorderNonFocusColor);
}

TEST_F(Appearance, TheFlatBorderIsPaintedInTheUnfocusColourAndHoverSwitchesIt) {
  const int brushes = LiveBrushCount(), pens = LivePenCount(), dcs = LiveDCCount();
  City->SetFlat(true);
  F.ClearPaint();
  City->FlattenControl();
  const int w = City->Width(), h = City->Height();
  auto ops = CityOps();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].Rect, Rect(0, 0, w, h));
  EXPECT_EQ(ops[0].Color, kBorderUnfocus);
  EXPECT_EQ(ops[1].Rect, Rect(1, 1, w - 1, h - 1));
  EXPECT_EQ(ops[1].Color, kBorderUnfocus);
  EXPECT_EQ(ops[2].Rect, Rect(2, 2, w - 2, h - 2));
  EXPECT_EQ(ops[2].Color, kRW);
  EXPECT_EQ(City->Color(), kRW) << "neither focused nor hovered: the read-write colour";

  F.ClearPaint();
  F.Hover("CityEdit");
  ops = CityOps();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].Color, kBorderFocus);
  EXPECT_EQ(ops[2].Color, kFocus);
  EXPECT_EQ(City->Color(), kFocus);
  EXPECT_EQ(LiveBrushCount(), brushes);
  EXPECT_EQ(LivePenCount(), pens);
  EXPECT_EQ(LiveDCCount(), dcs);
}

TEST_F(Appearance, AOnePixelBorderFramesOnce) {
  City->SetFlat(true);
  City->SetFlatBorder(1);
  F.ClearPaint();
  City->FlattenControl();
  auto ops = CityOps();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[1].Rect, Rect(1, 1, City->Width() - 1, City->Height() - 1));
  EXPECT_EQ(ops[1].Color, kRW);
}

TEST_F(Appearance, LineEditPaintsAnUnderlineAcrossTheBottomRow) {
  const int brushes = LiveBrushCount(), pens = LivePenCount();
  City->SetLineEdit(true);
  EXPECT_TRUE(City->Flat());
  F.ClearPaint();
  City->FlattenControl();
  const int w = City->Width(), h = City->Height();
  auto ops = CityOps();
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0].Color, kRW);
  EXPECT_EQ(ops[1].Rect, Rect(1, 1, w - 1, h - 1));
  EXPECT_EQ(ops[2].Kind, TPaintOpKind::Line);
  EXPECT_EQ(ops[2].From, Point(0, h - 1));
  EXPECT_EQ(ops[2].To, Point(w, h - 1));
  EXPECT_EQ(ops[2].Color, kBorderFocus) << "the underline uses the focus colour also when not hot";
  EXPECT_EQ(ops[2].Width, 2);
  EXPECT_EQ(ops[3].Rect, Rect(2, 2, w - 2, h - 3));
  EXPECT_EQ(LiveBrushCount(), brushes);
  EXPECT_EQ(LivePenCount(), pens);
  City->SetLineEdit(false);
  EXPECT_TRUE(City->Flat()) << "turning the underline off keeps the flat border";
}

TEST_F(Appearance, WithEveryBorderColourUnsetTheBorderTakesTheControlsColour) {
  F.Form()->SetColor(0x00010203);
  City->SetColorBorderFocus(clNone);
  City->SetColorBorderUnfocus(clNone);
  City->SetColorRW(clNone);
  City->SetFlat(true);
  F.ClearPaint();
  City->FlattenControl();
  auto ops = CityOps();
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(City->Color(), 0x00010203) << "the parent's colour";
  EXPECT_EQ(ops[0].Color, 0x00010203);
}

TEST_F(Appearance, ANonFlatControlIgnoresHovering) {
  F.ClearPaint();
  F.Hover("CityEdit");
  EXPECT_EQ(City->Color(), kRW);
  int hovered = 0;
  City->SetOnMouseExit([&](TObject*) { ++hovered; });
  F.HoverNothing();
  EXPECT_EQ(hovered, 1);
}

struct FlatBorderCase {
  int Given, Stored;
};

TEST_F(Appearance, FlatBorderIsClampedToOneOrTwo) {
  for (FlatBorderCase c : {FlatBorderCase{0, 1}, {1, 1}, {2, 2}, {5, 2}, {-3, 1}}) {
    City->SetFlatBorder(c.Given);
    EXPECT_EQ(City->FlatBorder(), c.Stored) << "given " << c.Given;
  }
}

struct StyleCase {
  const char* Name;
  TAlignment Alignment;
  Char Password;
  bool ReadOnly;
  uint32_t Has, HasNot;
};

class StyleBits : public Appearance, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleBits, FollowAlignmentPasswordAndReadOnly) {
  const StyleCase& c = GetParam();
  City->SetPasswordChar(c.Password);
  City->SetReadOnly(c.ReadOnly);
  City->HandleNeeded();
  City->SetAlignment(c.Alignment);
  EXPECT_EQ(City->WindowStyle() & c.Has, c.Has);
  EXPECT_EQ(City->WindowStyle() & c.HasNot, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StyleBits,
    ::testing::Values(StyleCase{"LeftIsPlain", taLeftJustify, 0, false, ES_LEFT, ES_MULTILINE | ES_PASSWORD},
                      StyleCase{"RightNeedsMultiline", taRightJustify, 0, false, ES_RIGHT | ES_MULTILINE, ES_PASSWORD},
                      StyleCase{"RightWithPasswordIsNotMultiline", taRightJustify, '*', false, ES_RIGHT | ES_PASSWORD,
                                ES_MULTILINE},
                      StyleCase{"CentreReadOnly", taCenter, 0, true, ES_CENTER | ES_READONLY, ES_PASSWORD}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(Appearance, RightAlignedTextIsShownRightAligned) {
  City->SetAlignment(taRightJustify);
  EXPECT_EQ(City->TextAlignment(), taRightJustify);
}

TEST_F(Appearance, RightToLeftAlignmentNeedsAMiddleEastLocaleAndARightToLeftControl) {
  struct Case {
    bool MiddleEast;
    TBiDiMode Mode;
    bool Expected;
  };
  // The platform's one rule: bdRightToLeft only, not the modes that keep the alignment.
  for (Case c : {Case{false, bdRightToLeft, false}, Case{true, bdLeftToRight, false}, Case{true, bdRightToLeft, true},
                 Case{true, bdRightToLeftNoAlign, false}, Case{true, bdRightToLeftReadingOnly, false}}) {
    SysLocale.MiddleEast = c.MiddleEast;
    City->SetBiDiMode(c.Mode);
    EXPECT_EQ(City->UseRightToLeftAlignment(), c.Expected) << c.MiddleEast << " " << c.Mode;
  }
  ResetLocaleSettings();
}

// ---- streaming -------------------------------------------------------------------------------

TEST_F(TEditFixture, AFreshEditStoresNothingButItsPosition) {
  for (TComponent* c : {static_cast<TComponent*>(F.Add<TQORLIBDbEdit>("Plain")),
                        static_cast<TComponent*>(F.Add<TQORDbBaseEdit>("Base"))}) {
    std::vector<std::string> stored;
    for (const TPropInfo* p : GetPropList(c->ClassType()))
      if (IsStoredProp(c, *p)) stored.push_back(p->Name);
    for (const auto& n : stored)
      EXPECT_TRUE(n == "Name" || n == "Left" || n == "Top" || n == "Width" || n == "Height" || n == "TabOrder" ||
                  n == "MaxLength" || n == "Constraints")
          << c->Name() << " stores " << n;
  }
}

TEST_F(TEditFixture, NullStrIsStoredOnlyWhenItDiffersFromTheGlobalAndIsShown) {
  auto* e = F.Add<TQORLIBDbEdit>("E");
  const TPropInfo& p = *GetPropInfo(e, "NullStr");
  EXPECT_FALSE(IsStoredProp(e, p));
  e->SetNullStr("<none>");
  EXPECT_TRUE(IsStoredProp(e, p));
  e->SetBlankWhenNull(true);
  EXPECT_FALSE(IsStoredProp(e, p));
  EXPECT_FALSE(IsStoredProp(e, *GetPropInfo(e, "Version")));
  EXPECT_EQ(e->Version(), "2.3.2");
}

TEST_F(TEditFixture, AnEditRoundTripsThroughAFormFile) {
  auto* e = F.Add<TQORLIBDbEdit>("CityEdit");
  e->SetDataSource(Source);
  e->SetDataField("city");
  e->SetFlat(true);
  e->SetFlatBorder(1);
  e->SetColorFocus(kFocus);
  e->SetTrimLeading(true);
  e->SetAlignment(taCenter);
  const String text = WriteComponentText(F.Form());
  EXPECT_NE(text.find("DataField = 'city'"), String::npos) << text;
  EXPECT_NE(text.find("DataSource = Source"), String::npos) << text;
  EXPECT_EQ(text.find("Version"), String::npos) << text;
  EXPECT_EQ(text.find("Color_Defaults"), String::npos) << text;
  EXPECT_NE(text.find("FlatBorder = 1"), String::npos) << text;
  EXPECT_NE(text.find("TrimLeading = True"), String::npos) << text;
  EXPECT_NE(text.find("Alignment = taCenter"), String::npos) << text;
}

} // namespace
