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

// ---- the form's size ---------------------------------------------------------------------------------

TEST(FormSizeStreamingTest, AFormPublishesItsOuterSizeButWritesOnlyItsClientSize) {
  TFormFixture f;
  TForm* form = f.Form();
  ASSERT_NE(GetPropInfo(form, "Width"), nullptr);
  ASSERT_NE(GetPropInfo(form, "Height"), nullptr);
  SetPropValue(form, "Width", int64_t{400});
  SetPropValue(form, "Height", int64_t{300});
  EXPECT_EQ(form->Width(), 400);
  EXPECT_EQ(std::get<int64_t>(GetPropValue(form, "Height")), 300);
  const String text = WriteComponentText(form);
  EXPECT_EQ(text.find("  Width ="), String::npos) << text;
  EXPECT_EQ(text.find("  Height ="), String::npos) << text;
  EXPECT_NE(text.find("  ClientWidth = " + std::to_string(form->ClientWidth()) + "\n"), String::npos) << text;
  EXPECT_NE(text.find("  ClientHeight = " + std::to_string(form->ClientHeight()) + "\n"), String::npos) << text;
}

struct FormSizeCase {
  const char* Name;
  const char* Lines;   // size lines of the form, in file order
  int ClientWidth, ClientHeight;
};

class FormSizeReadingTest : public ::testing::TestWithParam<FormSizeCase> {};

// A sizeable form's frame is 4 pixels on each side plus a 20-pixel caption (the system metrics).
TEST_P(FormSizeReadingTest, TheReaderAppliesEitherPairInFileOrder) {
  TFormFixture f;
  const std::string text = std::string("object Form1: TForm\n") + GetParam().Lines + "end\n";
  TComponent* root = ReadComponentText(text, nullptr);
  auto* form = dynamic_cast<TForm*>(root);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->ClientWidth(), GetParam().ClientWidth);
  EXPECT_EQ(form->ClientHeight(), GetParam().ClientHeight);
  root->Free();
}

INSTANTIATE_TEST_SUITE_P(
    Files, FormSizeReadingTest,
    ::testing::Values(FormSizeCase{"ClientSizeOnly", "  ClientHeight = 200\n  ClientWidth = 300\n", 300, 200},
                      FormSizeCase{"OuterSizeOnly", "  Width = 308\n  Height = 228\n", 300, 200},
                      FormSizeCase{"ClientSizeAfterTheOuterSizeWins",
                                   "  Width = 500\n  Height = 500\n  ClientHeight = 200\n  ClientWidth = 300\n", 300,
                                   200},
                      FormSizeCase{"OuterSizeAfterTheClientSizeWins",
                                   "  ClientHeight = 200\n  ClientWidth = 300\n  Width = 108\n  Height = 128\n", 100,
                                   100}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(FormSizeStreamingTest, TheFrameComesFromTheSystemMetricsSoTheClientSizeSurvivesOtherFrames) {
  TFormFixture f;
  f.Form()->SetClientWidth(300);
  f.Form()->SetClientHeight(200);
  const String text = WriteComponentText(f.Form());
  // A backend with a thicker frame and a taller caption reads the same client size.
  SetSystemMetric(SM_CXFRAME, 8);
  SetSystemMetric(SM_CYFRAME, 8);
  SetSystemMetric(SM_CYCAPTION, 30);
  auto* form = new TForm(nullptr);
  EXPECT_EQ(form->FrameWidths(), (TRect{8, 38, 8, 8}));
  ReadComponentTextInto(text, form, TReaderOptions{});
  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_EQ(form->ClientHeight(), 200);
  EXPECT_EQ(form->Width(), 316);
  EXPECT_EQ(form->Height(), 246);
  form->SetBorderStyle(bsDialog);
  SetSystemMetric(SM_CXDLGFRAME, 5);
  EXPECT_EQ(form->FrameWidths().Left, 5);
  form->Free();
  ResetSystemMetrics();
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
