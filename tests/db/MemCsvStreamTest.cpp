// TMemDataSet's streaming CSV loader: text split anywhere between reads, the progress callback,
// and a failed load leaving the records as they were.
#include "platform/db/MemDataSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <utility>
#include <vector>

using namespace vcl;

namespace {

/// A stream buffer that hands out its text in pieces of a fixed size, so that every read the
/// loader makes ends where the test wants it to.
class TPieceBuf : public std::streambuf {
public:
  TPieceBuf(std::string Text, size_t Piece) : FText(std::move(Text)), FPiece(Piece) {}

protected:
  int_type underflow() override {
    if (FPos >= FText.size()) return traits_type::eof();
    const size_t n = std::min(FPiece, FText.size() - FPos);
    char* b = FText.data() + FPos;
    setg(b, b, b + n);
    FPos += n;
    return traits_type::to_int_type(*gptr());
  }

private:
  std::string FText;
  size_t FPiece;
  size_t FPos = 0;
};

void LoadInPieces(TMemDataSet& D, const std::string& Text, size_t Piece) {
  TPieceBuf buf(Text, Piece);
  std::istream in(&buf);
  D.LoadFromCSVStream(in);
}

void DefineFields(TMemDataSet& D) {
  D.FieldDefs()->Add("n", ftInteger);
  D.FieldDefs()->Add("name", ftString, 8);
  D.FieldDefs()->Add("note", ftMemo);
}

// A byte order mark, CRLF, a lone CR, quoted line breaks, doubled quotes, a blank line, blanks
// around values and a last record without a line break.
const std::string kTricky =
    "\xEF\xBB\xBFn,name,note\r\n"
    "1,\"a,\"\"b\"\"\",\"two\r\nlines\"\r\n"
    "\r\n"
    "2,,\"\"\n"
    " 3 , x ,\"cr\ronly\"\r"
    "4,\"\"\"\",last";
const std::string kTrickySaved =
    "n,name,note\r\n"
    "1,\"a,\"\"b\"\"\",\"two\r\nlines\"\r\n"
    "2,,\"\"\r\n"
    "3,\" x \",\"cr\ronly\"\r\n"
    "4,\"\"\"\",last\r\n";

std::string Numbers(int Count) {
  std::string s = "n,name,note\n";
  for (int i = 1; i <= Count; ++i) s += std::to_string(i) + ",r" + std::to_string(i % 1000) + ",\"x\ny\"\n";
  return s;
}

} // namespace

TEST(MemCsvStream, TextSplitAtEveryPossiblePlaceLoadsTheSameRecords) {
  {
    TMemDataSet whole(nullptr);
    DefineFields(whole);
    whole.LoadFromCSVText(kTricky);
    ASSERT_EQ(whole.SaveToCSVText(), kTrickySaved);
  }
  for (size_t piece = 1; piece <= kTricky.size(); ++piece) {
    SCOPED_TRACE("pieces of " + std::to_string(piece) + " bytes");
    TMemDataSet D(nullptr);
    DefineFields(D);
    LoadInPieces(D, kTricky, piece);
    EXPECT_EQ(D.SaveToCSVText(), kTrickySaved);
  }
}

TEST(MemCsvStream, SyntaxErrorsSplitBetweenReadsStillNameTheirRow) {
  struct Case {
    const char* Name;
    const char* Text;
    const char* Mentions;
  };
  const std::vector<Case> cases = {
      {"unclosed quote at the end", "n,name\n1,a\n2,\"ab\r\n", "row 3: a quoted value is not closed"},
      {"text after a closing quote", "n,name\n1,\"ab\"c\n", "row 2: text after a closing quote"},
      {"quote inside an unquoted value", "n,name\n1,a\n2,ab\"\n", "row 3: a quote inside an unquoted value"},
      {"row numbers count records, not lines", "n,name\n1,\"a\nb\nc\"\n2,x,y\n", "row 3 has 3 values"},
      {"value that does not parse", "n,name\n1,a\n\n x2,b\n", "row 4, column 'n'"},
      {"CRLF ends one row", "n,name\r\n1,a\r\n2,\"b\"c\r\n", "row 3: text after a closing quote"},
      {"a lone CR ends one row", "n,name\r1,a\r\r3,b,c\r", "row 4 has 3 values"},
  };
  for (const auto& c : cases) {
    for (size_t piece : {size_t(1), size_t(2), size_t(3), size_t(1000)}) {
      SCOPED_TRACE(std::string(c.Name) + ", pieces of " + std::to_string(piece));
      TMemDataSet D(nullptr);
      DefineFields(D);
      try {
        LoadInPieces(D, c.Text, piece);
        ADD_FAILURE() << "accepted";
      } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find(c.Mentions), String::npos) << e.Message();
      }
    }
  }
}

TEST(MemCsvStream, ProgressReportsRecordsAndTheBytesBehindThem) {
  using Calls = std::vector<std::pair<int64_t, int64_t>>;
  struct Case {
    const char* Name;
    std::string Text;
    int64_t Every;
    Calls Expected;
  };
  const std::vector<Case> cases = {
      {"every two records, blank lines not counted", "n\n1\n2\n\n3\n4\n5", 2, {{2, 6}, {4, 11}, {5, 12}}},
      {"the end reports the last line break", "\xEF\xBB\xBFn\r\n1\r\n", 1, {{1, 8}, {1, 9}}},
      {"no final repeat when the last call had the totals", "n\n1\n2\n", 2, {{2, 6}}},
      {"a header alone", "n\n", 5, {{0, 2}}},
      {"a quoted line break is one record", "n,note\n1,\"a\nb\"\n2,c\n", 1, {{1, 15}, {2, 19}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (size_t piece : {size_t(1), size_t(4096)}) {
      TMemDataSet D(nullptr);
      Calls calls;
      D.SetLoadProgress([&](int64_t Rows, int64_t Bytes) { calls.emplace_back(Rows, Bytes); }, c.Every);
      LoadInPieces(D, c.Text, piece);
      EXPECT_EQ(calls, c.Expected) << "pieces of " << piece;
    }
  }
}

TEST(MemCsvStream, ProgressFollowsTheParseOfALargeFileToItsEnd) {
  const std::string text = Numbers(50000);
  TMemDataSet D(nullptr);
  DefineFields(D);
  std::vector<std::pair<int64_t, int64_t>> calls;
  D.SetLoadProgress([&](int64_t Rows, int64_t Bytes) { calls.emplace_back(Rows, Bytes); }, 10000);
  std::istringstream in(text);
  D.LoadFromCSVStream(in);
  ASSERT_EQ(calls.size(), 5u);
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].first, static_cast<int64_t>(i + 1) * 10000);
    // The bytes reported are exactly those of the header and the records parsed so far.
    EXPECT_EQ(calls[i].second, static_cast<int64_t>(Numbers(static_cast<int>(calls[i].first)).size()));
  }
  EXPECT_EQ(calls.back().second, static_cast<int64_t>(text.size()));
}

class MemCsvFailedLoad : public ::testing::Test {
protected:
  void SetUp() override {
    DefineFields(D);
    D.LoadFromCSVText("n,name\n7,keep\n8,also\n");
    D.Open();
    D.Next();
  }
  void ExpectUnchanged() {
    ASSERT_TRUE(D.Active());
    EXPECT_EQ(D.RecordCount(), 2);
    EXPECT_EQ(D.FieldByName("n")->AsInteger(), 8);
    D.First();
    EXPECT_EQ(D.FieldByName("name")->AsString(), "keep");
    D.Next();
  }
  TMemDataSet D{nullptr};
};

TEST_F(MemCsvFailedLoad, AnErrorInTheLastRowOfALargeTextKeepsTheRecordsAsTheyWere) {
  struct Case {
    const char* Name;
    std::string Tail;
    const char* Mentions;
  };
  const std::vector<Case> cases = {
      {"a bad number", "x,y,z\n", "row 50002, column 'n'"},
      {"a missing value", "1,a\n", "row 50002 has 2 values"},
      {"an unclosed quote", "1,a,\"open\n", "row 50002: a quoted value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      LoadInPieces(D, Numbers(50000) + c.Tail, 4096);
      ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(c.Mentions), String::npos) << e.Message();
    }
    ExpectUnchanged();
  }
}

TEST_F(MemCsvFailedLoad, AnExceptionFromTheProgressCallbackCancelsTheLoad) {
  D.SetLoadProgress([](int64_t Rows, int64_t) {
    if (Rows == 20000) throw std::runtime_error("cancelled");
  }, 10000);
  EXPECT_THROW(LoadInPieces(D, Numbers(50000), 1 << 16), std::runtime_error);
  ExpectUnchanged();
}

TEST(MemCsvStream, AFailedLoadWithoutDefinitionsCreatesNone) {
  TMemDataSet D(nullptr);
  EXPECT_THROW(LoadInPieces(D, "a,b\n1,2\n3\n", 2), EDatabaseError);
  EXPECT_EQ(D.FieldDefs()->Count(), 0);
}

TEST(MemCsvStream, RecordsLongerThanTheFirstOnesAreAllKept) {
  // The loader sizes its columns from the first records of a seekable stream; later, longer
  // records mean more than it guessed, shorter ones fewer.
  for (const bool longerLater : {true, false}) {
    SCOPED_TRACE(longerLater ? "longer later" : "shorter later");
    std::string text = "n,name\n";
    const int count = 30000;
    for (int i = 1; i <= count; ++i) {
      const bool early = i <= 5000;
      text += std::to_string(i) + (early == longerLater ? ",a\n" : ",abcdefgh\n");
    }
    TMemDataSet D(nullptr);
    DefineFields(D);
    std::istringstream in(text);
    D.LoadFromCSVStream(in);
    D.Open();
    ASSERT_EQ(D.RecordCount(), count);
    int64_t sum = 0;
    for (D.First(); !D.Eof(); D.Next()) sum += D.FieldByName("n")->AsInteger();
    EXPECT_EQ(sum, int64_t(count) * (count + 1) / 2);
    D.Last();
    EXPECT_EQ(D.FieldByName("name")->AsString(), longerLater ? "abcdefgh" : "a");
  }
}
