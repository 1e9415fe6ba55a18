// The country table: the system's ISO 3166-1 data, its order, the two look-ups, and the
// reader's errors for a missing or damaged file.
#include "base/QORCountries.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

/// Points the table at another file for one test and back at the default afterwards.
class TCountryFileOverride {
public:
  explicit TCountryFileOverride(const std::string& Path) { qor::SetCountryDataFile(Path); }
  ~TCountryFileOverride() { qor::SetCountryDataFile(""); }
};

TEST(CountryTable, HoldsTheIsoCountriesSortedByDisplayName) {
  const qor::TQORCountryList& List = qor::QORCountryList();
  ASSERT_GE(List.size(), 240u);
  EXPECT_TRUE(std::is_sorted(List.begin(), List.end(), [](const auto& A, const auto& B) {
    return vcl::AnsiCompareText(A.Name, B.Name) < 0;
  }));
  EXPECT_TRUE(std::none_of(List.begin(), List.end(), [](const auto& C) { return C.NotInList; }));
  EXPECT_TRUE(std::all_of(List.begin(), List.end(), [](const auto& C) { return C.ISOCode.size() == 2; }));
  EXPECT_EQ(List[qor::CountryISO2Pos(List, "FR")].Name, "France");
  EXPECT_EQ(List[qor::CountryISO2Pos(List, "DE")].Name, "Germany");
  // The common name where the data has one, not the formal short name.
  EXPECT_EQ(List[qor::CountryISO2Pos(List, "BO")].Name, "Bolivia");
}

TEST(CountryTable, LookupsIgnoreCaseAndAnswerNegativeForNoMatch) {
  const qor::TQORCountryList& List = qor::QORCountryList();
  const int France = qor::CountryISO2Pos(List, "FR");
  ASSERT_GE(France, 0);
  struct TCase {
    const char* Name;
    int Got;
    int Want;
  };
  const TCase Cases[] = {
      {"name as shown", qor::CountryName2Pos(List, "France"), France},
      {"name in other case", qor::CountryName2Pos(List, "fRANCE"), France},
      {"code in lower case", qor::CountryISO2Pos(List, "fr"), France},
      {"unknown code", qor::CountryISO2Pos(List, "XX"), -1},
      {"empty code", qor::CountryISO2Pos(List, ""), -1},
      {"a name is not a code", qor::CountryISO2Pos(List, "France"), -1},
      {"a code is not a name", qor::CountryName2Pos(List, "FR"), -1},
      {"prefix of a name", qor::CountryName2Pos(List, "Fran"), -1},
  };
  for (const TCase& C : Cases) EXPECT_EQ(C.Got, C.Want) << C.Name;
}

TEST(CountryTable, AMissingDataFileRaisesAnErrorNamingIt) {
  TCountryFileOverride Missing("/nonexistent/iso_3166-1.json");
  try {
    qor::QORCountryList();
    ADD_FAILURE() << "nothing raised";
  } catch (const vcl::EReadError& E) {
    EXPECT_NE(E.Message().find("/nonexistent/iso_3166-1.json"), std::string::npos) << E.Message();
  }
}

TEST(CountryData, ReaderDecodesEscapesSkipsOtherMembersAndSorts) {
  const char* Json = R"({"header": {"version": 4.2, "tags": [true, null, -1e3]},
    "3166-1": [
      {"alpha_2": "ZZ", "name": "Zed\u00e9", "numeric": "999"},
      {"alpha_2": "AX", "name": "\u00c5land Islands"},
      {"alpha_2": "QQ", "name": "Formal Name, Republic of", "common_name": "Quux \"Q\" \ud83c\udf0d"},
      {"alpha_2": "BB", "name": "beta"}
    ]})";
  const qor::TQORCountryList List = qor::ParseCountryData(Json, "sample");
  ASSERT_EQ(List.size(), 4u);
  EXPECT_EQ(List[0].Name, "beta");
  EXPECT_EQ(List[1].Name, "Quux \"Q\" \xF0\x9F\x8C\x8D");
  EXPECT_EQ(List[2].Name, "Zed\xC3\xA9");
  EXPECT_EQ(List[3].Name, "\xC3\x85land Islands");   // U+00C5 folds after the ASCII letters
  EXPECT_EQ(List[1].ISOCode, "QQ");
}

TEST(CountryData, MalformedTextRaisesAReadErrorNamingTheSource) {
  struct TCase {
    const char* Name;
    const char* Json;
  };
  const TCase Cases[] = {
      {"empty text", ""},
      {"no country array", R"({"other": []})"},
      {"unterminated string", R"({"3166-1": [{"alpha_2": "FR)"},
      {"missing comma", R"({"3166-1": [{"alpha_2": "FR" "name": "France"}]})"},
      {"entry without a code", R"({"3166-1": [{"name": "France"}]})"},
      {"lone surrogate", R"({"3166-1": [{"alpha_2": "FR", "name": "\ud800"}]})"},
      {"text after the end", R"({"3166-1": []} x)"},
      {"bare word", R"({"3166-1": [], "x": nope})"},
  };
  for (const TCase& C : Cases) {
    try {
      qor::ParseCountryData(C.Json, "damaged.json");
      ADD_FAILURE() << C.Name << ": nothing raised";
    } catch (const vcl::EReadError& E) {
      EXPECT_NE(E.Message().find("damaged.json"), std::string::npos) << C.Name << ": " << E.Message();
    }
  }
}

} // namespace
