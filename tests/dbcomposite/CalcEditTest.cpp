// The calculator edits through their button and Alt+Down: what the calculator accepts reaches the
// field (and nothing when it was cancelled, or when a null came back unchanged), the placement
// below the edit with its flips and the clamp at 0, read-only refusals, the handler and the
// linked calculator component (its glyph, its destruction while linked or while shown), the
// separators and Enabled put back on every path, results the field cannot hold, the real form
// driven by keys, SQLite, and the form file.
#include "dbcomposite/DbCalcEdit.h"
#include "dbcomposite/DbCurrCalcEdit.h"
#include "dbcomposite/DbSciCalcEdit.h"

#include "base/QORSettings.h"
#include "platform/classes/Streaming.h"
#include "platform/controls/Popups.h"
#include "platform/rtl/Locale.h"
#include "sqlite/SQLiteFixture.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace vcl;
using namespace qor;

namespace {

/// One calculator edit class with the field it binds to.
struct TKind {
  const char* Name;
  TFieldType Type;
  std::function<TQORCustomBtnPanel*(TComponent*)> Make;
  long double Start;   // stored in the field
  int PopupWidth;
};

template <class T> std::function<TQORCustomBtnPanel*(TComponent*)> Maker() {
  return [](TComponent* O) { return new T(O); };
}

const TKind Kinds[] = {
    {"Float", ftFloat, Maker<TQORDBCalcEdit>(), 12.5L, 210},
    {"Curr", ftInteger, Maker<TQORDbCurrCalcEdit>(), 12.5L, 210},
    {"Currency", ftCurrency, Maker<TQORDbCurrencyCalcEdit>(), 12.5L, 210},
    {"Sci", ftFloat, Maker<TQORDbSciCalcEdit>(), 12.5L, 235},
};

/// The calls every kind answers, reached through the class it is.
long double ValueOf(TQORCustomBtnPanel* P) {
  if (auto* e = dynamic_cast<TQORDBCalcEdit*>(P)) return e->Value();
  if (auto* e = dynamic_cast<TQORDbCurrCalcEdit*>(P)) return e->Value();
  if (auto* e = dynamic_cast<TQORDbCurrencyCalcEdit*>(P)) return e->Value();
  return dynamic_cast<TQORDbSciCalcEdit*>(P)->Value();
}

template <class F> void WithEdit(TQORCustomBtnPanel* P, F&& Fn) {
  if (auto* e = dynamic_cast<TQORDBCalcEdit*>(P)) return Fn(e);
  if (auto* e = dynamic_cast<TQORDbCurrCalcEdit*>(P)) return Fn(e);
  if (auto* e = dynamic_cast<TQORDbCurrencyCalcEdit*>(P)) return Fn(e);
  Fn(dynamic_cast<TQORDbSciCalcEdit*>(P));
}

class CalcEditKindTest : public ::testing::TestWithParam<TKind> {
protected:
  void SetUp() override {
    D.Data->FieldDefs()->Add("id", ftInteger);
    D.Data->FieldDefs()->Add("v", GetParam().Type);
    D.Data->LoadFromCSVText(GetParam().Type == ftInteger ? "id,v\n1,1250\n2,\n" : "id,v\n1,12.5\n2,\n");
    E = GetParam().Make(D.F.Form());
    E->SetName("Calc");
    E->SetParent(D.F.Form());
    E->SetBounds(10, 200, 92, 21);   // clear of the controls the fixture places from the top
    WithEdit(E, [&](auto* e) {
      e->SetDataSource(D.Source);
      e->SetDataField("v");
    });
    D.F.Add<TEdit>("Other");
    D.Start();
  }
  TControl* Button() const { return E->Controls(1); }
  void ClickButton() { ClickAt(D.F.Form(), CenterInForm(Button())); }
  long double Stored() const {
    TField* f = D.FieldOf("v");
    return GetParam().Type == ftInteger ? f->AsInteger() / 100.0L : static_cast<long double>(f->AsFloat());
  }

  TLocaleSettingsSaver Locale;
  TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  TQORCustomBtnPanel* E = nullptr;
};

TEST_P(CalcEditKindTest, TheAcceptedValueIsWrittenToTheField) {
  D.F.Dialogs().AnswerCalculator(42.25L);
  ClickButton();
  const TCalculatorRequest& r = D.F.Dialogs().CalculatorRequests().back();
  EXPECT_EQ(r.Value, GetParam().Start);
  EXPECT_EQ(r.Scientific, GetParam().PopupWidth == 235);
  EXPECT_EQ(r.Title, "Calculator");
  EXPECT_EQ(ValueOf(E), 42.25L);
  EXPECT_EQ(D.Data->State(), dsEdit);
  D.Data->Post();
  EXPECT_EQ(Stored(), 42.25L);
  EXPECT_EQ(Screen->ActiveControl()->Parent(), E) << "the focus ends in the inner edit";
}

TEST_P(CalcEditKindTest, ACancelledCalculatorWritesNothing) {
  D.F.Dialogs().CancelCalculator();
  ClickButton();
  EXPECT_EQ(D.Data->State(), dsBrowse);
  EXPECT_EQ(ValueOf(E), GetParam().Start);
}

TEST_P(CalcEditKindTest, AltDownOpensTheCalculatorToo) {
  D.F.Focus("Calc");
  D.F.Dialogs().AnswerCalculator(3);
  D.F.Press(VK_DOWN, TShiftState{ssAlt});
  EXPECT_EQ(ValueOf(E), 3);
}

TEST_P(CalcEditKindTest, TheRealCalculatorDrivenByKeysWritesTheResult) {
  D.F.Dialogs().RunRealCalculator();
  D.F.Dialogs().AnswerModal(RunModalInput({[] { TypeText("*2"); }, [] { PressKey(VK_RETURN); }}));
  ClickButton();
  D.Data->Post();
  EXPECT_EQ(Stored(), 25);
}

TEST_P(CalcEditKindTest, WhileShownTheEditAndButtonAreDisabledAndTheFocusStays) {
  D.F.Focus("Calc");
  bool editEnabled = true, buttonEnabled = true;
  TWinControl* focused = nullptr;
  D.F.Dialogs().RunRealCalculator();
  D.F.Dialogs().AnswerModal([&](TObject*) {
    editEnabled = E->Controls(0)->Enabled();
    buttonEnabled = Button()->Enabled();
    focused = D.F.Form()->ActiveControl();
    return mrCancel;
  });
  ClickButton();
  EXPECT_FALSE(editEnabled);
  EXPECT_FALSE(buttonEnabled);
  EXPECT_EQ(focused, E->Controls(0));
  EXPECT_TRUE(E->Controls(0)->Enabled());
  EXPECT_TRUE(Button()->Enabled());
}

TEST_P(CalcEditKindTest, OnlyTheFloatEditTakesTheFocusBeforeTheCalculatorOpens) {
  D.F.Focus("Other");
  TWinControl* focusedWhileShown = nullptr;
  D.F.Dialogs().RunRealCalculator();
  D.F.Dialogs().AnswerModal([&](TObject*) {
    focusedWhileShown = D.F.Form()->ActiveControl();
    return mrCancel;
  });
  ClickButton();
  const bool floatEdit = std::string(GetParam().Name) == "Float";
  EXPECT_EQ(focusedWhileShown == E->Controls(0), floatEdit);
  EXPECT_EQ(Screen->ActiveControl(), E->Controls(0)) << "after it closed the inner edit has the focus";
}

TEST_P(CalcEditKindTest, AResultTheFieldCannotHoldIsRefusedAndTheCleanUpRuns) {
  for (long double bad : {std::nanl(""), HUGE_VALL, 1e4000L}) {
    SCOPED_TRACE(static_cast<double>(bad));
    D.F.Dialogs().AnswerCalculator(bad);
    D.F.PropagateExceptions(true);
    EXPECT_THROW(WithEdit(E, [](auto* e) { e->CalcClick(e); }), EConvertError);
    EXPECT_EQ(ValueOf(E), GetParam().Start);
    EXPECT_EQ(D.Data->State(), dsBrowse);
    EXPECT_TRUE(E->Controls(0)->Enabled());
    EXPECT_TRUE(Button()->Enabled());
    EXPECT_EQ(DecimalSeparator, U'.');
  }
}

TEST_P(CalcEditKindTest, AnUnscriptedCalculatorRaisesAndTheCleanUpRuns) {
  D.F.PropagateExceptions(true);
  EXPECT_THROW(ClickButton(), EInvalidOperation);
  EXPECT_TRUE(E->Controls(0)->Enabled());
  EXPECT_TRUE(Button()->Enabled());
  EXPECT_EQ(D.Data->State(), dsBrowse);
}

TEST_P(CalcEditKindTest, ReadOnlyRefusesTheButtonAndAltDown) {
  int calls = 0;
  WithEdit(E, [&](auto* e) {
    e->SetOnCalcClick([&](TObject*) { ++calls; });
    e->SetReadOnly(true);
  });
  EXPECT_FALSE(Button()->Enabled());
  ClickButton();
  D.F.Focus("Calc");
  D.F.Press(VK_DOWN, TShiftState{ssAlt});
  WithEdit(E, [](auto* e) { e->CalcClick(e); });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(D.F.Dialogs().CalculatorRequests().empty());
}

TEST_P(CalcEditKindTest, AReadOnlyDatasetOnlyBeeps) {
  D.Data->Close();
  D.Data->SetReadOnly(true);
  D.Data->Open();
  const int beeps = D.F.Beeps();
  ClickButton();
  EXPECT_EQ(D.F.Beeps(), beeps + 1);
  EXPECT_TRUE(D.F.Dialogs().CalculatorRequests().empty()) << "no calculator, nothing to answer";
  EXPECT_EQ(D.Data->State(), dsBrowse);
}

TEST_P(CalcEditKindTest, TheHandlerReplacesTheCalculator) {
  WithEdit(E, [](auto* e) { e->SetOnPopupCalc([](TObject*, long double& V) { V = V * 4; }); });
  ClickButton();
  EXPECT_EQ(ValueOf(E), 50);
  EXPECT_TRUE(D.F.Dialogs().CalculatorRequests().empty());
}

TEST_P(CalcEditKindTest, ANullThatComesBackUnchangedIsNotWritten) {
  D.Data->Next();   // the second record: null
  ASSERT_TRUE(D.FieldOf("v")->IsNull());
  WithEdit(E, [](auto* e) { e->SetOnPopupCalc([](TObject*, long double&) {}); });
  ClickButton();
  EXPECT_EQ(D.Data->State(), dsBrowse);
  EXPECT_TRUE(D.FieldOf("v")->IsNull());
  // A value chosen for the null record is written.
  WithEdit(E, [](auto* e) { e->SetOnPopupCalc([](TObject*, long double& V) { V = 2; }); });
  ClickButton();
  D.Data->Post();
  EXPECT_EQ(Stored(), 2);
}

TEST_P(CalcEditKindTest, TheEditDestroyedWhileTheCalculatorIsOpenTouchesNothing) {
  D.F.Dialogs().RunRealCalculator();
  const Char dec = DecimalSeparator;
  D.F.Dialogs().AnswerModal(RunModalInput({[] { TypeText("7"); }, [this] { E->Free(); }}));
  ClickButton();
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(DecimalSeparator, dec);
  EXPECT_EQ(D.Data->State(), dsBrowse);
  EXPECT_EQ(D.F.Form()->FindComponent("Calc"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CalcEditKindTest, ::testing::ValuesIn(Kinds),
                         [](const auto& I) { return std::string(I.param.Name); });

// ---- placement -------------------------------------------------------------------------------------

struct TPlaceCase {
  const char* Name;
  bool Scientific;
  TPoint EditAt;
  TPoint Screen;
  TPoint Expected;
};

class CalcPlacementTest : public ::testing::TestWithParam<TPlaceCase> {
protected:
  qortest::TFormFixture F;
};

TEST_P(CalcPlacementTest, TheCalculatorOpensBelowAboveOrLeftAndNeverOffTheScreen) {
  const TPlaceCase& c = GetParam();
  Screen->SetSize(c.Screen.X, c.Screen.Y);
  F.Form()->SetBounds(0, 0, 2000, 2000);
  F.Form()->SetBorderStyle(bsNone);
  TQORCustomBtnPanel* e = c.Scientific ? static_cast<TQORCustomBtnPanel*>(new TQORDbSciCalcEdit(F.Form()))
                                       : static_cast<TQORCustomBtnPanel*>(new TQORDBCalcEdit(F.Form()));
  e->SetParent(F.Form());
  e->SetBounds(c.EditAt.X, c.EditAt.Y, 92, 21);
  F.Show();
  F.Dialogs().CancelCalculator();
  WithEdit(e, [](auto* x) { x->CalcClick(x); });
  const TCalculatorRequest& r = F.Dialogs().CalculatorRequests().back();
  const TPoint origin = F.Form()->ClientToScreen(TPoint{0, 0});
  ASSERT_EQ(origin.X, 0);
  ASSERT_EQ(origin.Y, 0);
  EXPECT_TRUE(r.Positioned);
  EXPECT_EQ(r.X, c.Expected.X);
  EXPECT_EQ(r.Y, c.Expected.Y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalcPlacementTest,
    ::testing::Values(TPlaceCase{"BelowTheEdit", false, {40, 50}, {1024, 768}, {40, 71}},
                      TPlaceCase{"AboveAtTheBottomOfTheScreen", false, {40, 600}, {1024, 768}, {40, 600 - 280}},
                      TPlaceCase{"LeftAtTheRightEdge", false, {1000, 50}, {1024, 768}, {1024 - 210, 71}},
                      TPlaceCase{"ScientificAtTheRightEdge", true, {994, 50}, {1024, 768}, {1024 - 235, 71}},
                      TPlaceCase{"ScreenSmallerThanThePopup", false, {5, 5}, {150, 200}, {0, 0}}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(CalcPlacement, OnAScreenSmallerThanTheCalculatorItSitsAtTheOriginAndStillWorks) {
  qortest::TFormFixture F;
  Screen->SetSize(150, 200);
  auto* e = F.Add<TQORDBCalcEdit>("Calc");
  F.Show();
  TPoint at{-1, -1};
  F.Dialogs().RunRealCalculator();
  F.Dialogs().AnswerModal(RunModalInput({[&] { at = TPoint{ModalForm()->Left(), ModalForm()->Top()}; },
                                         [] { TypeText("6*7"); }, [] { PressKey(VK_RETURN); }}));
  e->CalcClick(e);
  EXPECT_EQ(at.X, 0);
  EXPECT_EQ(at.Y, 0);
  EXPECT_EQ(e->Value(), 42);
}

TEST(CalcPlacement, CalcCenterAsksForACentredCalculator) {
  qortest::TFormFixture F;
  auto* e = F.Add<TQORDBCalcEdit>("Calc");
  e->SetCalcCenter(true);
  e->SetCalcTitle("Sum");
  e->SetFlatCalc(true);
  e->SetDecimalPlaces(3);
  F.Show();
  F.Dialogs().CancelCalculator();
  e->CalcClick(e);
  const TCalculatorRequest& r = F.Dialogs().CalculatorRequests().back();
  EXPECT_FALSE(r.Positioned);
  EXPECT_EQ(r.Title, "Sum");
  EXPECT_TRUE(r.Flat);
  EXPECT_EQ(r.Decimals, 3);
}

// ---- separators ----------------------------------------------------------------------------------

class CalcSeparatorTest : public ::testing::Test {
protected:
  CalcSeparatorTest() {
    E = F.Add<TQORDBCalcEdit>("Calc");
    E->SetCustomSeparators(true);
    E->SetCustomDecimal(U',');
    E->SetCustomThousands(U'.');
    F.Show();
  }
  TLocaleSettingsSaver Locale;
  qortest::TFormFixture F;
  TQORDBCalcEdit* E = nullptr;
};

TEST_F(CalcSeparatorTest, TheCustomSeparatorsAreInForceWhileShownAndPutBackAfter) {
  Char during = 0;
  String typedShown;
  F.Dialogs().RunRealCalculator();
  F.Dialogs().AnswerModal(RunModalInput({[&] { during = DecimalSeparator; },
                                         [] { TypeText("2,5"); },
                                         [&] { typedShown = dynamic_cast<TQORCalcForm*>(ModalForm())->DisplayText(); },
                                         [] { PressKey(VK_RETURN); }}));
  E->CalcClick(E);
  EXPECT_EQ(during, U',');
  EXPECT_EQ(typedShown, "2,5");
  EXPECT_EQ(DecimalSeparator, U'.');
  EXPECT_EQ(ThousandSeparator, U',');
  EXPECT_EQ(E->Value(), 2.5L);
}

TEST_F(CalcSeparatorTest, AHandlerThatSwitchesThemOffStillGetsThemPutBack) {
  E->SetOnPopupCalc([this](TObject*, long double& V) {
    E->SetCustomSeparators(false);
    V = 1;
  });
  E->CalcClick(E);
  EXPECT_EQ(DecimalSeparator, U'.');
  EXPECT_EQ(ThousandSeparator, U',');
}

TEST_F(CalcSeparatorTest, AnExceptionFromTheHandlerLeavesAfterTheCleanUp) {
  E->SetOnPopupCalc([](TObject*, long double&) { throw EConvertError("no"); });
  EXPECT_THROW(E->CalcClick(E), EConvertError);
  EXPECT_EQ(DecimalSeparator, U'.');
  EXPECT_TRUE(E->Controls(0)->Enabled());
}

TEST_F(CalcSeparatorTest, TheScientificEditSwapsNothing) {
  auto* s = F.Add<TQORDbSciCalcEdit>("Sci");
  Char during = 0;
  s->SetOnPopupCalc([&](TObject*, long double&) { during = DecimalSeparator; });
  DecimalSeparator = U';';
  s->CalcClick(s);
  EXPECT_EQ(during, U';');
}

// ---- the linked calculator ------------------------------------------------------------------------

class LinkedCalcTest : public ::testing::Test {
protected:
  LinkedCalcTest() {
    D.Data->FieldDefs()->Add("v", ftFloat);
    D.Data->LoadFromCSVText("v\n8\n");
    E = D.Bind<TQORDBCalcEdit>("Calc", "v");
    E->SetDecimalPlaces(3);
    Calc = new TQORCalculator(D.F.Form());
    Calc->SetName("Calc1");
    E->SetCalculatorControl(Calc);
    D.Start();
  }
  TSpeedButton* Button() const { return dynamic_cast<TSpeedButton*>(E->Controls(1)); }
  qortest::TDataFormFixture D;
  TQORDBCalcEdit* E = nullptr;
  TQORCalculator* Calc = nullptr;
};

TEST_F(LinkedCalcTest, TheComponentRunsWithTheEditsValueAndDecimals) {
  D.F.Dialogs().AnswerCalculator(9.5L);
  E->CalcClick(E);
  EXPECT_EQ(D.F.Dialogs().CalculatorRequests().back().Value, 8);
  EXPECT_EQ(Calc->DecimalPlaces(), 3);
  EXPECT_EQ(E->Value(), 9.5L);
  Calc->SetKeepDecimals(true);
  Calc->SetDecimalPlaces(1);
  D.F.Dialogs().AnswerCalculator(1);
  E->CalcClick(E);
  EXPECT_EQ(D.F.Dialogs().CalculatorRequests().back().Decimals, 1);
}

TEST_F(LinkedCalcTest, ACancelledComponentLeavesTheValueAsItWas) {
  D.F.Dialogs().CancelCalculator();
  E->CalcClick(E);
  EXPECT_EQ(E->Value(), 8);
  EXPECT_EQ(D.FieldOf("v")->AsFloat(), 8);
}

struct TGlyphCase {
  const char* Name;
  int W, H;
  bool Use;
  int NumGlyphs;
  bool BuiltIn;
};

class LinkedGlyphTest : public LinkedCalcTest, public ::testing::WithParamInterface<TGlyphCase> {};

TEST_P(LinkedGlyphTest, TheButtonShowsTheCalculatorsGlyphWhenItOffersOne) {
  const TGlyphCase& c = GetParam();
  TBitmap builtIn;
  LoadCalc1Btn(&builtIn);
  TBitmap g(c.W, c.H);
  Calc->SetGlyph(&g);
  Calc->SetUseGlyph(c.Use);
  EXPECT_EQ(Button()->NumGlyphs(), c.NumGlyphs);
  EXPECT_EQ(*Button()->Glyph() == builtIn, c.BuiltIn);
  if (!c.BuiltIn) {
    EXPECT_EQ(Button()->Glyph()->Width(), c.W);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LinkedGlyphTest,
                         ::testing::Values(TGlyphCase{"FourImages", 64, 16, true, 4, false},
                                           TGlyphCase{"TallGlyphIsOne", 10, 20, true, 1, false},
                                           TGlyphCase{"NotUsed", 64, 16, false, 1, true},
                                           TGlyphCase{"EmptyFallsBack", 0, 16, true, 1, true}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(LinkedCalcTest, TheGlyphTypeLoadsTheSecondBuiltInGlyph) {
  TBitmap second;
  LoadCalc2Btn(&second);
  E->SetCalcGlyphType(cgCalc2);
  EXPECT_TRUE(*Button()->Glyph() == second);
}

TEST_F(LinkedCalcTest, ACalculatorFreedWhileLinkedIsForgotten) {
  TBitmap g(32, 16);
  Calc->SetGlyph(&g);
  Calc->SetUseGlyph(true);
  Calc->Free();
  EXPECT_EQ(E->CalculatorControl(), nullptr);
  EXPECT_EQ(Button()->NumGlyphs(), 1);
  D.F.Dialogs().AnswerCalculator(4);
  E->CalcClick(E);   // the standard dialog now
  EXPECT_EQ(E->Value(), 4);
}

TEST_F(LinkedCalcTest, ACalculatorFreedWhileShownIsACancel) {
  D.F.Dialogs().RunRealCalculator();
  D.F.Dialogs().AnswerModal(RunModalInput({[] { TypeText("99"); }, [this] { Calc->Free(); }}));
  E->CalcClick(E);
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(E->CalculatorControl(), nullptr);
  EXPECT_EQ(E->Value(), 8);
  EXPECT_EQ(D.Data->State(), dsBrowse);
  EXPECT_TRUE(E->Controls(0)->Enabled());
}

TEST_F(LinkedCalcTest, AnEditFreedWhileItsCalculatorIsShownIsACancelAndTouchesNothing) {
  D.F.Dialogs().RunRealCalculator();
  D.F.Dialogs().AnswerModal(RunModalInput({[] { TypeText("3"); }, [this] { E->Free(); }}));
  E->CalcClick(E);
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(Calc->Value(), 8) << "the cancelled calculator keeps the value it was given";
  EXPECT_EQ(D.Data->State(), dsBrowse);
  TBitmap g(16, 16);
  Calc->SetGlyph(&g);   // the freed edit is no longer told
}

TEST_F(LinkedCalcTest, AnEditFreedFirstLeavesTheGlyphList) {
  EXPECT_TRUE(Calc->IsNotified(E));
  E->Free();
  TBitmap g(16, 16);
  Calc->SetGlyph(&g);   // would tell a freed edit otherwise
  SUCCEED();
}

TEST(LinkedSciCalc, TheRangeIsHandedOverUnlessTheCalculatorKeepsItsOwn) {
  qortest::TFormFixture F;
  auto* e = F.Add<TQORDbSciCalcEdit>("Sci");
  auto* c = new TQORSciCalculator(F.Form());
  e->SetCalculatorControl(c);
  e->SetSciRange(true);
  e->SetSciMax(500);
  e->SetSciMin(0.5);
  F.Show();
  F.Dialogs().CancelCalculator();
  e->CalcClick(e);
  EXPECT_TRUE(c->SciRange());
  EXPECT_EQ(c->SciMax(), 500);
  EXPECT_EQ(c->SciMin(), 0.5L);
  EXPECT_TRUE(F.Dialogs().CalculatorRequests().back().SciRange);
  c->SetKeepRange(true);
  c->SetSciMax(7);
  F.Dialogs().CancelCalculator();
  e->CalcClick(e);
  EXPECT_EQ(c->SciMax(), 7);
}

// ---- SQLite ------------------------------------------------------------------------------------------

TEST(CalcEditSQLite, TheAcceptedAmountsReachTheDatabaseFile) {
  TLocaleSettingsSaver locale;
  qortest::TFormFixture F;
  sqltest::TempDb db;
  TSQLiteConnection* conn = sqltest::NewDatabase(F.Form(), db);
  conn->ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, price REAL, cents INT, cost CURRENCY, sci DOUBLE)");
  conn->ExecSQL("INSERT INTO t (price, cents, cost, sci) VALUES (1.5, 250, 3.25, 1e-3)");
  auto* table = new TSQLiteTable(F.Form());
  table->SetConnection(conn);
  table->SetTableName("t");
  auto* src = new TDataSource(F.Form());
  src->SetDataSet(table);
  auto bind = [&](auto* e, const char* field) {
    e->SetName(std::string("E_") + field);
    e->SetParent(F.Form());
    e->SetDataSource(src);
    e->SetDataField(field);
    return e;
  };
  auto* price = bind(new TQORDBCalcEdit(F.Form()), "price");
  auto* cents = bind(new TQORDbCurrCalcEdit(F.Form()), "cents");
  auto* cost = bind(new TQORDbCurrencyCalcEdit(F.Form()), "cost");
  auto* sci = bind(new TQORDbSciCalcEdit(F.Form()), "sci");
  table->Open();
  F.Show();
  F.Dialogs().AnswerCalculator(19.75L);
  price->CalcClick(price);
  F.Dialogs().AnswerCalculator(1234.56L);
  cents->CalcClick(cents);
  F.Dialogs().AnswerCalculator(0.1L);
  cost->CalcClick(cost);
  F.Dialogs().RunRealCalculator();
  F.Dialogs().AnswerModal(RunModalInput({[] { TypeText("2.5e4"); }, [] { PressKey(VK_RETURN); }}));
  sci->CalcClick(sci);
  table->Post();
  TSQLiteConnection other(nullptr);
  other.SetDatabaseName(db.Path());
  TSQLiteQuery q(nullptr);
  q.SetConnection(&other);
  q.SQL()->SetText("SELECT price, cents, cost, sci FROM t WHERE id = 1");
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsFloat(), 19.75);
  EXPECT_EQ(q.Fields(1)->AsInteger(), 123456);
  EXPECT_EQ(q.Fields(2)->AsFloat(), 0.1);
  EXPECT_EQ(q.Fields(3)->AsFloat(), 25000);
}

TEST(CalcEditSQLite, AnAmountTheLibraryCurrencyCannotHoldIsRefusedByTheCalculator) {
  TLocaleSettingsSaver locale;
  qortest::TDataFormFixture D;
  D.Data->FieldDefs()->Add("cents", ftInteger);
  D.Data->LoadFromCSVText("cents\n100\n");
  auto* e = D.Bind<TQORDbCurrCalcEdit>("Calc", "cents");
  D.Start();
  String shown;
  D.F.Dialogs().RunRealCalculator();
  D.F.Dialogs().AnswerModal(RunModalInput({[] { TypeText("*99999999"); }, [] { PressKey(VK_RETURN); },
                                           [&] { shown = dynamic_cast<TQORCalcForm*>(ModalForm())->DisplayText(); },
                                           [] { PressKey(VK_ESCAPE); }, [] { PressKey(VK_ESCAPE); }}));
  e->CalcClick(e);
  EXPECT_EQ(shown, "Error");
  EXPECT_EQ(D.FieldOf("cents")->AsInteger(), 100);
  EXPECT_EQ(D.Data->State(), dsBrowse);
}

// ---- the form file ---------------------------------------------------------------------------------

TEST(CalcEditFormFile, DefaultsAreNotWrittenAndChangesComeBack) {
  TLocaleSettingsSaver locale;
  qortest::TFormFixture F;
  auto* calc = F.Add<TQORDBCalcEdit>("Calc");
  auto* curr = F.Add<TQORDbCurrencyCalcEdit>("Curr");
  auto* c = new TQORCalculator(F.Form());
  c->SetName("Calc1");
  const std::string plain = WriteComponentText(F.Form());
  for (const char* name : {"CalcTitle", "Version", "CalcGlyphType", "CurrencyStr", "CustomDecimal", "FlatCalcBtn"})
    EXPECT_EQ(plain.find(name), std::string::npos) << name;
  calc->SetWidth(87);
  calc->SetCalcTitle("Sum");
  calc->SetCalculatorControl(c);
  calc->SetCalcGlyphType(cgCalc2);
  curr->SetCurrencyStr("EUR");
  EXPECT_EQ(WriteComponentText(F.Form()).find("CurrencyStr"), std::string::npos) << "only with FormatType 2";
  curr->SetFormatType(cftCustom);
  curr->SetCurrencyStr("EUR");
  const std::string saved = WriteComponentText(F.Form());
  EXPECT_NE(saved.find("CurrencyStr"), std::string::npos);
  TComponent* root = ReadComponentText(saved, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), saved);
  auto* back = dynamic_cast<TQORDBCalcEdit*>(root->FindComponent("Calc"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 87);
  EXPECT_EQ(back->CalcTitle(), "Sum");
  EXPECT_EQ(back->CalcGlyphType(), cgCalc2);
  EXPECT_EQ(back->CalculatorControl(), root->FindComponent("Calc1"));
  EXPECT_EQ(dynamic_cast<TQORDbCurrencyCalcEdit*>(root->FindComponent("Curr"))->CurrencyStr(), "EUR");
  root->Free();
}

} // namespace
