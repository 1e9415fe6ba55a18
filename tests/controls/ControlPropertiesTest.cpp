// ParentFont/ParentColor following, CM_FONTCHANGED and CM_ENABLEDCHANGED delivery, Resize timing,
// owner/parent separation on destruction, and the published properties of the standard controls.
#include "platform/rtl/Locale.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;

namespace {

// Counts the change messages it receives.
class TCountingEdit : public TEdit {
public:
  using TEdit::TEdit;
  int FontChanges = 0;
  int EnabledChanges = 0;

protected:
  void CMFontChanged(TMessage& M) override {
    ++FontChanges;
    TEdit::CMFontChanged(M);
  }
  void CMEnabledChanged(TMessage& M) override {
    ++EnabledChanges;
    TEdit::CMEnabledChanged(M);
  }
};

TEST(ParentFontTest, ChildrenThatFollowTheirParentGetItsFontAndCmFontChanged) {
  TFormFixture f;
  auto* panel = f.Add<TPanel>("P");
  auto* follower = f.Add<TCountingEdit>("Follower", panel);
  auto* own = f.Add<TCountingEdit>("Own", panel);
  own->Font()->SetName("Mono");
  EXPECT_FALSE(own->ParentFont());
  follower->FontChanges = own->FontChanges = 0;

  f.Form()->Font()->SetStyle(TFontStyles{fsBold});
  EXPECT_TRUE(panel->Font()->Style().Contains(fsBold));
  EXPECT_TRUE(follower->Font()->Style().Contains(fsBold));
  EXPECT_TRUE(follower->ParentFont());
  EXPECT_EQ(follower->FontChanges, 1);
  EXPECT_FALSE(own->Font()->Style().Contains(fsBold));
  EXPECT_EQ(own->FontChanges, 0);

  own->SetParentFont(true);
  EXPECT_TRUE(own->Font()->Style().Contains(fsBold));
  EXPECT_EQ(own->Font()->Name(), panel->Font()->Name());
}

TEST(ParentColorTest, SettingColorClearsParentColorAndParentColorTakesTheParentsAtOnce) {
  TFormFixture f;
  auto* panel = f.Add<TPanel>("P");
  auto* label = f.Add<TLabel>("L", panel);
  EXPECT_TRUE(label->ParentColor());
  panel->SetColor(clRed);
  EXPECT_EQ(label->Color(), clRed);
  label->SetColor(clAqua);
  EXPECT_FALSE(label->ParentColor());
  panel->SetColor(clYellow);
  EXPECT_EQ(label->Color(), clAqua);
  label->SetParentColor(true);
  EXPECT_EQ(label->Color(), clYellow);
  auto* edit = f.Add<TEdit>("E", panel);
  EXPECT_FALSE(edit->ParentColor());
  EXPECT_EQ(edit->Color(), clWindow);
}

TEST(EnabledTest, ChangingEnabledSendsCmEnabledChangedOnlyOnAChange) {
  TFormFixture f;
  auto* e = f.Add<TCountingEdit>("E");
  e->SetEnabled(true);
  EXPECT_EQ(e->EnabledChanges, 0);
  e->SetEnabled(false);
  e->SetEnabled(false);
  EXPECT_EQ(e->EnabledChanges, 1);
  EXPECT_FALSE(e->Enabled());
  e->Perform(CM_ENABLEDCHANGED);
  EXPECT_EQ(e->EnabledChanges, 2);
}

TEST(ResizeTest, ResizeRunsOnARealChangeOfSizeAndNotWhileLoading) {
  TFormFixture f;
  auto* p = f.Add<TPanel>("P");
  int resizes = 0;
  p->SetOnResize([&](TObject*) { ++resizes; });
  p->SetBounds(p->Left(), p->Top(), p->Width(), p->Height());
  p->SetLeft(30);
  EXPECT_EQ(resizes, 0);
  p->SetWidth(200);
  EXPECT_EQ(resizes, 1);
  p->SetLoadingState(true);
  p->SetHeight(99);
  p->SetLoadingState(false);
  EXPECT_EQ(resizes, 1);
  p->SetClientHeight(50);
  EXPECT_EQ(p->Height(), 50);
  EXPECT_EQ(resizes, 2);
}

TEST(ResizeTest, ConstraintsAndTheResizeEventsLimitTheSize) {
  TFormFixture f;
  auto* p = f.Add<TPanel>("P");
  p->Constraints()->SetMaxWidth(150);
  p->Constraints()->SetMinHeight(30);
  p->SetBounds(0, 0, 400, 10);
  EXPECT_EQ(p->Width(), 150);
  EXPECT_EQ(p->Height(), 30);
  p->SetOnConstrainedResize([](TObject*, int&, int&, int& MaxW, int&) { MaxW = 120; });
  p->SetWidth(140);
  EXPECT_EQ(p->Width(), 120);
  p->SetOnCanResize([](TObject*, int&, int&, bool& Allow) { Allow = false; });
  p->SetWidth(100);
  EXPECT_EQ(p->Width(), 120);
}

TEST(AlignTest, TopBottomAndClientShareTheParentsClientArea) {
  TFormFixture f;
  auto* host = f.Add<TPanel>("Host");
  host->SetBounds(0, 0, 200, 100);
  auto* top = f.Add<TPanel>("Top", host);
  auto* bottom = f.Add<TPanel>("Bottom", host);
  auto* client = f.Add<TPanel>("Client", host);
  top->SetHeight(20);
  bottom->SetHeight(30);
  top->SetAlign(alTop);
  bottom->SetAlign(alBottom);
  client->SetAlign(alClient);
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 20));
  EXPECT_EQ(bottom->BoundsRect(), Rect(0, 70, 200, 100));
  EXPECT_EQ(client->BoundsRect(), Rect(0, 20, 200, 70));
  host->SetHeight(200);
  EXPECT_EQ(client->BoundsRect(), Rect(0, 20, 200, 170));
}

TEST(OwnerParentTest, AContainerFreesTheControlsItParentsAndTheirOwnerForgetsThem) {
  TFormFixture f;
  auto* panel = f.Add<TPanel>("P");
  f.Add<TEdit>("Inner", panel);
  const int owned = f.Form()->ComponentCount();
  panel->Free();
  EXPECT_EQ(f.Form()->ComponentCount(), owned - 2);
  EXPECT_EQ(f.Form()->FindComponent("Inner"), nullptr);
  EXPECT_EQ(f.Form()->ControlCount(), 0);
}

TEST(OwnerParentTest, AControlOwnedElsewhereLeavesItsParentWhenFreed) {
  TFormFixture f;
  auto* panel = f.Add<TPanel>("P");
  auto* stray = new TEdit(nullptr);
  stray->SetParent(panel);
  EXPECT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(GetParentForm(stray), f.Form());
  stray->Free();
  EXPECT_EQ(panel->ControlCount(), 0);
}

TEST(OwnerParentTest, ParentingAControlInsideItsOwnChildRaises) {
  TFormFixture f;
  auto* outer = f.Add<TPanel>("Outer");
  auto* inner = f.Add<TPanel>("Inner", outer);
  EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
  EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
}

TEST(GeometryTest, ClientToScreenAddsTheFormsPositionFrameAndParents) {
  TFormFixture f;
  f.Form()->SetBounds(100, 50, 400, 300);
  auto* panel = f.Add<TPanel>("P");
  panel->SetBounds(10, 20, 100, 100);
  auto* edit = f.Add<TEdit>("E", panel);
  edit->SetBounds(5, 6, 50, 21);
  const TRect frame = f.Form()->FrameWidths();
  const TPoint p = edit->ClientToScreen(Point(0, 0));
  // The edit's own 2-pixel frame lies between its window and its client area.
  EXPECT_EQ(p, Point(100 + frame.Left + 10 + 5 + 2, 50 + frame.Top + 20 + 6 + 2));
  EXPECT_EQ(edit->ScreenToClient(p), Point(0, 0));
  TRect r;
  ASSERT_TRUE(GetWindowRect(edit, &r));
  EXPECT_EQ(r.Left, 100 + frame.Left + 15);
  EXPECT_EQ(r.Width(), 50);
}

TEST(RightToLeftTest, UseRightToLeftAlignmentNeedsTheMiddleEastLocaleAndARightToLeftMode) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  e->SetBiDiMode(bdRightToLeft);
  EXPECT_FALSE(e->ParentBiDiMode());
  EXPECT_FALSE(e->UseRightToLeftAlignment());
  SysLocale.MiddleEast = true;
  EXPECT_TRUE(e->UseRightToLeftAlignment());
  e->SetBiDiMode(bdLeftToRight);
  EXPECT_FALSE(e->UseRightToLeftAlignment());
  SysLocale.MiddleEast = false;
}

// ---- published properties ------------------------------------------------------------------------

struct PublishedCase {
  const char* Name;
  TClass Class;
  std::vector<const char*> Properties;
};

class PublishedTest : public ::testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedTest, TheRepublishedPropertiesExistAndAFreshControlStoresNoneOfThem) {
  TFormFixture f;
  TComponent* c = GetParam().Class->Creator(f.Form());
  for (const char* name : GetParam().Properties) {
    SCOPED_TRACE(name);
    const TPropInfo* p = GetPropInfo(c, name);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(IsStoredProp(c, *p));
  }
}

const std::vector<const char*> EditRepublished = {
    "Anchors", "Constraints", "BiDiMode", "ParentBiDiMode", "Ctl3D", "ParentCtl3D", "ParentShowHint", "BorderStyle",
    "OEMConvert", "DragCursor", "DragKind", "DragMode", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
    "OnStartDock", "OnStartDrag", "PopupMenu", "ImeMode", "ImeName", "AutoSelect", "AutoSize", "CharCase", "Color",
    "Enabled", "Font", "HideSelection", "MaxLength", "ParentColor", "ParentFont", "PasswordChar", "ReadOnly",
    "ShowHint", "Text", "Visible", "OnChange", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown",
    "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"};

INSTANTIATE_TEST_SUITE_P(
    Classes, PublishedTest,
    ::testing::Values(
        PublishedCase{"TEdit", &TEdit::StaticClass(), EditRepublished},
        PublishedCase{"TPanel", &TPanel::StaticClass(),
                      {"Align", "Alignment", "BevelOuter", "BevelInner", "BorderStyle", "Caption", "Color",
                       "FullRepaint", "ParentColor", "Anchors", "Constraints", "OnEnter", "OnExit", "OnResize"}},
        PublishedCase{"TLabel", &TLabel::StaticClass(),
                      {"Caption", "AutoSize", "Alignment", "Layout", "Transparent", "WordWrap", "ShowAccelChar",
                       "FocusControl", "ParentColor", "OnClick"}},
        PublishedCase{"TCheckBox", &TCheckBox::StaticClass(),
                      {"Checked", "State", "AllowGrayed", "Alignment", "Caption", "OnClick"}},
        PublishedCase{"TSpeedButton", &TSpeedButton::StaticClass(),
                      {"Glyph", "NumGlyphs", "Flat", "Caption", "OnClick", "OnMouseMove"}},
        PublishedCase{"TBitBtn", &TBitBtn::StaticClass(), {"Kind", "Caption", "ModalResult", "Default", "Cancel"}},
        PublishedCase{"TGroupBox", &TGroupBox::StaticClass(), {"Caption", "Align", "ParentColor"}}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(PublishedTypesTest, ColourAndCursorPropertiesUseTheirOwnTypeDescriptors) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  EXPECT_EQ(GetPropInfo(e, "Color")->PropType, tiColor());
  EXPECT_EQ(GetPropInfo(e, "Cursor")->PropType, tiCursor());
  EXPECT_EQ(GetPropInfo(e, "Font")->PropType->Kind, TTypeKind::tkClass);
  SetPropValue(e, "Color", int64_t(clRed));
  EXPECT_EQ(e->Color(), clRed);
  EXPECT_TRUE(IsStoredProp(e, *GetPropInfo(e, "Color")));
  SetPropValue(e, "ReadOnly", int64_t(1));
  EXPECT_TRUE(e->EditReadOnly());
}

TEST(PublishedTypesTest, TCustomClassesPublishNothingOfTheirOwn) {
  for (TClass c : {&TCustomEdit::StaticClass(), &TCustomPanel::StaticClass(), &TCustomLabel::StaticClass(),
                   &TCustomCheckBox::StaticClass(), &TCustomGroupBox::StaticClass()}) {
    SCOPED_TRACE(c->Name);
    EXPECT_EQ(GetPropList(c).size(), GetPropList(c->Parent).size());
  }
}

TEST(PopupMenuTest, APopupMenuReferenceClearsItselfWhenTheMenuGoesAway) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  auto* menu = new TPopupMenu(f.Form());
  e->SetPopupMenu(menu);
  EXPECT_TRUE(IsStoredProp(e, *GetPropInfo(e, "PopupMenu")));
  menu->Free();
  EXPECT_EQ(e->PopupMenu(), nullptr);
}

} // namespace
