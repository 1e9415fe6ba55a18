// Forms with controls through the form files: nesting by parent, colour and cursor identifiers,
// declared defaults left out, and a read-write round trip that reproduces the text.
#include "platform/classes/Streaming.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TFormFixture;

namespace {

const char* const FormText = R"(object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Products'
  ClientHeight = 200
  ClientWidth = 300
  Color = clBtnFace
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 200
    Height = 100
    BevelOuter = bvNone
    Caption = ''
    Color = clRed
    TabOrder = 0
    object Edit1: TEdit
      Left = 4
      Top = 4
      Width = 121
      Height = 21
      Cursor = crHandPoint
      Color = $00CCBDB5
      MaxLength = 5
      TabOrder = 0
      Text = 'abc'
    end
  end
  object Label1: TLabel
    Left = 8
    Top = 120
    Width = 30
    Height = 13
    Caption = 'Name'
    FocusControl = Edit1
  end
end
)";

TEST(StreamingControlsTest, ReadingNestsControlsInTheirParentsAndResolvesIdentifiers) {
  TFormFixture f;
  TComponent* root = ReadComponentText(FormText, nullptr);
  auto* form = dynamic_cast<TForm*>(root);
  ASSERT_NE(form, nullptr);
  auto* panel = dynamic_cast<TPanel*>(form->FindComponent("Panel1"));
  auto* edit = dynamic_cast<TEdit*>(form->FindComponent("Edit1"));
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
  ASSERT_TRUE(panel && edit && label);
  EXPECT_EQ(panel->Parent(), form);
  EXPECT_EQ(edit->Parent(), panel);
  EXPECT_EQ(edit->Owner(), form);
  EXPECT_EQ(panel->Color(), clRed);
  EXPECT_EQ(edit->Color().Value, 0xCCBDB5);
  EXPECT_EQ(edit->Cursor(), crHandPoint);
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_EQ(edit->MaxLength(), 5);
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_FALSE(edit->IsLoading());
  root->Free();
}

TEST(StreamingControlsTest, WritingWhatWasReadGivesTheSameText) {
  TFormFixture f;
  TComponent* root = ReadComponentText(FormText, nullptr);
  const String written = WriteComponentText(root);
  EXPECT_NE(written.find("Color = clRed"), String::npos);
  EXPECT_NE(written.find("Cursor = crHandPoint"), String::npos);
  // Defaults stay out of the file: a fresh edit's AutoSize, BorderStyle, Ctl3D, Anchors ...
  EXPECT_EQ(written.find("AutoSize"), String::npos);
  EXPECT_EQ(written.find("Anchors"), String::npos);
  EXPECT_EQ(written.find("Ctl3D"), String::npos);
  TComponent* again = ReadComponentText(written, nullptr);
  EXPECT_EQ(WriteComponentText(again), written);
  again->Free();
  root->Free();
}

TEST(StreamingControlsTest, AControlBuiltInCodeWritesItsChangedPropertiesNested) {
  TFormFixture f;
  auto* panel = f.Add<TPanel>("Panel1");
  auto* edit = f.Add<TEdit>("Edit1", panel);
  edit->SetCharCase(ecUpperCase);
  edit->SetAnchors(TAnchors{akLeft, akTop, akRight});
  edit->Font()->SetStyle(TFontStyles{fsBold});
  const String text = WriteComponentText(f.Form());
  EXPECT_NE(text.find("  object Panel1: TPanel\n"), String::npos);
  EXPECT_NE(text.find("    object Edit1: TEdit\n"), String::npos);
  EXPECT_NE(text.find("CharCase = ecUpperCase"), String::npos);
  EXPECT_NE(text.find("Anchors = [akLeft, akTop, akRight]"), String::npos);
  EXPECT_NE(text.find("Font.Style = [fsBold]"), String::npos);
  EXPECT_NE(text.find("ParentFont = False"), String::npos);
}

} // namespace

namespace {

TEST(StreamingControlsTest, OnCreateIsBoundByNameAndRunsAfterTheWholeFormWasRead) {
  TFormFixture f;
  auto* form = new TForm(nullptr);
  int created = 0;
  bool editReady = false;
  form->RegisterMethod("FormCreate", TNotifyEvent([&](TObject* Sender) {
                         ++created;
                         auto* e = dynamic_cast<TEdit*>(static_cast<TComponent*>(Sender)->FindComponent("Edit1"));
                         editReady = e && !e->IsLoading() && e->Text() == "ready";
                       }));
  ReadFormInto(form, "object Form1: TForm\n  OnCreate = FormCreate\n  object Edit1: TEdit\n    Text = 'ready'\n  end\nend\n");
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(editReady);
  EXPECT_NE(WriteComponentText(form).find("OnCreate = FormCreate"), String::npos);
  form->Free();
}

} // namespace
