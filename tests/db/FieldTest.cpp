// Fields: types, null values, conversions, ranges, text and display text, blobs.
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace vcl;

namespace {

class FieldTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLocaleSettings();
    DS = new TMemDataSet(nullptr);
    DS->SetName("Things");
    const std::pair<const char*, TFieldType> defs[] = {
        {"s", ftString},     {"w", ftWideString}, {"si", ftSmallint}, {"i", ftInteger},  {"wd", ftWord},
        {"li", ftLargeint},  {"ai", ftAutoInc},   {"b", ftBoolean},   {"f", ftFloat},    {"c", ftCurrency},
        {"bcd", ftBCD},      {"d", ftDate},       {"t", ftTime},      {"dt", ftDateTime}, {"m", ftMemo},
        {"bl", ftBlob},      {"fc", ftFixedChar}};
    for (const auto& d : defs) DS->FieldDefs()->Add(d.first, d.second, d.second == ftString ? 10 : 0);
    DS->Open();
    DS->Append();
  }
  void TearDown() override {
    ResetLocaleSettings();
    DS->Free();
  }
  TField* F(const char* Name) { return DS->FieldByName(Name); }
  TMemDataSet* DS = nullptr;
};

TEST_F(FieldTest, EachFieldClassReportsExactlyItsType) {
  const std::pair<const char*, TFieldType> expected[] = {
      {"s", ftString},     {"w", ftWideString}, {"si", ftSmallint}, {"i", ftInteger},  {"wd", ftWord},
      {"li", ftLargeint},  {"ai", ftAutoInc},   {"b", ftBoolean},   {"f", ftFloat},    {"c", ftCurrency},
      {"bcd", ftBCD},      {"d", ftDate},       {"t", ftTime},      {"dt", ftDateTime}, {"m", ftMemo},
      {"bl", ftBlob},      {"fc", ftFixedChar}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.first);
    EXPECT_EQ(F(e.first)->DataType(), e.second);
  }
  EXPECT_TRUE(F("c")->Is<TCurrencyField>());
  EXPECT_TRUE(F("ai")->Is<TAutoIncField>());
  EXPECT_TRUE(F("m")->IsBlob());
  EXPECT_FALSE(F("s")->IsBlob());
  EXPECT_EQ(F("i")->Alignment(), taRightJustify);
  EXPECT_EQ(F("s")->Alignment(), taLeftJustify);
}

TEST_F(FieldTest, NullReadsAsEmptyZeroOrFalseWhateverTheType) {
  for (int i = 0; i < DS->FieldCount(); ++i) {
    TField* f = DS->Fields(i);
    SCOPED_TRACE(f->FieldName());
    EXPECT_TRUE(f->IsNull());
    EXPECT_EQ(f->AsString(), "");
    EXPECT_EQ(f->Text(), "");
    EXPECT_EQ(f->DisplayText(), "");
    EXPECT_TRUE(f->Value().IsNull());
    if (f->IsBlob() || f->DataType() == ftDate || f->DataType() == ftTime || f->DataType() == ftDateTime) continue;
    EXPECT_EQ(f->AsInteger(), 0);
    EXPECT_EQ(f->AsLargeInt(), 0);
    EXPECT_EQ(f->AsFloat(), 0.0);
    EXPECT_FALSE(f->AsBoolean());
  }
  EXPECT_EQ(F("dt")->AsDateTime(), 0.0);   // 30 December 1899
}

TEST_F(FieldTest, CrossTypeReadsConvertAndNonNumbersRaise) {
  struct Case {
    const char* Name;
    std::function<void()> Write;
    std::function<void()> Check;
  };
  const std::vector<Case> cases = {
      {"integer read as text and float", [&] { F("i")->SetAsInteger(-42); },
       [&] { EXPECT_EQ(F("i")->AsString(), "-42"); EXPECT_EQ(F("i")->AsFloat(), -42.0); EXPECT_TRUE(F("i")->AsBoolean()); }},
      {"float rounds to the nearest integer, ties to even", [&] { F("f")->SetAsFloat(2.5); },
       [&] { EXPECT_EQ(F("f")->AsInteger(), 2); EXPECT_EQ(F("f")->AsString(), "2.5"); }},
      {"numeric text reads as a number", [&] { F("s")->SetAsString(" 12 "); },
       [&] { EXPECT_EQ(F("s")->AsInteger(), 12); EXPECT_EQ(F("s")->AsFloat(), 12.0); }},
      {"non-numeric text raises", [&] { F("s")->SetAsString("abc"); },
       [&] {
         EXPECT_THROW(F("s")->AsInteger(), EConvertError);
         EXPECT_THROW(F("s")->AsFloat(), EConvertError);
       }},
      {"text field written with a number", [&] { F("s")->SetAsFloat(1.25); }, [&] { EXPECT_EQ(F("s")->AsString(), "1.25"); }},
      {"boolean text", [&] { F("b")->SetAsString("false"); },
       [&] { EXPECT_FALSE(F("b")->AsBoolean()); EXPECT_EQ(F("b")->AsString(), "False"); EXPECT_EQ(F("b")->AsInteger(), 0); }},
      {"currency field keeps a double and reads as Currency", [&] { F("c")->SetAsCurrency(Currency::FromRaw(12345)); },
       [&] { EXPECT_EQ(F("c")->AsFloat(), 1.2345); EXPECT_EQ(F("c")->AsCurrency().Raw(), 12345); }},
      {"BCD keeps four decimals exactly", [&] { F("bcd")->SetAsString("0.1"); },
       [&] { EXPECT_EQ(F("bcd")->AsCurrency().Raw(), 1000); EXPECT_EQ(F("bcd")->AsString(), "0.1"); }},
      {"a large value reads as 64 bits but not as 32", [&] { F("li")->SetAsLargeInt(int64_t(1) << 40); },
       [&] { EXPECT_EQ(F("li")->AsLargeInt(), int64_t(1) << 40); EXPECT_THROW(F("li")->AsInteger(), EConvertError); }},
      {"a date field keeps whole days", [&] { F("d")->SetAsDateTime(45000.75); }, [&] { EXPECT_EQ(F("d")->AsDateTime(), 45000.0); }},
      {"a time field keeps the time of day", [&] { F("t")->SetAsDateTime(45000.25); }, [&] { EXPECT_EQ(F("t")->AsDateTime(), 0.25); }},
      {"Value writes by the variant's kind", [&] { F("f")->SetValue(Variant(int64_t(7))); }, [&] { EXPECT_EQ(F("f")->AsFloat(), 7.0); }},
      {"a null variant clears", [&] { F("i")->SetAsInteger(1); F("i")->SetValue(Variant()); }, [&] { EXPECT_TRUE(F("i")->IsNull()); }},
      {"a Boolean cannot be a date", [] {}, [&] { EXPECT_THROW(F("b")->AsDateTime(), EConvertError); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Write();
    c.Check();
  }
}

TEST_F(FieldTest, ValuesOutsideAFieldsRangeRaiseInsteadOfWrapping) {
  struct Case {
    const char* Field;
    std::function<void(TField*)> Write;
  };
  const std::vector<Case> cases = {
      {"si", [](TField* f) { f->SetAsInteger(32768); }},
      {"si", [](TField* f) { f->SetAsFloat(-32768.6); }},
      {"wd", [](TField* f) { f->SetAsInteger(-1); }},
      {"wd", [](TField* f) { f->SetAsString("65536"); }},
      {"i", [](TField* f) { f->SetAsLargeInt(int64_t(INT32_MAX) + 1); }},
      {"i", [](TField* f) { f->SetAsFloat(1e300); }},
      {"bcd", [](TField* f) { f->SetAsFloat(1e20); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Field);
    TField* f = F(c.Field);
    EXPECT_THROW(c.Write(f), Exception);
    EXPECT_TRUE(f->IsNull());
  }
  F("si")->SetAsInteger(-32768);
  F("wd")->SetAsInteger(65535);
  EXPECT_EQ(F("si")->AsInteger(), -32768);
  EXPECT_EQ(F("wd")->AsInteger(), 65535);
}

TEST_F(FieldTest, SettingTextParsesByTypeAndRejectsBadText) {
  struct Case {
    const char* Field;
    const char* Text;
    bool Throws;
    const char* Reads;
  };
  const std::vector<Case> cases = {
      {"i", "17", false, "17"},     {"i", "1.5", true, ""},     {"i", "x", true, ""},
      {"i", "", false, ""},         {"f", "1.5E3", false, "1500"}, {"f", "1,5", true, ""},
      {"b", "True", false, "True"}, {"b", "maybe", true, ""},   {"bcd", "12.3456", false, "12.3456"},
      {"bcd", "abc", true, ""},     {"s", "héllo", false, "héllo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " <- '" + c.Text + "'");
    TField* f = F(c.Field);
    f->Clear();
    if (c.Throws) {
      EXPECT_THROW(f->SetText(c.Text), EConvertError);
    } else {
      f->SetText(c.Text);
    }
    EXPECT_EQ(f->AsString(), c.Reads);
  }
}

TEST_F(FieldTest, TextAndDisplayTextDifferWhenTheFormatsDiffer) {
  auto* f = static_cast<TFloatField*>(F("f"));
  f->SetAsFloat(1234.5);
  f->SetDisplayFormat("#,##0.00");
  f->SetEditFormat("0.###");
  EXPECT_EQ(f->DisplayText(), "1,234.50");
  EXPECT_EQ(f->Text(), "1234.5");
  // A currency field shows money but edits a plain number.
  TField* c = F("c");
  c->SetAsFloat(1234.5);
  EXPECT_EQ(c->DisplayText(), "$1,234.50");
  EXPECT_EQ(c->Text(), "1234.50");
  auto* i = static_cast<TIntegerField*>(F("i"));
  i->SetAsInteger(5);
  i->SetDisplayFormat("000");
  EXPECT_EQ(i->DisplayText(), "005");
  EXPECT_EQ(i->Text(), "005");   // without an edit format the display format applies
  i->SetEditFormat("0");
  EXPECT_EQ(i->Text(), "5");
}

TEST_F(FieldTest, TextEventsReplaceTheDefaultTexts) {
  TField* s = F("s");
  s->SetOnGetText([](TField* Sender, String& Text, bool Display) {
    Text = (Display ? "<" : "[") + Sender->AsString() + (Display ? ">" : "]");
  });
  s->SetOnSetText([](TField* Sender, const String& Text) { Sender->SetAsString(AnsiUpperCase(Text)); });
  int changes = 0;
  s->SetOnChange([&](TField*) { ++changes; });
  s->SetText("abc");
  EXPECT_EQ(s->AsString(), "ABC");
  EXPECT_EQ(s->Text(), "[ABC]");
  EXPECT_EQ(s->DisplayText(), "<ABC>");
  EXPECT_EQ(changes, 1);
}

TEST_F(FieldTest, AStringLongerThanTheFieldSizeRaisesAndSizeCountsCharacters) {
  TField* s = F("s");
  EXPECT_EQ(s->Size(), 10);
  s->SetAsString("ÄÖÜäöüßéèê");   // ten characters, twenty bytes
  EXPECT_EQ(s->AsString(), "ÄÖÜäöüßéèê");
  try {
    s->SetAsString("12345678901");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("'s'"), String::npos) << e.Message();
  }
  EXPECT_EQ(s->AsString(), "ÄÖÜäöüßéèê");
}

TEST_F(FieldTest, ValidCharactersFollowTheFieldType) {
  struct Case {
    const char* Field;
    Char C;
    bool Valid;
  };
  const std::vector<Case> cases = {
      {"i", '7', true},  {"i", '-', true}, {"i", '+', true}, {"i", '.', false}, {"i", 'e', false},
      {"f", '.', true},  {"f", 'E', true}, {"f", 'e', true}, {"f", ',', false}, {"f", 'x', false},
      {"s", 'x', true},  {"s", U'€', true}, {"bcd", '.', true}, {"si", 'a', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " " + CharToString(c.C));
    EXPECT_EQ(F(c.Field)->IsValidChar(c.C), c.Valid);
  }
  DecimalSeparator = ',';
  EXPECT_TRUE(F("f")->IsValidChar(','));
  EXPECT_FALSE(F("f")->IsValidChar('.'));
}

TEST_F(FieldTest, BlobsAssignToAndFromStringListsAndStreams) {
  auto* m = static_cast<TMemoField*>(F("m"));
  TStringList lines;
  lines.Add("first");
  lines.Add("second");
  m->Assign(&lines);
  EXPECT_EQ(m->AsString(), "first\r\nsecond\r\n");
  TStringList back;
  back.Assign(m);
  EXPECT_EQ(back.ToVector(), (std::vector<String>{"first", "second"}));

  auto* b = static_cast<TBlobField*>(F("bl"));
  const String bytes("a\0b\xff", 4);
  std::istringstream in(bytes);
  b->LoadFromStream(in);
  EXPECT_EQ(b->AsBytes(), bytes);
  std::ostringstream out;
  b->SaveToStream(out);
  EXPECT_EQ(out.str(), bytes);
  EXPECT_EQ(b->DisplayText(), "(BLOB)");
  EXPECT_THROW(b->Assign(DS), EConvertError);
}

} // namespace
