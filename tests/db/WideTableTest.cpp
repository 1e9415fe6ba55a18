// Datasets of many columns: look-up of field definitions by name (case-insensitive, kept up to
// date by a rename) and a CSV header of 40,000 columns.
#include "platform/db/MemDataSet.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;

namespace {

constexpr int kColumns = 40000;

String ColumnName(int I) { return "Col" + std::to_string(I); }

TEST(WideTable, FortyThousandDefinitionsAreFoundByNameInAnyCase) {
  TFieldDefs defs(nullptr);
  for (int i = 0; i < kColumns; ++i) defs.Add(ColumnName(i), ftFloat);
  ASSERT_EQ(defs.Count(), kColumns);
  for (int i = 0; i < kColumns; i += 997) {
    EXPECT_EQ(defs.IndexOf(ColumnName(i)), i);
    EXPECT_EQ(defs.IndexOf("cOL" + std::to_string(i)), i);
  }
  EXPECT_EQ(defs.IndexOf("Col40000"), -1);
  EXPECT_EQ(defs.Find("col39999"), defs.Items(kColumns - 1));
  EXPECT_THROW(defs.Add("COL123", ftInteger), EDatabaseError);
  EXPECT_EQ(defs.Count(), kColumns);
}

TEST(WideTable, ARenameOrAClearChangesWhatANameFinds) {
  TFieldDefs defs(nullptr);
  defs.Add("Alpha", ftInteger);
  defs.Add("Beta", ftInteger);
  defs.Add("Straße", ftInteger);
  EXPECT_EQ(defs.IndexOf("STRASSE"), -1);
  EXPECT_EQ(defs.IndexOf("straße"), 2);
  EXPECT_EQ(defs.IndexOf("alpha"), 0);
  defs.Items(0)->SetName("Gamma");
  EXPECT_EQ(defs.IndexOf("alpha"), -1);
  EXPECT_EQ(defs.IndexOf("GAMMA"), 0);
  EXPECT_THROW(defs.Add("gamma", ftInteger), EDatabaseError);
  defs.Add("Alpha", ftInteger);
  EXPECT_EQ(defs.IndexOf("alpha"), 3);
  // A rename that makes two names alike finds the first, as a walk from the start would.
  defs.Items(1)->SetName("ALPHA");
  EXPECT_EQ(defs.IndexOf("Alpha"), 1);
  defs.Clear();
  EXPECT_EQ(defs.IndexOf("Gamma"), -1);
  defs.Add("Gamma", ftInteger);
  EXPECT_EQ(defs.IndexOf("gamma"), 0);
}

String WideCsv(const std::function<String(int)>& Header) {
  String text;
  for (int i = 0; i < kColumns; ++i) text += (i ? "," : "") + Header(i);
  text += "\n";
  for (int i = 0; i < kColumns; ++i) text += (i ? "," : "") + std::to_string(i);
  return text + "\n";
}

TEST(WideTable, AFortyThousandColumnHeaderMapsEveryColumnAndFindsADuplicate) {
  TMemDataSet d(nullptr);
  d.LoadFromCSVText(WideCsv(ColumnName));
  d.Open();
  ASSERT_EQ(d.FieldCount(), kColumns);
  EXPECT_EQ(d.RecordCount(), 1);
  for (int i : {0, 1, 20000, kColumns - 1}) EXPECT_EQ(d.FieldByName(ColumnName(i))->AsString(), std::to_string(i));

  // Against definitions in another order, each column lands in its own field.
  TMemDataSet typed(nullptr);
  for (int i = kColumns - 1; i >= 0; --i) typed.FieldDefs()->Add(ColumnName(i), ftInteger);
  typed.LoadFromCSVText(WideCsv(ColumnName));
  typed.Open();
  EXPECT_EQ(typed.Fields(0)->FieldName(), ColumnName(kColumns - 1));
  EXPECT_EQ(typed.Fields(0)->AsInteger(), kColumns - 1);
  EXPECT_EQ(typed.FieldByName("col7")->AsInteger(), 7);

  // The last column repeats the first in another case.
  try {
    typed.LoadFromCSVText(WideCsv([](int I) { return I == kColumns - 1 ? String("COL0") : ColumnName(I); }));
    ADD_FAILURE() << "loaded";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("appears twice"), String::npos) << e.Message();
  }
  EXPECT_EQ(typed.FieldByName("Col7")->AsInteger(), 7);   // nothing changed
}

} // namespace
