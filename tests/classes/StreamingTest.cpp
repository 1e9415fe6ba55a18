// Form files: value syntax, the round trip, what the writer stores, and bad input.
#include "classes/StreamingFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using namespace vcl;
using namespace streamtest;

namespace {

struct TFormDeleter {
  void operator()(TComponent* C) const { C->Free(); }
};
using TFormPtr = std::unique_ptr<TComponent, TFormDeleter>;

TFormPtr Read(std::string_view Text, const TReaderOptions& Options = {}) {
  return TFormPtr(ReadComponentText(Text, nullptr, Options));
}

/// A form whose root carries the given property lines.
String FormWith(const String& Lines) { return "object Form1: TStForm\n" + Lines + "\nend\n"; }

TStWidget* Widget(const TFormPtr& F) { return As<TStWidget>(F.get()); }

} // namespace

// ---- value syntax --------------------------------------------------------------------------------

struct TSyntaxCase {
  const char* Name;
  const char* Lines;
  std::function<void(TStWidget*)> Check;
};

class ValueSyntax : public ::testing::TestWithParam<TSyntaxCase> {};

TEST_P(ValueSyntax, IsReadIntoTheProperty) {
  const TSyntaxCase& c = GetParam();
  TFormPtr f = Read(FormWith(c.Lines));
  c.Check(Widget(f));
}

INSTANTIATE_TEST_SUITE_P(
    FormFile, ValueSyntax,
    ::testing::Values(
        TSyntaxCase{"DecimalInteger", "Width = 42", [](TStWidget* w) { EXPECT_EQ(w->Width(), 42); }},
        TSyntaxCase{"HexInteger", "Width = $FF", [](TStWidget* w) { EXPECT_EQ(w->Width(), 255); }},
        TSyntaxCase{"NegativeInteger", "Width = -7", [](TStWidget* w) { EXPECT_EQ(w->Width(), -7); }},
        TSyntaxCase{"LargestInt64", "Count = -9223372036854775808",
                    [](TStWidget* w) { EXPECT_EQ(w->Count(), INT64_MIN); }},
        TSyntaxCase{"IntegerByIdentifier", "Color = STRED", [](TStWidget* w) { EXPECT_EQ(w->Color(), 0xFF); }},
        TSyntaxCase{"IntegerWithIdentifiersByNumber", "Color = 7", [](TStWidget* w) { EXPECT_EQ(w->Color(), 7); }},
        TSyntaxCase{"PlainFloat", "Ratio = 1.5", [](TStWidget* w) { EXPECT_EQ(w->Ratio(), 1.5); }},
        TSyntaxCase{"FloatWithExponent", "Ratio = 1.5E3", [](TStWidget* w) { EXPECT_EQ(w->Ratio(), 1500.0); }},
        TSyntaxCase{"NegativeFloat", "Ratio = -0.25", [](TStWidget* w) { EXPECT_EQ(w->Ratio(), -0.25); }},
        TSyntaxCase{"IntegerForAFloat", "Ratio = 3", [](TStWidget* w) { EXPECT_EQ(w->Ratio(), 3.0); }},
        TSyntaxCase{"SingleReadAsSingle", "Small = 0.1", [](TStWidget* w) { EXPECT_EQ(w->Small(), 0.1f); }},
        TSyntaxCase{"ExtendedKeepsItsDigits", "Big = 0.1",
                    [](TStWidget* w) { EXPECT_EQ(w->Big(), 0.1L); EXPECT_NE(w->Big(), static_cast<long double>(0.1)); }},
        TSyntaxCase{"CurrencyIsExact", "Amount = 12.3456", [](TStWidget* w) { EXPECT_EQ(w->Amount(), 123456); }},
        TSyntaxCase{"CurrencyRoundsTiesToEven", "Amount = 0.00025", [](TStWidget* w) { EXPECT_EQ(w->Amount(), 2); }},
        TSyntaxCase{"NegativeCurrency", "Amount = -1.5", [](TStWidget* w) { EXPECT_EQ(w->Amount(), -15000); }},
        TSyntaxCase{"DoubledQuote", "Caption = 'it''s'", [](TStWidget* w) { EXPECT_EQ(w->Caption(), "it's"); }},
        TSyntaxCase{"ControlCharacters", "Caption = #13#10", [](TStWidget* w) { EXPECT_EQ(w->Caption(), "\r\n"); }},
        TSyntaxCase{"PiecesSideBySide", "Caption = 'a'#9'b'", [](TStWidget* w) { EXPECT_EQ(w->Caption(), "a\tb"); }},
        TSyntaxCase{"PlusAcrossLines", "Caption = 'one ' +\n    'two' +\n'three'",
                    [](TStWidget* w) { EXPECT_EQ(w->Caption(), "one twothree"); }},
        TSyntaxCase{"CharacterCodeIsACodePoint", "Caption = #8364#$263A",
                    [](TStWidget* w) { EXPECT_EQ(w->Caption(), "\u20AC\u263A"); }},
        TSyntaxCase{"Utf8InQuotes", "Caption = 'Grüße'", [](TStWidget* w) { EXPECT_EQ(w->Caption(), "Grüße"); }},
        TSyntaxCase{"EmptyString", "Caption = ''", [](TStWidget* w) { EXPECT_EQ(w->Caption(), ""); }},
        TSyntaxCase{"Character", "Letter = 'Z'", [](TStWidget* w) { EXPECT_EQ(w->Letter(), U'Z'); }},
        TSyntaxCase{"CharacterByCode", "Letter = #9", [](TStWidget* w) { EXPECT_EQ(w->Letter(), U'\t'); }},
        TSyntaxCase{"EnumerationIgnoresCase", "Shade = SSDARK", [](TStWidget* w) { EXPECT_EQ(w->Shade(), ssDark); }},
        TSyntaxCase{"Boolean", "Enabled = False", [](TStWidget* w) { EXPECT_FALSE(w->Enabled()); }},
        TSyntaxCase{"Set", "Flags = [sfB, sfC]", [](TStWidget* w) { EXPECT_EQ(w->Flags(), (TStFlags{sfB, sfC})); }},
        TSyntaxCase{"EmptySet", "Flags = []", [](TStWidget* w) { EXPECT_TRUE(w->Flags().Empty()); }},
        TSyntaxCase{"NestedProperty", "Font.Name = 'DejaVu Sans'\nFont.Size = 12",
                    [](TStWidget* w) { EXPECT_EQ(w->Font()->Name(), "DejaVu Sans"); EXPECT_EQ(w->Font()->Size(), 12); }},
        TSyntaxCase{"Collection", "Columns = <\n item\n Width = 5\n Title = 'A'\n end\n item\n end>",
                    [](TStWidget* w) {
                      ASSERT_EQ(w->Columns()->Count(), 2);
                      auto* first = As<TStColumn>(w->Columns()->Items(0));
                      EXPECT_EQ(first->Width(), 5);
                      EXPECT_EQ(first->Title(), "A");
                      EXPECT_EQ(As<TStColumn>(w->Columns()->Items(1))->Width(), 64);
                    }},
        TSyntaxCase{"EmptyCollection", "Columns = <>", [](TStWidget* w) { EXPECT_EQ(w->Columns()->Count(), 0); }},
        TSyntaxCase{"DefinedList", "Lines = ( 'a' 'b'\n 'c' )",
                    [](TStWidget* w) { EXPECT_EQ(w->Lines, (std::vector<String>{"a", "b", "c"})); }},
        TSyntaxCase{"StringList", "Items.Strings = (\n 'one'\n 'it''s' +\n ' two'\n '')",
                    [](TStWidget* w) { EXPECT_EQ(w->Items()->ToVector(), (std::vector<String>{"one", "it's two", ""})); }},
        TSyntaxCase{"Binary", "Data = {\n 0A0b FF\n 00}",
                    [](TStWidget* w) { EXPECT_EQ(w->Data, (std::vector<uint8_t>{0x0A, 0x0B, 0xFF, 0x00})); }},
        TSyntaxCase{"ReferenceToTheRoot", "Buddy = Form1", [](TStWidget* w) { EXPECT_EQ(w->Buddy(), w); }},
        TSyntaxCase{"ReferenceOfADerivedClass", "Partner = Form1", [](TStWidget* w) { EXPECT_EQ(w->Partner(), w); }},
        TSyntaxCase{"NilReference", "Buddy = nil", [](TStWidget* w) { EXPECT_EQ(w->Buddy(), nullptr); }},
        TSyntaxCase{"EventByName", "OnPing = Ping",
                    [](TStWidget* w) {
                      ASSERT_TRUE(w->OnPing());
                      w->OnPing()(w);
                      EXPECT_EQ(static_cast<TStForm*>(w)->Pings, 1);
                    }}),
    [](const ::testing::TestParamInfo<TSyntaxCase>& I) { return String(I.param.Name); });

TEST(FormFile, AnObjectWithoutANameIsCreatedUnnamed) {
  TFormPtr f = Read("object Form1: TStForm\n  object TStWidget\n    Width = 3\n  end\nend\n");
  ASSERT_EQ(f->ComponentCount(), 1);
  EXPECT_EQ(f->Components(0)->Name(), "");
  EXPECT_EQ(As<TStWidget>(f->Components(0))->Width(), 3);
}

TEST(FormFile, ForwardReferencesAndReferencesToOtherRootsResolve) {
  TFormPtr other = Read("object Form2: TStForm\n  object DataSource1: TStWidget\n  end\nend\n");
  TReaderOptions options;
  options.OtherRoots = {other.get()};
  TFormPtr f = Read(FormWith("Buddy = Later\nobject Early: TStWidget\n Buddy = Form2.DataSource1\nend\n"
                             "object Later: TStWidget\nend"),
                    options);
  EXPECT_EQ(Widget(f)->Buddy(), f->FindComponent("Later"));
  EXPECT_EQ(As<TStWidget>(f->FindComponent("Early"))->Buddy(), other->FindComponent("DataSource1"));
  // Written back under the same names.
  const String text = WriteComponentText(f.get());
  EXPECT_NE(text.find("  Buddy = Later\n"), String::npos) << text;
  EXPECT_NE(text.find("    Buddy = Form2.DataSource1\n"), String::npos) << text;
}

// ---- round trip ----------------------------------------------------------------------------------

TEST(FormFile, RoundTripKeepsEveryValueAndRewritesByteForByte) {
  TFormPtr form(new TStForm(nullptr));
  auto* root = static_cast<TStForm*>(form.get());
  root->SetName("Form1");
  root->SetWidth(640);
  root->SetLevel(200);
  root->SetCount(-(int64_t(1) << 40));
  root->SetEnabled(false);
  root->SetShade(ssNone);
  root->SetFlags(TStFlags{sfB, sfC});
  root->SetCaption("it's\r\n\ta \u20AC " + String(150, 'x'));  // long: split with +
  root->SetHint("hint");
  root->SetLetter(U'\u263A');
  root->SetRatio(0.1);
  root->SetBig(1.0L / 3.0L);
  root->SetSmall(1.0f / 3.0f);
  root->SetAmount(-1234567);
  root->SetColor(0xFF0000);
  root->Font()->SetName("DejaVu Sans");
  root->Lines = {"one", "", "th'ree"};
  root->Items()->Add("first");
  root->Items()->Add("second\tline");
  root->Data = {0, 1, 2, 0xFE, 0xFF};
  for (int i = 0; i < 40; ++i) root->Data.push_back(static_cast<uint8_t>(i * 7));
  As<TStColumn>(root->Columns()->Add())->SetTitle("First");
  root->Columns()->Add();
  root->SetOnPing(std::any_cast<TNotifyEvent>(*root->FindMethod("Ping")));
  SetMethodNameOf(root, "OnPing", "Ping");
  auto* edit = new TStWidget(root);
  edit->SetName("Edit1");
  edit->SetBuddy(root);
  edit->SetRatio(-1e300);
  root->SetBuddy(edit);

  const String first = WriteComponentText(root);
  TFormPtr again = Read(first);
  const String second = WriteComponentText(again.get());
  EXPECT_EQ(first, second);

  auto* r = Widget(again);
  EXPECT_EQ(r->Width(), 640);
  EXPECT_EQ(r->Level(), 200);
  EXPECT_EQ(r->Count(), -(int64_t(1) << 40));
  EXPECT_FALSE(r->Enabled());
  EXPECT_EQ(r->Shade(), ssNone);
  EXPECT_EQ(r->Flags(), (TStFlags{sfB, sfC}));
  EXPECT_EQ(r->Caption(), root->Caption());
  EXPECT_EQ(r->Hint(), "hint");
  EXPECT_EQ(r->Letter(), U'\u263A');
  EXPECT_EQ(r->Ratio(), 0.1);
  EXPECT_EQ(r->Big(), 1.0L / 3.0L);  // bit-exact long double
  EXPECT_EQ(r->Small(), 1.0f / 3.0f);
  EXPECT_EQ(r->Amount(), -1234567);
  EXPECT_EQ(r->Color(), 0xFF0000);
  EXPECT_NE(first.find("  Color = stBlue\n"), String::npos) << first;
  EXPECT_EQ(r->Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(r->Lines, root->Lines);
  EXPECT_EQ(r->Items()->ToVector(), root->Items()->ToVector());
  EXPECT_NE(first.find("  Items.Strings = (\n    'first'\n    'second'#9'line')\n"), String::npos) << first;
  EXPECT_EQ(r->Data, root->Data);
  ASSERT_EQ(r->Columns()->Count(), 2);
  EXPECT_EQ(As<TStColumn>(r->Columns()->Items(0))->Title(), "First");
  ASSERT_TRUE(r->OnPing());
  r->OnPing()(r);
  EXPECT_EQ(static_cast<TStForm*>(r)->Pings, 1);
  auto* e = As<TStWidget>(again->FindComponent("Edit1"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Buddy(), r);
  EXPECT_EQ(r->Buddy(), e);
  EXPECT_EQ(e->Ratio(), -1e300);
}

struct TFloatCase {
  const char* Name;
  long double Value;
  const char* Text;  // the shortest text that reads back to the same value of the property's type
};

class FloatText : public ::testing::TestWithParam<TFloatCase> {};

TEST_P(FloatText, IsTheShortestThatReadsBackBitExactly) {
  const TFloatCase& c = GetParam();
  TFormPtr form(new TStForm(nullptr));
  auto* w = static_cast<TStWidget*>(form.get());
  w->SetBig(c.Value);
  const String text = WriteComponentText(w);
  EXPECT_NE(text.find("  Big = " + String(c.Text) + "\n"), String::npos) << text;
  TFormPtr again = Read(text);
  const long double back = Widget(again)->Big();
  if (std::isnan(c.Value)) EXPECT_TRUE(std::isnan(back));
  else EXPECT_EQ(std::memcmp(&back, &c.Value, 10), 0) << text;  // the 80 significant bits
}

INSTANTIATE_TEST_SUITE_P(
    FormFile, FloatText,
    ::testing::Values(TFloatCase{"Zero", 0.0L, "0"}, TFloatCase{"NegativeZero", -0.0L, "-0.0"},
                      TFloatCase{"Tenth", 0.1L, "0.1"}, TFloatCase{"Third", 1.0L / 3.0L, "0.33333333333333333334"},
                      TFloatCase{"Large", 1.5e300L, "1.5e+300"},
                      TFloatCase{"WholePastTheIntegerRange", 118973149535767135000.0L, "118973149535767135000.0"},
                      TFloatCase{"WholeAtTheIntegerLimit", 9223372036854775807.0L, "9223372036854775807"},
                      TFloatCase{"Smallest", std::numeric_limits<long double>::denorm_min(), "4e-4951"},
                      TFloatCase{"Largest", std::numeric_limits<long double>::max(), "1.189731495357231765e+4932"},
                      TFloatCase{"Infinity", std::numeric_limits<long double>::infinity(), "INF"},
                      TFloatCase{"MinusInfinity", -std::numeric_limits<long double>::infinity(), "-INF"},
                      TFloatCase{"NotANumber", std::numeric_limits<long double>::quiet_NaN(), "NAN"}),
    [](const ::testing::TestParamInfo<TFloatCase>& I) { return String(I.param.Name); });

TEST(FormFile, ADoubleWrittenAsAWholeNumberPastTheIntegerRangeReadsBack) {
  TFormPtr form(new TStForm(nullptr));
  auto* w = static_cast<TStWidget*>(form.get());
  w->SetRatio(118973149535767135000.0);
  w->SetBig(-118973149535767135000.0L);
  const String text = WriteComponentText(w);
  TFormPtr again = Read(text);
  EXPECT_EQ(Widget(again)->Ratio(), 118973149535767135000.0) << text;
  EXPECT_EQ(Widget(again)->Big(), -118973149535767135000.0L) << text;
  EXPECT_EQ(WriteComponentText(again.get()), text);
}

TEST(FormFile, StringsAreQuotedWithCodesForControlCharactersAndSplitWhenLong) {
  TFormPtr form(new TStForm(nullptr));
  auto* w = static_cast<TStWidget*>(form.get());
  w->SetCaption("it's\r\n" + String(70, 'y') + "\x7f");
  const String text = WriteComponentText(w);
  EXPECT_NE(text.find("  Caption = 'it''s'#13#10'" + String(58, 'y') + "' +\n    '" + String(12, 'y') + "'#127\n"),
            String::npos)
      << text;
}

TEST(FormFile, InvalidUtf8InAStringIsKeptAsItIs) {
  const String raw = String("a\xC3(\xFF", 4);
  TFormPtr f = Read(FormWith("Caption = '" + raw + "'"));
  EXPECT_EQ(Widget(f)->Caption(), raw);
  const String text = WriteComponentText(f.get());
  TFormPtr again = Read(text);
  EXPECT_EQ(Widget(again)->Caption(), raw);
  EXPECT_EQ(WriteComponentText(again.get()), text);
}

// ---- what the writer stores ----------------------------------------------------------------------

TEST(FormFile, WriterStoresOnlyWhatDiffersFromTheDefaultsInDeclarationOrder) {
  TFormPtr form(new TStForm(nullptr));
  auto* w = static_cast<TStWidget*>(form.get());
  w->SetName("Form1");
  // Defaults everywhere: only the floats without a declared default (Big) are written, and the
  // nested font's name (a string without default, not empty); an empty collection is written as <>.
  EXPECT_EQ(WriteComponentText(w), "object Form1: TStForm\n  Big = 0\n  Font.Name = 'Sans'\n  Columns = <>\nend\n");
  w->SetHint("(auto)");      // the stored predicate refuses
  w->SetWidth(10);           // equals the default
  w->SetFlags(TStFlags{});   // differs from [sfA]
  w->SetShade(ssDark);
  w->SetCaption("x");
  w->SetTag(5);              // TComponent's property comes first
  w->Font()->SetSize(9);
  EXPECT_EQ(WriteComponentText(w),
            "object Form1: TStForm\n  Tag = 5\n  Shade = ssDark\n  Flags = []\n  Caption = 'x'\n  Big = 0\n"
            "  Font.Name = 'Sans'\n  Font.Size = 9\n  Columns = <>\nend\n");
}

TEST(FormFile, OwnedComponentsAreWrittenNestedInCreationOrder) {
  TFormPtr form(new TStForm(nullptr));
  form->SetName("Form1");
  (new TStWidget(form.get()))->SetName("B");
  (new TStWidget(form.get()))->SetName("A");
  const String text = WriteComponentText(form.get());
  const size_t b = text.find("  object B: TStWidget\n");
  const size_t a = text.find("  object A: TStWidget\n");
  ASSERT_NE(b, String::npos) << text;
  ASSERT_NE(a, String::npos) << text;
  EXPECT_LT(b, a);
}

TEST(FormFile, WritingAReferenceToAnUnnamedComponentIsAnError) {
  TFormPtr form(new TStForm(nullptr));
  auto* w = static_cast<TStWidget*>(form.get());
  w->SetBuddy(new TStWidget(w));
  EXPECT_THROW(WriteComponentText(w), EWriteError);
}

// ---- bad input -----------------------------------------------------------------------------------

struct TParseErrorCase {
  const char* Name;
  const char* Text;
  int Line, Column;
  const char* Message;
};

class ParserErrors : public ::testing::TestWithParam<TParseErrorCase> {};

TEST_P(ParserErrors, NameTheLineAndColumn) {
  const TParseErrorCase& c = GetParam();
  const int before = TStWidget::Live;
  try {
    ReadComponentText(c.Text);
    FAIL() << "no error";
  } catch (const EParserError& e) {
    EXPECT_EQ(e.Line(), c.Line) << e.Message();
    EXPECT_EQ(e.Column(), c.Column) << e.Message();
    EXPECT_NE(e.Message().find(c.Message), String::npos) << e.Message();
  }
  EXPECT_EQ(TStWidget::Live, before);  // nothing was created
}

INSTANTIATE_TEST_SUITE_P(
    FormFile, ParserErrors,
    ::testing::Values(
        TParseErrorCase{"EmptyText", "", 1, 1, "object, inherited or inline expected"},
        TParseErrorCase{"MissingEnd", "object Form1: TStForm\n  Width = 1\n", 3, 1, "end expected"},
        TParseErrorCase{"MissingEquals", "object Form1: TStForm\n  Width 1\nend\n", 2, 9, "'=' expected"},
        TParseErrorCase{"MissingValue", "object Form1: TStForm\n  Width =\nend\n", 3, 1, "Value expected but 'end' found"},
        TParseErrorCase{"UnterminatedString", "object F: TStForm\n  Caption = 'abc\nend\n", 2, 13, "Unterminated string"},
        TParseErrorCase{"PlusWithoutString", "object F: TStForm\n  Caption = 'a' + 5\nend\n", 2, 19, "String expected"},
        TParseErrorCase{"BadCharacterCode", "object F: TStForm\n  Caption = #1114112\nend\n", 2, 13, "Invalid character code"},
        TParseErrorCase{"IntegerTooLarge", "object F: TStForm\n  Count = 9223372036854775808\nend\n", 2, 11, "out of range"},
        TParseErrorCase{"LettersAfterNumber", "object F: TStForm\n  Width = 12ab\nend\n", 2, 13, "Invalid number"},
        TParseErrorCase{"UnclosedSet", "object F: TStForm\n  Flags = [sfA sfB]\nend\n", 2, 16, "',' or ']' expected"},
        TParseErrorCase{"OddHexDigits", "object F: TStForm\n  Data = {ABC}\nend\n", 2, 14, "Odd number"},
        TParseErrorCase{"ItemWithoutEnd", "object F: TStForm\n  Columns = <\n    item\n  >\nend\n", 4, 3, "Property name or end"},
        TParseErrorCase{"StrayCharacter", "object F: TStForm\n  ?\nend\n", 2, 3, "'?' found"},
        TParseErrorCase{"ControlCharacter", "object F: TStForm\n  \x01\nend\n", 2, 3, "character #1 found"},
        TParseErrorCase{"ColumnsCountCharacters", "object F: TStForm\n  Caption = 'äöü' ?\nend\n", 2, 19, "'?' found"},
        TParseErrorCase{"TextAfterEnd", "object F: TStForm\nend\nobject G: TStForm\nend\n", 3, 1, "Text after the final end"}),
    [](const ::testing::TestParamInfo<TParseErrorCase>& I) { return String(I.param.Name); });

TEST(FormFile, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  String lists = "object F: TStForm\n  Lines = " + String(100000, '(');
  EXPECT_THROW(ReadComponentText(lists), EParserError);
  String objects;
  for (int i = 0; i < 100000; ++i) objects += "object TStWidget ";
  EXPECT_THROW(ReadComponentText(objects), EParserError);
}

struct TReadErrorCase {
  const char* Name;
  const char* Lines;  // inside object Form1: TStForm, from line 2 on
  int Line;
  const char* Message;
};

class ReadErrors : public ::testing::TestWithParam<TReadErrorCase> {};

TEST_P(ReadErrors, NameWhatWasWrongAndTheLineAndFreeEverything) {
  const TReadErrorCase& c = GetParam();
  const int before = TStWidget::Live;
  try {
    ReadComponentText(FormWith(c.Lines));
    FAIL() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message().rfind("Line " + std::to_string(c.Line) + ": ", 0), 0u) << e.Message();
    EXPECT_NE(e.Message().find(c.Message), String::npos) << e.Message();
  }
  EXPECT_EQ(TStWidget::Live, before);
}

INSTANTIATE_TEST_SUITE_P(
    FormFile, ReadErrors,
    ::testing::Values(
        TReadErrorCase{"UnknownClass", "object Edit1: TStWidget\nend\nobject X: TNoSuchClass\nend", 4, "Class TNoSuchClass not found"},
        TReadErrorCase{"ClassThatIsNoComponent", "object X: TStFont\nend", 2, "TStFont is not a component"},
        TReadErrorCase{"UnknownProperty", "Width = 1\nColour = 5", 3, "Property Form1.Colour does not exist"},
        TReadErrorCase{"UnknownNestedProperty", "Font.Colour = 5", 2, "Property Form1.Font.Colour does not exist"},
        TReadErrorCase{"NestedOnAScalar", "Width.Height = 5", 2, "Form1.Width has no properties"},
        TReadErrorCase{"UnknownEnumerationIdentifier", "Shade = ssPurple", 2, "Invalid value ssPurple for property Form1.Shade"},
        TReadErrorCase{"UnknownEnumerationIdentifierListsTheValidOnes", "Shade = ssPurple", 2,
                       "TStShade (valid values: ssLight, ssDark, ssNone)"},
        TReadErrorCase{"UnknownSetElementListsTheValidOnes", "Flags = [sfA, sfZ]", 2,
                       "of type TStFlags (valid values: sfA, sfB, sfC)"},
        TReadErrorCase{"UnknownIntegerIdentifier", "Color = stPurple", 2, "Invalid value stPurple for property Form1.Color of type TStColor"},
        TReadErrorCase{"IdentifierForAPlainInteger", "Width = stRed", 2, "Invalid value stRed for property Form1.Width"},
        TReadErrorCase{"UnknownSetElement", "Flags = [sfA, sfZ]", 2, "Invalid value sfZ in set property Form1.Flags"},
        TReadErrorCase{"UnresolvedReference", "object Edit1: TStWidget\n  Buddy = Edit9\nend", 3,
                       "Component Edit9 referred to by Edit1.Buddy not found"},
        TReadErrorCase{"ReferenceOfTheWrongClass", "object Edit1: TStWidget\nend\nBuddy = Edit1\nobject A: TBasicAction\nend\n"
                                                   "object E2: TStWidget\n Partner = A\nend", 8, "Component A is a TBasicAction, but E2.Partner takes a TStWidget"},
        TReadErrorCase{"MissingMethod", "OnPing = Pong", 2, "Method Pong for property Form1.OnPing not found"},
        TReadErrorCase{"MethodOfAnotherType", "OnPing = Mismatch", 2, "does not match the type"},
        TReadErrorCase{"StringForAnInteger", "Width = 'wide'", 2, "Form1.Width takes an integer, not a string"},
        TReadErrorCase{"IntegerForAString", "Caption = 5", 2, "Form1.Caption takes a string, not an integer"},
        TReadErrorCase{"ValueForAnObject", "Font = 'Sans'", 2, "Form1.Font is an object"},
        TReadErrorCase{"OutOfRange", "Level = 256", 2, "Value 256 out of range for property Form1.Level"},
        TReadErrorCase{"SurrogateCodeForAChar", "Letter = 55296", 2, "Character code out of range for property Form1.Letter"},
        TReadErrorCase{"TwoCharactersForAChar", "Letter = 'ab'", 2, "exactly one character"},
        TReadErrorCase{"DuplicateName", "object Edit1: TStWidget\nend\nobject Edit1: TStWidget\nend", 4, "already exists"},
        TReadErrorCase{"ReferenceToNoneOfSeveral", "object TStWidget\nend\nobject Bad_Name_Ok: TStWidget\nend\nBuddy = Nobody", 6, "Nobody"},
        TReadErrorCase{"ListWhereBinaryIsDefined", "Data = ( 'a' )", 2, "takes binary data"},
        TReadErrorCase{"StringListItemOfTheWrongKind", "Items.Strings = ( 'a' sfA )", 2, "an identifier where a string was expected"},
        TReadErrorCase{"StringListWithoutAList", "Items.Strings = 'a'", 2, "a string where a list was expected"},
        TReadErrorCase{"ListItemOfTheWrongKind", "Lines = ( 'a' 5 )", 2, "an integer where a string was expected"},
        TReadErrorCase{"InheritedThatIsNotThere", "inherited Edit1: TStWidget\nend", 2, "Inherited component Edit1 not found"}),
    [](const ::testing::TestParamInfo<TReadErrorCase>& I) { return String(I.param.Name); });

TEST(FormFile, ReadingIntoAnExistingRootFreesOnlyWhatItCreatedOnFailure) {
  TFormPtr form(new TStForm(nullptr));
  form->SetName("Form1");
  auto* keep = new TStWidget(form.get());
  keep->SetName("Keep");
  const int before = TStWidget::Live;
  EXPECT_THROW(ReadComponentTextInto("object Form1: TStForm\n  object New1: TStWidget\n  end\n  Width = 'x'\nend\n",
                                     form.get()),
               EReadError);
  EXPECT_EQ(TStWidget::Live, before);
  ASSERT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(form->Components(0), keep);
  EXPECT_FALSE(form->IsLoading());
  EXPECT_FALSE(keep->IsLoading());
}

TEST(FormFile, ReadingIntoARootOfAnotherClassIsRefused) {
  TFormPtr form(new TStWidget(nullptr));
  EXPECT_THROW(ReadComponentTextInto("object Form1: TStForm\nend\n", form.get()), EReadError);
  // An ancestor's class in the text is fine.
  TFormPtr derived(new TStForm(nullptr));
  ReadComponentTextInto("object Form1: TStWidget\n  Width = 3\nend\n", derived.get());
  EXPECT_EQ(Widget(derived)->Width(), 3);
  EXPECT_EQ(derived->Name(), "Form1");
}

TEST(FormFile, InheritedObjectsUpdateTheComponentsThatExist) {
  TFormPtr form(new TStForm(nullptr));
  form->SetName("Form1");
  auto* edit = new TStWidget(form.get());
  edit->SetName("Edit1");
  ReadComponentTextInto("inherited Form1: TStForm\n  inherited Edit1: TStWidget\n    Width = 77\n  end\nend\n", form.get());
  EXPECT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(edit->Width(), 77);
}

TEST(FormFile, AnInlineComponentOwnsWhatIsNestedInItAndIsWrittenBackTheSame) {
  const String text =
      "object Form1: TStForm\n"
      "  Buddy = Frame1.Inner\n"
      "  inline Frame1: TStWidget\n"
      "    object Inner: TStWidget\n"
      "      Buddy = Inner\n"
      "    end\n"
      "  end\n"
      "end\n";
  TFormPtr f = Read(text);
  TComponent* frame = f->FindComponent("Frame1");
  ASSERT_NE(frame, nullptr);
  TComponent* inner = frame->FindComponent("Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(Widget(f)->Buddy(), inner);
  EXPECT_EQ(As<TStWidget>(inner)->Buddy(), inner);
  const String written = WriteComponentText(f.get());
  TFormPtr again = Read(written);
  EXPECT_EQ(WriteComponentText(again.get()), written);
  EXPECT_NE(written.find("  inline Frame1: TStWidget\n"), String::npos) << written;
  EXPECT_NE(written.find("    object Inner: TStWidget\n"), String::npos) << written;
  EXPECT_NE(written.find("  Buddy = Frame1.Inner\n"), String::npos) << written;
}

TEST(FormFile, MissingFileIsAFilerErrorNamingIt) {
  try {
    ReadComponentFile("/nonexistent/dir/form.qfm");
    FAIL();
  } catch (const EFilerError& e) {
    EXPECT_NE(e.Message().find("/nonexistent/dir/form.qfm"), String::npos);
  }
}
