// The mask engine on its own: parsing the three fields and the mask characters, EditText and Text
// (literals saved or not, the trim side, spaces for unfilled positions), fitting assigned texts
// (verbatim and suspended when they do not fit), and the user edits: typing at the caret with the
// caret skipping literals, refusals, Delete and Backspace putting blanks back, paste through the
// mask, and malformed masks meaning what the rules say.
#include "platform/controls/MaskEngine.h"

#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

/// Types Text from the caret as a user would, returning the refusals.
int TypeAll(TMaskEngine& M, const std::string& Text, int& Caret) {
  int refusals = 0;
  for (Char c : ToUtf32(Text)) {
    bool refused = false;
    M.Type(c, Caret, 0, Caret, refused);
    refusals += refused ? 1 : 0;
  }
  return refusals;
}

struct ParseCase {
  const char* Name;
  const char* Mask;
  bool Masked;
  const char* Blank;  // the blank mask as shown
  bool SaveLiterals;
  bool Required;
};

class MaskParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MaskParseTest, FieldsAndCharactersGiveTheBlankMask) {
  const ParseCase& c = GetParam();
  TMaskEngine m;
  m.SetEditMask(c.Mask);
  EXPECT_EQ(m.IsMasked(), c.Masked);
  EXPECT_EQ(m.EditText(), c.Blank);
  EXPECT_EQ(m.SaveLiterals(), c.SaveLiterals);
  EXPECT_EQ(m.HasRequired(), c.Required);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskParseTest,
    ::testing::Values(
        ParseCase{"Telephone", "(999) 000-0000;0;_", true, "(___) ___-____", false, true},
        ParseCase{"DefaultsSaveAndUnderscore", "000", true, "___", true, true},
        ParseCase{"BlankCharacterGiven", "99-99;1;*", true, "**-**", true, false},
        ParseCase{"EmptyBlankFieldIsUnderscore", "99;1;", true, "__", true, false},
        ParseCase{"EscapedDigitIsLiteral", "\\0 0", true, "0 _", true, true},
        ParseCase{"TrailingBackslashIsLiteral", "9\\", true, "_\\", true, false},
        ParseCase{"EscapedSemicolonStaysInMask", "9\\;9;0", true, "_;_", false, false},
        ParseCase{"DirectivesTakeNoPosition", ">L<l<>c!", true, "___", true, true},
        ParseCase{"OnlyDirectivesIsNoMask", "!;", false, "", true, false},
        ParseCase{"ThreeSemicolonsIsNoMask", ";;;", false, "", true, false},
        ParseCase{"EmptyIsNoMask", "", false, "", true, false},
        ParseCase{"UnknownCharactersAreLiterals", "x?9=", true, "x?_=", true, false},
        ParseCase{"MultiByteLiterals", "\xC3\xA9" "99\xE2\x82\xAC", true, "\xC3\xA9__\xE2\x82\xAC", true, false},
        ParseCase{"SeparatorsFromTheLocale", "99/99 99:99", true, "__/__ __:__", true, false}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(MaskEngineTest, DateAndTimeSeparatorsFollowTheLocale) {
  const Char ds = DateSeparator, ts = TimeSeparator;
  DateSeparator = U'.';
  TimeSeparator = U'h';
  TMaskEngine m;
  m.SetEditMask("99/99 99:99");
  DateSeparator = ds;
  TimeSeparator = ts;
  EXPECT_EQ(m.EditText(), "__.__ __h__");
}

struct TypeCase {
  const char* Name;
  const char* Mask;
  const char* Typed;
  const char* EditText;
  const char* Text;
  int Refusals;
};

class MaskTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(MaskTypeTest, TypingFillsPositionsAndRefusesWhatTheyDoNotTake) {
  const TypeCase& c = GetParam();
  TMaskEngine m;
  m.SetEditMask(c.Mask);
  int caret = 0;
  EXPECT_EQ(TypeAll(m, c.Typed, caret), c.Refusals);
  EXPECT_EQ(m.EditText(), c.EditText);
  EXPECT_EQ(m.Text(), c.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MaskTypeTest,
    ::testing::Values(
        TypeCase{"TelephoneDigitsSkipLiterals", "(999) 000-0000;0;_", "5551234567", "(555) 123-4567", "5551234567", 0},
        TypeCase{"TelephoneLiteralsSaved", "(999) 000-0000;1;_", "5551234567", "(555) 123-4567", "(555) 123-4567", 0},
        TypeCase{"LetterRefusedInDigit", "000", "1x2", "12_", "12", 1},
        TypeCase{"SignOnlyInHash", "#99", "+a-12", "+12", "+12", 2},
        TypeCase{"UpperAndLowerCase", ">LL<ll", "abCD", "ABcd", "ABcd", 0},
        TypeCase{"CaseConversionEnds", ">L<>L", "ab", "Ab", "Ab", 0},
        TypeCase{"AlnumRefusesPunctuation", "AAA", "a.1b", "a1b", "a1b", 1},
        TypeCase{"AnyTakesEverything", "CCC", "!. ", "!. ", "!.", 0},
        TypeCase{"SpaceIsBlankAtOptional", "999", "1 2", "1_2", "1 2", 0},
        TypeCase{"SpaceRefusedAtRequiredDigit", "000", " 1", "1__", "1", 1},
        TypeCase{"FullMaskRefusesMore", "99", "123", "12", "12", 1},
        TypeCase{"TrimLeadingWithBang", "!999", "1", "1__", "1  ", 0},
        TypeCase{"MultiByteLetters", "LLL", "\xC3\xA9\xD0\x96" "a", "\xC3\xA9\xD0\x96" "a", "\xC3\xA9\xD0\x96" "a", 0}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(MaskEngineTest, TheTrimSideDecidesWhichBlanksTextDrops) {
  TMaskEngine trailing, leading;
  trailing.SetEditMask("9999");
  leading.SetEditMask("!9999");
  trailing.SetEditText("_12_");
  leading.SetEditText("_12_");
  EXPECT_EQ(trailing.Text(), " 12");
  EXPECT_EQ(leading.Text(), "12 ");
}

TEST(MaskEngineTest, TheCaretSkipsLiteralsAfterEachTypedCharacter) {
  TMaskEngine m;
  m.SetEditMask("(999) 000-0000;0;_");
  int caret = 0;
  bool refused = false;
  m.Type(U'5', 0, 0, caret, refused);
  EXPECT_EQ(caret, 2);
  TypeAll(m, "55", caret);
  EXPECT_EQ(caret, 6) << "past ')' and ' '";
  TypeAll(m, "123", caret);
  EXPECT_EQ(caret, 10) << "past '-'";
  TypeAll(m, "4567", caret);
  EXPECT_EQ(caret, 14) << "the end";
}

TEST(MaskEngineTest, TypingOverASelectionBlanksItAndTypesAtItsStart) {
  TMaskEngine m;
  m.SetEditMask("00-00");
  m.SetEditText("12-34");
  int caret = 0;
  bool refused = false;
  const TMaskEngine::TSpan span = m.Type(U'9', 1, 3, caret, refused);
  EXPECT_EQ(m.EditText(), "19-_4");
  EXPECT_EQ(caret, 3);
  EXPECT_EQ(span.Start, 1);
  EXPECT_EQ(span.Count, 3);
}

TEST(MaskEngineTest, ARefusedCharacterChangesNothingNotEvenTheSelection) {
  TMaskEngine m;
  m.SetEditMask("00-00");
  m.SetEditText("12-34");
  int caret = 0;
  bool refused = false;
  const TMaskEngine::TSpan span = m.Type(U'x', 0, 5, caret, refused);
  EXPECT_TRUE(refused);
  EXPECT_EQ(span.Count, 0);
  EXPECT_EQ(m.EditText(), "12-34");
}

TEST(MaskEngineTest, BackspaceAndDeletePutBlanksBackWithoutShifting) {
  TMaskEngine m;
  m.SetEditMask("00-00");
  m.SetEditText("12-34");
  int caret = 0;
  m.Backspace(3, 0, caret);  // caret after '-': the '2' before the literal goes
  EXPECT_EQ(m.EditText(), "1_-34");
  EXPECT_EQ(caret, 1);
  m.Delete(2, 0, caret);  // on the literal: the '3' after it goes
  EXPECT_EQ(m.EditText(), "1_-_4");
  m.Delete(0, 5, caret);
  EXPECT_EQ(m.EditText(), "__-__");
  EXPECT_EQ(caret, 0);
  m.Backspace(0, 0, caret);
  EXPECT_EQ(m.EditText(), "__-__") << "nothing before the start";
}

struct PasteCase {
  const char* Name;
  const char* Mask;
  const char* Pasted;
  const char* EditText;
  bool Refused;
};

class MaskPasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(MaskPasteTest, PasteGoesThroughTheMaskCharacterByCharacter) {
  const PasteCase& c = GetParam();
  TMaskEngine m;
  m.SetEditMask(c.Mask);
  int caret = 0;
  bool refused = false;
  m.Paste(c.Pasted, 0, 0, caret, refused);
  EXPECT_EQ(m.EditText(), c.EditText);
  EXPECT_EQ(refused, c.Refused);
}

INSTANTIATE_TEST_SUITE_P(
    Clipboard, MaskPasteTest,
    ::testing::Values(PasteCase{"DigitsOnly", "(999) 000-0000;0;_", "5551234567", "(555) 123-4567", false},
                      PasteCase{"LiteralsMatchedNotDoubled", "(999) 000-0000;0;_", "(555) 123-4567", "(555) 123-4567", false},
                      PasteCase{"PartlyLiteral", "000-0000", "555-12", "555-12__", false},
                      PasteCase{"StopsAtARefusedCharacter", "0000", "12a4", "12__", true},
                      PasteCase{"LongerThanTheMask", "00", "12345", "12", false},
                      PasteCase{"FirstLineOnly", "0000", "12\n34", "12__", false}),
    [](const auto& I) { return std::string(I.param.Name); });

struct AssignCase {
  const char* Name;
  const char* Mask;
  const char* Assigned;  // through Text
  const char* EditText;
  bool Suspended;
};

class MaskAssignTest : public ::testing::TestWithParam<AssignCase> {};

TEST_P(MaskAssignTest, AssignedTextFitsOrIsShownVerbatim) {
  const AssignCase& c = GetParam();
  TMaskEngine m;
  m.SetEditMask(c.Mask);
  m.SetText(c.Assigned);
  EXPECT_EQ(m.EditText(), c.EditText);
  EXPECT_EQ(m.Suspended(), c.Suspended);
  // Nothing is changed on the way back: what was assigned is what Text delivers.
  EXPECT_EQ(m.Text(), c.Assigned);
}

INSTANTIATE_TEST_SUITE_P(
    Values, MaskAssignTest,
    ::testing::Values(AssignCase{"DigitsIntoTelephone", "(999) 000-0000;0;_", "5551234567", "(555) 123-4567", false},
                      AssignCase{"SavedLiterals", "(999) 000-0000;1;_", "(555) 123-4567", "(555) 123-4567", false},
                      AssignCase{"ShorterPadsTheTrimmedSide", "9999;0", "12", "12__", false},
                      AssignCase{"Empty", "(999) 000-0000;0;_", "", "(___) ___-____", false},
                      AssignCase{"LongerIsVerbatim", "0000;0", "123456", "123456", true},
                      AssignCase{"WrongLiteralIsVerbatim", "00-00;1", "12/34", "12/34", true},
                      AssignCase{"LetterInDigitIsVerbatim", "0000", "12ab", "12ab", true},
                      AssignCase{"NullTextIsVerbatim", "(999) 000-0000;0;_", "(null)", "(null)", true}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(MaskEngineTest, AUserEditAfterAVerbatimTextStartsFromTheBlankMask) {
  TMaskEngine m;
  m.SetEditMask("000-000;0");
  m.SetEditText("(null)");
  EXPECT_TRUE(m.Suspended());
  EXPECT_EQ(m.Text(), "(null)");
  int caret = 3;
  bool refused = false;
  const TMaskEngine::TSpan span = m.Type(U'7', 3, 0, caret, refused);
  EXPECT_FALSE(m.Suspended());
  EXPECT_EQ(m.EditText(), "7__-___");
  EXPECT_EQ(span.Start, 0);
  EXPECT_EQ(span.Count, 7);
}

TEST(MaskEngineTest, CompletenessCountsRequiredPositionsOnly) {
  TMaskEngine m;
  m.SetEditMask("000-999");
  EXPECT_TRUE(m.IsAllBlank());
  EXPECT_FALSE(m.IsComplete());
  m.SetEditText("12_-___");
  EXPECT_FALSE(m.IsAllBlank());
  EXPECT_FALSE(m.IsComplete());
  m.SetEditText("123-___");
  EXPECT_TRUE(m.IsComplete());
}

TEST(MaskEngineTest, ALongMaskStillWorksPositionByPosition) {
  std::string mask;
  for (int i = 0; i < 10000; ++i) mask += i % 2 ? "-" : "9";
  TMaskEngine m;
  m.SetEditMask(mask);
  EXPECT_EQ(m.MaskLength(), 10000);
  int caret = 9998;
  bool refused = false;
  m.Type(U'4', caret, 0, caret, refused);
  EXPECT_FALSE(refused);
  EXPECT_EQ(m.EditChars()[9998], U'4');
  EXPECT_EQ(caret, 9999);
  EXPECT_EQ(m.PrevEditable(9999), 9998);
  EXPECT_EQ(m.NextEditable(9999), 10000);
}

} // namespace
