// TRichEdit through the real input paths: runs following typing, formatting the selection, rich
// text in and out through Lines, PlainText, the capacity error, painting by runs and the events.
#include "platform/controls/RichEdit.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TFormFixture;

namespace {

const char* const Sample =
    "{\\rtf1{\\fonttbl{\\f0 Sans;}{\\f1 Serif;}}{\\colortbl;\\red0\\green0\\blue255;}"
    "\\pard\\qc\\f0\\fs20 Title\\par\\pard\\f1 plain \\b bold\\b0  \\cf1 blue\\par}";

class RichEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    Rich = F.Add<TRichEdit>("Rich1");
    F.Add<TEdit>("Edit1");
    F.Show();
    F.Focus("Rich1");
  }
  int RunCount() const { return static_cast<int>(Rich->Runs().size()); }
  TFormFixture F;
  TRichEdit* Rich = nullptr;
};

TEST_F(RichEditTest, LinesLoadsRichTextAndTextIsPlain) {
  Rich->Lines()->SetText(Sample);
  EXPECT_EQ(Rich->Text(), "Title\nplain bold blue\n");
  EXPECT_EQ(Rich->Lines()->Count(), 2);
  EXPECT_EQ(Rich->Lines()->Get(1), "plain bold blue");
  Rich->SetSelStart(12);
  Rich->SetSelLength(2);
  EXPECT_TRUE(Rich->SelAttributes().Style.Contains(fsBold));
  EXPECT_EQ(Rich->SelAttributes().Name, "Serif");
  Rich->SetSelStart(0);
  EXPECT_EQ(Rich->ParagraphAlignment(), taCenter);
  // Saved and loaded again, the content is the same.
  const String saved = Rich->SaveToBytes();
  const std::vector<TRichRun> runs = Rich->Runs();
  Rich->Clear();
  Rich->Lines()->SetText(saved);
  EXPECT_EQ(Rich->Runs(), runs);
  EXPECT_EQ(Rich->Text(), "Title\nplain bold blue\n");
}

TEST_F(RichEditTest, TypedTextTakesTheFormatOfTheCharacterBefore) {
  Rich->Lines()->SetText(Sample);
  Rich->SetSelStart(16);  // right after "bold"
  F.Type("er");
  EXPECT_EQ(Rich->Lines()->Get(1), "plain bolder blue");
  Rich->SetSelStart(12);
  Rich->SetSelLength(6);
  EXPECT_TRUE(Rich->SelAttributes().Style.Contains(fsBold));
  // Deleting a whole run removes it.
  const int before = RunCount();
  Rich->SetSelStart(12);
  Rich->SetSelLength(6);
  F.Press(VK_DELETE);
  EXPECT_EQ(Rich->Lines()->Get(1), "plain  blue");
  EXPECT_LT(RunCount(), before);
}

TEST_F(RichEditTest, FormattingTheSelectionAndThePendingFormat) {
  F.Type("abc def");
  Rich->SetSelStart(4);
  Rich->SetSelLength(3);
  TCharAttributes bold = Rich->DefAttributes();
  bold.Style = TFontStyles{fsBold};
  int changes = 0;
  Rich->SetOnChange([&](TObject*) { ++changes; });
  Rich->SetSelAttributes(bold);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Rich->Modified());
  ASSERT_EQ(RunCount(), 2);
  EXPECT_EQ(Rich->Runs()[1].Length, 3);
  // With nothing selected the format applies to what is typed next.
  F.Press(VK_END);
  TCharAttributes red = Rich->DefAttributes();
  red.Color = clRed;
  Rich->SetSelAttributes(red);
  F.Type("!");
  ASSERT_EQ(RunCount(), 3);
  EXPECT_EQ(Rich->Runs()[2].Attr.Color, clRed);
  Rich->SelectAll();
  Rich->SetParagraphAlignment(taRightJustify);
  for (const TRichRun& r : Rich->Runs()) EXPECT_EQ(r.Align, taRightJustify);
  // The formatting is in the saved text.
  const String rtf = Rich->SaveToBytes();
  EXPECT_NE(rtf.find("\\b "), std::string::npos);
  EXPECT_NE(rtf.find("\\qr"), std::string::npos);
}

TEST_F(RichEditTest, PlainTextKeepsTheBytesAsText) {
  Rich->SetPlainText(true);
  Rich->Lines()->SetText(Sample);
  EXPECT_EQ(Rich->Text(), Sample);
  EXPECT_EQ(Rich->SaveToBytes(), Sample);
  Rich->SetPlainText(false);
  // Bytes that are not rich text load as they are.
  Rich->Lines()->SetText("just text\r\nline two");
  EXPECT_EQ(Rich->Text(), "just text\r\nline two");
  EXPECT_EQ(RunCount(), 1);
}

TEST_F(RichEditTest, AboveTheCapacityRaisesOutOfResources) {
  TMemoCapacityOverride cap(10);
  EXPECT_THROW(Rich->Lines()->SetText("{\\rtf1 eleven chars}"), EOutOfResources);
  EXPECT_THROW(Rich->Lines()->SetText("eleven char"), EOutOfResources);
  EXPECT_EQ(Rich->Text(), "");
  Rich->Lines()->SetText("{\\rtf1 ten chars!}");
  EXPECT_EQ(Rich->Text(), "ten chars!");
}

TEST_F(RichEditTest, PaintsEachRunWithItsFont) {
  Rich->Lines()->SetText(Sample);
  F.ClearPaint();
  RenderWindow(F.Form());
  std::vector<std::pair<std::string, std::string>> texts;
  bool boldSeen = false;
  for (const TPaintOp& op : F.Paint().OpsFor("Rich1")) {
    if (op.Kind != TPaintOpKind::Text) continue;
    texts.emplace_back(op.Text, op.FontName);
    if (op.Text == "bold") boldSeen = op.FontStyle.Contains(fsBold);
  }
  EXPECT_TRUE(boldSeen);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], std::make_pair(std::string("Title"), std::string("Sans")));
}

TEST_F(RichEditTest, EventsSelectionResizeWheelAndClipboard) {
  int selections = 0, resizes = 0;
  Rich->SetOnSelectionChange([&](TObject*) { ++selections; });
  Rich->SetOnResizeRequest([&](TObject*, TRect R) {
    ++resizes;
    EXPECT_GT(R.Height(), 0);
  });
  F.Type("a");
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(resizes, 1);
  F.Press(VK_LEFT);
  EXPECT_EQ(selections, 2);
  F.Press(VK_RETURN);
  EXPECT_EQ(resizes, 2);  // one more row
  bool wheel = false;
  Rich->SetOnMouseWheelDown([&](TObject*, TShiftState, TPoint, bool& Handled) {
    wheel = true;
    Handled = true;
  });
  std::string text;
  for (int i = 0; i < 40; ++i) text += "x\n";
  Rich->SetText(text);
  MouseWheel(F.Form(), CenterInForm(Rich), -120);
  EXPECT_TRUE(wheel);
  EXPECT_EQ(Rich->TopRow(), 0);  // the handler took it
  Rich->SetOnMouseWheelDown(nullptr);
  MouseWheel(F.Form(), CenterInForm(Rich), -120);
  EXPECT_EQ(Rich->TopRow(), 3);
}

TEST(RichEditClipboardTest, SaveClipboardIsAskedWhenTheControlGoesAway) {
  TFormFixture f;
  auto* rich = f.Add<TRichEdit>("Rich1");
  f.Show();
  f.Focus("Rich1");
  f.Type("copied");
  rich->SelectAll();
  f.Press('C', TShiftState{ssCtrl});
  int asked = 0;
  rich->SetOnSaveClipboard([&](TObject*, int, int Chars, bool& Save) {
    ++asked;
    EXPECT_EQ(Chars, 6);
    Save = false;
  });
  rich->Free();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(f.ClipboardText(), "");
}

} // namespace
