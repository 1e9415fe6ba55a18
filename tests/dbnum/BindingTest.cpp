// Field-type checks when DataField is set on an open dataset and when the dataset opens, and the
// published properties of the number edits through a form file (defaults, stored rules, the load
// order of dependent properties).
#include "base/QORResStrings.h"
#include "platform/classes/Streaming.h"
#include "tests/dbnum/NumFixture.h"

namespace numtest {
namespace {

struct TypeCase {
  const char* Name;
  std::function<TQORDbBaseEdit*(TComponent*)> Create;
  const char* Wrong;   // a field of a type the control refuses
  const char* Right;   // one it accepts
  const String& (*Message)();
  const char* WrongType;  // the refused field's type with its article, as the message names it

  /// The refusal names the control, the field and its type after the general rule.
  String Expected() const { return Message() + ": Subject is bound to '" + Wrong + "', " + WrongType + " field"; }
};

TQORDbBaseEdit* MakeInt(TComponent* O) { return new TQORDbIntEdit(O); }
TQORDbBaseEdit* MakePos(TComponent* O) { return new TQORDbPosEdit(O); }
TQORDbBaseEdit* MakeFloat(TComponent* O) { return new TQORDbFloatEdit(O); }
TQORDbBaseEdit* MakePercent(TComponent* O) { return new TQORDbPercentEdit(O); }
TQORDbBaseEdit* MakeSci(TComponent* O) { return new TQORDbSciFloatEdit(O); }
TQORDbBaseEdit* MakeHex(TComponent* O) { return new TQORDbHexEdit(O); }
TQORDbBaseEdit* MakeIP(TComponent* O) { return new TQORDbIPEdit(O); }
TQORDbBaseEdit* MakeCurr(TComponent* O) { return new TQORDbCurrEdit(O); }
TQORDbBaseEdit* MakeCurrency(TComponent* O) { return new TQORDbCurrencyEdit(O); }

class FieldTypes : public NumEditTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(FieldTypes, AreCheckedWhenTheFieldIsSetOnAnOpenDataset) {
  Record("i", "1");
  TQORDbBaseEdit* e = GetParam().Create(F.Form());
  e->SetName("Subject");
  e->SetDataSource(Src);
  e->SetDataField(GetParam().Right);
  try {
    e->SetDataField(GetParam().Wrong);
    FAIL() << "no error for " << GetParam().Wrong;
  } catch (const EInvalidFieldType& x) {
    EXPECT_EQ(x.Message(), GetParam().Expected());
  }
  EXPECT_EQ(e->DataField(), GetParam().Right);
}

TEST_P(FieldTypes, AreCheckedWhenTheDatasetOpens) {
  DS->Close();
  TQORDbBaseEdit* e = GetParam().Create(F.Form());
  e->SetName("Subject");
  e->SetDataSource(Src);
  e->SetDataField(GetParam().Wrong);
  try {
    DS->Open();
    FAIL() << "no error for " << GetParam().Wrong;
  } catch (const EInvalidFieldType& x) {
    EXPECT_EQ(x.Message(), GetParam().Expected());
  }
}

const TypeCase kTypes[] = {
    {"IntEditRefusesFloat", MakeInt, "f", "big", rsIntOnly, "a Float"},
    {"PosEditRefusesString", MakePos, "s", "si", rsIntOnly, "a String"},
    {"HexEditRefusesCurrency", MakeHex, "cur", "w", rsIntOnly, "a Currency"},
    {"IPEditRefusesFloat", MakeIP, "f", "i", rsIntOnly, "a Float"},
    {"FloatEditRefusesInteger", MakeFloat, "i", "cur", rsFloatOnly, "an Integer"},
    {"PercentEditRefusesString", MakePercent, "s", "f", rsFloatOnly, "a String"},
    {"SciEditRefusesInteger", MakeSci, "big", "f", rsFloatOnly, "a Largeint"},
    {"CurrEditRefusesLargeint", MakeCurr, "big", "hund", rs32IntOnly, "a Largeint"},
    {"CurrencyEditRefusesInteger", MakeCurrency, "i", "f", rsCurrencyOnly, "an Integer"},
};
INSTANTIATE_TEST_SUITE_P(Table, FieldTypes, ::testing::ValuesIn(kTypes),
                         [](const auto& I) { return std::string(I.param.Name); });

struct UnboundValueCase {
  const char* Name;
  std::function<double(qortest::TFormFixture&)> SetAndRead;  // sets 2.5 (or 250) in code, reads it back
  double Expected;
};

class UnboundValue : public NumEditTest, public ::testing::WithParamInterface<UnboundValueCase> {};

// An unbound edit shows empty text at run time; reading its value must not convert that text.
TEST_P(UnboundValue, SetInCodeReadsBackDespiteTheEmptyText) {
  EXPECT_DOUBLE_EQ(GetParam().SetAndRead(F), GetParam().Expected);
}

const UnboundValueCase kUnboundValues[] = {
    {"HexAsLongWord",
     [](qortest::TFormFixture& F) {
       auto* e = F.Add<TQORDbHexEdit>("E");
       e->SetLongWord(250);
       return static_cast<double>(e->AsLongWord());
     },
     250},
    {"PercentAsFloat",
     [](qortest::TFormFixture& F) {
       auto* e = F.Add<TQORDbPercentEdit>("E");
       e->SetAsFloat(2.5L);
       return static_cast<double>(e->AsFloat());
     },
     2.5},
    {"FloatAfterFullAccuracyIsTurnedOff",
     [](qortest::TFormFixture& F) {
       auto* e = F.Add<TQORDbFloatEdit>("E");
       e->SetFullAccuracy(true);
       e->SetAsFloat(2.5L);
       e->SetFullAccuracy(false);
       return static_cast<double>(e->AsFloat());
     },
     2.5},
    {"CurrencyAsInteger",
     [](qortest::TFormFixture& F) {
       auto* e = F.Add<TQORDbCurrencyEdit>("E");
       e->SetAsFloat(250);
       return static_cast<double>(e->GetInt64());
     },
     250},
};
INSTANTIATE_TEST_SUITE_P(Table, UnboundValue, ::testing::ValuesIn(kUnboundValues),
                         [](const auto& I) { return std::string(I.param.Name); });

using StreamingTest = NumEditTest;

TEST_F(StreamingTest, DefaultsAreNotWrittenAndCustomSeparatorsOnlyWhileUsed) {
  auto* e = F.Add<TQORDbFloatEdit>("Amount");
  e->SetCustomThousands(U'.');
  String text = WriteComponentText(F.Form());
  EXPECT_EQ(text.find("CustomThousands"), String::npos) << text;
  EXPECT_EQ(text.find("DecimalPlaces"), String::npos) << text;
  EXPECT_EQ(text.find("UseSignToggling"), String::npos) << text;
  EXPECT_EQ(text.find("ShowThousandSeparators"), String::npos) << text;
  e->SetCustomSeparators(true);
  e->SetThousandSeparators(ssShownTyping);
  text = WriteComponentText(F.Form());
  EXPECT_NE(text.find("CustomThousands = '.'"), String::npos) << text;
  EXPECT_NE(text.find("CustomDecimal = '.'"), String::npos) << text;
  EXPECT_NE(text.find("ThousandSeparators = ssShownTyping"), String::npos) << text;
}

TEST_F(StreamingTest, ACurrencyEditComesBackAsSavedWithoutMessages) {
  auto* e = F.Add<TQORDbCurrencyEdit>("Price");
  e->SetUseFloat(true);
  e->SetDecimals(10);
  e->SetFormatType(cftCustom);
  e->SetCurrencyStr("EUR");
  e->SetNegativeFormat(nfMinusSymbolAfter);
  const String text = WriteComponentText(F.Form());
  EXPECT_LT(text.find("FormatType"), text.find("CurrencyStr")) << text;
  EXPECT_LT(text.find("UseFloat"), text.find("DecimalPlaces")) << text;

  TComponent* root = ReadComponentText(text, nullptr);
  auto* back = dynamic_cast<TQORDbCurrencyEdit*>(root->FindComponent("Price"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->DecimalPlaces(), 10);
  EXPECT_EQ(back->CurrencyStr(), "EUR");
  EXPECT_EQ(back->NegativeFormat(), nfMinusSymbolAfter);
  EXPECT_EQ(F.MessagesShown(), "");
  root->Free();
}

TEST_F(StreamingTest, TheCurrencySettingsAreWrittenOnlyWithTheOwnFormat) {
  auto* e = F.Add<TQORDbCurrEdit>("Price");
  e->SetFormatType(cftSystem);
  const String text = WriteComponentText(F.Form());
  EXPECT_EQ(text.find("CurrencyStr"), String::npos) << text;
  EXPECT_EQ(text.find("NegativeFormat"), String::npos) << text;
  EXPECT_NE(text.find("FormatType = cftSystem"), String::npos) << text;
}

TEST_F(StreamingTest, HexEditDefaultsAreItsOwn) {
  auto* e = F.Add<TQORDbHexEdit>("Mask");
  EXPECT_EQ(e->MaxLength(), 8);
  EXPECT_TRUE(e->ZeroPad());
  EXPECT_EQ(e->BoundUpper(), "FFFFFFFF");
  const String text = WriteComponentText(F.Form());
  EXPECT_EQ(text.find("MaxLength"), String::npos) << text;
  EXPECT_EQ(text.find("Bound"), String::npos) << text;
}

TEST_F(StreamingTest, NewEditsAre81PixelsWideWithWindowTextForBothSigns) {
  QORNegFontColor = clRed;
  auto* e = F.Add<TQORDbFloatEdit>("E");
  EXPECT_EQ(e->Width(), 81);
  EXPECT_EQ(e->ColorFontNeg(), clWindowText);
  e->SetColor_Defaults(true);
  EXPECT_EQ(e->ColorFontNeg(), clRed);
}

} // namespace
} // namespace numtest
