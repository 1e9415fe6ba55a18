// UTF-8 strings: character counting and indexing on valid and broken input, the 1-based cut and
// paste routines, trimming, Unicode case mapping, character sets and Format.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/String.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;

namespace {

// ---- counting and indexing -----------------------------------------------------------------------

struct DecodeCase {
  const char* Name;
  std::string Bytes;
  std::u32string Chars;  // what the characters read as
};

class Utf8Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, LengthCharAtAndCopyAgreeOnEveryInput) {
  const DecodeCase& c = GetParam();
  ASSERT_EQ(Length(c.Bytes), c.Chars.size());
  EXPECT_EQ(ToUtf32(c.Bytes), c.Chars);
  String pieces;
  for (size_t i = 1; i <= c.Chars.size(); ++i) {
    EXPECT_EQ(CharAt(c.Bytes, i), c.Chars[i - 1]) << "character " << i;
    pieces += Copy(c.Bytes, static_cast<long long>(i), 1);
  }
  EXPECT_EQ(pieces, c.Bytes) << "one-character copies put the bytes back together";
  EXPECT_EQ(CharAt(c.Bytes, 0), 0u);
  EXPECT_EQ(CharAt(c.Bytes, c.Chars.size() + 1), 0u);
  // Sanitised text is valid and reads as the same characters.
  const String clean = SanitizeUtf8(c.Bytes);
  EXPECT_TRUE(IsValidUtf8(clean));
  EXPECT_EQ(ToUtf32(clean), c.Chars);
  EXPECT_EQ(FromUtf32(c.Chars), clean);
}

constexpr Char R = ReplacementChar;

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    testing::Values(DecodeCase{"Empty", "", U""},
                    DecodeCase{"Ascii", "abc", U"abc"},
                    DecodeCase{"TwoByteLetters", "grüß", U"grüß"},
                    DecodeCase{"ThreeByteLetters", "日本語", U"日本語"},
                    DecodeCase{"FourByteEmoji", "😀x", U"😀x"},
                    DecodeCase{"StrayContinuationByte", "a\x80" "b", {U'a', R, U'b'}},
                    DecodeCase{"ByteThatNeverStartsASequence", "\xFF", {R}},
                    DecodeCase{"TruncatedAtTheEnd", "a\xC3", {U'a', R}},
                    DecodeCase{"TruncatedThreeByte", "\xE6\x97" "z", {R, R, U'z'}},
                    DecodeCase{"BadContinuation", "\xC3(", {R, U'('}},
                    DecodeCase{"OverlongSlash", "\xC0\xAF", {R, R}},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", {R, R, R}},
                    DecodeCase{"AboveUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
                    DecodeCase{"EmbeddedNul", std::string("a\0b", 3), {U'a', 0, U'b'}},
                    DecodeCase{"ReplacementCharItself", "\xEF\xBF\xBD", {R}}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST(Utf8Validity, ValidTextIsKeptAndBrokenTextIsReplacedBytewise) {
  struct Case {
    const char* Name;
    std::string In;
    bool Valid;
    std::string Sanitized;
  };
  const Case cases[] = {
      {"Valid", "grüß 日本 😀", true, "grüß 日本 😀"},
      {"LoneLeadByte", "x\xC3", false, "x\xEF\xBF\xBD"},
      {"Latin1Byte", "caf\xE9!", false, "caf\xEF\xBF\xBD!"},
      {"OverlongNul", "\xC0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"ReplacementCharIsValid", "\xEF\xBF\xBD", true, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IsValidUtf8(c.In), c.Valid);
    EXPECT_EQ(SanitizeUtf8(c.In), c.Sanitized);
  }
}

TEST(Utf8Encoding, CharactersThatCannotBeEncodedBecomeTheReplacementCharacter) {
  struct Case {
    Char C;
    const char* Bytes;
  };
  const Case cases[] = {{U'A', "A"},          {0xE9, "\xC3\xA9"},         {0x20AC, "\xE2\x82\xAC"},
                        {0x1F600, "\xF0\x9F\x98\x80"}, {0xD800, "\xEF\xBF\xBD"}, {0x110000, "\xEF\xBF\xBD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.C));
    EXPECT_EQ(CharToString(c.C), c.Bytes);
  }
  EXPECT_EQ(StringOfChar(0x20AC, 3), "€€€");
  EXPECT_EQ(StringOfChar(U'x', 0), "");
}

// ---- Copy, Pos, Insert, Delete -------------------------------------------------------------------

TEST(StringCopy, CountsCharactersAndClampsLikeThePlatform) {
  struct Case {
    const char* Name;
    const char* S;
    long long Index, Count;
    const char* Expected;
  };
  const Case cases[] = {
      {"Middle", "grüß", 2, 2, "rü"},
      {"IndexBelowOneStartsAtOne", "grüß", 0, 2, "gr"},
      {"NegativeIndex", "grüß", -5, 1, "g"},
      {"CountPastTheEnd", "grüß", 3, 100, "üß"},
      {"IndexPastTheEnd", "grüß", 5, 1, ""},
      {"ZeroCount", "grüß", 2, 0, ""},
      {"NegativeCount", "grüß", 2, -1, ""},
      {"ThreeByteCharacter", "日本語", 2, 1, "本"},
      {"FourByteCharacter", "a😀b", 2, 1, "😀"},
      {"AfterInvalidByte", "\xFF" "ab", 2, 1, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Copy(c.S, c.Index, c.Count), c.Expected);
  }
}

TEST(StringPos, GivesTheCharacterPositionOfTheFirstMatch) {
  struct Case {
    const char* Name;
    const char* Sub;
    const char* S;
    size_t Expected;
  };
  const Case cases[] = {
      {"AfterTwoByteLetter", "ß", "grüß", 4},
      {"TwoByteLetter", "ü", "grüß", 3},
      {"Absent", "x", "grüß", 0},
      {"EmptyNeedle", "", "abc", 0},
      {"EmptyHaystack", "a", "", 0},
      {"ThreeByteRun", "本語", "日本語", 2},
      {"FirstOfSeveral", "a", "bababa", 2},
      {"AfterInvalidByte", "b", "a\xFF" "b", 3},
      {"WholeString", "grüß", "grüß", 1},
      {"NeedleLongerThanHaystack", "grüße", "grüß", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Pos(c.Sub, c.S), c.Expected);
  }
  EXPECT_EQ(PosChar(0x00DF, "grüß"), 4u);
  EXPECT_EQ(PosChar(U'z', "grüß"), 0u);
}

TEST(StringInsert, InsertsBeforeTheCharacterAndAppendsPastTheEnd) {
  struct Case {
    const char* Name;
    long long Index;
    const char* Expected;
  };
  const Case cases[] = {
      {"BeforeTwoByteLetter", 3, "grXüß"},   {"Front", 1, "Xgrüß"},
      {"IndexBelowOne", 0, "Xgrüß"},         {"AfterLast", 5, "grüßX"},
      {"FarPastTheEnd", 100, "grüßX"},       {"BeforeLast", 4, "grüXß"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    String s = "grüß";
    Insert("X", s, c.Index);
    EXPECT_EQ(s, c.Expected);
  }
}

TEST(StringDelete, RemovesWholeCharactersAndIgnoresRangesOutside) {
  struct Case {
    const char* Name;
    long long Index, Count;
    const char* Expected;
  };
  const Case cases[] = {
      {"OneTwoByteLetter", 3, 1, "gr日ß"},   {"FromTheFront", 1, 2, "ü日ß"},
      {"ThreeByteLetter", 4, 1, "grüß"},     {"CountPastTheEnd", 4, 10, "grü"},
      {"IndexBelowOne", 0, 1, "grü日ß"},     {"IndexPastTheEnd", 6, 1, "grü日ß"},
      {"ZeroCount", 2, 0, "grü日ß"},         {"NegativeCount", 2, -3, "grü日ß"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    String s = "grü日ß";
    Delete(s, c.Index, c.Count);
    EXPECT_EQ(s, c.Expected);
  }
}

TEST(StringSetCharAt, ReplacesOneCharacterWhateverItsWidth) {
  struct Case {
    size_t Index;
    Char C;
    const char* Expected;
  };
  const Case cases[] = {{3, U'u', "gruß"}, {1, 0x65E5, "日rüß"}, {4, U's', "grüs"}, {5, U'x', "grüß"},
                        {0, U'x', "grüß"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Index);
    String s = "grüß";
    SetCharAt(s, c.Index, c.C);
    EXPECT_EQ(s, c.Expected);
  }
}

// ---- trimming and case ---------------------------------------------------------------------------

TEST(StringTrim, RemovesEveryCharacterUpToTheSpaceAndNothingElse) {
  struct Case {
    const char* Name;
    std::string S, Both, Left, Right;
  };
  const Case cases[] = {
      {"BlanksAndBreaks", "  a b \t\r\n", "a b", "a b \t\r\n", "  a b"},
      {"ControlCharacters", "\x01\x1F" "x\x7F\x02", "x\x7F", "x\x7F\x02", "\x01\x1Fx\x7F"},
      {"EmbeddedNul", std::string("\0x\0", 3), "x", std::string("x\0", 2), std::string("\0x", 2)},
      {"NoBreakSpaceStays", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
      {"InnerBlanksStay", "a  b", "a  b", "a  b", "a  b"},
      {"OnlyBlanks", " \t ", "", "", ""},
      {"Empty", "", "", "", ""},
      {"MultiByteAtTheEdges", " ü ", "ü", "ü ", " ü"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Trim(c.S), c.Both);
    EXPECT_EQ(TrimLeft(c.S), c.Left);
    EXPECT_EQ(TrimRight(c.S), c.Right);
  }
}

TEST(StringCase, MapsLettersOfEveryScriptAndLeavesTheRest) {
  struct Case {
    const char* Name;
    const char* Mixed;
    const char* Upper;
    const char* Lower;
  };
  const Case cases[] = {
      {"Ascii", "Hello, World 42!", "HELLO, WORLD 42!", "hello, world 42!"},
      {"GermanUmlauts", "Ärger über Öl", "ÄRGER ÜBER ÖL", "ärger über öl"},
      {"SharpSHasNoSingleCapital", "Straße", "STRAßE", "straße"},
      {"FrenchAccents", "Élan Çà", "ÉLAN ÇÀ", "élan çà"},
      {"Greek", "Αβγ", "ΑΒΓ", "αβγ"},
      {"Cyrillic", "Привет", "ПРИВЕТ", "привет"},
      {"LatinExtended", "ÿŁ", "ŸŁ", "ÿł"},
      {"NoCaseScripts", "日本語 😀", "日本語 😀", "日本語 😀"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AnsiUpperCase(c.Mixed), c.Upper);
    EXPECT_EQ(AnsiLowerCase(c.Mixed), c.Lower);
    EXPECT_TRUE(SameText(c.Upper, c.Lower));
    EXPECT_EQ(AnsiCompareText(c.Mixed, c.Upper), 0);
  }
  EXPECT_EQ(AnsiUpperCase("a\xFF" "b"), "A\xEF\xBF\xBD" "B") << "broken bytes come out replaced";
}

TEST(StringCase, CompareTextOrdersByFoldedCharacters) {
  struct Case {
    const char* A;
    const char* B;
    int Sign;
  };
  const Case cases[] = {{"apple", "BANANA", -1}, {"Zebra", "apple", 1}, {"abc", "ABCD", -1},
                        {"ÄRGER", "ärger", 0},   {"", "", 0},           {"ä", "z", 1},
                        {"x", "", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.A) + " vs " + c.B);
    const int r = AnsiCompareText(c.A, c.B);
    EXPECT_EQ((r > 0) - (r < 0), c.Sign);
    EXPECT_EQ(SameText(c.A, c.B), c.Sign == 0);
  }
}

TEST(StringLineBreaks, AdjustLineBreaksTurnsEveryBreakIntoTheStyle) {
  EXPECT_EQ(AdjustLineBreaks("a\rb\nc\r\nd\n\re"), "a\r\nb\r\nc\r\nd\r\n\r\ne");
  EXPECT_EQ(AdjustLineBreaks("a\r\n", "\n"), "a\n");
  EXPECT_EQ(StringReplaceAll("a.b.c", ".", "::"), "a::b::c");
  EXPECT_EQ(StringReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(StringReplaceAll("abc", "", "x"), "abc");
}

// ---- TCharSet ------------------------------------------------------------------------------------

TEST(CharSet, HoldsSeparatorsBelowAndAbove255) {
  // The separators a numeric edit accepts: ASCII ones, the Arabic decimal separator and the
  // narrow no-break space that French uses between thousands.
  const TCharSet seps{U'.', U',', 0x066B, 0x202F};
  struct Case {
    Char C;
    bool In;
  };
  const Case cases[] = {{U'.', true},    {U',', true},    {0x066B, true},  {0x202F, true},
                        {0x202E, false}, {0x2030, false}, {U' ', false},   {0xA0, false},
                        {0x2F, false},   {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.C));
    EXPECT_EQ(seps.Contains(c.C), c.In);
  }
  EXPECT_EQ(TCharSet::Of(".,\xD9\xAB\xE2\x80\xAF"), seps) << "built from UTF-8 text";
}

TEST(CharSet, PrintableIsEveryCharacterFromTheSpaceUp) {
  const TCharSet p = TCharSet::Printable();
  struct Case {
    const char* Name;
    Char C;
    bool In;
  };
  const Case cases[] = {{"Nul", 0, false},           {"Tab", U'\t', false},      {"Unit separator", 0x1F, false},
                        {"Space", U' ', true},       {"Tilde", U'~', true},      {"Delete", 0x7F, true},
                        {"Y diaeresis", 0xFF, true}, {"First above 255", 0x100, true},
                        {"Narrow no-break space", 0x202F, true}, {"Emoji", 0x1F600, true},
                        {"Last code point", 0x10FFFF, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(p.Contains(c.C), c.In);
  }
  EXPECT_TRUE(p.AllAbove255());
  EXPECT_EQ(TCharSet::Range(32, 0x10FFFF), p);
}

TEST(CharSet, SetAlgebraWorksOnBothPartsOfTheSet) {
  const TCharSet printable = TCharSet::Printable();
  const TCharSet digits = TCharSet::Range(U'0', U'9');
  const TCharSet high{0x202F, 0x066B};

  TCharSet noNarrow = printable - TCharSet{0x202F};
  EXPECT_FALSE(noNarrow.Contains(0x202F));
  EXPECT_TRUE(noNarrow.Contains(0x2030));
  EXPECT_TRUE(noNarrow.Contains(U'a'));
  EXPECT_EQ(noNarrow + TCharSet{0x202F}, printable);

  const TCharSet onlyControls = TCharSet::Range(0, 0x10FFFF) - printable;
  EXPECT_TRUE(onlyControls.Contains(U'\n'));
  EXPECT_FALSE(onlyControls.Contains(U' '));
  EXPECT_FALSE(onlyControls.Contains(0x202F));
  EXPECT_EQ(onlyControls, TCharSet::Range(0, 31));

  EXPECT_TRUE((high - printable).Empty());
  EXPECT_EQ((digits + high) - digits, high);
  EXPECT_EQ(high - noNarrow, TCharSet{0x202F}) << "what the all-high set lacks survives subtraction";
  EXPECT_TRUE(TCharSet().Empty());
  EXPECT_FALSE(TCharSet{0x202F}.Empty());

  TCharSet s;
  s.Include(0x202F).Include(U'a').Exclude(U'a');
  EXPECT_EQ(s, TCharSet{0x202F});
  s.Exclude(0x202F);
  EXPECT_TRUE(s.Empty());
}

TEST(CharSet, RangesAcrossTheByteBoundary) {
  const TCharSet r = TCharSet::Range(250, 260);
  EXPECT_FALSE(r.Contains(249));
  EXPECT_TRUE(r.Contains(255));
  EXPECT_TRUE(r.Contains(256));
  EXPECT_TRUE(r.Contains(260));
  EXPECT_FALSE(r.Contains(261));
  EXPECT_TRUE(TCharSet::Range(300, 280).Empty()) << "a reversed range is empty";
  EXPECT_TRUE(TCharSet::Range(U'z', U'a').Empty());
  // A long range that starts above #256 is not representable: refused with a clear error.
  try {
    TCharSet::Range(0x400, 0x10FFFF);
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(e.Message().find("#255"), String::npos) << e.Message();
  }
}

// ---- Format --------------------------------------------------------------------------------------

TEST(StringFormat, FormatsEachDirectiveWithFlagsWidthAndPrecision) {
  struct Case {
    const char* Name;
    String Got;
    const char* Expected;
  };
  const Case cases[] = {
      {"Integer", Format("%d", 42), "42"},
      {"Negative", Format("%d", -42), "-42"},
      {"LargeInteger", Format("%d", 9007199254740993LL), "9007199254740993"},
      {"Width", Format("%5d|", 42), "   42|"},
      {"LeftAligned", Format("%-5d|", 42), "42   |"},
      {"ZeroPadded", Format("%05d", -42), "-0042"},
      {"Unsigned", Format("%u", 7u), "7"},
      {"Hex", Format("%x %X", 255, 255), "ff FF"},
      {"HexWidth", Format("%04X", 10), "000A"},
      {"Fixed", Format("%.2f", 3.14159), "3.14"},
      {"FixedWidth", Format("%8.3f", 2.5), "   2.500"},
      {"FixedFromInteger", Format("%.1f", 3), "3.0"},
      {"Exponent", Format("%e", 12345.678), "1.234568e+04"},
      {"General", Format("%g", 0.0001), "0.0001"},
      {"String", Format("(%s)", "x"), "(x)"},
      {"StringWidthCountsCharacters", Format("%6s|", "grüß"), "  grüß|"},
      {"StringLeft", Format("%-6s|", "grüß"), "grüß  |"},
      {"StringPrecisionCutsCharacters", Format("%.2s", "日本語"), "日本"},
      {"Char", Format("%c", U'ü'), "ü"},
      {"PlainCharArrivesAsItsCode", Format("[%c]", 'x'), "[x]"},
      {"CharCodeAboveAscii", Format("%c", 0x20AC), "€"},
      {"NegativeCharCodeIsReplaced", Format("%c", -1), "\xEF\xBF\xBD"},
      {"Percent", Format("100%%"), "100%"},
      {"Mixed", Format("%s has %d items (%.1f%%)", "Cart", 3, 12.5), "Cart has 3 items (12.5%)"},
      {"NoDirectives", Format("plain"), "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Got, c.Expected);
  }
}

TEST(StringFormat, WidthsBeyondAnyFixedBufferAreHonoured) {
  const String wide = Format("%600d", 1);
  EXPECT_EQ(wide.size(), 600u);
  EXPECT_EQ(wide.back(), '1');
  EXPECT_EQ(Format("%.300f", 1.0).size(), 302u);
}

TEST(StringFormat, ADirectiveThatDoesNotFitRaisesAndNamesIt) {
  struct Case {
    const char* Name;
    std::function<String()> Call;
    const char* Names;
  };
  const Case cases[] = {
      {"StringForInteger", [] { return Format("%d", "x"); }, "%d"},
      {"IntegerForString", [] { return Format("n=%s", 42); }, "%s"},
      {"StringForFloat", [] { return Format("%5.2f", "x"); }, "%5.2f"},
      {"FloatForHex", [] { return Format("%x", 1.5); }, "%x"},
      {"MissingArgument", [] { return Format("%d and %d", 1); }, "%d"},
      {"UnknownDirective", [] { return Format("%q", 1); }, "%q"},
      {"IncompleteDirective", [] { return Format("50%"); }, "%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      c.Call();
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find(String("\"") + c.Names + "\""), String::npos) << e.Message();
    }
  }
}

} // namespace
