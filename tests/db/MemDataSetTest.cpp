// TMemDataSet: definitions from lines and form files, CSV in and out, auto-increment keys.
#include "platform/classes/Streaming.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

TEST(MemDataSetDefinitions, LinesDefineNamesTypesSizesAndFlags) {
  TMemDataSet d(nullptr);
  TStringList lines;
  lines.SetText("id:AutoInc\nname:String:20:required\nnote:ftMemo:readonly\nprice:currency\n");
  d.SetFieldDefLines(&lines);
  ASSERT_EQ(d.FieldDefs()->Count(), 4);
  const TFieldDef* name = d.FieldDefs()->Find("name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->DataType(), ftString);
  EXPECT_EQ(name->Size(), 20);
  EXPECT_TRUE(name->Required());
  EXPECT_TRUE(d.FieldDefs()->Find("note")->ReadOnly());
  EXPECT_EQ(d.FieldDefs()->Find("price")->DataType(), ftCurrency);
  EXPECT_EQ(d.FieldDefLines()->ToVector(),
            (std::vector<String>{"id:AutoInc", "name:String:20:required", "note:Memo:readonly", "price:Currency"}));
}

TEST(MemDataSetDefinitions, BadLinesAreRefusedWithTheLineNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"no type", "id"},
      {"unknown type", "id:Integr"},
      {"bad flag", "id:Integer:sometimes"},
      {"duplicate", "id:Integer\nID:String"},
      {"empty name", ":Integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    TMemDataSet d(nullptr);
    d.FieldDefs()->Add("keep", ftInteger);
    TStringList lines;
    lines.SetText(c.second);
    try {
      d.SetFieldDefLines(&lines);
      ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find("line"), String::npos) << e.Message();
    }
    EXPECT_EQ(d.FieldDefs()->Count(), 1);   // unchanged
  }
}

TEST(MemDataSetDefinitions, AFormFileDefinesAndOpensTheDataset) {
  const char* form =
      "object Holder: TComponent\n"
      "  object People: TMemDataSet\n"
      "    FieldDefs.Strings = (\n"
      "      'id:Integer:required'\n"
      "      'name:String:12')\n"
      "    Active = True\n"
      "  end\n"
      "end\n";
  TComponent* root = ReadComponentText(form);
  auto* d = static_cast<TMemDataSet*>(root->FindComponent("People"));
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->Active());
  EXPECT_EQ(d->FieldByName("name")->Size(), 12);
  EXPECT_TRUE(d->FieldByName("id")->Required());
  const String written = WriteComponentText(root);
  EXPECT_NE(written.find("'name:String:12'"), String::npos) << written;
  EXPECT_NE(written.find("Active = True"), String::npos) << written;
  root->Free();

  TReaderOptions deferred;
  deferred.DeferActivation = true;
  root = ReadComponentText(form, nullptr, deferred);
  d = static_cast<TMemDataSet*>(root->FindComponent("People"));
  EXPECT_FALSE(d->Active());
  TComponent::ActivateDeferredTree(root);
  EXPECT_TRUE(d->Active());
  root->Free();
}

class MemCsv : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLocaleSettings();
    D.FieldDefs()->Add("id", ftAutoInc);
    D.FieldDefs()->Add("name", ftString, 8);
    D.FieldDefs()->Add("qty", ftSmallint);
    D.FieldDefs()->Add("price", ftFloat);
    D.FieldDefs()->Add("amount", ftBCD, 2);
    D.FieldDefs()->Add("ok", ftBoolean);
    D.FieldDefs()->Add("day", ftDate);
    D.FieldDefs()->Add("at", ftDateTime);
    D.FieldDefs()->Add("note", ftMemo);
  }
  void TearDown() override { ResetLocaleSettings(); }
  TMemDataSet D{nullptr};
};

TEST_F(MemCsv, ARoundTripKeepsEveryValueNullAndEmptyString) {
  const String text =
      "id,name,qty,price,amount,ok,day,at,note\r\n"
      "1,\"a, \"\"b\"\"\",-3,0.1,12.34,True,2024-02-29,2024-02-29 13:05:00,\"two\r\nlines\"\r\n"
      "2,\"\",,1e+300,-0.5,False,,,\r\n";
  D.LoadFromCSVText(text);
  D.Open();
  EXPECT_EQ(D.RecordCount(), 2);
  EXPECT_EQ(D.FieldByName("name")->AsString(), "a, \"b\"");
  EXPECT_EQ(D.FieldByName("price")->AsFloat(), 0.1);
  EXPECT_EQ(D.FieldByName("amount")->AsCurrency().Raw(), 123400);
  EXPECT_EQ(D.FieldByName("note")->AsString(), "two\r\nlines");
  D.Next();
  EXPECT_FALSE(D.FieldByName("name")->IsNull());
  EXPECT_EQ(D.FieldByName("name")->AsString(), "");
  EXPECT_TRUE(D.FieldByName("qty")->IsNull());
  EXPECT_TRUE(D.FieldByName("day")->IsNull());
  EXPECT_EQ(D.SaveToCSVText(), text);
}

TEST_F(MemCsv, ADecimalCommaLocaleDoesNotChangeTheFile) {
  DecimalSeparator = ',';
  D.LoadFromCSVText("id,price\n1,2.5\n");
  D.Open();
  EXPECT_EQ(D.FieldByName("price")->AsFloat(), 2.5);
  EXPECT_NE(D.SaveToCSVText().find(",2.5,"), String::npos);
}

TEST_F(MemCsv, BadValuesNameTheRowAndColumnAndChangeNothing) {
  D.LoadFromCSVText("id,name\n7,keep\n");
  struct Case {
    const char* Name;
    const char* Text;
    const char* Mentions;
  };
  const std::vector<Case> cases = {
      {"not a number", "id,qty\n1,2\n2,many\n", "row 3, column 'qty'"},
      {"out of the field's range", "id,qty\n1,40000\n", "row 2, column 'qty'"},
      {"too long", "id,name\n1,ninechars\n", "column 'name'"},
      {"bad date", "id,day\n1,2024-13-01\n", "column 'day'"},
      {"bad boolean", "id,ok\n1,perhaps\n", "column 'ok'"},
      {"too many decimals for BCD", "amount\n1.23456\n", "column 'amount'"},
      {"unknown column", "id,colour\n1,red\n", "colour"},
      {"wrong number of values", "id,name\n1\n", "row 2"},
      {"unclosed quote", "id,name\n1,\"abc\n", "row 2"},
      {"quote inside a value", "id,name\n1,ab\"c\n", "row 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      D.LoadFromCSVText(c.Text);
      ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(c.Mentions), String::npos) << e.Message();
    }
  }
  D.Open();
  EXPECT_EQ(D.RecordCount(), 1);
  EXPECT_EQ(D.FieldByName("name")->AsString(), "keep");
}

TEST_F(MemCsv, WithoutDefinitionsEveryColumnBecomesText) {
  TMemDataSet plain(nullptr);
  plain.LoadFromCSVText("a,b\n1,x\n");
  plain.Open();
  EXPECT_EQ(plain.FieldByName("a")->DataType(), ftString);
  EXPECT_EQ(plain.FieldByName("a")->AsInteger(), 1);
}

TEST_F(MemCsv, AutoIncrementNumbersFollowTheLargestAndRecordsSurviveClosing) {
  D.LoadFromCSVText("id,name\n5,five\n");
  D.Open();
  D.Append();
  D.FieldByName("name")->SetAsString("six");
  D.Post();
  EXPECT_EQ(D.FieldByName("id")->AsInteger(), 6);
  D.Close();
  D.Open();
  EXPECT_EQ(D.RecordCount(), 2);
  D.EmptyDataSet();
  EXPECT_TRUE(D.IsEmpty());
}

} // namespace
