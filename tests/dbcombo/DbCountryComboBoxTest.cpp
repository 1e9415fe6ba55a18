// The country combo box over an in-memory dataset and the iso-codes table, driven through the keys
// and the list: codes in the field matched ignoring case and nothing else, the name stored
// instead of the code, what the user ends with written (a completed or a typed name, a choice
// from the list), values it cannot show never rewritten by tabbing through, a dataset that cannot
// be edited, the field type, and the form file.
#include "base/QORCountries.h"
#include "base/QORSettings.h"
#include "dbcombo/DbCountryComboBox.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/String.h"
#include "platform/controls/Input.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qor::TQORDbCountryComboBox;

namespace {

class CountryComboTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLocaleSettings();
    Data->FieldDefs()->Add("country", ftString, 60);
    Data->FieldDefs()->Add("qty", ftInteger);
    // FR; lower case; three letters; unknown; a name; null; bytes that are not UTF-8.
    Data->LoadFromCSVText("country,qty\nFR,1\nde,2\nFRA,3\nQQ,4\nFrance,5\n,6\n");
    Data->Open();
    Data->Append();
    Data->FieldByName("country")->SetAsString("F\xFFR");
    Data->FieldByName("qty")->SetAsInteger(7);
    Data->Post();
    Data->Close();
    Country = D.Bind<TQORDbCountryComboBox>("Country", "country");
    D.F.Add<TEdit>("Other");
  }
  void GoTo(int Record) {
    Data->First();
    for (int i = 0; i < Record; ++i) Data->Next();
  }
  String Stored() const { return D.FieldOf("country")->AsString(); }

  qor::TQORSettingsSaver Settings;
  qortest::TDataFormFixture D;
  TMemDataSet* Data = D.Data;
  TQORDbCountryComboBox* Country = nullptr;
};

struct TCountryLoadCase {
  const char* Name;
  bool StoreName;
  int Record;
  const char* Text;
  const char* Code;
};

class CountryComboLoadTest : public CountryComboTest, public ::testing::WithParamInterface<TCountryLoadCase> {};

TEST_P(CountryComboLoadTest, AFieldSelectsItsCountryOrNothingAndEditsNothing) {
  Country->SetStoreName(GetParam().StoreName);
  D.Start();
  GoTo(GetParam().Record);
  EXPECT_EQ(Country->Text(), GetParam().Text);
  EXPECT_EQ(Country->ISOA2(), GetParam().Code);
  if (*GetParam().Code)
    EXPECT_EQ(Country->Items()->Get(Country->ItemIndex()), GetParam().Text);
  else
    EXPECT_EQ(Country->ItemIndex(), -1);
  EXPECT_EQ(Data->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Table, CountryComboLoadTest,
                         ::testing::Values(TCountryLoadCase{"Code", false, 0, "France", "FR"},
                                           TCountryLoadCase{"LowerCaseCode", false, 1, "Germany", "DE"},
                                           TCountryLoadCase{"ThreeLetterCode", false, 2, "", ""},
                                           TCountryLoadCase{"UnknownCode", false, 3, "", ""},
                                           TCountryLoadCase{"NameWhereACodeBelongs", false, 4, "", ""},
                                           TCountryLoadCase{"Null", false, 5, "", ""},
                                           TCountryLoadCase{"NotUTF8", false, 6, "", ""},
                                           TCountryLoadCase{"StoredName", true, 4, "France", "FR"},
                                           TCountryLoadCase{"CodeWhereANameBelongs", true, 0, "", ""}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(CountryComboTest, TheListIsEveryCountryInAlphabeticalOrder) {
  D.Start();
  const qor::TQORCountryList& all = qor::QORCountryList();
  ASSERT_EQ(Country->Items()->Count(), static_cast<int>(all.size()));
  for (int i = 1; i < Country->Items()->Count(); ++i)
    EXPECT_LE(AnsiCompareText(Country->Items()->Get(i - 1), Country->Items()->Get(i)), 0) << i;
}

struct TWriteCase {
  const char* Name;
  bool StoreName;
  bool AutoComplete;
  const char* Typed;
  const char* Written;
};

class CountryComboWriteTest : public CountryComboTest, public ::testing::WithParamInterface<TWriteCase> {};

TEST_P(CountryComboWriteTest, WhatTheUserEndsWithIsWritten) {
  Country->SetStoreName(GetParam().StoreName);
  Country->SetAutoComplete(GetParam().AutoComplete);
  D.Start();
  D.F.Focus("Country");
  Country->SelectAll();
  D.F.Type(GetParam().Typed);
  D.F.Tab();
  Data->Post();
  EXPECT_EQ(Stored(), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(Table, CountryComboWriteTest,
                         ::testing::Values(TWriteCase{"CompletedName", false, true, "Germ", "DE"},
                                           TWriteCase{"CompletedFromThreeLetters", false, true, "Fra", "FR"},
                                           TWriteCase{"TypedNameInLowerCase", false, false, "germany", "DE"},
                                           TWriteCase{"CompletedNameStored", true, true, "Germ", "Germany"},
                                           TWriteCase{"NoCountry", false, false, "Atlantis", ""}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(CountryComboTest, AChoiceFromTheListIsWrittenAsItsCode) {
  D.Start();
  D.F.Focus("Country");
  D.F.Press(VK_F4);
  ASSERT_TRUE(Country->DroppedDown());
  D.F.Press(VK_DOWN);
  D.F.Press(VK_RETURN);
  ASSERT_EQ(Country->ItemIndex(), Country->Items()->IndexOf("France") + 1);
  const String next = Country->Text();
  D.F.Tab();
  Data->Post();
  EXPECT_EQ(Stored(), qor::QORCountryList()[qor::CountryName2Pos(qor::QORCountryList(), next)].ISOCode);
  EXPECT_NE(Stored(), "FR");
}

TEST_F(CountryComboTest, AClickOnAListRowChoosesThatCountry) {
  D.Start();
  D.F.Focus("Country");
  D.F.Press(VK_DOWN, TShiftState{ssAlt});
  ASSERT_TRUE(Country->DroppedDown());
  const int top = Country->ListBox()->TopIndex();
  const String clicked = Country->Items()->Get(top + 1);
  ClickAt(DropDownOf(Country)->Form(), TPoint{10, Country->ItemHeight() + 4});
  Application->ProcessMessages();
  EXPECT_FALSE(Country->DroppedDown());
  EXPECT_EQ(Country->Text(), clicked);
  D.F.Tab();
  Data->Post();
  EXPECT_EQ(Stored(), qor::QORCountryList()[qor::CountryName2Pos(qor::QORCountryList(), clicked)].ISOCode);
}

TEST_F(CountryComboTest, ValuesItCannotShowSurviveTabbingThrough) {
  D.Start();
  for (int record : {2, 6}) {   // FRA, and bytes that are not UTF-8
    GoTo(record);
    const String before = Stored();
    D.F.Focus("Country");
    D.F.Tab();
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(Stored(), before);
  }
}

TEST_F(CountryComboTest, OnADatasetThatCannotEditTypingAndTheListBeepAndChangeNothing) {
  D.Start();
  Data->SetReadOnly(true);
  D.F.Focus("Country");
  for (Word key : {Word('G'), Word(VK_DOWN), Word(VK_F4)}) {
    const int beeps = D.F.Beeps();
    D.F.Press(key, TShiftState{ssShift});
    EXPECT_EQ(D.F.Beeps() - beeps, 1) << key;
    EXPECT_FALSE(Country->DroppedDown());
    EXPECT_EQ(Country->Text(), "France");
    EXPECT_EQ(Country->ISOA2(), "FR");
  }
  D.F.Tab();
  EXPECT_EQ(D.F.FocusedName(), "Other");
}

TEST_F(CountryComboTest, AFieldThatIsNoStringIsRefusedOnBindingAndOnOpening) {
  D.Start();
  EXPECT_THROW(Country->SetDataField("qty"), qor::EInvalidFieldType);
  EXPECT_EQ(Country->DataField(), "country");
  Data->Close();
  Country->SetDataField("qty");
  EXPECT_THROW(Data->Open(), qor::EInvalidFieldType);
}

TEST_F(CountryComboTest, AnUnknownCodeSetInCodeLeavesNoCountry) {
  D.Start();
  Country->SetISOA2("QQ");
  EXPECT_EQ(Country->ItemIndex(), -1);
  EXPECT_EQ(Country->Text(), "");
  const qor::TQORCountryRec none = Country->CurrCountry();
  EXPECT_EQ(none.ISOCode, "");
  EXPECT_EQ(none.Name, "");
  EXPECT_FALSE(none.NotInList);
  Country->SetDisplayName("germany");
  EXPECT_EQ(Country->CurrCountry().ISOCode, "DE");
  EXPECT_EQ(Country->Text(), "Germany");
}

TEST(CountryComboFormFile, TheBoxComesBackFromTheFormFileAsSavedWithoutDefaults) {
  qortest::TFormFixture F;
  auto* c = F.Add<TQORDbCountryComboBox>("Country");
  EXPECT_EQ(c->Width(), 200);
  const std::string plain = WriteComponentText(F.Form());
  for (const char* never : {"    Width", "StoreName", "Version", "Items", "AutoComplete"})
    EXPECT_EQ(plain.find(never), std::string::npos) << never << " written in\n" << plain;
  c->SetStoreName(true);
  c->SetWidth(150);
  c->SetFlat(true);
  const std::string text = WriteComponentText(F.Form());
  for (const char* want : {"StoreName = True", "Width = 150", "Flat = True"})
    EXPECT_NE(text.find(want), std::string::npos) << want << " missing in\n" << text;
  TComponent* root = ReadComponentText(text, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), text);
  root->Free();
}

} // namespace
