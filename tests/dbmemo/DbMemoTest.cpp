// The data-aware memo on a form over an in-memory dataset: blob content loaded on demand, the null
// value, the key and clipboard rules, read-only links, the exit, the capacity, bytes that are not
// UTF-8, copy painting and the form-file round trip.
#include "dbother/DbMemo.h"

#include "base/QORSettings.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Exceptions.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

class DbMemoTest : public ::testing::Test {
protected:
  DbMemoTest() : F(D.F), Data(D.Data) {
    Data->FieldDefs()->Add("notes", ftMemo);
    Data->FieldDefs()->Add("title", ftString, 30);
    Memo = D.Bind<TQORDbMemo>("NotesMemo", "notes");
    F.Add<TEdit>("Other");
    F.PropagateExceptions(true);
  }
  void Start(std::initializer_list<std::pair<const char*, const char*>> Rows) {
    D.Start();
    D.FieldOf("notes")->SetDisplayLabel("Notes");
    for (const auto& r : Rows) {
      Data->Append();
      if (r.first) D.FieldOf("notes")->SetAsString(r.first);
      D.FieldOf("title")->SetAsString(r.second);
      Data->Post();
    }
    Data->First();
  }
  String Notes() const { return D.FieldOf("notes")->AsString(); }

  TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  qortest::TFormFixture& F;
  TMemDataSet* Data;
  TQORDbMemo* Memo = nullptr;
};

TEST_F(DbMemoTest, TypingEditsTheBlobAndLeavingWritesItVerbatim) {
  Start({{"line one\r\nline two\rthree", "a"}});
  EXPECT_EQ(Memo->Text(), "line one\r\nline two\rthree");
  F.Focus("NotesMemo");
  EXPECT_EQ(Data->State(), dsBrowse);
  F.Press(VK_END, TShiftState{ssCtrl});
  F.Press(VK_RETURN);
  F.Type("four");
  EXPECT_EQ(Data->State(), dsEdit);
  F.Tab();
  EXPECT_EQ(Notes(), "line one\r\nline two\rthree\r\nfour");
}

TEST_F(DbMemoTest, WithoutAutoDisplayTheLabelShowsUntilEnterLoads) {
  Memo->SetAutoDisplay(false);
  Start({{"first", "a"}, {"second", "b"}});
  EXPECT_EQ(Memo->Text(), "(Notes)");
  F.Focus("NotesMemo");
  F.Type("x");
  F.Press(VK_DELETE);
  F.Press(VK_INSERT, TShiftState{ssShift});
  EXPECT_EQ(Memo->Text(), "(Notes)");
  EXPECT_EQ(Data->State(), dsBrowse) << "an unloaded blob never starts editing";
  F.Press(VK_RETURN);
  EXPECT_EQ(Memo->Text(), "first");
  EXPECT_TRUE(Memo->MemoLoaded());
  EXPECT_EQ(Data->State(), dsBrowse) << "loading is not an edit";
  // Browsing on shows the label again.
  Data->Next();
  EXPECT_EQ(Memo->Text(), "(Notes)");
  // A double click loads too.
  F.DoubleClick("NotesMemo");
  EXPECT_EQ(Memo->Text(), "second");
  Memo->SetAutoDisplay(true);
  Data->First();
  EXPECT_EQ(Memo->Text(), "first");
}

TEST_F(DbMemoTest, CtrlNClearsANullableFieldAndTypingStartsFromEmpty) {
  Start({{"text", "a"}});
  int nulls = 0;
  Memo->SetOnNull([&](TObject*) { ++nulls; });
  F.Focus("NotesMemo");
  F.Press('N', TShiftState{ssCtrl});
  EXPECT_EQ(nulls, 1);
  EXPECT_TRUE(Memo->Null());
  EXPECT_EQ(Memo->Text(), "");
  EXPECT_TRUE(D.FieldOf("notes")->IsNull());
  F.Type("new");
  EXPECT_FALSE(Memo->Null());
  F.Tab();
  EXPECT_EQ(Notes(), "new");
}

TEST_F(DbMemoTest, CtrlNOnARequiredFieldKeepsTheTextButTellsOnNull) {
  Start({{"keep", "a"}});
  D.FieldOf("notes")->SetRequired(true);
  int nulls = 0;
  Memo->SetOnNull([&](TObject*) { ++nulls; });
  F.Focus("NotesMemo");
  F.Press('N', TShiftState{ssCtrl});
  EXPECT_EQ(nulls, 1);
  EXPECT_FALSE(Memo->Null());
  EXPECT_EQ(Memo->Text(), "keep");
}

TEST_F(DbMemoTest, ARefusedClearReachesTheCallerAndChangesNothing) {
  Start({{"keep me", "a"}});
  D.FieldOf("notes")->SetOnValidate([](TField* Fld) {
    if (Fld->IsNull()) throw EDatabaseError("notes may not be empty");
  });
  F.Focus("NotesMemo");
  EXPECT_THROW(F.Press('N', TShiftState{ssCtrl}), EDatabaseError);
  EXPECT_FALSE(Memo->Null());
  EXPECT_EQ(Memo->Text(), "keep me");
}

TEST_F(DbMemoTest, AReadOnlyMemoBeepsAndDropsTheClipboardMessages) {
  Start({{"fixed", "a"}});
  Memo->SetReadOnly(true);
  F.Focus("NotesMemo");
  const int beeps = F.Beeps();
  F.Type("x");
  EXPECT_EQ(F.Beeps(), beeps + 1);
  Memo->SelectAll();
  F.SetClipboardText("pasted");
  F.Press('V', TShiftState{ssCtrl});
  F.Press('X', TShiftState{ssCtrl});
  F.Press('Z', TShiftState{ssCtrl});
  EXPECT_EQ(Memo->Text(), "fixed");
  EXPECT_EQ(F.ClipboardText(), "pasted");
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(DbMemoTest, CtrlNOnAReadOnlyDatasetOnlyBeeps) {
  Start({{"fixed", "a"}});
  Data->SetReadOnly(true);
  F.Focus("NotesMemo");
  int nulls = 0;
  Memo->SetOnNull([&](TObject*) { ++nulls; });
  const int beeps = F.Beeps();
  F.Press('N', TShiftState{ssCtrl});
  EXPECT_EQ(F.Beeps(), beeps + 1);
  EXPECT_EQ(nulls, 0);
  EXPECT_FALSE(Memo->Null());
  EXPECT_EQ(Memo->Text(), "fixed");
  F.Type("y");
  EXPECT_EQ(Memo->Text(), "fixed");
  EXPECT_FALSE(Memo->Modified());
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "Other") << "nothing marked, so the focus can leave";
}

TEST_F(DbMemoTest, PasteKeepsLineBreaksAndClearsNull) {
  Start({{nullptr, "a"}});
  EXPECT_TRUE(Memo->Null());
  F.Focus("NotesMemo");
  F.SetClipboardText("one\ntwo\r\nthree");
  F.Press('V', TShiftState{ssCtrl});
  EXPECT_FALSE(Memo->Null());
  F.Tab();
  EXPECT_EQ(Notes(), "one\ntwo\r\nthree");
}

TEST_F(DbMemoTest, OnEnterFiresOncePerFocusEntry) {
  Start({{"x", "a"}});
  int enters = 0, exits = 0;
  Memo->SetOnEnter([&](TObject*) { ++enters; });
  Memo->SetOnExit([&](TObject*) { ++exits; });
  F.Focus("Other");  // the memo had the focus since the form was shown
  F.Focus("NotesMemo");
  F.Tab();
  F.Focus("NotesMemo");
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(exits, 2);
}

TEST_F(DbMemoTest, AFailingWriteKeepsTheFocus) {
  Start({{"x", "a"}});
  D.FieldOf("notes")->SetOnValidate([](TField*) { throw EDatabaseError("notes refused"); });
  F.Focus("NotesMemo");
  F.Type("y");
  EXPECT_THROW(F.Tab(), EDatabaseError);
  EXPECT_EQ(F.FocusedName(), "NotesMemo");
}

TEST_F(DbMemoTest, AContentAboveTheCapacityShowsTheMessageAndStaysUnloaded) {
  TMemoCapacityOverride cap(10);
  Start({{"much more than ten characters", "a"}, {"short", "b"}});
  EXPECT_EQ(Memo->Text(), "(Text exceeds memo capacity)");
  EXPECT_FALSE(Memo->MemoLoaded());
  F.Focus("NotesMemo");
  F.Type("z");
  EXPECT_EQ(Data->State(), dsBrowse);
  F.Tab();
  EXPECT_EQ(Notes(), "much more than ten characters");
  Data->Next();
  EXPECT_EQ(Memo->Text(), "short");
}

TEST_F(DbMemoTest, BytesThatAreNotUtf8StayReadOnlyUntilCtrlN) {
  const std::string raw = "bad \xFF\xFE bytes";
  Start({{raw.c_str(), "a"}});
  EXPECT_EQ(Memo->Text(), raw);
  F.Focus("NotesMemo");
  F.Press(VK_END, TShiftState{ssCtrl});
  F.Type("x");
  F.Press(VK_BACK);
  EXPECT_EQ(Memo->Text(), raw) << "the original bytes are never replaced by an edit";
  F.Tab();
  EXPECT_EQ(Notes(), raw);
  F.Focus("NotesMemo");
  F.Press('N', TShiftState{ssCtrl});
  F.Type("clean");
  F.Tab();
  EXPECT_EQ(Notes(), "clean");
}

TEST_F(DbMemoTest, AStringFieldShowsItsDisplayTextUnfocusedAndItsEditTextFocused) {
  auto* title = D.Bind<TQORDbMemo>("TitleMemo", "title");
  Start({{"n", "plain"}});
  D.FieldOf("title")->SetOnGetText([](TField* F, String& Text, bool Display) {
    Text = Display ? "[" + F->AsString() + "]" : F->AsString();
  });
  Data->Refresh();
  EXPECT_EQ(title->Text(), "[plain]");
  F.Focus("TitleMemo");
  EXPECT_EQ(title->Text(), "plain");
  F.Press(VK_END);
  F.Type("er");
  F.Tab();
  EXPECT_EQ(D.FieldOf("title")->AsString(), "plainer");
  EXPECT_EQ(title->Text(), "[plainer]");
}

TEST_F(DbMemoTest, CopyPaintingShowsTheRecordWithTheMemosFont) {
  Start({{"copy\ntext", "a"}});
  Memo->Font()->SetName("Mono");
  Memo->SetControlState(Memo->ControlState() + csPaintCopy);
  TRecordingDevice device;
  HDC dc = CreateDeviceContext(device, TPoint{0, 0}, "Copy");
  Memo->Perform(WM_PAINT, reinterpret_cast<intptr_t>(dc));
  DeleteDC(dc);
  std::vector<std::string> texts;
  for (const TPaintOp& op : device.Ops())
    if (op.Kind == TPaintOpKind::Text) {
      texts.push_back(op.Text);
      EXPECT_EQ(op.FontName, "Mono");
    }
  EXPECT_EQ(texts, (std::vector<std::string>{"copy", "text"}));
  Memo->SetAutoDisplay(false);
  EXPECT_EQ(Memo->PaintCopyText(), "(Notes)");
}

TEST_F(DbMemoTest, TheOptionsSurviveTheFormFile) {
  Memo->SetAutoDisplay(false);
  Memo->SetFlat(true);
  Memo->SetWordWrap(false);
  Memo->SetScrollBars(ssVertical);
  Memo->SetAlignment(taCenter);
  const std::string first = WriteComponentText(F.Form());
  EXPECT_NE(first.find("AutoDisplay = False"), std::string::npos) << first;
  EXPECT_NE(first.find("ScrollBars = ssVertical"), std::string::npos);
  EXPECT_NE(first.find("Alignment = taCenter"), std::string::npos);
  EXPECT_EQ(first.find("Version"), std::string::npos);
  EXPECT_EQ(first.find("Lines"), std::string::npos);
  EXPECT_EQ(Memo->Version(), "2.3.2");
  TComponent* root = ReadComponentText(first, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), first);
  auto* back = dynamic_cast<TQORDbMemo*>(root->FindComponent("NotesMemo"));
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->AutoDisplay());
  EXPECT_EQ(back->Alignment(), taCenter);
  root->Free();
}

} // namespace
