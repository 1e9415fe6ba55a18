// Forms, the screen and the application: ShowModal through the dialog driver, bit button kinds,
// posted messages, reported exceptions, the window seams (screen size, system metrics) and form
// placement.
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TFormFixture;

namespace {

class ModalTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dialog = new TForm(nullptr);
    Dialog->SetName("Dialog");
    Dialog->SetBorderStyle(bsDialog);
    Dialog->SetPosition(poScreenCenter);
    Dialog->SetClientWidth(200);
    Dialog->SetClientHeight(100);
    auto* edit = new TEdit(Dialog);
    edit->SetName("Value");
    edit->SetParent(Dialog);
    Ok = new TBitBtn(Dialog);
    Ok->SetName("OkBtn");
    Ok->SetParent(Dialog);
    Ok->SetKind(bkOK);
    Ok->SetTop(40);
    Cancel = new TBitBtn(Dialog);
    Cancel->SetName("CancelBtn");
    Cancel->SetParent(Dialog);
    Cancel->SetKind(bkCancel);
    Cancel->SetTop(70);
  }
  void TearDown() override { Dialog->Free(); }
  TFormFixture F;
  TForm* Dialog = nullptr;
  TBitBtn* Ok = nullptr;
  TBitBtn* Cancel = nullptr;
};

TEST_F(ModalTest, BitButtonKindsGiveTheirModalResultsCaptionsAndRoles) {
  EXPECT_EQ(Ok->ModalResult(), mrOk);
  EXPECT_TRUE(Ok->Default());
  EXPECT_EQ(Ok->Caption(), "OK");
  EXPECT_EQ(Cancel->ModalResult(), mrCancel);
  EXPECT_TRUE(Cancel->Cancel());
  EXPECT_FALSE(IsStoredProp(Ok, *GetPropInfo(Ok, "Caption")));
  Ok->SetCaption("&Accept");
  EXPECT_TRUE(IsStoredProp(Ok, *GetPropInfo(Ok, "Caption")));
}

struct ModalCase {
  const char* Name;
  std::function<void(TForm*)> Drive;
  TModalResult Expected;
};

class ModalAnswerTest : public ModalTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalAnswerTest, TheScriptedUserEndsTheDialogThroughItsControls) {
  F.Dialogs().AnswerModal([&](TObject* Form) {
    auto* form = dynamic_cast<TForm*>(Form);
    EXPECT_EQ(form, Dialog);
    EXPECT_EQ(Screen->ActiveForm(), Dialog);
    EXPECT_EQ(Dialog->ActiveControl()->Name(), "Value");
    GetParam().Drive(form);
    return form->ModalResult();
  });
  EXPECT_EQ(Dialog->ShowModal(), GetParam().Expected);
  EXPECT_FALSE(Dialog->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ModalAnswerTest,
    ::testing::Values(ModalCase{"ClickOk", [](TForm* f) { ClickAt(f, CenterInForm(dynamic_cast<TControl*>(f->FindComponent("OkBtn")))); }, mrOk},
                      ModalCase{"ClickCancel", [](TForm* f) { ClickAt(f, CenterInForm(dynamic_cast<TControl*>(f->FindComponent("CancelBtn")))); }, mrCancel},
                      ModalCase{"TypeAndPressEnter",
                                [](TForm*) {
                                  TypeText("42");
                                  PressKey(VK_RETURN);
                                },
                                mrOk},
                      ModalCase{"PressEsc", [](TForm*) { PressKey(VK_ESCAPE); }, mrCancel}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(ModalTest, AModalFormNobodyAnswersRaisesInsteadOfCancellingSilently) {
  EXPECT_THROW(Dialog->ShowModal(), EInvalidOperation);
  EXPECT_FALSE(Dialog->Visible());
}

TEST_F(ModalTest, ScreenCentredPlacementUsesTheSettableScreenSize) {
  Screen->SetSize(800, 600);
  F.Dialogs().AnswerModal([](TObject*) { return mrCancel; });
  Dialog->ShowModal();
  EXPECT_EQ(Dialog->Left(), (800 - Dialog->Width()) / 2);
  EXPECT_EQ(Dialog->Top(), (600 - Dialog->Height()) / 2);
  EXPECT_EQ(Dialog->ClientWidth(), 200);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_THROW(Screen->SetSize(0, 10), EInvalidOperation);
}

TEST(ApplicationTest, PostedMessagesWaitForProcessMessages) {
  TFormFixture f;
  auto* c = f.Add<TCheckBox>("C");
  PostMessage(c, BM_SETCHECK, cbChecked, 0);
  EXPECT_FALSE(c->Checked());
  EXPECT_EQ(PostedMessageCount(), 1);
  Application->ProcessMessages();
  EXPECT_TRUE(c->Checked());
  EXPECT_EQ(PostedMessageCount(), 0);
}

TEST(ApplicationTest, APostedMessageToAFreedWindowIsDropped) {
  TFormFixture f;
  auto* c = f.Add<TCheckBox>("C");
  PostMessage(c, BM_SETCHECK, cbChecked, 0);
  c->Free();
  Application->ProcessMessages();
  EXPECT_EQ(PostedMessageCount(), 0);
}

TEST(ApplicationTest, AnExceptionFromAPostedMessageIsReportedAndTheRestStillRun) {
  TFormFixture f;
  auto* bad = f.Add<TButton>("Bad");
  auto* c = f.Add<TCheckBox>("C");
  bad->SetOnClick([](TObject*) { throw EDatabaseError("Cannot post"); });
  PostMessage(bad, BM_CLICK, 0, 0);
  PostMessage(c, BM_SETCHECK, cbChecked, 0);
  Application->ProcessMessages();
  EXPECT_EQ(f.MessagesShown(), "Cannot post");
  EXPECT_TRUE(c->Checked());
}

TEST(SeamsTest, SystemMetricsAreFixedAndSettable) {
  TFormFixture f;
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  SetSystemMetric(SM_CXVSCROLL, 20);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 20);
  ResetSystemMetrics();
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
}

TEST(SeamsTest, DesignModeIsVisibleInTheConstructorOfAComponentOnADesignedForm) {
  TFormFixture f;
  f.Form()->SetDesigning(true);
  auto* e = new TEdit(f.Form());
  EXPECT_TRUE(e->IsDesigning());
  f.Form()->SetDesigning(false);
}

TEST(FormTest, OnCreateRunsFromDoCreateAndGetParentFormFindsTheTop) {
  TFormFixture f;
  int created = 0;
  f.Form()->SetOnCreate([&](TObject*) { ++created; });
  f.Form()->DoCreate();
  EXPECT_EQ(created, 1);
  auto* p = f.Add<TPanel>("P");
  auto* e = f.Add<TEdit>("E", p);
  EXPECT_EQ(GetParentForm(e), f.Form());
  EXPECT_EQ(GetParentForm(f.Form()), f.Form());
  auto* loose = new TEdit(nullptr);
  EXPECT_EQ(GetParentForm(loose), nullptr);
  EXPECT_THROW(loose->SetFocus(), EInvalidOperation);
  loose->Free();
}

TEST(FormTest, ChangingTheBorderStyleKeepsTheClientSize) {
  TFormFixture f;
  f.Form()->SetClientWidth(300);
  f.Form()->SetClientHeight(200);
  f.Form()->SetBorderStyle(bsNone);
  EXPECT_EQ(f.Form()->Width(), 300);
  EXPECT_EQ(f.Form()->ClientHeight(), 200);
  f.Form()->SetBorderStyle(bsDialog);
  EXPECT_EQ(f.Form()->ClientWidth(), 300);
  EXPECT_GT(f.Form()->Height(), 200);
}

} // namespace
