// The data-aware rich edit over an in-memory dataset, where it differs from the memo: formatted
// content in a blob, plain text in a string field, BeginEditing calling Edit once, the order of
// Ctrl+V and Shift+Insert against the null value, the resource error of a content too large.
#include "design_db/DbRichEdit.h"

#include "base/QORSettings.h"
#include "platform/classes/Streaming.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

const char* const Formatted = "{\\rtf1{\\fonttbl{\\f0 Sans;}}\\f0\\fs20 a \\i slanted\\i0  word}";

class DbRichEditTest : public ::testing::Test {
protected:
  DbRichEditTest() : F(D.F), Data(D.Data) {
    Data->FieldDefs()->Add("doc", ftBlob);
    Data->FieldDefs()->Add("title", ftString, 40);
    Rich = D.Bind<TQORDbRichEdit>("DocEdit", "doc");
    Title = D.Bind<TQORDbRichEdit>("TitleEdit", "title");
    F.Add<TEdit>("Other");
    F.PropagateExceptions(true);
    D.Start();
    Data->Append();
    D.FieldOf("doc")->SetAsString(Formatted);
    D.FieldOf("title")->SetAsString("T");
    Data->Post();
    Data->Append();
    Data->Post();
    Data->First();
    Data->SetAfterEdit([this](TDataSet*) { ++Edits; });
  }

  TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  qortest::TFormFixture& F;
  TMemDataSet* Data;
  TQORDbRichEdit* Rich = nullptr;
  TQORDbRichEdit* Title = nullptr;
  int Edits = 0;
};

TEST_F(DbRichEditTest, FormattingSurvivesLoadEditAndSave) {
  EXPECT_EQ(Rich->Text(), "a slanted word");
  F.Focus("DocEdit");
  Rich->SetSelStart(Rich->Engine().Length());
  F.Type("s");
  F.Type("!");
  EXPECT_EQ(Edits, 1) << "the second key finds the dataset editing";
  F.Tab();
  Data->Post();
  const TRichDocument back = ReadRtf(D.FieldOf("doc")->AsString(), TCharAttributes{});
  EXPECT_EQ(back.Text, "a slanted words!");
  ASSERT_EQ(back.Runs.size(), 3u);
  EXPECT_TRUE(back.Runs[1].Attr.Style.Contains(fsItalic));
  EXPECT_EQ(back.Runs[1].Length, 7);
}

TEST_F(DbRichEditTest, AStringFieldReceivesThePlainText) {
  F.Focus("TitleEdit");
  F.Press(VK_END);
  F.Type("itle");
  F.Tab();
  EXPECT_EQ(D.FieldOf("title")->AsString(), "Title");
}

TEST_F(DbRichEditTest, CtrlVClearsNullBeforeEditingAndShiftInsertLeavesIt) {
  Data->Next();
  ASSERT_TRUE(Rich->Null());
  F.Focus("DocEdit");
  F.SetClipboardText("pasted");
  F.Press(VK_INSERT, TShiftState{ssShift});
  EXPECT_EQ(Data->State(), dsEdit);
  EXPECT_EQ(Rich->Text(), "pasted");
  Data->Cancel();
  ASSERT_TRUE(Rich->Null());
  bool nullWhenEditing = true;
  Data->SetBeforeEdit([&](TDataSet*) { nullWhenEditing = Rich->Null(); });
  F.Press('V', TShiftState{ssCtrl});
  EXPECT_FALSE(nullWhenEditing);
  EXPECT_FALSE(Rich->Null());
}

TEST_F(DbRichEditTest, AContentTooLargeShowsTheResourceErrorAndStaysUnloaded) {
  TMemoCapacityOverride cap(8);
  Data->Next();
  Data->First();
  EXPECT_EQ(Rich->Text(), "(Text exceeds rich edit capacity)");
  EXPECT_FALSE(Rich->MemoLoaded());
  F.Focus("DocEdit");
  F.Type("x");
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(DbRichEditTest, WithoutAutoDisplayTheLabelShowsUntilADoubleClick) {
  Rich->SetAutoDisplay(false);
  Data->Next();
  Data->First();
  EXPECT_EQ(Rich->Text(), "(doc)");
  F.DoubleClick("DocEdit");
  EXPECT_EQ(Rich->Text(), "a slanted word");
  EXPECT_FALSE(Rich->ControlStyle().Contains(csReplicatable));
}

TEST_F(DbRichEditTest, TheOptionsSurviveTheFormFile) {
  Rich->SetPlainText(true);
  Rich->SetAutoDisplay(false);
  Rich->SetFlat(true);
  Data->Close();
  const std::string first = WriteComponentText(F.Form());
  EXPECT_NE(first.find("object DocEdit: TQORDbRichEdit"), std::string::npos) << first;
  EXPECT_NE(first.find("PlainText = True"), std::string::npos);
  EXPECT_NE(first.find("DataSource = Source"), std::string::npos);
  EXPECT_EQ(first.find("Version"), std::string::npos);
  TComponent* root = ReadComponentText(first, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), first);
  root->Free();
}

} // namespace
