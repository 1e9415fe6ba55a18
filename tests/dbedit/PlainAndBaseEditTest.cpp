// The plain text edit (clean-up on write, auto-advance, read-outs) and the bounded base edit (the
// exit sequence, conversion errors, bounds messages, field-type tests), through key strokes and
// focus moves on a form over an in-memory dataset.
#include "tests/dbedit/EditFixture.h"

#include "base/QORResStrings.h"

#include <cctype>

using namespace vcl;
using namespace qor;
using qortest::TEditFixture;

namespace {

// ---- the plain edit --------------------------------------------------------------------------

struct CleanUpCase {
  const char* Name;
  bool TrimTrailing, TrimLeading, ProperAdjust;
  const char* Typed;
  const char* Stored;
};

class PlainEditCleanUp : public TEditFixture, public ::testing::WithParamInterface<CleanUpCase> {};

TEST_P(PlainEditCleanUp, IsAppliedOnTheWayToTheFieldOnly) {
  const CleanUpCase& c = GetParam();
  auto* e = Bind<TQORLIBDbEdit>("CityEdit", "city");
  Bind<TQORLIBDbEdit>("NameEdit", "name");
  e->SetTrimTrailing(c.TrimTrailing);
  e->SetTrimLeading(c.TrimLeading);
  e->SetProperAdjust(c.ProperAdjust);
  Start();
  F.Focus("CityEdit");
  F.Type(c.Typed);  // replaces the selected text
  F.Tab();
  EXPECT_EQ(FieldOf("city")->AsString(), c.Stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainEditCleanUp,
    ::testing::Values(CleanUpCase{"DefaultsDropOnlyTrailingBlanks", true, false, false, "  abc  ", "  abc"},
                      CleanUpCase{"BothTrimsLeaveTheWordAlone", true, true, false, "  abc  ", "abc"},
                      CleanUpCase{"NoTrimKeepsEverything", false, false, false, " abc ", " abc "},
                      CleanUpCase{"ProperCaseAfterTrimming", true, true, true, "  new york ", "New York"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(TEditFixture, PlainEditWritesAClearedFieldForNullWhateverTheTrimming) {
  auto* e = Bind<TQORLIBDbEdit>("CityEdit", "city");
  Bind<TQORLIBDbEdit>("NameEdit", "name");
  e->SetTrimLeading(true);
  e->SetProperAdjust(true);
  Start();
  F.Focus("CityEdit");
  F.Press('N', {ssCtrl});
  F.Tab();
  EXPECT_TRUE(FieldOf("city")->IsNull());
  EXPECT_EQ(e->TrimmedText(), "");
}

TEST_F(TEditFixture, PlainEditReadOutsComeFromTheValue) {
  auto* e = Bind<TQORLIBDbEdit>("CityEdit", "city");
  Start();
  F.Focus("CityEdit");
  F.Type("  san JOSE ");
  EXPECT_EQ(e->TrimmedText(), "san JOSE");
  EXPECT_EQ(e->LowerText(), "san jose");
  EXPECT_EQ(e->UpperText(), "SAN JOSE");
  EXPECT_EQ(e->ProperText(), "San Jose");
}

struct AdvanceCase {
  const char* Name;
  int MaxLength;
  const char* Typed;
  Word Released;  // 0: none beyond the typing
  const char* Focused;
};

class AutoAdvance : public TEditFixture, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AutoAdvance, MovesOnWhenTheTextIsFull) {
  const AdvanceCase& c = GetParam();
  auto* e = Bind<TQORLIBDbEdit>("CodeEdit", "city");
  Bind<TQORLIBDbEdit>("NameEdit", "name");
  e->SetAutoAdvance(true);
  Start();
  e->SetMaxLength(c.MaxLength);
  F.Focus("CodeEdit");
  F.Type(c.Typed);
  if (c.Released) F.Press(c.Released);
  EXPECT_EQ(F.FocusedName(), c.Focused);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoAdvance,
                         ::testing::Values(AdvanceCase{"OnTheFifthCharacter", 5, "abcde", 0, "NameEdit"},
                                           AdvanceCase{"NotBeforeItIsFull", 5, "abcd", 0, "CodeEdit"},
                                           AdvanceCase{"NotOnABackspaceRelease", 5, "abcdef", 0, "NameEdit"},
                                           AdvanceCase{"NeverWithoutMaxLength", 0, "abcdefghij", 0, "CodeEdit"}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(TEditFixture, AutoAdvanceIgnoresKeysBelowTheSpaceButNotDelete) {
  auto* e = Bind<TQORLIBDbEdit>("CodeEdit", "city");
  Bind<TQORLIBDbEdit>("NameEdit", "name");
  e->SetAutoAdvance(true);
  e->SetAutoSelect(false);
  Start();
  F.Focus("CodeEdit");
  e->SetMaxLength(6);  // "London" fills it
  F.Press(VK_SHIFT);
  F.Press(VK_BACK, {});
  EXPECT_EQ(F.FocusedName(), "CodeEdit");
  F.Type("n");  // full again
  EXPECT_EQ(F.FocusedName(), "NameEdit");
  F.Focus("CodeEdit");
  F.Press(VK_HOME);
  F.Press(VK_RIGHT);  // code 39: at full length it moves on
  EXPECT_EQ(F.FocusedName(), "NameEdit");
}

// ---- the bounded base edit -------------------------------------------------------------------

/// A minimal typed edit over an integer field: digits only, bounds 0..100.
class TDigitsEdit : public TQORDbBaseEdit {
public:
  explicit TDigitsEdit(TComponent* AOwner) : TQORDbBaseEdit(AOwner) {
    FValidChars = TCharSet::Of("0123456789x");
  }
  void Convert2Value() override {
    const String t = Text();
    if (IsNullText(t)) return;
    for (char ch : t)
      if (!std::isdigit(static_cast<unsigned char>(ch))) throw EConvertError("'" + t + "' is not a number");
    Value = t.empty() ? 0 : std::stoi(t);
    ++Conversions;
  }
  void UpdateData(TObject*) override {
    if (!Field()) return;
    if (Null())
      Field()->Clear();
    else
      Field()->SetAsInteger(Value);
  }
  void DoBoundsValidation() override {
    FBoundsState = Value < 0 ? 1 : Value > 100 ? 2 : 0;
    if (FBoundsState != 0) TQORDbBaseEdit::DoBoundsValidation();
  }
  void CheckFieldKind() override { CheckFieldType(&TQORDbBaseEdit::IsIntegerField, rsIntOnly()); }
  bool IsNullText(const String& T) const { return Null() && T == NullStr(); }
  int Value = 0;
  int Conversions = 0;
};

class BaseEdit : public TEditFixture {
protected:
  void SetUp() override {
    Qty = Bind<TDigitsEdit>("QtyEdit", "qty");
    Bind<TQORLIBDbEdit>("NameEdit", "name");
    Start();
  }
  TDigitsEdit* Qty = nullptr;
};

TEST_F(BaseEdit, OnExitStartThatLeavesTheValueKeepsWhatWasTyped) {
  int calls = 0;
  String seen;
  Qty->SetOnExitStart([&](TObject*, String& V, bool&) {
    ++calls;
    seen = V;
  });
  F.Focus("QtyEdit");
  F.Type("42");
  F.Tab();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, "42");
  EXPECT_EQ(FieldOf("qty")->AsInteger(), 42);
}

TEST_F(BaseEdit, OnExitStartThatChangesNothingDoesNotStartEditing) {
  Qty->SetOnExitStart([](TObject*, String&, bool&) {});
  F.Focus("QtyEdit");
  F.Tab();
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(BaseEdit, ScrollingOverANullValueShowsTheNullTextWithoutEditing) {
  Data->Next();
  EXPECT_EQ(Qty->Text(), "(null)");
  EXPECT_EQ(Data->State(), dsBrowse);
  Data->Next();
  EXPECT_EQ(Qty->Text(), "5");
}

TEST_F(BaseEdit, OnExitStartCanReplaceTheValue) {
  Qty->SetOnExitStart([](TObject*, String& V, bool&) { V = "77"; });
  F.Focus("QtyEdit");
  F.Type("4");
  F.Tab();
  EXPECT_EQ(FieldOf("qty")->AsInteger(), 77);
  EXPECT_EQ(Qty->Text(), "77");
}

struct ExitCase {
  const char* Name;
  bool Bounds;
  bool Validate;      // what OnExitStart answers
  bool OnBoundsError; // a handler instead of the message
  const char* Typed;
  const char* Message;
  int HandlerState;   // bounds state the handler saw (-1: not called)
};

class BoundsAtExit : public BaseEdit, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(BoundsAtExit, ReportsOnlyWhenEnabledAndWanted) {
  const ExitCase& c = GetParam();
  Qty->SetBoundsValidation(c.Bounds);
  const bool validate = c.Validate;
  Qty->SetOnExitStart([validate](TObject*, String&, bool& V) { V = validate; });
  int state = -1;
  if (c.OnBoundsError) Qty->SetOnBoundsError([&](TObject*, const String&, uint8_t S) { state = S; });
  F.Focus("QtyEdit");
  F.Type(c.Typed);
  F.Tab();
  EXPECT_EQ(F.MessagesShown(), c.Message);
  EXPECT_EQ(state, c.HandlerState);
  EXPECT_EQ(F.FocusedName(), "NameEdit") << "a bounds violation does not stop the exit";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsAtExit,
    ::testing::Values(ExitCase{"AboveTheBoundShowsTheStandardMessage", true, true, false, "500",
                               "The value is not acceptable", -1},
                      ExitCase{"InBoundsSaysNothing", true, true, false, "50", "", -1},
                      ExitCase{"DisabledBoundsSayNothing", false, true, false, "500", "", -1},
                      ExitCase{"OnExitStartCanSuppressTheCheck", true, false, false, "500", "", -1},
                      ExitCase{"TheHandlerReplacesTheMessage", true, true, true, "500", "", 2}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(BaseEdit, AConversionErrorAtExitIsReportedAndTheRecordIsNotUpdated) {
  F.Focus("QtyEdit");
  F.Type("4x");
  F.Tab();
  EXPECT_NE(F.MessagesShown().find("'4x' is not a number"), std::string::npos) << F.MessagesShown();
  EXPECT_EQ(F.FocusedName(), "QtyEdit");
  EXPECT_EQ(FieldOf("qty")->AsInteger(), 3);
}

TEST_F(BaseEdit, OnConvertErrorGetsTheTextAndTheFocusStays) {
  String seen;
  Qty->SetOnConvertError([&](TObject*, const String& T) { seen = T; });
  F.Focus("QtyEdit");
  F.Type("4x");
  F.Tab();
  EXPECT_EQ(seen, "4x");
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "QtyEdit");
}

struct RefusedTextCase {
  const char* Name;
  bool WithHandler;  // OnConvertError assigned
};

class RefusedText : public BaseEdit, public ::testing::WithParamInterface<RefusedTextCase> {};

// After the exit refused "4x", the 4 converted while typing must not reach the record by a Post.
TEST_P(RefusedText, IsNeverPostedAsTheLastGoodValueAndPostsOnceCorrected) {
  int reported = 0;
  if (GetParam().WithHandler) Qty->SetOnConvertError([&](TObject*, const String&) { ++reported; });
  F.Focus("QtyEdit");
  F.Type("4x");
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "QtyEdit");
  EXPECT_EQ(reported, GetParam().WithHandler ? 1 : 0);
  EXPECT_THROW(Data->Post(), EConvertError);
  EXPECT_EQ(FieldOf("qty")->AsInteger(), 3) << "the field keeps its value";
  EXPECT_EQ(Data->State(), dsEdit);
  F.Press(VK_END);
  F.Press(VK_BACK);
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "NameEdit");
  Data->Post();
  EXPECT_EQ(FieldOf("qty")->AsInteger(), 4);
  EXPECT_EQ(reported, GetParam().WithHandler ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedText,
                         ::testing::Values(RefusedTextCase{"ReportedByThePlatform", false},
                                           RefusedTextCase{"ReportedThroughOnConvertError", true}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(BaseEdit, IgnoreConvertErrorLeavesQuietlyWithTheLastGoodValue) {
  Qty->SetIgnoreConvertError(true);
  bool called = false;
  Qty->SetOnConvertError([&](TObject*, const String&) { called = true; });
  F.Focus("QtyEdit");
  F.Type("4x");
  F.Tab();
  EXPECT_FALSE(called);
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "NameEdit");
  EXPECT_EQ(FieldOf("qty")->AsInteger(), 4) << "the value converted while typing";
}

TEST_F(BaseEdit, TheValueFollowsTheTextOnEveryKeystroke) {
  F.Focus("QtyEdit");
  F.Type("12");
  EXPECT_EQ(Qty->Value, 12);
  F.Type("x");  // does not convert yet: the last good value stays, nothing is raised
  EXPECT_EQ(Qty->Value, 12);
  EXPECT_EQ(F.MessagesShown(), "");
}

TEST_F(BaseEdit, ConvertOKIsFalseWhileTheControlHasTheFocus) {
  F.Focus("NameEdit");
  EXPECT_TRUE(Qty->ConvertOK());
  F.Focus("QtyEdit");
  EXPECT_FALSE(Qty->ConvertOK());
  F.Tab();
  EXPECT_TRUE(Qty->ConvertOK());
}

TEST_F(TEditFixture, ANewBaseEditIs81WideWithWindowTextFontColoursWhateverTheGlobals) {
  QORNegFontColor = clRed;
  QORPosFontColor = clGreen;
  auto* e = F.Add<TDigitsEdit>("Fresh");
  EXPECT_EQ(e->Width(), 81);
  EXPECT_EQ(e->ColorFontNeg(), clWindowText);
  EXPECT_EQ(e->ColorFontPos(), clWindowText);
  e->SetColor_Defaults(true);
  EXPECT_EQ(e->ColorFontNeg(), clRed);
  EXPECT_EQ(e->ColorFontPos(), clGreen);
}

TEST_F(TEditFixture, ATypedEditRefusesAFieldOfTheWrongTypeAtBindingAndAtOpen) {
  auto* e = Bind<TDigitsEdit>("QtyEdit", "city");
  EXPECT_THROW(Data->Open(), EInvalidFieldType);
  ASSERT_TRUE(Data->Active());
  try {
    e->SetDataField("name");
    FAIL() << "binding a string field raised nothing";
  } catch (const EInvalidFieldType& x) {
    EXPECT_EQ(String(x.what()), rsIntOnly() + ": QtyEdit is bound to 'name', a String field");
  }
  EXPECT_NO_THROW(e->SetDataField("qty"));
}

struct FieldTypeCase {
  const char* Name;
  TFieldType Type;
  const char* True;  // the tests that answer True, by initial: I F C Q S D T X
};

class FieldTypeTests : public TEditFixture, public ::testing::WithParamInterface<FieldTypeCase> {};

TEST_P(FieldTypeTests, AnswerByTheFieldsDataType) {
  auto* ds = new TMemDataSet(F.Form());
  ds->FieldDefs()->Add("f", GetParam().Type, GetParam().Type == ftString ? 10 : 0);
  auto* src = new TDataSource(F.Form());
  src->SetDataSet(ds);
  auto* e = F.Add<TQORDbBaseEdit>("Probe");
  e->SetDataSource(src);
  EXPECT_FALSE(e->IsIntegerField("f")) << "closed datasets answer False";
  ds->Open();
  String got;
  if (e->IsIntegerField("f")) got += "I";
  if (e->IsFloatField("f")) got += "F";
  if (e->IsCurrencyField("f")) got += "C";
  if (e->IsQORCurrencyField("f")) got += "Q";
  if (e->IsStringField("f")) got += "S";
  if (e->IsDateField("f")) got += "D";
  if (e->IsTimeField("f")) got += "T";
  if (e->IsDateTimeField("f")) got += "X";
  EXPECT_EQ(got, GetParam().True);
  EXPECT_FALSE(e->IsStringField(""));
  EXPECT_THROW(e->IsStringField("nope"), EDatabaseError);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldTypeTests,
                         ::testing::Values(FieldTypeCase{"Smallint", ftSmallint, "I"},
                                           FieldTypeCase{"Integer", ftInteger, "IQ"},
                                           FieldTypeCase{"Word", ftWord, "I"},
                                           FieldTypeCase{"Largeint", ftLargeint, "I"},
                                           FieldTypeCase{"AutoInc", ftAutoInc, ""},
                                           FieldTypeCase{"Float", ftFloat, "FC"},
                                           FieldTypeCase{"Currency", ftCurrency, "FC"},
                                           FieldTypeCase{"BCD", ftBCD, "FC"},
                                           FieldTypeCase{"String", ftString, "S"},
                                           FieldTypeCase{"Date", ftDate, "D"},
                                           FieldTypeCase{"Time", ftTime, "T"},
                                           FieldTypeCase{"DateTime", ftDateTime, "DTX"},
                                           FieldTypeCase{"Boolean", ftBoolean, ""}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(TEditFixture, ChangeWhileLoadingNeitherConvertsNorFiresOnChange) {
  auto* e = F.Add<TDigitsEdit>("Loading");
  bool changed = false;
  e->SetOnChange([&](TObject*) { changed = true; });
  e->SetLoadingState(true);
  e->SetText("12");
  EXPECT_EQ(e->Conversions, 0);
  EXPECT_FALSE(changed);
}

} // namespace
