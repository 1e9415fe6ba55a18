// The RTF subset: what the reader takes, what it does with malformed input, and the writer's
// output reading back to the same runs.
#include "platform/controls/RichText.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

TCharAttributes Default() {
  TCharAttributes a;
  a.Name = "Sans";
  a.Size = 10;
  a.Color = clWindowText;
  return a;
}

// "text" runs as "len:face/size/BIUS/#rrggbb/align", joined by " ".
std::string Describe(const TRichDocument& D) {
  std::string s;
  for (const TRichRun& r : D.Runs) {
    if (!s.empty()) s += ' ';
    s += std::to_string(r.Length) + ":" + r.Attr.Name + "/" + std::to_string(r.Attr.Size) + "/";
    s += r.Attr.Style.Contains(fsBold) ? "B" : "";
    s += r.Attr.Style.Contains(fsItalic) ? "I" : "";
    s += r.Attr.Style.Contains(fsUnderline) ? "U" : "";
    s += r.Attr.Style.Contains(fsStrikeOut) ? "S" : "";
    if (r.Attr.Color != clWindowText) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "/#%06x", static_cast<unsigned>(r.Attr.Color));
      s += buf;
    }
    s += r.Align == taCenter ? "/c" : r.Align == taRightJustify ? "/r" : "";
  }
  return s;
}

TEST(RtfReaderTest, ReadsFontsSizesStylesColoursAndAlignment) {
  const TRichDocument d = ReadRtf(
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\pard\\qc\\f0\\fs24 Hello \\b bold\\b0  \\cf1 red\\cf0\\par"
      "\\pard\\f1\\i it\\i0\\ul u\\ulnone\\strike s\\strike0\\par}",
      Default());
  EXPECT_EQ(d.Text, "Hello bold red\nitus\n");
  EXPECT_EQ(Describe(d), "6:Arial/12//c 4:Arial/12/B/c 1:Arial/12//c 3:Arial/12//#0000ff/c 1:Arial/12//c "
                         "2:Courier New/12/I 1:Courier New/12/U 1:Courier New/12/S 1:Courier New/12/");
}

TEST(RtfReaderTest, EscapesCodePagesAndUnicode) {
  const TRichDocument d = ReadRtf(
      "{\\rtf1 a\\{b\\}c\\\\ \\'e9\\'80 \\u8364?\\uc2\\u-3913xy!\\uc1\\u55357?\\u56832? \\~\\tab x\\line y}", Default());
  // \u-3913 is U+F0B7 written signed; with \uc2 two characters after it are skipped.
  EXPECT_EQ(d.Text, "a{b}c\\ \xC3\xA9\xE2\x82\xAC \xE2\x82\xAC\xEF\x82\xB7!\xF0\x9F\x98\x80 \xC2\xA0\tx\ny");
}

TEST(RtfReaderTest, SkipsDestinationsAndKeepsTheTextOfUnknownWords) {
  const TRichDocument d = ReadRtf(
      "{\\rtf1{\\*\\generator Foo;}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}\\unknownword12 kept"
      "{\\*\\unknowndest gone}\\bin3 {}\\ after}",
      Default());
  EXPECT_EQ(d.Text, "kept after");
}

struct TMalformedCase {
  const char* Name;
  std::string Input;
  std::string Text;
};

class RtfMalformedTest : public ::testing::TestWithParam<TMalformedCase> {};

TEST_P(RtfMalformedTest, ReadsWhatIsReadable) {
  const TRichDocument d = ReadRtf(GetParam().Input, Default());
  EXPECT_EQ(d.Text, GetParam().Text);
  int covered = 0;
  for (const TRichRun& r : d.Runs) {
    EXPECT_GT(r.Length, 0);
    EXPECT_GE(r.Attr.Size, 1);
    covered += r.Length;
  }
  EXPECT_EQ(covered, static_cast<int>(Length(d.Text)));
}

std::string Nested(int Depth) { return "{\\rtf1 " + std::string(Depth, '{') + "deep" + std::string(Depth, '}') + "}"; }

INSTANTIATE_TEST_SUITE_P(
    Inputs, RtfMalformedTest,
    ::testing::Values(
        TMalformedCase{"MissingClosingBraces", "{\\rtf1 {\\b open", "open"},
        TMalformedCase{"ExtraClosingBraces", "{\\rtf1 a}}}b}", "ab"},
        TMalformedCase{"HundredThousandNestedGroups", Nested(100000), "deep"},
        TMalformedCase{"UnicodeBeyondTheRange", "{\\rtf1 \\u1114112?\\u99999999999999?x}", "\xEF\xBF\xBD\xEF\xBF\xBDx"},
        TMalformedCase{"LoneSurrogates", "{\\rtf1 \\u55357?a\\u56832?}", "\xEF\xBF\xBD" "a\xEF\xBF\xBD"},
        TMalformedCase{"HugeBinCount", "{\\rtf1 a\\bin2147483647 bcdef}", "a"},
        TMalformedCase{"NegativeBinCount", "{\\rtf1 a\\bin-5 b}", "ab"},
        TMalformedCase{"MinimumFontSize", "{\\rtf1 \\fs-2147483648 a\\fs99999999999 b\\fs0 c}", "abc"},
        TMalformedCase{"MissingFontTable", "{\\rtf1 \\f7 a\\cf9 b}", "ab"},
        TMalformedCase{"TruncatedEscapes", "{\\rtf1 a\\'", "a"},
        TMalformedCase{"TruncatedHex", "{\\rtf1 a\\'4", "a\x04"},
        TMalformedCase{"BackslashAtEnd", "{\\rtf1 a\\", "a"},
        TMalformedCase{"VeryLongControlWord", "{\\rtf1 \\" + std::string(10000, 'x') + " a}", "a"},
        TMalformedCase{"NulBytes", std::string("{\\rtf1 a\0b}", 11), std::string("a\0b", 3)}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(RtfReaderTest, UnknownFontsAndColoursFallBackToTheDefault) {
  const TRichDocument d = ReadRtf("{\\rtf1 \\f7 a\\cf9 b}", Default());
  EXPECT_EQ(Describe(d), "2:Sans/10/");
}

TEST(RtfWriterTest, WhatIsWrittenReadsBackToTheSameRuns) {
  TRichDocument d;
  d.Text = "Plain {braces} \\ back\tslash\nbold \xE2\x82\xAC \xF0\x9F\x98\x80\ncentred\nx";
  auto run = [](int Len, const char* Face, int Size, TFontStyles S, TColor C, TAlignment A) {
    TRichRun r;
    r.Length = Len;
    r.Attr.Name = Face;
    r.Attr.Size = Size;
    r.Attr.Style = S;
    r.Attr.Color = C;
    r.Align = A;
    return r;
  };
  d.Runs = {run(28, "Sans", 10, {}, clWindowText, taLeftJustify),
            run(9, "Odd;Name {x}", 14, {fsBold, fsUnderline}, TColor(0x00FF00), taLeftJustify),
            run(8, "Sans", 10, {fsItalic, fsStrikeOut}, TColor(0x123456), taCenter),
            run(1, "Sans", 10, {}, clWindowText, taRightJustify)};
  const String rtf = WriteRtf(d, Default());
  ASSERT_TRUE(LooksLikeRtf(rtf));
  const TRichDocument back = ReadRtf(rtf, Default());
  EXPECT_EQ(back.Text, d.Text);
  EXPECT_EQ(Describe(back), Describe(d));
  // Writing again gives the same bytes.
  EXPECT_EQ(WriteRtf(back, Default()), rtf);
}

TEST(RtfWriterTest, CrLfAndLoneCrWriteAsParagraphs) {
  TRichDocument d;
  d.Text = "a\r\nb\rc";
  d.Runs = {TRichRun{6, Default(), taLeftJustify}};
  EXPECT_EQ(ReadRtf(WriteRtf(d, Default()), Default()).Text, "a\nb\nc");
}

} // namespace
