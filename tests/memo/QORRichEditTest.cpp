// The library's plain rich edit: Ctrl+N and typing over a null, its own read-only switch against
// typing, keys and the clipboard, OnCNKeyDown changing or clearing keys, the unfocused colours
// after a right click, and the form-file round trip with its lines.
#include "base/QORRichEdit.h"

#include "base/QORSettings.h"
#include "platform/classes/Streaming.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

class QORRichEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    Rich = F.Add<TQORRichEdit>("Rich1");
    F.Add<TEdit>("Edit1");
    F.Show();
    F.Focus("Rich1");
  }
  TQORSettingsSaver Settings;
  qortest::TFormFixture F;
  TQORRichEdit* Rich = nullptr;
};

TEST_F(QORRichEditTest, CtrlNEmptiesAndTypingStartsFromEmpty) {
  Rich->Lines()->SetText("{\\rtf1 old \\b text}");
  int nulls = 0;
  Rich->SetOnNull([&](TObject*) { ++nulls; });
  F.Press('N', TShiftState{ssCtrl});
  EXPECT_TRUE(Rich->Null());
  EXPECT_TRUE(Rich->IsClear());
  EXPECT_EQ(Rich->Text(), "");
  EXPECT_EQ(nulls, 1);
  F.Type("new");
  EXPECT_FALSE(Rich->Null());
  EXPECT_EQ(Rich->Text(), "new");
}

TEST_F(QORRichEditTest, ReadOnlyBeepsAndRefusesKeysAndClipboard) {
  Rich->SetText("fixed");
  Rich->SetReadOnly(true);
  EXPECT_TRUE(Rich->EditReadOnly());
  const int beeps = F.Beeps();
  F.Type("x");
  EXPECT_EQ(F.Beeps(), beeps + 1);
  Rich->SelectAll();
  F.Press(VK_DELETE);
  F.Press(VK_DELETE, TShiftState{ssShift});
  F.SetClipboardText("pasted");
  F.Press(VK_INSERT, TShiftState{ssShift});
  Rich->Perform(WM_PASTE);
  Rich->Perform(WM_CUT);
  EXPECT_EQ(Rich->Text(), "fixed");
  EXPECT_EQ(F.ClipboardText(), "pasted");
  EXPECT_EQ(Rich->Color(), Rich->ColorRO());
  Rich->SetReadOnly(false);
  Rich->Perform(WM_PASTE);
  EXPECT_EQ(Rich->Text(), "pasted");
}

TEST_F(QORRichEditTest, OnCNKeyDownChangesOrClearsTheKey) {
  Rich->SetOnCNKeyDown([](TObject*, Word& Key, TShiftState) {
    if (Key == 'A') Key = 'B';
    else if (Key == 'C') Key = 0;
  });
  F.Type("acd");
  EXPECT_EQ(Rich->Text(), "bd");
}

TEST_F(QORRichEditTest, ARightClickShowsTheUnfocusedColours) {
  Rich->SetColorFocus(clYellow);
  F.Focus("Edit1");
  F.Focus("Rich1");
  EXPECT_EQ(Rich->Color(), clYellow);
  const TPoint p = CenterInForm(Rich);
  MouseDown(F.Form(), p, mbRight);
  MouseUp(F.Form(), p, mbRight);
  EXPECT_FALSE(Rich->IsFocusedFlag());
  EXPECT_EQ(Rich->Color(), Rich->ColorRW());
}

TEST_F(QORRichEditTest, LinesAndOptionsSurviveTheFormFile) {
  Rich->SetFlat(true);
  Rich->SetReadOnly(true);
  Rich->Lines()->SetText("first\nsecond");
  const std::string text = WriteComponentText(F.Form());
  EXPECT_NE(text.find("ReadOnly = True"), std::string::npos) << text;
  EXPECT_NE(text.find("'second'"), std::string::npos);
  EXPECT_EQ(text.find("Version"), std::string::npos);
  EXPECT_EQ(Rich->Version(), "2.3.2");
  TComponent* root = ReadComponentText(text, nullptr);
  ASSERT_NE(root, nullptr);
  auto* back = dynamic_cast<TQORRichEdit*>(root->FindComponent("Rich1"));
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->ReadOnly());
  EXPECT_TRUE(back->EditReadOnly());
  EXPECT_EQ(back->Lines()->Count(), 2);
  EXPECT_EQ(std::string(WriteComponentText(root)), text);
  root->Free();
}

} // namespace
