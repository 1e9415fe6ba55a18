// String lists: sorting with objects, lookup, text and comma text, change events and errors.
#include "platform/classes/Strings.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;

namespace {

struct Line {
  String S;
  intptr_t Obj;
  bool operator==(const Line& O) const { return S == O.S && Obj == O.Obj; }
};

std::ostream& operator<<(std::ostream& Os, const Line& L) { return Os << '"' << L.S << "\"/" << L.Obj; }

void Fill(TStringList& List, const std::vector<Line>& Lines) {
  for (const Line& l : Lines) List.AddObject(l.S, IntToObject(l.Obj));
}

std::vector<Line> Contents(const TStrings& List) {
  std::vector<Line> out;
  for (int i = 0; i < List.Count(); ++i) out.push_back({List.Strings(i), ObjectToInt(List.Objects(i))});
  return out;
}

// Counts change events and records what the list held when each ran.
struct EventSpy {
  int Changing = 0;
  int Changed = 0;
  std::vector<int> CountAtChanging;
  std::vector<int> CountAtChanged;
  void Attach(TStringList& L) {
    L.SetOnChanging([this, &L](TObject* Sender) {
      EXPECT_EQ(Sender, &L);
      ++Changing;
      CountAtChanging.push_back(L.Count());
    });
    L.SetOnChange([this, &L](TObject* Sender) {
      EXPECT_EQ(Sender, &L);
      ++Changed;
      CountAtChanged.push_back(L.Count());
    });
  }
};

// ---- sorting -------------------------------------------------------------------------------------

struct SortCase {
  const char* Name;
  std::vector<Line> Input;
  std::vector<Line> Expected;
};

class SortedList : public testing::TestWithParam<SortCase> {};

TEST_P(SortedList, OrdersCaseInsensitivelyAndKeepsEachLinesObject) {
  const SortCase& c = GetParam();
  // Sorting an existing list and adding to a sorted one must agree.
  TStringList sortedLater;
  sortedLater.SetDuplicates(dupAccept);
  Fill(sortedLater, c.Input);
  sortedLater.SetSorted(true);
  EXPECT_EQ(Contents(sortedLater), c.Expected) << "sorted after filling";

  TStringList sortedFirst;
  sortedFirst.SetDuplicates(dupAccept);
  sortedFirst.SetSorted(true);
  Fill(sortedFirst, c.Input);
  EXPECT_EQ(Contents(sortedFirst), c.Expected) << "filled while sorted";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortedList,
    testing::Values(
        SortCase{"MixedCase", {{"delta", 1}, {"Alpha", 2}, {"charlie", 3}, {"Bravo", 4}},
                 {{"Alpha", 2}, {"Bravo", 4}, {"charlie", 3}, {"delta", 1}}},
        SortCase{"EqualKeysKeepArrivalOrder", {{"b", 1}, {"A", 2}, {"B", 3}, {"a", 4}, {"b", 5}},
                 {{"A", 2}, {"a", 4}, {"b", 1}, {"B", 3}, {"b", 5}}},
        SortCase{"PrefixBeforeLonger", {{"abc", 1}, {"ab", 2}, {"", 3}, {"abcd", 4}},
                 {{"", 3}, {"ab", 2}, {"abc", 1}, {"abcd", 4}}},
        SortCase{"NonAsciiLettersFoldTheirCase", {{"Émile", 1}, {"zoe", 2}, {"émile", 3}, {"ada", 4}},
                 {{"ada", 4}, {"zoe", 2}, {"Émile", 1}, {"émile", 3}}},
        SortCase{"DigitsBeforeLetters", {{"x1", 1}, {"10", 2}, {"9", 3}, {"X0", 4}},
                 {{"10", 2}, {"9", 3}, {"X0", 4}, {"x1", 1}}}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST(StringListSorting, DuplicatesRuleDecidesWhatAddDoesWithAnEqualKey) {
  struct Case {
    const char* Name;
    TDuplicates Dup;
    bool Raises;
    int ExpectedIndex;
    std::vector<Line> Expected;
  };
  const Case cases[] = {
      {"Ignore", dupIgnore, false, 1, {{"apple", 1}, {"Kiwi", 2}, {"pear", 3}}},
      {"Accept", dupAccept, false, 2, {{"apple", 1}, {"Kiwi", 2}, {"KIWI", 9}, {"pear", 3}}},
      {"Error", dupError, true, -1, {{"apple", 1}, {"Kiwi", 2}, {"pear", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.Dup);
    Fill(list, {{"pear", 3}, {"Kiwi", 2}, {"apple", 1}});
    EventSpy spy;
    spy.Attach(list);
    if (c.Raises) {
      EXPECT_THROW(list.AddObject("KIWI", IntToObject(9)), EStringListError);
    } else {
      EXPECT_EQ(list.AddObject("KIWI", IntToObject(9)), c.ExpectedIndex);
    }
    EXPECT_EQ(Contents(list), c.Expected);
    const int expectedEvents = c.Dup == dupAccept ? 1 : 0;
    EXPECT_EQ(spy.Changed, expectedEvents);
    EXPECT_EQ(spy.Changing, expectedEvents);
  }
}

TEST(StringListSorting, FindGivesTheMatchOrTheInsertPosition) {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(dupAccept);
  Fill(list, {{"b", 0}, {"d", 0}, {"D", 0}, {"f", 0}});
  struct Case {
    const char* Key;
    bool Found;
    int Index;
  };
  const Case cases[] = {{"a", false, 0}, {"B", true, 0}, {"c", false, 1},
                        {"d", true, 1},  {"e", false, 3}, {"z", false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    int index = -7;
    EXPECT_EQ(list.Find(c.Key, index), c.Found);
    EXPECT_EQ(index, c.Index);
  }
}

TEST(StringListSorting, CustomSortOrdersByTheCallersComparisonAndKeepsObjects) {
  TStringList list;
  Fill(list, {{"one", 1}, {"three", 3}, {"two", 2}, {"zero", 0}});
  list.CustomSort([](const TStringList& L, int A, int B) {
    const intptr_t a = ObjectToInt(L.Objects(A));
    const intptr_t b = ObjectToInt(L.Objects(B));
    return a > b ? -1 : (a < b ? 1 : 0);
  });
  EXPECT_EQ(Contents(list), (std::vector<Line>{{"three", 3}, {"two", 2}, {"one", 1}, {"zero", 0}}));
}

TEST(StringListSorting, AComparisonThatThrowsLeavesTheListAsItWas) {
  TStringList list;
  Fill(list, {{"c", 1}, {"a", 2}, {"b", 3}});
  EXPECT_THROW(list.CustomSort([](const TStringList&, int, int) -> int { throw EConvertError("stop"); }),
               EConvertError);
  EXPECT_EQ(Contents(list), (std::vector<Line>{{"c", 1}, {"a", 2}, {"b", 3}}));
}

TEST(StringListSorting, CaseSensitiveListsTellCaseApart) {
  TStringList list;
  list.SetCaseSensitive(true);
  Fill(list, {{"b", 1}, {"B", 2}, {"a", 3}});
  EXPECT_EQ(list.IndexOf("B"), 1);
  EXPECT_EQ(list.IndexOf("A"), -1);
  list.SetSorted(true);
  EXPECT_EQ(Contents(list), (std::vector<Line>{{"B", 2}, {"a", 3}, {"b", 1}}));
  list.SetCaseSensitive(false);  // re-sorts under the new rule
  EXPECT_EQ(Contents(list), (std::vector<Line>{{"a", 3}, {"B", 2}, {"b", 1}}));
}

// ---- lookup --------------------------------------------------------------------------------------

class StringListLookup : public testing::TestWithParam<bool> {};

TEST_P(StringListLookup, IndexOfMatchesWholeLinesIgnoringCase) {
  TStringList list;
  Fill(list, {{"Alpha", 10}, {"beta", 11}, {"Gamma", 12}, {"alphabet", 13}, {"Ölfarbe", 14}});
  list.SetSorted(GetParam());
  struct Case {
    const char* Query;
    const char* Expected;  // the line found, nullptr when none
  };
  const Case cases[] = {{"ALPHA", "Alpha"},     {"alph", nullptr},     {"BETA", "beta"},
                        {"gamma ", nullptr},    {"", nullptr},         {"ALPHABET", "alphabet"},
                        {"ölfarbe", "Ölfarbe"}, {"Olfarbe", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Query);
    const int i = list.IndexOf(c.Query);
    if (!c.Expected) {
      EXPECT_EQ(i, -1);
    } else {
      ASSERT_GE(i, 0);
      EXPECT_EQ(list.Strings(i), c.Expected);
    }
  }
  EXPECT_EQ(list.Strings(list.IndexOfObject(IntToObject(12))), "Gamma");
  EXPECT_EQ(list.IndexOfObject(IntToObject(99)), -1);
}

INSTANTIATE_TEST_SUITE_P(SortedAndUnsorted, StringListLookup, testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Sorted" : "Unsorted"; });

TEST(StringListValues, NameValueLinesAreReadWrittenAndRemoved) {
  TStringList list;
  list.SetText("Host=db.local\nPort=5432\nflag\nEmpty=\nPath=a=b\n");
  EXPECT_EQ(list.Names(0), "Host");
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.Values("host"), "db.local");
  EXPECT_EQ(list.Values("PATH"), "a=b");
  EXPECT_EQ(list.Values("Empty"), "");
  EXPECT_EQ(list.Values("missing"), "");
  EXPECT_EQ(list.IndexOfName("port"), 1);
  EXPECT_EQ(list.IndexOfName("flag"), -1);

  list.SetValues("PORT", "6543");  // replaces in place, under the caller's spelling
  list.SetValues("User", "ann");   // appends
  list.SetValues("Host", "");      // an empty value removes the line
  EXPECT_EQ(list.ToVector(), (std::vector<String>{"PORT=6543", "flag", "Empty=", "Path=a=b", "User=ann"}));
}

// ---- text ----------------------------------------------------------------------------------------

struct TextCase {
  const char* Name;
  String Input;
  std::vector<String> Lines;
};

class StringListText : public testing::TestWithParam<TextCase> {};

TEST_P(StringListText, SplitsOnEveryKindOfLineBreakAndJoinsWithCrLf) {
  const TextCase& c = GetParam();
  TStringList list;
  list.SetText(c.Input);
  EXPECT_EQ(list.ToVector(), c.Lines);
  String joined;
  for (const String& l : c.Lines) joined += l + "\r\n";
  EXPECT_EQ(list.Text(), joined);
  // The joined text reads back to the same lines.
  TStringList again;
  again.SetText(list.Text());
  EXPECT_EQ(again.ToVector(), c.Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringListText,
    testing::Values(TextCase{"Empty", "", {}},
                    TextCase{"OneLineWithoutBreak", "abc", {"abc"}},
                    TextCase{"TrailingBreakAddsNoLine", "abc\r\n", {"abc"}},
                    TextCase{"Lf", "a\nb\nc", {"a", "b", "c"}},
                    TextCase{"Cr", "a\rb\rc", {"a", "b", "c"}},
                    TextCase{"CrLf", "a\r\nb\r\nc", {"a", "b", "c"}},
                    TextCase{"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                    TextCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                    TextCase{"EmptyLinesKept", "\n\nx\n\n", {"", "", "x", ""}},
                    TextCase{"MultiByteText", "grüß\r\n日本", {"grüß", "日本"}}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST(StringListText, UsesTheChosenLineBreak) {
  TStringList list;
  list.SetLineBreak("\n");
  list.SetText("a\r\nb");
  EXPECT_EQ(list.Text(), "a\nb\n");
}

TEST(StringListCommaText, QuotesWhatWouldNotReadBackAndParsesItAgain) {
  struct Case {
    const char* Name;
    std::vector<String> Lines;
    String Text;
  };
  const Case cases[] = {
      {"Plain", {"a", "b", "c"}, "a,b,c"},
      {"Blanks", {"New York", "x"}, "\"New York\",x"},
      {"QuotesAndCommas", {"say \"hi\"", "1,5"}, "\"say \"\"hi\"\"\",\"1,5\""},
      {"EmptyItems", {"", "a", ""}, "\"\",a,\"\""},
      {"NonAscii", {"Zürich", "Genève"}, "Zürich,Genève"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList list;
    for (const String& l : c.Lines) list.Add(l);
    EXPECT_EQ(list.CommaText(), c.Text);
    TStringList back;
    back.SetCommaText(c.Text);
    EXPECT_EQ(back.ToVector(), c.Lines);
  }
}

TEST(StringListCommaText, ParsesHandWrittenListsWithBlanks) {
  struct Case {
    const char* Name;
    String Text;
    std::vector<String> Lines;
  };
  const Case cases[] = {
      {"BlanksAroundCommas", " a , b ,c ", {"a", "b", "c"}},
      {"BlankSeparates", "a b", {"a", "b"}},
      {"DoubleComma", "a,,b", {"a", "", "b"}},
      {"TrailingComma", "a,", {"a", ""}},
      {"Nothing", "  ", {}},
      {"UnterminatedQuote", "\"abc", {"abc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList list;
    list.SetCommaText(c.Text);
    EXPECT_EQ(list.ToVector(), c.Lines);
  }
}

// ---- change events -------------------------------------------------------------------------------

struct EventCase {
  const char* Name;
  std::function<void(TStringList&)> Action;
  int Events;  // expected OnChanging and OnChange count
};

class StringListEvents : public testing::TestWithParam<EventCase> {};

TEST_P(StringListEvents, FireOncePerChangeAndOncePerUpdateBlockThatChangedSomething) {
  const EventCase& c = GetParam();
  TStringList list;
  list.Add("b");
  list.Add("a");
  EventSpy spy;
  spy.Attach(list);
  c.Action(list);
  EXPECT_EQ(spy.Changing, c.Events);
  EXPECT_EQ(spy.Changed, c.Events);
  EXPECT_EQ(list.UpdateCount(), 0);
}

void Nothing(TStringList&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringListEvents,
    testing::Values(
        EventCase{"Add", [](TStringList& L) { L.Add("c"); }, 1},
        EventCase{"AddObject", [](TStringList& L) { L.AddObject("c", IntToObject(1)); }, 1},
        EventCase{"Insert", [](TStringList& L) { L.Insert(0, "c"); }, 1},
        EventCase{"Put", [](TStringList& L) { L.SetStrings(0, "z"); }, 1},
        EventCase{"PutObject", [](TStringList& L) { L.SetObjects(0, IntToObject(5)); }, 1},
        EventCase{"Delete", [](TStringList& L) { L.Delete(1); }, 1},
        EventCase{"Clear", [](TStringList& L) { L.Clear(); }, 1},
        EventCase{"ClearTwice", [](TStringList& L) { L.Clear(); L.Clear(); }, 1},
        EventCase{"TwoAdds", [](TStringList& L) { L.Add("c"); L.Add("d"); }, 2},
        EventCase{"SortOutOfOrder", [](TStringList& L) { L.Sort(); }, 1},
        EventCase{"SortInOrder", [](TStringList& L) { L.Sort(); L.Sort(); }, 1},
        EventCase{"SetText", [](TStringList& L) { L.SetText("x\ny\nz"); }, 1},
        EventCase{"SetCommaText", [](TStringList& L) { L.SetCommaText("x,y"); }, 1},
        EventCase{"Move", [](TStringList& L) { L.Move(0, 1); }, 1},
        EventCase{"Exchange", [](TStringList& L) { L.Exchange(0, 1); }, 1},
        EventCase{"SetValues", [](TStringList& L) { L.SetValues("k", "v"); }, 1},
        EventCase{"AssignFromOther",
                  [](TStringList& L) {
                    TStringList other;
                    other.SetText("p\nq");
                    L.Assign(&other);
                  },
                  1},
        EventCase{"UpdateBlockWithThreeChanges",
                  [](TStringList& L) {
                    L.BeginUpdate();
                    L.Add("c");
                    L.Delete(0);
                    L.SetStrings(0, "q");
                    L.EndUpdate();
                  },
                  1},
        EventCase{"NestedUpdateBlocks",
                  [](TStringList& L) {
                    L.BeginUpdate();
                    L.Add("c");
                    L.BeginUpdate();
                    L.Add("d");
                    L.EndUpdate();
                    L.Add("e");
                    L.EndUpdate();
                  },
                  1},
        EventCase{"UpdateBlockWithoutChanges",
                  [](TStringList& L) {
                    L.BeginUpdate();
                    L.EndUpdate();
                  },
                  0},
        EventCase{"TwoUpdateBlocks",
                  [](TStringList& L) {
                    for (int i = 0; i < 2; ++i) {
                      L.BeginUpdate();
                      L.Add("c");
                      L.EndUpdate();
                    }
                  },
                  2},
        EventCase{"UnbalancedEndUpdate", [](TStringList& L) { L.EndUpdate(); L.Add("c"); }, 1},
        EventCase{"IgnoredDuplicate",
                  [](TStringList& L) {
                    L.SetSorted(true);  // sorts: one change
                    L.Add("A");         // ignored
                  },
                  1},
        EventCase{"ReadingOnly", [](TStringList& L) {
                    (void)L.Text();
                    (void)L.IndexOf("a");
                    Nothing(L);
                  },
                  0}),
    [](const auto& Info) { return String(Info.param.Name); });

TEST(StringListEvents, ChangingSeesTheOldContentsAndChangeTheNew) {
  TStringList list;
  EventSpy spy;
  spy.Attach(list);
  list.Add("a");
  list.BeginUpdate();
  list.Add("b");
  list.Add("c");
  EXPECT_EQ(spy.Changed, 1) << "OnChange waits for EndUpdate";
  list.EndUpdate();
  EXPECT_EQ(spy.CountAtChanging, (std::vector<int>{0, 1}));
  EXPECT_EQ(spy.CountAtChanged, (std::vector<int>{1, 3}));
}

// ---- errors --------------------------------------------------------------------------------------

TEST(StringListErrors, BadIndexesAndForbiddenOperationsRaiseWithTheIndex) {
  struct Case {
    const char* Name;
    bool Sorted;
    std::function<void(TStringList&)> Action;
    const char* MessagePart;
  };
  const Case cases[] = {
      {"GetNegative", false, [](TStringList& L) { (void)L.Strings(-1); }, "(-1)"},
      {"GetPastEnd", false, [](TStringList& L) { (void)L.Strings(3); }, "(3)"},
      {"ObjectPastEnd", false, [](TStringList& L) { (void)L.Objects(3); }, "(3)"},
      {"PutPastEnd", false, [](TStringList& L) { L.SetStrings(3, "x"); }, "(3)"},
      {"PutObjectNegative", false, [](TStringList& L) { L.SetObjects(-2, nullptr); }, "(-2)"},
      {"InsertPastEnd", false, [](TStringList& L) { L.Insert(4, "x"); }, "(4)"},
      {"DeletePastEnd", false, [](TStringList& L) { L.Delete(3); }, "(3)"},
      {"MoveToPastEnd", false, [](TStringList& L) { L.Move(0, 3); }, "(3)"},
      {"ExchangeWithPastEnd", false, [](TStringList& L) { L.Exchange(0, 7); }, "(7)"},
      {"MoveInSorted", true, [](TStringList& L) { L.Move(0, 2); }, "sorted"},
      {"ExchangeInSorted", true, [](TStringList& L) { L.Exchange(0, 2); }, "sorted"},
      {"MoveFromPastEnd", false, [](TStringList& L) { L.Move(5, 0); }, "(5)"},
      {"InsertIntoSorted", true, [](TStringList& L) { L.Insert(0, "x"); }, "sorted"},
      {"PutIntoSorted", true, [](TStringList& L) { L.SetStrings(0, "x"); }, "sorted"},
      {"CustomSortOfSorted", true,
       [](TStringList& L) { L.CustomSort([](const TStringList&, int, int) { return 0; }); }, "sorted"},
      {"DuplicateRefused", true,
       [](TStringList& L) {
         L.SetDuplicates(dupError);
         L.Add("B");
       },
       "\"B\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TStringList list;
    list.SetText("a\nb\nc");
    list.SetSorted(c.Sorted);
    try {
      c.Action(list);
      ADD_FAILURE() << "no exception";
    } catch (const EStringListError& e) {
      EXPECT_NE(e.Message().find(c.MessagePart), String::npos) << e.Message();
    }
    EXPECT_EQ(list.ToVector(), (std::vector<String>{"a", "b", "c"})) << "the list is left as it was";
  }
}

TEST(StringListAssign, CopiesLinesAndObjectsFromAnyStringsAndRefusesOtherClasses) {
  TStringList source;
  Fill(source, {{"x", 1}, {"y", 2}});
  TStringList target;
  target.SetText("old");
  target.Assign(&source);
  EXPECT_EQ(Contents(target), Contents(source));

  target.Assign(&target);  // assigning to itself keeps the contents
  EXPECT_EQ(Contents(target), Contents(source));

  class TOther : public TPersistent {};
  TOther other;
  EXPECT_THROW(target.Assign(&other), EConvertError);
  EXPECT_EQ(Contents(target), Contents(source));
}

TEST(StringListOwnership, OwnedObjectsAreFreedOnDeleteClearAndDestruction) {
  int freed = 0;
  struct TCounted : TObject {
    int* Freed;
    explicit TCounted(int* F) : Freed(F) {}
    ~TCounted() override { ++*Freed; }
  };
  {
    TStringList list;
    list.SetOwnsObjects(true);
    for (int i = 0; i < 5; ++i) list.AddObject("o", new TCounted(&freed));
    list.Delete(0);
    EXPECT_EQ(freed, 1);
    list.Delete(0);
    EXPECT_EQ(freed, 2);
  }
  EXPECT_EQ(freed, 5);
  TStringList notOwning;
  TCounted kept(&freed);
  notOwning.AddObject("k", &kept);
  notOwning.Clear();
  EXPECT_EQ(freed, 5);
}

TEST(StringListMoves, MoveAndExchangeCarryTheObjects) {
  TStringList list;
  Fill(list, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
  list.Move(0, 2);
  EXPECT_EQ(Contents(list), (std::vector<Line>{{"b", 2}, {"c", 3}, {"a", 1}, {"d", 4}}));
  list.Exchange(0, 3);
  EXPECT_EQ(Contents(list), (std::vector<Line>{{"d", 4}, {"c", 3}, {"a", 1}, {"b", 2}}));
  list.Move(3, 0);
  EXPECT_EQ(Contents(list), (std::vector<Line>{{"b", 2}, {"d", 4}, {"c", 3}, {"a", 1}}));
  list.AddStrings(&list);  // appending a list to itself doubles it once
  EXPECT_EQ(list.Count(), 8);
  EXPECT_EQ(Contents(list)[7], (Line{"a", 1}));
}

TEST(StringListMoves, AListThatOwnsItsObjectsKeepsThemAliveWhileMoving) {
  struct TNamed : TObject {
    String Name;
    explicit TNamed(String N) : Name(std::move(N)) {}
  };
  TStringList list;
  list.SetOwnsObjects(true);
  for (const char* n : {"a", "b", "c"}) list.AddObject(n, new TNamed(n));
  list.Move(0, 2);
  list.Exchange(0, 1);
  TStrings& base = list;
  base.Move(2, 0);
  for (int i = 0; i < list.Count(); ++i)
    EXPECT_EQ(static_cast<TNamed*>(list.Objects(i))->Name, list.Strings(i));
  EXPECT_EQ(list.ToVector(), (std::vector<String>{"a", "c", "b"}));
}

// A list that implements only what TStrings requires: the rest comes from the base class.
class TPlainStrings : public TStrings {
public:
  int Count() const override { return static_cast<int>(FLines.size()); }
  String Get(int Index) const override {
    if (Index < 0 || Index >= Count()) Error("List index out of bounds", Index);
    return FLines[static_cast<size_t>(Index)];
  }
  void Insert(int Index, const String& S) override {
    if (Index < 0 || Index > Count()) Error("List index out of bounds", Index);
    FLines.insert(FLines.begin() + Index, S);
  }
  void Delete(int Index) override {
    if (Index < 0 || Index >= Count()) Error("List index out of bounds", Index);
    FLines.erase(FLines.begin() + Index);
  }
  void Clear() override { FLines.clear(); }
  std::vector<String> FLines;
};

TEST(PlainStrings, TheBaseClassProvidesTextValuesMovesAndAssign) {
  TPlainStrings plain;
  plain.SetText("Name=Ann\r\nCity=Köln\nZip=50667");
  EXPECT_EQ(plain.FLines, (std::vector<String>{"Name=Ann", "City=Köln", "Zip=50667"}));
  EXPECT_EQ(plain.Values("CITY"), "Köln");
  EXPECT_EQ(plain.IndexOf("zip=50667"), 2);
  plain.SetValues("City", "Bonn");
  plain.Move(2, 0);
  plain.Exchange(1, 2);
  EXPECT_EQ(plain.FLines, (std::vector<String>{"Zip=50667", "City=Bonn", "Name=Ann"}));
  plain.SetStrings(0, "Zip=53111");
  EXPECT_EQ(plain.Text(), "Zip=53111\r\nCity=Bonn\r\nName=Ann\r\n");
  EXPECT_EQ(plain.CommaText(), "Zip=53111,City=Bonn,Name=Ann");
  EXPECT_EQ(plain.AddObject("x", IntToObject(5)), 3);
  EXPECT_EQ(plain.Objects(3), nullptr) << "a list without objects drops them";

  TStringList sorted;
  sorted.SetSorted(true);
  sorted.Assign(&plain);
  EXPECT_EQ(sorted.ToVector(), (std::vector<String>{"City=Bonn", "Name=Ann", "x", "Zip=53111"}));
  plain.Assign(&sorted);
  EXPECT_TRUE(plain.Equals(&sorted));
  EXPECT_THROW(plain.Strings(4), EStringListError);
}

} // namespace

namespace {

TEST(StringListClasses, AreRegisteredByNameWithTheirAncestry) {
  struct Case {
    const char* Name;
    TClass Parent;
  };
  const Case cases[] = {{"TStrings", &TPersistent::StaticClass()}, {"TStringList", &TStrings::StaticClass()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TClass cls = GetClass(c.Name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Parent, c.Parent);
    EXPECT_TRUE(cls->InheritsFrom(&TPersistent::StaticClass()));
    EXPECT_TRUE(cls->Properties().empty()) << "no published properties of their own";
  }
  TStringList list;
  TObject* obj = &list;
  EXPECT_EQ(list.ClassName(), "TStringList");
  EXPECT_EQ(As<TStrings>(obj), &list);
  EXPECT_THROW(As<TComponent>(obj), EInvalidCast);
}

} // namespace
