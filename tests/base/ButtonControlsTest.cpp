// The base library's check box, radio group, check group and labels through the real input paths:
// one Space press and release toggles exactly once, a click toggles once, the three states and
// read-only, KeyProcess reached by typed characters; the groups' one child per item, CanModify
// asked before a change, Click once per choice, the check group's bits, 1,000 items; the label's
// effect styles painting the caption twice.
#include "base/QORCheckBox.h"
#include "base/QORGroups.h"
#include "base/QORLabels.h"

#include "platform/classes/Streaming.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;
using qortest::TEventLog;
using qortest::TFormFixture;

namespace {

class TCountingBox : public TQORCheckBox {
public:
  using TQORCheckBox::TQORCheckBox;
  std::string Keys;

protected:
  void KeyProcess(Char& Key) override {
    Keys += static_cast<char>(Key);
    TQORCheckBox::KeyProcess(Key);
  }
};

class CheckBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    Box = F.Add<TCountingBox>("Box");
    Box->SetCaption("Paid");
    Box->SetOnChange([this](TObject*) { Log.Add("Change"); });
    Log.WatchClicks(Box);
    F.Add<TQORCheckBox>("Other");
    F.Show();
    F.Focus("Box");
  }
  TFormFixture F;
  TEventLog Log;
  TCountingBox* Box = nullptr;
};

TEST_F(CheckBoxTest, OneSpacePressAndReleaseTogglesExactlyOnce) {
  F.Press(VK_SPACE);
  EXPECT_EQ(Box->State(), cbChecked);
  EXPECT_EQ(Log.Joined(), "Box.Click, Change");
  F.Press(VK_SPACE);
  EXPECT_EQ(Box->State(), cbUnchecked);
  EXPECT_EQ(Box->Keys, "  ") << "each typed character reaches KeyProcess once";
}

TEST_F(CheckBoxTest, AClickTogglesOnceAndGrayedFollowsCheckedWhenAllowed) {
  Box->SetAllowGrayed(true);
  F.Click("Box");
  F.Click("Box");
  EXPECT_EQ(Box->State(), cbGrayed);
  F.Click("Box");
  EXPECT_EQ(Box->State(), cbUnchecked);
  EXPECT_EQ(Log.Joined(), "Box.Click, Change, Box.Click, Change, Box.Click, Change");
}

TEST_F(CheckBoxTest, AReadOnlyBoxIgnoresTheUserButTakesAStateSetByCode) {
  Box->SetReadOnly(true);
  F.Press(VK_SPACE);
  F.Click("Box");
  EXPECT_EQ(Box->State(), cbUnchecked);
  Box->SetState(cbGrayed);
  EXPECT_EQ(Box->State(), cbGrayed);
}

class RadioGroupTest : public ::testing::Test {
protected:
  void SetUp() override {
    Group = F.Add<TQORRadioGroup>("Colours");
    Group->SetHeight(100);
    Group->Items()->SetText("Red\nGreen\nBlue");
    Group->SetOnClick([this](TObject*) { Log.Add("Click" + std::to_string(Group->ItemIndex())); });
    F.Show();
  }
  TFormFixture F;
  TEventLog Log;
  TQORRadioGroup* Group = nullptr;
};

TEST_F(RadioGroupTest, OneChildPerItemAndAClickOrSpaceChoosesOnce) {
  ASSERT_EQ(Group->ButtonCount(), 3);
  EXPECT_EQ(Group->Button(1)->Caption(), "Green");
  F.Click("Colours");  // the frame itself chooses nothing
  ClickAt(F.Form(), CenterInForm(Group->Button(1)));
  EXPECT_EQ(Group->ItemIndex(), 1);
  Group->Button(2)->SetFocus();
  F.Press(VK_SPACE);
  EXPECT_EQ(Group->ItemIndex(), 2);
  EXPECT_EQ(Log.Joined(), "Click1, Click2");
  Group->SetItemIndex(0);
  EXPECT_EQ(Log.Joined(), "Click1, Click2") << "code never clicks";
  EXPECT_TRUE(dynamic_cast<TRadioButton*>(Group->Button(0))->Checked());
}

class TRefusingRadioGroup : public TQORRadioGroup {
public:
  using TQORRadioGroup::TQORRadioGroup;
  int Asked = 0;
  bool CanModify() override {
    ++Asked;
    return false;
  }
};

TEST(RadioGroupRefusal, EveryButtonAsksCanModifyAndARefusalBeeps) {
  TFormFixture F;
  auto* g = F.Add<TRefusingRadioGroup>("G");
  g->Items()->SetText("A\nB");
  F.Show();
  ClickAt(F.Form(), CenterInForm(g->Button(0)));
  g->Button(1)->SetFocus();
  F.Press(VK_SPACE);
  EXPECT_EQ(g->Asked, 2);
  EXPECT_EQ(F.Beeps(), 2);
  EXPECT_EQ(g->ItemIndex(), -1);
}

TEST(CheckGroup, BoxesAreTheBitsOfValueAndAThousandItemsWork) {
  TFormFixture F;
  auto* g = F.Add<TQORCheckGroup>("G");
  std::string items;
  for (int i = 0; i < 1000; ++i) items += "Item" + std::to_string(i) + "\n";
  g->Items()->SetText(items);
  int clicks = 0;
  g->SetOnClick([&](TObject*) { ++clicks; });
  F.Show();
  ASSERT_EQ(g->ButtonCount(), 1000);
  g->SetValue(5);
  EXPECT_EQ(dynamic_cast<TQORCustomCheckBox*>(g->Button(0))->State(), cbChecked);
  EXPECT_EQ(dynamic_cast<TQORCustomCheckBox*>(g->Button(1))->State(), cbUnchecked);
  g->Button(1)->SetFocus();
  F.Press(VK_SPACE);
  EXPECT_EQ(g->Value(), 7);
  g->Button(999)->SetFocus();
  F.Press(VK_SPACE);
  EXPECT_EQ(g->Value(), 7) << "a box past the 32nd has no bit";
  EXPECT_EQ(clicks, 2);
  g->SetNull(true);
  EXPECT_EQ(dynamic_cast<TQORCustomCheckBox*>(g->Button(0))->State(), cbGrayed);
  g->SetValue(0);
  EXPECT_FALSE(g->Null());
}

TEST(Groups, ItemsAndValuesComeBackFromTheFormFile) {
  TFormFixture F;
  auto* g = F.Add<TQORCheckGroup>("G");
  g->Items()->SetText("A\nB\nC");
  g->SetValue(6);
  g->SetColumns(2);
  const std::string first = WriteComponentText(F.Form());
  EXPECT_EQ(first.find("object TQOR"), std::string::npos) << "the child buttons are not streamed";
  TComponent* root = ReadComponentText(first, nullptr);
  ASSERT_NE(root, nullptr);
  auto* back = dynamic_cast<TQORCheckGroup*>(root->FindComponent("G"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ButtonCount(), 3);
  EXPECT_EQ(back->Value(), 6);
  EXPECT_EQ(std::string(WriteComponentText(root)), first);
  root->Free();
}

TEST(Labels, AnEffectStylePaintsTheCaptionTwiceOnePixelApart) {
  TFormFixture F;
  auto* plain = F.Add<TQORLIBLabel>("Plain");
  plain->SetCaption("One");
  auto* sunken = F.Add<TQORLIBLabel>("Sunken");
  sunken->SetCaption("Two");
  sunken->SetEffectStyle(elsSunken);
  F.Show();
  F.ClearPaint();
  F.Form()->Repaint();
  std::vector<TPoint> two;
  int one = 0;
  for (const auto& op : F.Paint().Ops()) {
    if (op.Text == "One") ++one;
    if (op.Text == "Two") two.push_back(op.From);
  }
  EXPECT_EQ(one, 1);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].X, two[1].X + 1) << "the highlight goes one pixel below right";
  EXPECT_EQ(two[0].Y, two[1].Y + 1);
}

} // namespace
