// The lookup combo box over two in-memory datasets (a list of categories and products that point
// at them), driven through the keys and the mouse: what a record load shows without moving the
// list's cursor, choosing with the list and with the closed combo, incremental search and its
// resets, writing the key on leaving, a read-only link that refuses, the errors of a wrong setup,
// a source or list that goes away while the list is down, and painting only the rows in view.
#include "platform/db/DBLookup.h"
#include "platform/db/MemDataSet.h"

#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;
using qortest::TFormFixture;

namespace {

/// A combo named Combo over a list of id (integer) and name (text) read from Csv, a header row
/// first; the list dataset (ListOf) is left closed.
TDBLookupComboBox* AddListCombo(TFormFixture& F, const std::string& Csv) {
  auto* list = new TMemDataSet(F.Form());
  list->FieldDefs()->Add("id", ftInteger);
  list->FieldDefs()->Add("name", ftString, 20);
  list->LoadFromCSVText(Csv);
  auto* source = new TDataSource(F.Form());
  source->SetDataSet(list);
  auto* combo = F.Add<TDBLookupComboBox>("Combo");
  combo->SetListSource(source);
  combo->SetKeyField("id");
  combo->SetListField("name");
  return combo;
}
TDataSet* ListOf(const TDBLookupComboBox* Combo) { return Combo->ListSource()->DataSet(); }

class LookupComboTest : public ::testing::Test {
public:
  void SetUp() override {
    TForm* form = F.Form();
    Cats = new TMemDataSet(form);
    Cats->SetName("Cats");
    Cats->FieldDefs()->Add("id", ftInteger);
    Cats->FieldDefs()->Add("name", ftString, 20);
    Cats->FieldDefs()->Add("code", ftString, 4);
    Cats->LoadFromCSVText("id,name,code\n1,Apple,AP\n2,banana,BA\n3,Blueberry,BB\n4,Cherry,CH\n5,blackcurrant,BC\n");
    CatSource = new TDataSource(form);
    CatSource->SetDataSet(Cats);
    Products = new TMemDataSet(form);
    Products->SetName("Products");
    Products->FieldDefs()->Add("product", ftString, 20);
    Products->FieldDefs()->Add("cat", ftInteger);
    Products->LoadFromCSVText("product,cat\npie,1\ncake,4\nbread,\njam,9\n");
    Source = new TDataSource(form);
    Source->SetDataSet(Products);
    Combo = F.Add<TDBLookupComboBox>("Combo");
    Combo->SetListSource(CatSource);
    Combo->SetKeyField("id");
    Combo->SetListField("name;code");
    Combo->SetDataSource(Source);
    Combo->SetDataField("cat");
    F.Add<TEdit>("Other");
    Cats->Open();
    Products->Open();
    F.Show();
  }
  TField* Cat() const { return Products->FieldByName("cat"); }
  void Goto(int RecNo) { Products->SetRecNo(RecNo); }
  void ClickRow(int Row) {
    ClickAt(Combo->DropDownHost()->Form(), TPoint{10, (Row - Combo->DropList()->TopIndex()) * Combo->RowHeight() + 4});
  }

  TFormFixture F;
  TMemDataSet* Cats = nullptr;
  TMemDataSet* Products = nullptr;
  TDataSource* CatSource = nullptr;
  TDataSource* Source = nullptr;
  TDBLookupComboBox* Combo = nullptr;
};

struct TLoadCase {
  const char* Name;
  int RecNo;
  Variant Key;
  const char* Text;
};

class LookupLoadTest : public LookupComboTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(LookupLoadTest, ARecordShowsItsKeysListTextWithoutMovingTheListOrEditing) {
  Cats->SetRecNo(3);
  Goto(GetParam().RecNo);
  EXPECT_EQ(Combo->KeyValue(), GetParam().Key);
  EXPECT_EQ(Combo->Text(), GetParam().Text);
  EXPECT_EQ(Cats->RecNo(), 3);
  EXPECT_EQ(Products->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Table, LookupLoadTest,
                         ::testing::Values(TLoadCase{"FirstRow", 1, Variant(1), "Apple"},
                                           TLoadCase{"LaterRow", 2, Variant(4), "Cherry"},
                                           TLoadCase{"NullKey", 3, Variant(), ""},
                                           TLoadCase{"KeyNotInList", 4, Variant(9), ""}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(LookupComboTest, ListFieldIndexPicksTheShownField) {
  Combo->SetListFieldIndex(1);
  EXPECT_EQ(Combo->Text(), "AP");
  Goto(2);
  EXPECT_EQ(Combo->Text(), "CH");
}

TEST_F(LookupComboTest, ChoosingFromTheListEditsMarksAndLeavingWritesTheKey) {
  F.Focus("Combo");
  F.Press(VK_F4);
  ASSERT_TRUE(Combo->ListVisible());
  EXPECT_EQ(Combo->DropList()->ItemIndex(), 0);   // the current key's row
  F.Press(VK_DOWN);
  F.Press(VK_DOWN);
  EXPECT_EQ(Products->State(), dsBrowse);         // moving in the list chooses nothing yet
  F.Press(VK_RETURN);
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_EQ(Products->State(), dsEdit);
  EXPECT_EQ(Combo->KeyValue(), Variant(3));
  EXPECT_EQ(Combo->Text(), "Blueberry");
  EXPECT_EQ(Cat()->AsInteger(), 1);               // written when the control is left
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "Other");
  EXPECT_EQ(Cat()->AsInteger(), 3);
  Products->Post();
  Goto(2);
  Goto(1);
  EXPECT_EQ(Combo->Text(), "Blueberry");
}

TEST_F(LookupComboTest, EscAndAClickOutsideCancelTheList) {
  F.Focus("Combo");
  F.Press(VK_DOWN, TShiftState{ssAlt});
  F.Press(VK_END);
  F.Press(VK_ESCAPE);
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_EQ(F.FocusedName(), "Combo");
  F.Press(VK_F4);
  F.Press(VK_END);
  F.Click("Other");
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_EQ(Combo->KeyValue(), Variant(1));
  EXPECT_EQ(Products->State(), dsBrowse);
}

TEST_F(LookupComboTest, AClickOnARowChoosesItAndTheComboKeepsTheFocus) {
  F.Focus("Combo");
  F.Click("Combo");
  ASSERT_TRUE(Combo->ListVisible());
  ClickRow(3);
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_EQ(F.FocusedName(), "Combo");
  EXPECT_EQ(Combo->Text(), "Cherry");
  F.Tab();
  EXPECT_EQ(Cat()->AsInteger(), 4);
}

TEST_F(LookupComboTest, TheEventsOfOpeningChoosingAndCancelling) {
  std::vector<std::string> log;
  Combo->SetOnDropDown([&](TObject*) { log.push_back("DropDown"); });
  Combo->SetOnCloseUp([&](TObject*) { log.push_back("CloseUp(" + Combo->Text() + ")"); });
  Combo->SetOnClick([&](TObject*) { log.push_back("Click(" + Combo->Text() + ")"); });
  F.Focus("Combo");
  F.Press(VK_F4);
  F.Press(VK_DOWN);
  F.Press(VK_RETURN);
  F.Press(VK_F4);
  F.Press(VK_DOWN);
  F.Press(VK_ESCAPE);
  F.Press(VK_F4);
  F.Press(VK_RETURN);   // the current row again: nothing is chosen
  EXPECT_EQ(log, (std::vector<std::string>{"DropDown", "Click(banana)", "CloseUp(banana)", "DropDown",
                                           "CloseUp(banana)", "DropDown", "CloseUp(banana)"}));
}

struct TCloseKeyCase {
  const char* Name;
  Word Key;
  int Expected;
};

class LookupClosedKeyTest : public LookupComboTest, public ::testing::WithParamInterface<TCloseKeyCase> {};

TEST_P(LookupClosedKeyTest, ListKeysOnTheClosedComboChooseAtOnce) {
  Goto(2);   // key 4, the fourth row
  F.Focus("Combo");
  F.Press(GetParam().Key);
  EXPECT_FALSE(Combo->ListVisible());
  EXPECT_EQ(Combo->KeyValue(), Variant(GetParam().Expected));
  EXPECT_EQ(Products->State(), dsEdit);
}

INSTANTIATE_TEST_SUITE_P(Table, LookupClosedKeyTest,
                         ::testing::Values(TCloseKeyCase{"Down", VK_DOWN, 5}, TCloseKeyCase{"Up", VK_UP, 3},
                                           TCloseKeyCase{"Home", VK_HOME, 1}, TCloseKeyCase{"End", VK_END, 5},
                                           TCloseKeyCase{"PageUp", VK_PRIOR, 1}),
                         [](const auto& I) { return std::string(I.param.Name); });

struct TSearchCase {
  const char* Name;
  const char* Typed;
  int Key;
  const char* Search;
};

class LookupSearchTest : public LookupComboTest, public ::testing::WithParamInterface<TSearchCase> {};

TEST_P(LookupSearchTest, TypingSearchesTheListFieldCaseInsensitivelyByPrefix) {
  F.Focus("Combo");
  F.Type(GetParam().Typed);
  EXPECT_EQ(Combo->KeyValue(), Variant(GetParam().Key));
  EXPECT_EQ(Combo->SearchText(), GetParam().Search);
}

INSTANTIATE_TEST_SUITE_P(Table, LookupSearchTest,
                         ::testing::Values(TSearchCase{"OneLetter", "b", 2, "b"},
                                           TSearchCase{"UpperCaseFindsLower", "BL", 3, "BL"},
                                           TSearchCase{"LongerPrefix", "bla", 5, "bla"},
                                           TSearchCase{"NoMatchDropsTheLetter", "bx", 2, "b"},
                                           TSearchCase{"NothingMatches", "z", 1, ""}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(LookupComboTest, BackspaceAndAPauseOf500MsStartANewSearch) {
  F.Focus("Combo");
  F.Type("bl");
  EXPECT_EQ(Combo->Text(), "Blueberry");
  F.Press(VK_BACK);
  F.Type("c");
  EXPECT_EQ(Combo->Text(), "Cherry");
  F.AdvanceMs(499);
  F.Type("a");   // still one search: "ca" matches nothing
  EXPECT_EQ(Combo->Text(), "Cherry");
  EXPECT_EQ(Combo->SearchText(), "c");
  F.AdvanceMs(500);
  F.Type("a");
  EXPECT_EQ(Combo->Text(), "Apple");
  EXPECT_EQ(Combo->SearchText(), "a");
}

TEST(LookupUnicodeSearchTest, CaseIsIgnoredBeyondAscii) {
  TFormFixture f;
  auto* combo = AddListCombo(f, "id,name\n1,eel\n2,Éclair\n3,été\n");
  ListOf(combo)->Open();
  f.Show();
  f.Focus("Combo");
  f.Type("é");   // lower-case e acute finds the capital one first
  EXPECT_EQ(combo->KeyValue(), Variant(2));
  f.Type("T");
  EXPECT_EQ(combo->KeyValue(), Variant(3));
}

TEST_F(LookupComboTest, SearchInTheOpenListOnlyMovesTheHighlight) {
  F.Focus("Combo");
  F.Press(VK_F4);
  F.Type("ch");
  EXPECT_EQ(Combo->DropList()->ItemIndex(), 3);
  EXPECT_EQ(Products->State(), dsBrowse);
  F.Press(VK_RETURN);
  EXPECT_EQ(Combo->KeyValue(), Variant(4));
}

TEST_F(LookupComboTest, NullValueKeyChoosesTheNullKey) {
  Combo->SetNullValueKey(ShortCut(VK_DELETE, TShiftState{ssCtrl}));
  F.Focus("Combo");
  F.Press(VK_DELETE, TShiftState{ssCtrl});
  EXPECT_TRUE(Combo->KeyValue().IsNull());
  EXPECT_EQ(Combo->Text(), "");
  F.Tab();
  EXPECT_TRUE(Cat()->IsNull());
}

TEST_F(LookupComboTest, AReadOnlyLinkBeepsAndChoosesNothing) {
  Combo->SetReadOnly(true);
  F.Focus("Combo");
  const int beeps = F.Beeps();
  F.Press(VK_DOWN);
  F.Type("c");
  F.Press(VK_F4);
  F.Press(VK_END);
  F.Press(VK_RETURN);
  EXPECT_EQ(F.Beeps(), beeps + 3);
  EXPECT_EQ(Combo->KeyValue(), Variant(1));
  EXPECT_EQ(Products->State(), dsBrowse);
  F.Tab();
  EXPECT_EQ(Cat()->AsInteger(), 1);
}

TEST_F(LookupComboTest, ARecordEditedElsewhereShowsItsNewKey) {
  Products->Edit();
  Cat()->SetAsInteger(2);
  EXPECT_EQ(Combo->Text(), "banana");
}

TEST_F(LookupComboTest, AListRowRenamedShowsAtOnce) {
  Cats->Edit();
  Cats->FieldByName("name")->SetAsString("Apricot");
  Cats->Post();
  EXPECT_EQ(Combo->Text(), "Apricot");
  F.Focus("Combo");
  F.Press(VK_F4);
  EXPECT_EQ(Combo->RowTexts(0)[0], "Apricot");
}

// ---- a setup that cannot work -----------------------------------------------------------------

TEST_F(LookupComboTest, TheListSourceCannotBeTheDataSource) {
  try {
    Combo->SetListSource(Source);
    FAIL() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_NE(std::string(E.Message()).find("circular data link"), std::string::npos) << E.Message();
  }
  EXPECT_EQ(Combo->ListSource(), CatSource);
  auto* other = F.Add<TDBLookupComboBox>("Other2");
  other->SetListSource(Source);
  EXPECT_THROW(other->SetDataSource(Source), EDatabaseError);
  EXPECT_EQ(other->DataSource(), nullptr);
}

struct TSetupCase {
  const char* Name;
  const char* KeyField;
  const char* ListField;
  const char* DataField;
  std::vector<std::string> Named;
};

class LookupSetupTest : public ::testing::TestWithParam<TSetupCase> {};

TEST_P(LookupSetupTest, AWrongSetupRaisesWhenTheListOpensNamingWhatIsWrong) {
  TFormFixture f;
  auto* cats = new TMemDataSet(f.Form());
  cats->SetName("Cats");
  cats->FieldDefs()->Add("id", ftInteger);
  cats->FieldDefs()->Add("code", ftString, 4);
  cats->FieldDefs()->Add("name", ftString, 20);
  cats->LoadFromCSVText("id,code,name\n1,AP,Apple\n");
  auto* catSource = new TDataSource(f.Form());
  catSource->SetDataSet(cats);
  auto* products = new TMemDataSet(f.Form());
  products->FieldDefs()->Add("cat", ftInteger);
  products->FieldDefs()->Add("catcode", ftString, 4);
  products->LoadFromCSVText("cat,catcode\n1,AP\n");
  auto* source = new TDataSource(f.Form());
  source->SetDataSet(products);
  auto* combo = f.Add<TDBLookupComboBox>("Combo");
  combo->SetListSource(catSource);
  combo->SetKeyField(GetParam().KeyField);
  combo->SetListField(GetParam().ListField);
  combo->SetDataSource(source);
  combo->SetDataField(GetParam().DataField);
  products->Open();
  try {
    cats->Open();
    FAIL() << "no error";
  } catch (const EDatabaseError& E) {
    for (const std::string& n : GetParam().Named)
      EXPECT_NE(std::string(E.Message()).find(n), std::string::npos) << E.Message() << " lacks " << n;
  }
  // Nothing was looked up with the wrong setup.
  EXPECT_EQ(combo->Text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookupSetupTest,
    ::testing::Values(TSetupCase{"MissingKeyField", "ident", "name", "cat", {"ident"}},
                      TSetupCase{"MissingListField", "id", "name;colour", "cat", {"colour"}},
                      TSetupCase{"StringFieldIntegerKey", "id", "name", "catcode", {"catcode", "String", "id", "Integer"}},
                      TSetupCase{"IntegerFieldStringKey", "code", "name", "cat", {"cat", "Integer", "code", "String"}}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(LookupComboTest, AKeyOfAnotherTypeSetInCodeMatchesNoRowAndRaisesNothing) {
  Combo->SetKeyValue(Variant("Apple"));
  EXPECT_EQ(Combo->Text(), "");
  F.Focus("Combo");
  F.Press(VK_F4);
  EXPECT_EQ(Combo->DropList()->ItemIndex(), -1);
}

TEST(LookupWrongTypeTest, AfterTheErrorTheRecordsStillScroll) {
  TFormFixture f;
  auto* combo = AddListCombo(f, "id,name\n1,Apple\n");
  auto* products = new TMemDataSet(f.Form());
  products->FieldDefs()->Add("code", ftString, 4);
  products->LoadFromCSVText("code\nAP\nx\n");
  auto* source = new TDataSource(f.Form());
  source->SetDataSet(products);
  ListOf(combo)->Open();
  combo->SetDataSource(source);
  combo->SetDataField("code");
  EXPECT_THROW(products->Open(), EDatabaseError);
  EXPECT_NO_THROW(products->Next());
  EXPECT_EQ(combo->Text(), "");
}

// ---- things that go away while the list is down ----------------------------------------------

struct TGoneCase {
  const char* Name;
  std::function<void(LookupComboTest&)> Act;
};

class LookupGoneTest : public LookupComboTest, public ::testing::WithParamInterface<TGoneCase> {};

TEST_P(LookupGoneTest, TheListClosesAndNothingFreedIsTouched) {
  F.Focus("Combo");
  F.Press(VK_F4);
  ASSERT_TRUE(Combo->ListVisible());
  GetParam().Act(*this);
  EXPECT_FALSE(Combo->ListVisible());
  // The combo still works: keys, painting, another drop-down.
  F.Press(VK_DOWN);
  F.Press(VK_F4);
  F.Press(VK_ESCAPE);
  Combo->Repaint();
  F.Tab();
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookupGoneTest,
    ::testing::Values(TGoneCase{"ListDataSetClosed", [](LookupComboTest& T) { T.Cats->Close(); }},
                      TGoneCase{"ListDataSetFreed", [](LookupComboTest& T) { T.Cats->Free(); }},
                      TGoneCase{"ListSourceFreed", [](LookupComboTest& T) { T.CatSource->Free(); }},
                      TGoneCase{"DataSetClosed", [](LookupComboTest& T) { T.Products->Close(); }},
                      TGoneCase{"DataSourceFreed", [](LookupComboTest& T) { T.Source->Free(); }},
                      TGoneCase{"DataSetFreed", [](LookupComboTest& T) { T.Products->Free(); }}),
    [](const auto& I) { return std::string(I.param.Name); });

// ---- a long list -------------------------------------------------------------------------------

TEST(LookupLongListTest, OnlyTheRowsInViewArePaintedAndTheListScrollsToTheChoice) {
  TFormFixture f;
  std::string csv = "id,name\n";
  for (int i = 1; i <= 2000; ++i) csv += std::to_string(i) + ",row " + std::to_string(i) + "\n";
  auto* combo = AddListCombo(f, csv);
  combo->SetKeyValue(Variant(1500));
  ListOf(combo)->Open();
  f.Show();
  f.Focus("Combo");
  EXPECT_EQ(combo->Text(), "row 1500");
  f.Press(VK_F4);
  TDBLookupDropList* list = combo->DropList();
  EXPECT_EQ(list->VisibleRows(), 7);
  EXPECT_EQ(list->ItemIndex(), 1499);
  combo->DropDownHost()->Form()->Repaint();
  EXPECT_LE(list->RowsPainted(), 8);
  EXPECT_GT(list->RowsPainted(), 0);
  f.Press(VK_NEXT);
  EXPECT_EQ(list->ItemIndex(), 1505);
  EXPECT_GE(list->ItemIndex(), list->TopIndex());
  EXPECT_LT(list->ItemIndex(), list->TopIndex() + list->VisibleRows());
  f.Press(VK_RETURN);
  EXPECT_EQ(combo->KeyValue(), Variant(1506));   // unbound: only the key changes
}

TEST(LookupDropDownTest, WidthRowsAndAlignmentPlaceTheList) {
  TFormFixture f;
  auto* combo = AddListCombo(f, "id,name\n1,a\n2,b\n3,c\n");
  combo->SetBounds(100, 10, 100, combo->Height());
  ListOf(combo)->Open();
  f.Show();
  f.Focus("Combo");
  f.Press(VK_F4);
  TCustomForm* drop = combo->DropDownHost()->Form();
  EXPECT_EQ(combo->DropList()->Width(), 100);                        // 0: the control's width
  EXPECT_EQ(combo->DropList()->Height(), 3 * combo->RowHeight() + 2);  // fewer rows than DropDownRows
  const int left = drop->Left();
  f.Press(VK_ESCAPE);
  combo->SetDropDownWidth(160);
  combo->SetDropDownAlign(taRightJustify);
  f.Press(VK_F4);
  EXPECT_EQ(combo->DropList()->Width(), 160);
  EXPECT_EQ(drop->Left(), left - 60);
}

} // namespace
