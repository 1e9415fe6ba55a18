// The calculator forms run headless under scripted keys and clicks (the driver runs the real
// dialog), accepting and cancelling; the decimal separator in force; the error state never
// accepted; the sizes; an unscripted dialog is an error. The components: Execute, the value
// changed only on accept, destruction while shown, the glyph-change list and the form file.
#include "base/QORCalculator.h"

#include "base/QORDialogs.h"
#include "base/QORResStrings.h"
#include "base/QORSettings.h"
#include "platform/classes/Streaming.h"
#include "platform/controls/Popups.h"
#include "platform/rtl/Locale.h"

#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

TQORCalcForm* OpenCalc() { return dynamic_cast<TQORCalcForm*>(ModalForm()); }

/// Clicks a button of the open calculator by name.
TModalStep Click(const char* Name) {
  return [Name] {
    TQORCalcForm* f = OpenCalc();
    ASSERT_NE(f, nullptr);
    auto* b = dynamic_cast<TControl*>(f->FindComponent(Name));
    ASSERT_NE(b, nullptr) << Name;
    ClickAt(f, CenterInForm(b));
  };
}

TModalStep Type(const char* Text) {
  return [Text] { TypeText(Text); };
}

TModalStep Key(Word K) {
  return [K] { PressKey(K); };
}

class CalculatorFormTest : public ::testing::Test {
protected:
  CalculatorFormTest() {
    InstallCalculatorDialog();
    F.Add<TEdit>("Below");
    F.Show();
  }
  /// Runs the real standard (or scientific) calculator on Start with the steps.
  bool Run(long double& Value, std::vector<TModalStep> Steps, bool Scientific = false, int Decimals = 2) {
    F.Dialogs().RunRealCalculator();
    F.Dialogs().AnswerModal(RunModalInput(std::move(Steps)));
    return Scientific ? DisplaySciCalcPos("Calc", Value, 10, 10, Decimals) : DisplayCalcPos("Calc", Value, 10, 10, Decimals);
  }
  qortest::TFormFixture F;
};

struct TFormCase {
  const char* Name;
  bool Scientific;
  std::vector<TModalStep> Steps;
  bool Accepted;
  long double Result;
};

class CalculatorFormCaseTest : public CalculatorFormTest, public ::testing::WithParamInterface<TFormCase> {};

TEST_P(CalculatorFormCaseTest, KeysAndClicksReachTheCalculator) {
  const TFormCase& c = GetParam();
  long double v = 7;
  EXPECT_EQ(Run(v, c.Steps, c.Scientific), c.Accepted);
  EXPECT_EQ(v, c.Accepted ? c.Result : 7.0L);
  EXPECT_EQ(ModalForm(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalculatorFormCaseTest,
    ::testing::Values(
        TFormCase{"TypedAndEnter", false, {Type("12+30"), Key(VK_RETURN)}, true, 42},
        TFormCase{"StartsFromTheValue", false, {Type("*3"), Key(VK_RETURN)}, true, 21},
        TFormCase{"ClickedButtons", false,
                  {Click("Btn9"), Click("BtnDecimal"), Click("Btn5"), Click("BtnSub"), Click("Btn2"),
                   Click("BtnEquals"), Click("BtnOK")},
                  true, 7.5L},
        TFormCase{"RoundedToTheDecimalsAsked", false, {Type("2/3"), Key(VK_RETURN)}, true, 0.67L},
        TFormCase{"PercentAndSignButtons", false,
                  {Type("50"), Click("BtnPercent"), Type("20"), Click("BtnSign"), Key(VK_RETURN)}, true, -10},
        TFormCase{"BackspaceKey", false, {Type("123"), Key(VK_BACK), Key(VK_RETURN)}, true, 12},
        TFormCase{"EscClearsTheEntryThenCancels", false, {Type("99"), Key(VK_ESCAPE), Key(VK_ESCAPE)}, false, 0},
        TFormCase{"DeleteActsAsEsc", false, {Type("5"), Key(VK_DELETE), Key(VK_DELETE)}, false, 0},
        TFormCase{"CancelButton", false, {Type("5"), Click("BtnCancel")}, false, 0},
        TFormCase{"ErrorIsNeverAccepted", false,
                  {Type("1/0"), Key(VK_RETURN), Click("BtnOK"),
                   [] { EXPECT_EQ(OpenCalc()->DisplayText(), "Error"); }, Key(VK_ESCAPE), Key(VK_ESCAPE)},
                  false, 0},
        TFormCase{"ErrorThenANewNumber", false, {Type("1/0="), Type("4"), Key(VK_RETURN)}, true, 4},
        TFormCase{"ScientificSine", true, {Type("30"), Click("BtnSin"), Key(VK_RETURN)}, true, 0.5L},
        TFormCase{"ScientificPowerKey", true, {Type("2^8"), Key(VK_RETURN)}, true, 256},
        TFormCase{"ScientificExponentKey", true, {Type("1.5e3"), Key(VK_RETURN)}, true, 1500},
        TFormCase{"ScientificPiAndSquare", true, {Click("BtnPi"), Click("BtnSquare"), Key(VK_RETURN)}, true, 9.87L},
        TFormCase{"ScientificOverflowRefused", true,
                  {Type("1e300"), Click("BtnSquare"), Key(VK_RETURN), Click("BtnCancel")}, false, 0}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(CalculatorFormTest, TheFormsFitTheSpaceTheEditsReserve) {
  for (bool sci : {false, true}) {
    SCOPED_TRACE(sci ? "scientific" : "standard");
    int w = 0, h = 0;
    long double v = 0;
    Run(v, {[&] {
              w = OpenCalc()->Width();
              h = OpenCalc()->Height();
            },
            Key(VK_ESCAPE)},
        sci);
    EXPECT_GT(w, 150);
    EXPECT_LE(w, sci ? 235 : 210);
    EXPECT_LE(h, 280);
  }
}

TEST_F(CalculatorFormTest, ThePopupSitsAtThePointAskedOrCentred) {
  Screen->SetSize(800, 600);
  TPoint at{-1, -1};
  long double v = 0;
  Run(v, {[&] { at = TPoint{OpenCalc()->Left(), OpenCalc()->Top()}; }, Key(VK_ESCAPE)});
  EXPECT_EQ(at.X, 10);
  EXPECT_EQ(at.Y, 10);
  F.Dialogs().RunRealCalculator();
  int w = 0, h = 0;
  F.Dialogs().AnswerModal(RunModalInput({[&] {
                                           at = TPoint{OpenCalc()->Left(), OpenCalc()->Top()};
                                           w = OpenCalc()->Width();
                                           h = OpenCalc()->Height();
                                         },
                                         Key(VK_ESCAPE)}));
  DisplayCalc("Calc", v);
  EXPECT_EQ(at.X, (800 - w) / 2);
  EXPECT_EQ(at.Y, (600 - h) / 2);
}

TEST_F(CalculatorFormTest, TheDecimalSeparatorInForceIsTypedAndShown) {
  TQORValueSaver<Char> dec(DecimalSeparator, U',');
  TQORValueSaver<Char> thou(ThousandSeparator, U'.');
  String caption, shown;
  long double v = 0;
  EXPECT_TRUE(Run(v, {Type("1,5"),
                      [&] {
                        caption = dynamic_cast<TControl*>(OpenCalc()->FindComponent("BtnDecimal"))->Caption();
                        shown = OpenCalc()->DisplayText();
                      },
                      Key(VK_RETURN)}));
  EXPECT_EQ(v, 1.5L);
  EXPECT_EQ(caption, ",");
  EXPECT_EQ(shown, "1,5");
}

TEST_F(CalculatorFormTest, TheNumericPadDecimalIsTheSeparatorWhateverItIs) {
  TQORValueSaver<Char> dec(DecimalSeparator, U',');
  long double v = 0;
  EXPECT_TRUE(Run(v, {Type("2"), Key(VK_DECIMAL), Type("25"), Key(VK_RETURN)}));
  EXPECT_EQ(v, 2.25L);
}

TEST_F(CalculatorFormTest, ALimitRefusesAResultTheCallerCannotStore) {
  F.Dialogs().RunRealCalculator();
  F.Dialogs().AnswerModal(RunModalInput({Type("99999999"), Key(VK_RETURN),
                                         [] { EXPECT_EQ(OpenCalc()->DisplayText(), "Error"); }, Click("BtnCancel")}));
  long double v = 3;
  TQORCalcOptions o;
  o.Limit = 21474836.47L;
  const int beeps = F.Beeps();
  EXPECT_FALSE(DisplayCalcPos("Calc", v, 0, 0, 2, false, o));
  EXPECT_EQ(v, 3);
  EXPECT_GT(F.Beeps(), beeps) << "the refused Enter beeps";
}

TEST_F(CalculatorFormTest, AClickOutsideCancelsAndDoesNotReachTheFormBelow) {
  long double v = 5;
  int below = 0;
  F.Get<TEdit>("Below")->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++below; });
  EXPECT_FALSE(Run(v, {Type("9"), [&] { MouseDown(F.Form(), CenterInForm(F.Find("Below"))); }}));
  MouseUp(F.Form(), CenterInForm(F.Find("Below")));
  EXPECT_EQ(v, 5);
  EXPECT_EQ(below, 0);
}

TEST_F(CalculatorFormTest, AnUnscriptedCalculatorIsAnError) {
  long double v = 1;
  EXPECT_THROW(DisplayCalc("Calc", v), EInvalidOperation);
  F.Dialogs().RunRealCalculator();
  EXPECT_THROW(DisplayCalc("Calc", v), EInvalidOperation) << "the real form, but no scripted input";
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(v, 1);
}

// ---- the components ----------------------------------------------------------------------------

class CalculatorComponentTest : public ::testing::Test {
protected:
  CalculatorComponentTest() {
    InstallCalculatorDialog();
    F.Show();
  }
  qortest::TFormFixture F;
};

TEST_F(CalculatorComponentTest, ExecuteChangesTheValueOnlyWhenAccepted) {
  auto* c = new TQORCalculator(F.Form());
  c->SetValue(3);
  c->SetDecimalPlaces(3);
  F.Dialogs().AnswerCalculator(4.5L);
  EXPECT_TRUE(c->Execute());
  EXPECT_EQ(c->Value(), 4.5L);
  EXPECT_EQ(F.Dialogs().CalculatorRequests().back().Value, 3);
  EXPECT_EQ(F.Dialogs().CalculatorRequests().back().Decimals, 3);
  EXPECT_FALSE(F.Dialogs().CalculatorRequests().back().Positioned);
  F.Dialogs().CancelCalculator();
  EXPECT_FALSE(c->ExecutePos(20, 30));
  EXPECT_EQ(c->Value(), 4.5L);
  EXPECT_TRUE(F.Dialogs().CalculatorRequests().back().Positioned);
  EXPECT_EQ(F.Dialogs().CalculatorRequests().back().X, 20);
}

TEST_F(CalculatorComponentTest, TheScientificCalculatorAsksWithItsRange) {
  auto* c = new TQORSciCalculator(F.Form());
  c->SetSciRange(true);
  c->SetSciMax(5000);
  F.Dialogs().AnswerCalculator(1);
  c->Execute();
  const TCalculatorRequest& r = F.Dialogs().CalculatorRequests().back();
  EXPECT_TRUE(r.Scientific);
  EXPECT_TRUE(r.SciRange);
  EXPECT_EQ(r.SciMax, 5000);
  EXPECT_EQ(r.Decimals, 4);
}

TEST_F(CalculatorComponentTest, TheRealFormShowsTheRangeOfTheScientificCalculator) {
  auto* c = new TQORSciCalculator(F.Form());
  c->SetValue(12.5);
  String shown;
  F.Dialogs().RunRealCalculator();
  F.Dialogs().AnswerModal(RunModalInput({[&] { shown = OpenCalc()->DisplayText(); }, Key(VK_ESCAPE), Key(VK_ESCAPE)}));
  c->Execute();
  EXPECT_EQ(shown, "1.25E+01");
  c->SetSciRange(true);
  F.Dialogs().RunRealCalculator();
  F.Dialogs().AnswerModal(RunModalInput({[&] { shown = OpenCalc()->DisplayText(); }, Key(VK_ESCAPE), Key(VK_ESCAPE)}));
  c->Execute();
  EXPECT_EQ(shown, "12.5");
}

TEST_F(CalculatorComponentTest, DestroyedWhileShownTheCallReturnsACancel) {
  auto* c = new TQORCalculator(F.Form());
  c->SetValue(2);
  F.Dialogs().RunRealCalculator();
  bool later = false;
  F.Dialogs().AnswerModal(RunModalInput({Type("5"), [&] { c->Free(); }, [&] { later = true; }}));
  EXPECT_FALSE(c->Execute());
  EXPECT_FALSE(later);
  EXPECT_EQ(ModalForm(), nullptr);
}

/// A panel that counts its redraws and may act on the calculator while it is told.
class TCountingPanel : public TQORCustomBtnPanel {
public:
  using TQORCustomBtnPanel::TQORCustomBtnPanel;
  void RedrawGlyph() override {
    ++Redraws;
    if (OnRedraw) OnRedraw();
  }
  int Redraws = 0;
  std::function<void()> OnRedraw;
};

TEST_F(CalculatorComponentTest, TheGlyphListToleratesRemovalWhileItIsTold) {
  auto* c = new TQORCalculator(F.Form());
  auto* a = new TCountingPanel(F.Form());
  auto* b = new TCountingPanel(F.Form());
  auto* d = new TCountingPanel(F.Form());
  c->AddToNotifyGlyphChanges(a);
  c->AddToNotifyGlyphChanges(b);
  c->AddToNotifyGlyphChanges(d);
  c->AddToNotifyGlyphChanges(a);   // once only
  a->OnRedraw = [&] {
    c->RemoveFromNotifyGlyphChanges(a);
    c->RemoveFromNotifyGlyphChanges(b);
  };
  TBitmap g(32, 16);
  c->SetGlyph(&g);
  EXPECT_EQ(a->Redraws, 1);
  EXPECT_EQ(b->Redraws, 0) << "removed before its turn";
  EXPECT_EQ(d->Redraws, 1);
  // A panel freed leaves the list by itself.
  d->Free();
  c->SetUseGlyph(true);
  EXPECT_FALSE(c->IsNotified(d));
  EXPECT_TRUE(c->UseGlyph());
  c->SetGlyph(nullptr);
  EXPECT_FALSE(c->UseGlyph()) << "an empty glyph is never used";
}

TEST_F(CalculatorComponentTest, DefaultsAreNotStoredAndChangesSurviveAFormFile) {
  auto* c = new TQORSciCalculator(F.Form());
  c->SetName("Sci");
  const std::string plain = WriteComponentText(F.Form());
  EXPECT_EQ(plain.find("Title"), std::string::npos);
  EXPECT_EQ(plain.find("Version"), std::string::npos);
  EXPECT_EQ(plain.find("DecimalPlaces"), std::string::npos);
  EXPECT_EQ(c->Version(), "2.3.2");
  c->SetTitle("Physics");
  c->SetValue(6.25);
  c->SetKeepRange(true);
  c->SetSciMin(0.5);
  c->SetUseGlyph(true);
  const std::string saved = WriteComponentText(F.Form());
  TComponent* root = ReadComponentText(saved, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), saved);
  auto* back = dynamic_cast<TQORSciCalculator*>(root->FindComponent("Sci"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Title(), "Physics");
  EXPECT_EQ(back->Value(), 6.25L);
  EXPECT_TRUE(back->KeepRange());
  EXPECT_EQ(back->SciMin(), 0.5L);
  EXPECT_TRUE(back->UseGlyphProp());
  root->Free();
}

TEST_F(CalculatorComponentTest, ATitleEqualToTheCaptionAsLoadedNowIsNotStored) {
  auto* c = new TQORCalculator(F.Form());
  c->SetName("Calc");
  c->SetTitle(rsCalculator());
  EXPECT_FALSE(c->IsTitleStored());
  c->SetTitle("Kalkulator");
  EXPECT_TRUE(c->IsTitleStored());
}

} // namespace
