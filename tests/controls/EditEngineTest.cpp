// The edit engine on its own: typing over a selection, MaxLength for user input only, read-only,
// word moves, paste of the first line, single-level undo and the modified flag. The operations are
// checked against a plain reference model of "text with a selection".
#include "platform/controls/EditEngine.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Reference model: replacing the characters [SelStart, SelStart + SelLength) of a string.
std::string ReplaceRef(const std::string& Text, int Start, int Len, const std::string& With) {
  return Copy(Text, 1, Start) + With + Copy(Text, Start + Len + 1, 1 << 30);
}

struct TypeCase {
  const char* Name;
  const char* Text;
  int SelStart, SelLength;
  int MaxLength;
  bool ReadOnly;
  Char Typed;
  bool Accepted;
};

class EngineTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(EngineTypeTest, TypingReplacesTheSelectionUnlessRefused) {
  const TypeCase& c = GetParam();
  TEditEngine e;
  e.SetText(c.Text);
  e.SetMaxLength(c.MaxLength);
  e.SetReadOnly(c.ReadOnly);
  e.SetSelStart(c.SelStart);
  e.SetSelLength(c.SelLength);
  const bool changed = e.Type(c.Typed);
  EXPECT_EQ(changed, c.Accepted);
  const std::string expected =
      c.Accepted ? ReplaceRef(c.Text, c.SelStart, c.SelLength, CharToString(c.Typed)) : std::string(c.Text);
  EXPECT_EQ(e.Text(), expected);
  EXPECT_EQ(e.Modified(), c.Accepted);
  if (c.Accepted) {
    EXPECT_EQ(e.SelStart(), c.SelStart + 1);
    EXPECT_EQ(e.SelLength(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineTypeTest,
    ::testing::Values(TypeCase{"AtTheEnd", "abc", 3, 0, 0, false, 'd', true},
                      TypeCase{"InTheMiddle", "abc", 1, 0, 0, false, 'x', true},
                      TypeCase{"OverASelection", "abcdef", 1, 3, 0, false, 'x', true},
                      TypeCase{"OverTheWholeText", "(null)", 0, 6, 0, false, '4', true},
                      TypeCase{"RefusedWhenFull", "abc", 3, 0, 3, false, 'd', false},
                      TypeCase{"AcceptedWhenFullButReplacing", "abc", 1, 1, 3, false, 'x', true},
                      TypeCase{"RefusedWhenReadOnly", "abc", 3, 0, 0, true, 'd', false},
                      TypeCase{"NonAsciiCountsAsOneCharacter", "\xC3\xA4\xC3\xB6", 1, 0, 3, false, 'x', true}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(TEditEngineTest, MaxLengthNeverCutsAnAssignment) {
  TEditEngine e;
  e.SetMaxLength(3);
  e.SetText("abcdef");
  EXPECT_EQ(e.Text(), "abcdef");
  EXPECT_FALSE(e.Type('x'));
  e.SelectAll();
  EXPECT_TRUE(e.ReplaceSelection("longer than three"));
  EXPECT_EQ(e.Text(), "longer than three");
}

TEST(TEditEngineTest, PasteTakesTheFirstLineAndWhatMaxLengthStillAllows) {
  TEditEngine e;
  e.SetText("ab");
  e.SetSelStart(2);
  e.SetMaxLength(5);
  EXPECT_TRUE(e.Paste("1234\r\nsecond"));
  EXPECT_EQ(e.Text(), "ab123");
  e.SetReadOnly(true);
  e.SelectAll();
  EXPECT_FALSE(e.Paste("zz"));
  EXPECT_EQ(e.Text(), "ab123");
}

struct OverfullPasteCase {
  const char* Name;
  int SelStart, SelLength;
  const char* Pasted;
  bool Changes;
  const char* Expected;
};

class OverfullPasteTest : public ::testing::TestWithParam<OverfullPasteCase> {};

// "abcdef" was assigned past a MaxLength of 4: a paste deletes the selection only for something
// that fits in its place.
TEST_P(OverfullPasteTest, PastingOverASelectionOfATextPastMaxLengthChangesNothingUnlessSomethingFits) {
  TEditEngine e;
  e.SetMaxLength(4);
  e.SetText("abcdef");
  e.SetSelection(GetParam().SelStart, GetParam().SelStart + GetParam().SelLength);
  EXPECT_EQ(e.Paste(GetParam().Pasted), GetParam().Changes);
  EXPECT_EQ(e.Text(), GetParam().Expected);
  EXPECT_EQ(e.Modified(), GetParam().Changes);
  EXPECT_EQ(e.CanUndo(), GetParam().Changes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverfullPasteTest,
    ::testing::Values(OverfullPasteCase{"SelectionLeavesNoRoom", 1, 2, "XY", false, "abcdef"},
                      OverfullPasteCase{"CaretOnlyLeavesNoRoom", 3, 0, "X", false, "abcdef"},
                      OverfullPasteCase{"SelectionLeavesRoomForPart", 0, 4, "WXYZ", true, "WXef"},
                      OverfullPasteCase{"SelectionLeavesRoomForAll", 0, 3, "W", true, "Wdef"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(TEditEngineTest, UndoIsSingleLevelAndASecondUndoRedoes) {
  TEditEngine e;
  e.SetText("abc");
  EXPECT_FALSE(e.CanUndo());
  e.SetSelStart(3);
  e.Type('d');
  e.Type('e');   // one typing run: one undo step
  EXPECT_TRUE(e.Undo());
  EXPECT_EQ(e.Text(), "abc");
  EXPECT_TRUE(e.Undo());
  EXPECT_EQ(e.Text(), "abcde");
  e.SetText("new");
  EXPECT_FALSE(e.CanUndo());
  EXPECT_FALSE(e.Modified());
}

TEST(TEditEngineTest, AnotherEditStartsANewUndoStep) {
  TEditEngine e;
  e.SetText("abc");
  e.SetSelStart(3);
  e.Type('d');
  e.DeleteBack();
  e.DeleteBack();
  EXPECT_EQ(e.Text(), "ab");
  e.Undo();
  EXPECT_EQ(e.Text(), "abc");
}

struct MoveCase {
  const char* Name;
  const char* Text;
  int Caret;
  std::function<void(TEditEngine&)> Move;
  int SelStart, SelLength;
};

class EngineMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EngineMoveTest, MovesTheCaretAndExtendsTheSelection) {
  TEditEngine e;
  e.SetText(GetParam().Text);
  e.SetSelStart(GetParam().Caret);
  GetParam().Move(e);
  EXPECT_EQ(e.SelStart(), GetParam().SelStart);
  EXPECT_EQ(e.SelLength(), GetParam().SelLength);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, EngineMoveTest,
    ::testing::Values(
        MoveCase{"LeftStopsAtZero", "ab", 0, [](TEditEngine& e) { e.MoveLeft(false, false); }, 0, 0},
        MoveCase{"ShiftRightTwice", "abcd", 1,
                 [](TEditEngine& e) {
                   e.MoveRight(true, false);
                   e.MoveRight(true, false);
                 },
                 1, 2},
        MoveCase{"ShiftLeftFromTheMiddle", "abcd", 3, [](TEditEngine& e) { e.MoveLeft(true, false); }, 2, 1},
        MoveCase{"ShiftHome", "abcd", 3, [](TEditEngine& e) { e.MoveHome(true); }, 0, 3},
        MoveCase{"End", "abcd", 1, [](TEditEngine& e) { e.MoveEnd(false); }, 4, 0},
        MoveCase{"CtrlRightSkipsAWordAndItsBlanks", "one two", 0, [](TEditEngine& e) { e.MoveRight(false, true); }, 4, 0},
        MoveCase{"CtrlLeftGoesToTheWordStart", "one two", 6, [](TEditEngine& e) { e.MoveLeft(false, true); }, 4, 0},
        MoveCase{"LeftCollapsesASelectionToItsStart", "abcd", 1,
                 [](TEditEngine& e) {
                   e.SetSelLength(2);
                   e.MoveLeft(false, false);
                 },
                 1, 0}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST(TEditEngineTest, CharCaseConvertsTypedAndAssignedText) {
  TEditEngine e;
  e.SetText("Mixed");
  EXPECT_TRUE(e.SetCharCase(ecUpperCase));
  EXPECT_EQ(e.Text(), "MIXED");
  e.SetSelStart(5);
  e.Type(U'\u00e4');
  EXPECT_EQ(e.Text(), "MIXED\xC3\x84");
  e.SetText("abc");
  EXPECT_EQ(e.Text(), "ABC");
}

TEST(TEditEngineTest, PasswordCharMasksOnlyTheShownText) {
  TEditEngine e;
  e.SetText("s3cr\xC3\xA9t");
  e.SetPasswordChar('*');
  EXPECT_EQ(e.DisplayText(), "******");
  EXPECT_EQ(e.Text(), "s3cr\xC3\xA9t");
}

TEST(TEditEngineTest, ReadOnlyRefusesEveryUserChange) {
  TEditEngine e;
  e.SetText("abc");
  e.SetSelStart(1);
  e.SetSelLength(1);
  e.SetReadOnly(true);
  EXPECT_FALSE(e.DeleteBack());
  EXPECT_FALSE(e.DeleteForward());
  EXPECT_FALSE(e.CutSelection());
  EXPECT_FALSE(e.ClearAll());
  EXPECT_FALSE(e.Type('x'));
  EXPECT_EQ(e.Text(), "abc");
  EXPECT_FALSE(e.Modified());
}

} // namespace

namespace {

// A deliberately plain model of a single-line edit, used to check the engine on long random
// operation sequences (a fixed seed keeps the run reproducible).
struct TModelEdit {
  std::u32string Text;
  int Anchor = 0, Caret = 0;
  int MaxLength = 12;
  int Start() const { return std::min(Anchor, Caret); }
  int Len() const { return std::abs(Anchor - Caret); }
  void Put(const std::u32string& S) {
    Text = Text.substr(0, static_cast<size_t>(Start())) + S + Text.substr(static_cast<size_t>(Start() + Len()));
    Anchor = Caret = Start() + static_cast<int>(S.size());
  }
  void Type(Char C) {
    if (static_cast<int>(Text.size()) - Len() + 1 > MaxLength) return;
    Put(std::u32string(1, C));
  }
  void Paste(std::u32string S) {
    const int room = MaxLength - (static_cast<int>(Text.size()) - Len());
    if (static_cast<int>(S.size()) > room) S.resize(static_cast<size_t>(std::max(0, room)));
    if (S.empty() && Len() == 0) return;
    Put(S);
  }
  void Back() {
    if (Len() > 0) return Put(U"");
    if (Caret == 0) return;
    Text.erase(static_cast<size_t>(Caret - 1), 1);
    Anchor = --Caret;
  }
  void Del() {
    if (Len() > 0) return Put(U"");
    if (Caret < static_cast<int>(Text.size())) Text.erase(static_cast<size_t>(Caret), 1);
  }
};

TEST(TEditEngineModelTest, RandomEditingAgreesWithThePlainModel) {
  uint32_t seed = 12345;
  auto next = [&](uint32_t N) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % N;
  };
  TEditEngine e;
  e.SetMaxLength(12);
  TModelEdit m;
  for (int step = 0; step < 5000; ++step) {
    const int n = static_cast<int>(m.Text.size());
    switch (next(8)) {
      case 0: case 1: {
        const Char c = next(4) == 0 ? Char(0xE4) : Char('a' + next(26));
        e.Type(c);
        m.Type(c);
        break;
      }
      case 2: e.DeleteBack(); m.Back(); break;
      case 3: e.DeleteForward(); m.Del(); break;
      case 4: {
        const bool extend = next(2) == 1;
        e.MoveRight(extend, false);
        // The model: collapse to the selection's end, or step right.
        if (!extend && m.Len() > 0) m.Anchor = m.Caret = m.Start() + m.Len();
        else {
          m.Caret = std::min(n, m.Caret + 1);
          if (!extend) m.Anchor = m.Caret;
        }
        break;
      }
      case 5: {
        const int a = static_cast<int>(next(static_cast<uint32_t>(n + 1)));
        const int c = static_cast<int>(next(static_cast<uint32_t>(n + 1)));
        e.SetSelection(a, c);
        m.Anchor = a;
        m.Caret = c;
        break;
      }
      case 6: e.Paste("xyz"); m.Paste(U"xyz"); break;
      case 7: {
        const bool extend = next(2) == 1;
        e.MoveHome(extend);
        m.Caret = 0;
        if (!extend) m.Anchor = 0;
        break;
      }
    }
    ASSERT_EQ(e.Chars(), m.Text) << "step " << step;
    ASSERT_EQ(e.SelStart(), m.Start()) << "step " << step;
    ASSERT_EQ(e.SelLength(), m.Len()) << "step " << step;
  }
}

} // namespace
