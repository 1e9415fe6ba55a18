// TMemDataSet keeps each column as an array of its field's kind of value with a null bit a
// record, and keys records by their position while they were loaded or appended in a row. These
// tests edit records in the middle (where the arrays and the null bits shift) and hold that every
// value, null and bookmark comes back exactly, as a user and the saved file see them.
#include "platform/db/MemDataSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vcl;

namespace {

struct TAllKinds {
  TMemDataSet Data{nullptr};
  TAllKinds() {
    Data.FieldDefs()->Add("i", ftLargeint);
    Data.FieldDefs()->Add("f", ftFloat);
    Data.FieldDefs()->Add("c", ftBCD, 4);
    Data.FieldDefs()->Add("b", ftBoolean);
    Data.FieldDefs()->Add("d", ftDateTime);
    Data.FieldDefs()->Add("s", ftString);
    Data.LoadFromCSVText("i,f,c,b,d,s\r\n"
                         "9223372036854775807,0.1,922337203685477.5807,True,2024-02-29 13:05:00,\"\"\r\n"
                         ",,,,,\r\n"
                         "-9223372036854775808,-1e-300,-922337203685477.5807,False,1899-12-30 00:00:00,\"a,b\"\r\n");
    Data.Open();
  }
};

TEST(MemColumns, EditsInTheMiddleKeepEveryValueAndNull) {
  TAllKinds k;
  TMemDataSet& d = k.Data;
  // Insert before record 2 (the row of nulls), fill only some fields, then delete record 1.
  d.First();
  d.Next();
  d.Insert();
  d.FieldByName("i")->SetAsLargeInt(42);
  d.FieldByName("s")->SetAsString("new");
  d.Post();
  d.First();
  d.Delete();
  EXPECT_EQ(d.RecordCount(), 3);
  EXPECT_EQ(d.SaveToCSVText(),
            "i,f,c,b,d,s\r\n"
            "42,,,,,new\r\n"
            ",,,,,\r\n"
            "-9223372036854775808,-1e-300,-922337203685477.5807,False,1899-12-30 00:00:00,\"a,b\"\r\n");
  // Values read through the fields keep their kind and every digit.
  d.Last();
  EXPECT_EQ(d.FieldByName("i")->AsLargeInt(), INT64_MIN);
  EXPECT_EQ(d.FieldByName("f")->AsFloat(), -1e-300);
  EXPECT_EQ(d.FieldByName("c")->AsCurrency(), Currency::FromRaw(-INT64_MAX));
  EXPECT_FALSE(d.FieldByName("b")->IsNull());
  EXPECT_FALSE(d.FieldByName("b")->AsBoolean());
  EXPECT_EQ(d.FieldByName("s")->AsString(), "a,b");
  d.Prior();
  for (int f = 0; f < d.FieldCount(); ++f) EXPECT_TRUE(d.Fields(f)->IsNull()) << f;
  // Overwriting a value with null and back.
  d.First();
  d.Edit();
  d.FieldByName("s")->Clear();
  d.FieldByName("f")->SetAsFloat(2.5);
  d.Post();
  EXPECT_TRUE(d.FieldByName("s")->IsNull());
  EXPECT_EQ(d.FieldByName("f")->AsFloat(), 2.5);
  EXPECT_EQ(d.FieldValue(1).VarType(), TVarType::varDouble);
}

TEST(MemColumns, BookmarksSurviveInsertsAndDeletesAroundThem) {
  TMemDataSet d(nullptr);
  d.FieldDefs()->Add("n", ftInteger);
  d.LoadFromCSVText("n\n1\n2\n3\n4\n5\n");
  d.Open();
  d.First();
  d.MoveBy(2);
  const TBookmark three = d.GetBookmark();
  d.Last();
  const TBookmark five = d.GetBookmark();
  d.Append();   // at the end: the keys stay a run
  d.FieldByName("n")->SetAsInteger(6);
  d.Post();
  const TBookmark six = d.GetBookmark();
  struct Step {
    const char* Name;
    void (*Do)(TMemDataSet&);
  };
  const Step steps[] = {
      {"nothing", [](TMemDataSet&) {}},
      {"insert before the first",
       [](TMemDataSet& D) {
         D.First();
         D.Insert();
         D.FieldByName("n")->SetAsInteger(0);
         D.Post();
       }},
      {"delete the first", [](TMemDataSet& D) {
         D.First();
         D.Delete();
       }},
      {"delete the last", [](TMemDataSet& D) {
         D.Last();
         D.Delete();
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Do(d);
    ASSERT_TRUE(d.BookmarkValid(three));
    d.GotoBookmark(three);
    EXPECT_EQ(d.FieldByName("n")->AsInteger(), 3);
    d.GotoBookmark(five);
    EXPECT_EQ(d.FieldByName("n")->AsInteger(), 5);
  }
  EXPECT_FALSE(d.BookmarkValid(six));   // the last record was deleted
  // A new record never takes a deleted record's key.
  d.Append();
  d.FieldByName("n")->SetAsInteger(7);
  d.Post();
  EXPECT_FALSE(d.BookmarkValid(six));
  d.GotoBookmark(five);
  EXPECT_EQ(d.FieldByName("n")->AsInteger(), 5);
}

TEST(MemColumns, AValueOfAnotherKindIsKeptAsItCame) {
  // A float column given an integer through the dataset: that record keeps its integer, the others
  // their doubles.
  TMemDataSet d(nullptr);
  d.FieldDefs()->Add("x", ftFloat);
  d.LoadFromCSVText("x\n1.5\n2.5\n");
  d.Open();
  d.Edit();
  d.SetFieldValue(d.FieldByName("x"), Variant(int64_t(7)));
  d.Post();
  EXPECT_EQ(d.FieldValue(0).VarType(), TVarType::varInt64);
  EXPECT_EQ(d.FieldByName("x")->AsFloat(), 7.0);
  d.Next();
  EXPECT_EQ(d.FieldValue(0).VarType(), TVarType::varDouble);
  EXPECT_EQ(d.FieldByName("x")->AsFloat(), 2.5);
}

} // namespace
