// The multi-line edit engine on its own: verbatim line breaks, the line index kept by edits,
// invalid bytes, movement, undo, the capacity and word wrap.
#include "platform/controls/MemoEngine.h"

#include <gtest/gtest.h>

#include <random>

using namespace vcl;

namespace {

std::vector<std::string> LinesOf(const TMemoEngine& E) {
  std::vector<std::string> out;
  for (int i = 0; i < E.LineCount(); ++i) out.push_back(E.Line(i) + "|" + E.LineBreak(i));
  return out;
}

// Everything the index answers, compared with an engine that scanned the same text afresh.
void ExpectSameIndex(const TMemoEngine& E) {
  TMemoEngine fresh;
  fresh.SetText(E.Text());
  ASSERT_EQ(E.LineCount(), fresh.LineCount());
  ASSERT_EQ(E.Length(), fresh.Length());
  EXPECT_EQ(E.ValidUtf8(), fresh.ValidUtf8());
  for (int i = 0; i < E.LineCount(); ++i) {
    EXPECT_EQ(E.Line(i), fresh.Line(i)) << "line " << i;
    EXPECT_EQ(E.LineBreak(i), fresh.LineBreak(i)) << "line " << i;
    EXPECT_EQ(E.LineStart(i), fresh.LineStart(i)) << "line " << i;
  }
  for (int p = 0; p <= E.Length(); ++p) EXPECT_EQ(E.CharAt(p), fresh.CharAt(p)) << "pos " << p;
}

struct TBreakCase {
  const char* Name;
  std::string Text;
  std::vector<std::string> Lines;
};

class LineBreakTest : public ::testing::TestWithParam<TBreakCase> {};

TEST_P(LineBreakTest, TextComesBackByteForByteWithItsLines) {
  TMemoEngine e;
  e.SetText(GetParam().Text);
  EXPECT_EQ(e.Text(), GetParam().Text);
  EXPECT_EQ(LinesOf(e), GetParam().Lines);
  ExpectSameIndex(e);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, LineBreakTest,
    ::testing::Values(TBreakCase{"Empty", "", {"|"}}, TBreakCase{"CrLf", "a\r\nb", {"a|\r\n", "b|"}},
                      TBreakCase{"LfOnly", "a\nb\n", {"a|\n", "b|\n", "|"}},
                      TBreakCase{"CrOnly", "a\rb", {"a|\r", "b|"}},
                      TBreakCase{"Mixed", "a\r\nb\nc\rd", {"a|\r\n", "b|\n", "c|\r", "d|"}},
                      TBreakCase{"LfCrIsTwoBreaks", "a\n\rb", {"a|\n", "|\r", "b|"}},
                      TBreakCase{"CrLfAcrossSixteenBytes", std::string(15, 'x') + "\r\ny" + std::string(30, 'z') + "\r",
                                 {std::string(15, 'x') + "|\r\n", "y" + std::string(30, 'z') + "|\r", "|"}},
                      TBreakCase{"LongMultiByteLine", std::string(40, 'a') + "\xC3\xA9\n" + std::string(20, 'b'),
                                 {std::string(40, 'a') + "\xC3\xA9|\n", std::string(20, 'b') + "|"}},
                      TBreakCase{"NulBytes", std::string("a\0b\n\0", 5), {std::string("a\0b|\n", 5), std::string("\0|", 2)}}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(MemoEngineTest, EditsKeepTheLineIndexEqualToAFreshScan) {
  // Random replacements with breaks of every kind, multi-byte and invalid bytes, checked after each
  // step against a fresh scan of the resulting text.
  const std::vector<std::string> pieces = {"a", "bc", "\r", "\n", "\r\n", "\xC3\xA9", "\xE2\x82\xAC", "\xFF", "", " word "};
  std::mt19937 rng(12345);
  TMemoEngine e;
  e.SetText("first\r\nsecond\nthird\rfourth");
  for (int step = 0; step < 400; ++step) {
    const int n = e.Length();
    const int start = static_cast<int>(rng() % static_cast<unsigned>(n + 1));
    const int count = static_cast<int>(rng() % static_cast<unsigned>(std::min(4, n - start) + 1));
    std::string with;
    for (unsigned k = rng() % 3; k > 0; --k) with += pieces[rng() % pieces.size()];
    const std::string before = e.Text();
    // The expected bytes: the same replacement on a plain string.
    TMemoEngine probe;
    probe.SetText(before);
    e.SetSelection(start, start + count);
    const int s = e.SelStart(), l = e.SelLength();
    const std::string head = probe.Range(0, s), tail = probe.Range(s + l, probe.Length());
    e.ReplaceSelection(with);
    ASSERT_EQ(e.Text(), head + with + tail) << "step " << step;
    ExpectSameIndex(e);
    if (HasFailure()) return;
  }
}

TEST(MemoEngineTest, LongTextsAreIndexedAlikeByTheFastAndTheGeneralScan) {
  // An ASCII text with LF breaks takes the fast scan; a CR or a byte above 0x7F anywhere the general one.
  std::vector<std::string> lines;
  std::string text;
  for (int i = 0; i < 700; ++i) {
    lines.push_back(std::string(static_cast<size_t>(i % 37), static_cast<char>('a' + i % 26)));
    text += lines.back() + "\n";
  }
  for (const std::string& tail : {std::string("end"), std::string("\r"), std::string("\xC3\xA9")}) {
    TMemoEngine e;
    e.SetText(text + tail);
    ASSERT_EQ(e.LineCount(), tail == "\r" ? 702 : 701) << tail;  // a final CR is a break
    int start = 0;
    for (int i = 0; i < 700; ++i) {
      EXPECT_EQ(e.Line(i), lines[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(e.LineStart(i), start) << i;
      start += static_cast<int>(lines[static_cast<size_t>(i)].size()) + 1;
    }
    EXPECT_EQ(e.Text(), text + tail);
  }
}

TEST(MemoEngineTest, ALoneCrMeetingAnLfBecomesOneBreak) {
  TMemoEngine e;
  e.SetText("a\rb");
  e.SetSelection(2, 2);
  e.ReplaceSelection("\n");
  EXPECT_EQ(LinesOf(e), (std::vector<std::string>{"a|\r\n", "b|"}));
  ExpectSameIndex(e);
  e.SetText("a\r");
  e.SetSelection(2, 2);
  e.ReplaceSelection("\nb");
  EXPECT_EQ(LinesOf(e), (std::vector<std::string>{"a|\r\n", "b|"}));
}

TEST(MemoEngineTest, InvalidBytesCountAsOneCharacterEachAndAreKept) {
  TMemoEngine e;
  const std::string raw = "a\xFF\xC3z\n\xE2\x82\xAC";
  e.SetText(raw);
  EXPECT_FALSE(e.ValidUtf8());
  EXPECT_EQ(e.Length(), 6);  // a, FF, C3 (its follower is no continuation byte), z, LF, euro
  EXPECT_EQ(e.CharAt(1), ReplacementChar);
  EXPECT_EQ(e.CharAt(2), ReplacementChar);
  EXPECT_EQ(e.CharAt(3), U'z');
  EXPECT_EQ(e.CharAt(4), U'\n');
  EXPECT_EQ(e.CharAt(5), U'\u20AC');
  EXPECT_EQ(e.Text(), raw);
  // Removing the invalid bytes makes the text valid again.
  e.SetSelection(1, 3);
  e.ReplaceSelection("");
  EXPECT_TRUE(e.ValidUtf8());
  EXPECT_EQ(e.Text(), "az\n\xE2\x82\xAC");
}

TEST(MemoEngineTest, TypedEnterInsertsTheTextsOwnBreak) {
  struct TCase {
    const char* Text;
    const char* Expected;
  };
  for (const TCase& c : {TCase{"ab", "a\nb"}, TCase{"x\r\nab", "x\r\na\r\nb"}, TCase{"x\rab", "x\ra\rb"}}) {
    TMemoEngine e;
    e.SetText(c.Text);
    const int at = e.Length() - 1;
    e.SetSelStart(at);
    EXPECT_TRUE(e.Type('\r'));
    EXPECT_EQ(e.Text(), c.Expected) << c.Text;
  }
}

TEST(MemoEngineTest, CaretStepsOverACrLfAsOneCharacter) {
  TMemoEngine e;
  e.SetText("a\r\nb");
  e.SetSelStart(1);
  e.MoveRight(false, false);
  EXPECT_EQ(e.CaretPos(), 3);
  e.MoveLeft(false, false);
  EXPECT_EQ(e.CaretPos(), 1);
  e.SetSelStart(2);  // the middle of the break is not a position
  EXPECT_EQ(e.CaretPos(), 1);
  e.SetSelStart(3);
  EXPECT_TRUE(e.DeleteBack());
  EXPECT_EQ(e.Text(), "ab");
}

TEST(MemoEngineTest, MovementByWordRowAndText) {
  TMemoEngine e;
  e.SetText("one two\nab\nlonger line");
  e.SetSelStart(0);
  e.MoveRight(false, true);
  EXPECT_EQ(e.CaretPos(), 4);  // start of "two"
  e.MoveEnd(false);
  EXPECT_EQ(e.CaretPos(), 7);
  // Down keeps the column it came from across a shorter line.
  e.MoveDown(false);
  EXPECT_EQ(e.CaretPos(), 10);  // end of "ab"
  e.MoveDown(false);
  EXPECT_EQ(e.CaretPos(), 11 + 7);
  e.MoveHome(true);
  EXPECT_EQ(e.SelStart(), 11);
  EXPECT_EQ(e.SelLength(), 7);
  e.MoveHome(false, true);
  EXPECT_EQ(e.CaretPos(), 0);
  e.MoveEnd(true, true);
  EXPECT_EQ(e.SelLength(), e.Length());
  e.MoveLeft(false, true);
  EXPECT_EQ(e.CaretPos(), 18);  // start of "line"
}

TEST(MemoEngineTest, UndoTakesBackATypingRunAndASecondUndoRedoes) {
  TMemoEngine e;
  e.SetText("ab");
  e.SetSelStart(1);
  for (Char c : std::u32string(U"xyz")) e.Type(c);
  EXPECT_EQ(e.Text(), "axyzb");
  EXPECT_TRUE(e.Undo());
  EXPECT_EQ(e.Text(), "ab");
  EXPECT_TRUE(e.Undo());
  EXPECT_EQ(e.Text(), "axyzb");
  // A paste replacing a selection is one step too, line breaks included.
  e.SetSelection(1, 4);
  e.Paste("1\r\n2");
  EXPECT_EQ(e.Text(), "a1\r\n2b");
  e.Undo();
  EXPECT_EQ(e.Text(), "axyzb");
}

TEST(MemoEngineTest, UserInputStopsAtTheCapacityWhileAssignmentsDoNot) {
  TMemoCapacityOverride cap(5);
  TMemoEngine e;
  e.SetText("abcd");
  e.SetSelStart(4);
  EXPECT_TRUE(e.Type('e'));
  EXPECT_FALSE(e.Type('f'));
  EXPECT_TRUE(e.LastRefusedForLimit());
  EXPECT_FALSE(e.Paste("gh"));
  EXPECT_EQ(e.Text(), "abcde");
  // Replacing the selection frees its characters first.
  e.SetSelection(0, 2);
  EXPECT_TRUE(e.Paste("XY"));
  EXPECT_EQ(e.Text(), "XYcde");
  e.SetMaxLength(3);
  EXPECT_EQ(e.Capacity(), 3);
}

TEST(MemoEngineTest, ReadOnlyRefusesEveryUserEdit) {
  TMemoEngine e;
  e.SetText("abc");
  e.SetReadOnly(true);
  e.SetSelStart(1);
  EXPECT_FALSE(e.Type('x'));
  EXPECT_FALSE(e.DeleteBack());
  EXPECT_FALSE(e.DeleteForward());
  EXPECT_FALSE(e.Paste("x"));
  e.SelectAll();
  EXPECT_FALSE(e.CutSelection());
  EXPECT_EQ(e.Text(), "abc");
  EXPECT_FALSE(e.Modified());
}

TEST(MemoEngineTest, WordWrapBreaksAtSpacesAndFollowsEdits) {
  TMemoEngine e;
  // Six pixels per character, 30 pixels wide: five characters a row.
  e.SetLayout([](std::string_view S) { return 6 * static_cast<int>(Length(S)); }, 30);
  e.SetText("aaa bbb cccccccc\nz");
  EXPECT_EQ(e.RowStarts(0), (std::vector<int>{0, 4, 8, 13}));
  EXPECT_EQ(e.RowCount(), 5);
  EXPECT_EQ(e.RowOfLine(1), 4);
  // Typing into the first line re-wraps that line only; the second keeps its row.
  e.SetSelStart(0);
  e.Type('x');
  EXPECT_EQ(e.RowStarts(0), (std::vector<int>{0, 5, 9, 14}));
  e.SetSelStart(0);
  e.MoveDown(false);
  EXPECT_EQ(e.RowOfChar(e.CaretPos()), 1);
  e.SetLayout([](std::string_view S) { return 6 * static_cast<int>(Length(S)); }, 0);
  EXPECT_EQ(e.RowCount(), 2);
}

TEST(MemoEngineTest, DoubleClickWordSelection) {
  TMemoEngine e;
  e.SetText("say hello_world, now");
  e.SelectWordAt(6);
  EXPECT_EQ(e.SelText(), "hello_world");
  e.SelectWordAt(15);
  EXPECT_EQ(e.SelText(), ",");
}

TEST(MemoEngineTest, ReplaceReportsCharactersToItsListener) {
  TMemoEngine e;
  std::vector<std::tuple<int, int, int>> calls;
  e.OnReplace = [&](int S, int R, int I) { calls.emplace_back(S, R, I); };
  e.SetText("abc");
  e.SetSelection(1, 2);
  e.Paste("\xE2\x82\xAC\xE2\x82\xAC");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_tuple(1, 1, 2));
}

} // namespace
