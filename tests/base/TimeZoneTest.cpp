// Time zones from the tz database and POSIX rules, the RFC 822 texts and the zone name lists.
//
// Every test names its zone through the time-zone service and its "now" through the clock
// service; none depends on the machine's own zone or date.
#include "base/QORTimeZones.h"

#include "base/QORCivilDate.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

const char* const kZoneInfo = "/usr/share/zoneinfo";

/// A TDateTime in the platform's encoding: before the origin the time of day follows the minus sign.
vcl::TDateTime At(int Y, unsigned M, unsigned D, int H = 12, int N = 0, int S = 0) {
  const auto Day = static_cast<double>(qor::civil::DaysFromCivil(Y, M, D));
  const double Time = (H * 3600 + N * 60 + S) / 86400.0;
  return Day < 0 ? Day - Time : Day + Time;
}

/// Installs a zone (and folder) for one scope.
class TZoneScope {
public:
  explicit TZoneScope(const std::string& Zone, const std::string& Dir = kZoneInfo)
      : FZone(Zone, Dir), FOverride(&FZone, vcl::TimeZone, vcl::SetTimeZone) {}

private:
  vcl::TFixedTimeZone FZone;
  vcl::TServiceOverride<vcl::TTimeZoneService> FOverride;
};

struct TBiasCase {
  const char* Name;
  const char* Zone;
  vcl::TDateTime Local;
  int Bias;
};

TEST(TimeZones, BiasFollowsTheRulesOfTheirYear) {
  const TBiasCase Cases[] = {
      // Moscow: summer time until 2011, permanent +4 until October 2014, +3 since.
      {"Moscow winter 2010", "Europe/Moscow", At(2010, 1, 15), -180},
      {"Moscow summer 2010", "Europe/Moscow", At(2010, 7, 1), -240},
      {"Moscow winter 2013 kept summer time", "Europe/Moscow", At(2013, 1, 15), -240},
      {"Moscow winter 2016", "Europe/Moscow", At(2016, 1, 15), -180},
      {"Moscow summer 2016 has no summer time", "Europe/Moscow", At(2016, 7, 1), -180},
      {"Moscow far future from the footer", "Europe/Moscow", At(2100, 7, 1), -180},
      // Sao Paulo dropped summer time in 2019.
      {"Sao Paulo summer 2018", "America/Sao_Paulo", At(2018, 1, 15), 120},
      {"Sao Paulo summer 2020", "America/Sao_Paulo", At(2020, 1, 15), 180},
      {"Berlin winter", "Europe/Berlin", At(2026, 1, 15), -60},
      {"Berlin summer", "Europe/Berlin", At(2026, 7, 1), -120},
      {"Berlin summer after the last listed transition", "Europe/Berlin", At(2100, 7, 1), -120},
      {"Berlin before daylight saving starts", "Europe/Berlin", At(2026, 3, 29, 1, 59, 59), -60},
      {"Berlin hour skipped in spring keeps the bias before", "Europe/Berlin", At(2026, 3, 29, 2, 30), -60},
      {"Berlin after the spring change", "Europe/Berlin", At(2026, 3, 29, 3, 0), -120},
      {"Berlin repeated hour takes the earlier bias", "Europe/Berlin", At(2026, 10, 25, 2, 30), -120},
      {"Berlin after the repeated hour", "Europe/Berlin", At(2026, 10, 25, 3, 0), -60},
      {"zone name with a leading colon", ":Europe/Berlin", At(2026, 7, 1), -120},
      // Nuuk's footer has negative change times (a version 3 extension).
      {"Nuuk summer from a negative-time rule", "America/Nuuk", At(2030, 7, 1), 60},
      {"Nuuk winter", "America/Nuuk", At(2030, 1, 15), 120},
      {"half-hour zone", "Asia/Kolkata", At(2026, 6, 1), -330},
      {"POSIX UTC", "UTC0", At(2026, 7, 1), 0},
      {"POSIX fixed offset east", "<+0530>-5:30", At(2026, 7, 1), -330},
      {"POSIX fixed offset west", "<-03>3", At(2026, 7, 1), 180},
      {"POSIX rule winter", "XST5XDT,M3.2.0,M11.1.0", At(2026, 1, 15), 300},
      {"POSIX rule summer", "XST5XDT,M3.2.0,M11.1.0", At(2026, 7, 1), 240},
      {"POSIX rule just before the change", "XST5XDT,M3.2.0,M11.1.0", At(2026, 3, 8, 1, 59), 300},
      {"POSIX rule just after the change", "XST5XDT,M3.2.0,M11.1.0", At(2026, 3, 8, 3, 0), 240},
      {"POSIX rule without dates uses the US rule", "XST5XDT", At(2026, 7, 1), 240},
      {"POSIX southern rule in January", "NZST-12NZDT,M9.5.0,M4.1.0/3", At(2026, 1, 15), -780},
      {"POSIX southern rule in July", "NZST-12NZDT,M9.5.0,M4.1.0/3", At(2026, 7, 15), -720},
      {"POSIX Julian days", "AAA-1BBB,J60/0,J300/0", At(2026, 3, 1, 12), -120},
      {"POSIX Julian days before", "AAA-1BBB,J60/0,J300/0", At(2026, 2, 28, 12), -60},
      // Permanent daylight time as zic writes it; the C library gets the first hours of a year wrong.
      {"permanent daylight time before New Year", "CCC3DDD,0/0,J365/25", At(2025, 12, 31, 23, 30), 120},
      {"permanent daylight time after New Year", "CCC3DDD,0/0,J365/25", At(2026, 1, 1, 0, 30), 120},
      {"unknown name means UTC", "Nowhere/Atlantis", At(2026, 7, 1), 0},
      {"a name leaving the folder is not read", "../zoneinfo/Europe/Berlin", At(2026, 7, 1), 0},
      {"empty zone means UTC", "", At(2026, 7, 1), 0},
  };
  for (const TBiasCase& C : Cases) {
    TZoneScope Zone(C.Zone);
    EXPECT_EQ(qor::GetLocalTZBiasAt(C.Local), C.Bias) << C.Name;
  }
}

TEST(TimeZones, LocalBiasAndDifferenceUseTheClockServiceNow) {
  TZoneScope Zone("America/New_York");
  vcl::TFixedClock Clock(At(2026, 7, 4, 9));
  vcl::TServiceOverride<vcl::TClockService> Use(&Clock, vcl::Clock, vcl::SetClock);
  EXPECT_EQ(qor::GetLocalTZBias(), 240);
  EXPECT_EQ(qor::GetRFC822Difference(), "-0400");
  Clock.SetNow(At(2026, 12, 4, 9));
  EXPECT_EQ(qor::GetLocalTZBias(), 300);
  EXPECT_EQ(qor::GetRFC822Difference(), "-0500");
}

TEST(TimeZones, AbbreviationsAndUtcBiasComeFromTheFileTypes) {
  TZoneScope Zone("Europe/Berlin");
  EXPECT_EQ(qor::GetTZAbbreviationAtUTC(At(2026, 1, 15)), "CET");
  EXPECT_EQ(qor::GetTZAbbreviationAtUTC(At(2026, 7, 15)), "CEST");
  // The spring change happens at 01:00 UTC.
  EXPECT_EQ(qor::GetTZBiasAtUTC(At(2026, 3, 29, 0, 59, 59)), -60);
  EXPECT_EQ(qor::GetTZBiasAtUTC(At(2026, 3, 29, 1, 0, 0)), -120);
}

TEST(RFC822, DifferenceHasTheOppositeSignOfTheBias) {
  const std::pair<int, const char*> Cases[] = {
      {-60, "+0100"}, {300, "-0500"}, {-330, "+0530"}, {0, "+0000"}, {210, "-0330"}, {-840, "+1400"}};
  for (const auto& [Bias, Text] : Cases) EXPECT_EQ(qor::GetRFC822Difference(Bias), Text) << Bias;
}

TEST(RFC822, TheFourFormsShowUtcOrLocalTimeShortOrLong) {
  struct TCase {
    const char* Name;
    vcl::TDateTime Local;
    int Bias;
    const char *Short, *Long, *LocalShort, *LocalLong;
  };
  const TCase Cases[] = {
      {"east of UTC", At(2026, 12, 24, 2, 11, 32), -60, "24 Dec 26 01:11:32 GMT", "Thu, 24 Dec 2026 01:11:32 GMT",
       "24 Dec 26 02:11:32 +0100", "Thu, 24 Dec 2026 02:11:32 +0100"},
      {"west of UTC into the next year", At(2026, 12, 31, 23, 30), 60, "01 Jan 27 00:30:00 GMT",
       "Fri, 01 Jan 2027 00:30:00 GMT", "31 Dec 26 23:30:00 -0100", "Thu, 31 Dec 2026 23:30:00 -0100"},
      {"half-hour zone back over midnight", At(2000, 3, 1, 4, 0), -330, "29 Feb 00 22:30:00 GMT",
       "Tue, 29 Feb 2000 22:30:00 GMT", "01 Mar 00 04:00:00 +0530", "Wed, 01 Mar 2000 04:00:00 +0530"},
      {"before the day origin", At(1899, 12, 29, 6, 0), 0, "29 Dec 99 06:00:00 GMT", "Fri, 29 Dec 1899 06:00:00 GMT",
       "29 Dec 99 06:00:00 +0000", "Fri, 29 Dec 1899 06:00:00 +0000"},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(qor::RFC822DateTime2Str(C.Local, C.Bias), C.Short) << C.Name;
    EXPECT_EQ(qor::RFC822DateTime2LongStr(C.Local, C.Bias), C.Long) << C.Name;
    EXPECT_EQ(qor::LocalRFC822DateTime2Str(C.Local, C.Bias), C.LocalShort) << C.Name;
    EXPECT_EQ(qor::LocalRFC822DateTime2LongStr(C.Local, C.Bias), C.LocalLong) << C.Name;
  }
}

// ---- hand-made zone files -----------------------------------------------------------------------

void Put32(std::string& S, uint32_t V) {
  for (int Shift = 24; Shift >= 0; Shift -= 8) S += static_cast<char>((V >> Shift) & 0xFF);
}

/// A version 1 file: "AAA" (+1 h) until the transition at Unix time 1e9, then "BBB" (+2 h, daylight).
std::string VersionOneFile() {
  std::string S = "TZif";
  S += '\0';
  S += std::string(15, '\0');
  for (uint32_t C : {0u, 0u, 0u, 1u, 2u, 8u}) Put32(S, C);   // isut, isstd, leap, time, type, char
  Put32(S, 1000000000u);
  S += '\x01';
  Put32(S, 3600); S += '\0'; S += '\0';
  Put32(S, 7200); S += '\x01'; S += '\x04';
  S += std::string("AAA\0BBB\0", 8);
  return S;
}

class THandMadeZones : public ::testing::Test {
protected:
  void SetUp() override {
    FDir = std::filesystem::path(::testing::TempDir()) /
           ("qor_zones_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(FDir);
    std::filesystem::create_directories(FDir / "Test");
    Write("Test/One", VersionOneFile());
    Write("Test/Truncated", VersionOneFile().substr(0, 50));
    Write("tzdata.zi", "# version test\nZ Test/One 1 - AAA\nZ Test/Truncated 0 - X\nL Test/One Test/Link\n");
  }
  void TearDown() override { std::filesystem::remove_all(FDir); }
  void Write(const std::string& Name, const std::string& Data) {
    std::ofstream(FDir / Name, std::ios::binary) << Data;
  }
  std::filesystem::path FDir;
};

// 1e9 Unix seconds is 2001-09-09 01:46:40 UTC.
TEST_F(THandMadeZones, AVersionOneFileGivesItsTypesAroundTheTransition) {
  TZoneScope Zone("Test/One", FDir.string());
  EXPECT_EQ(qor::GetTZBiasAtUTC(At(2001, 9, 9, 1, 46, 39)), -60);
  EXPECT_EQ(qor::GetTZAbbreviationAtUTC(At(2001, 9, 9, 1, 46, 39)), "AAA");
  EXPECT_EQ(qor::GetTZBiasAtUTC(At(2001, 9, 9, 1, 46, 40)), -120);
  EXPECT_EQ(qor::GetTZAbbreviationAtUTC(At(2050, 1, 1)), "BBB");
  EXPECT_EQ(qor::GetTZBiasAtUTC(At(1900, 1, 1)), -60);
}

TEST_F(THandMadeZones, ATruncatedFileIsNotTrustedAndMeansUtc) {
  TZoneScope Zone("Test/Truncated", FDir.string());
  EXPECT_EQ(qor::GetLocalTZBiasAt(At(2026, 1, 1)), 0);
}

TEST_F(THandMadeZones, NameListsComeFromTheZonesOfTheDatabase) {
  TZoneScope Zone("UTC0", FDir.string());
  vcl::TStringList Keys;
  qor::GetTimeZoneStrings(Keys);
  ASSERT_EQ(Keys.Count(), 2);
  EXPECT_EQ(Keys.Get(0), "Test/One");
  EXPECT_EQ(Keys.Get(1), "Test/Truncated");
  const std::vector<qor::TQORTimeZoneRec> Zones = qor::GetTimeZoneArray();
  ASSERT_EQ(Zones.size(), 1u);   // the unreadable file is left out
  EXPECT_EQ(Zones[0].KeyName, "Test/One");
  EXPECT_EQ(Zones[0].StandardName, "BBB");
  EXPECT_EQ(Zones[0].Bias, -120);
  EXPECT_EQ(Zones[0].DisplayName, "(UTC+02:00) Test/One");
}

TEST(TimeZoneLists, DescribeEveryZoneOfTheSystemDatabase) {
  TZoneScope Zone("UTC0");
  const std::vector<qor::TQORTimeZoneRec> Zones = qor::GetTimeZoneArray();
  ASSERT_GT(Zones.size(), 300u);
  EXPECT_TRUE(std::is_sorted(Zones.begin(), Zones.end(), [](const auto& A, const auto& B) {
    return A.Bias != B.Bias ? A.Bias > B.Bias : A.KeyName < B.KeyName;
  }));
  const auto Berlin = std::find_if(Zones.begin(), Zones.end(), [](const auto& Z) { return Z.KeyName == "Europe/Berlin"; });
  ASSERT_NE(Berlin, Zones.end());
  EXPECT_EQ(Berlin->DisplayName, "(UTC+01:00) Europe/Berlin");
  EXPECT_EQ(Berlin->StandardName, "CET");
  EXPECT_EQ(Berlin->DaylightName, "CEST");
  EXPECT_EQ(Berlin->Bias, -60);
  EXPECT_EQ(Berlin->DaylightBias, -120);
  const auto Kolkata = std::find_if(Zones.begin(), Zones.end(), [](const auto& Z) { return Z.KeyName == "Asia/Kolkata"; });
  ASSERT_NE(Kolkata, Zones.end());
  EXPECT_EQ(Kolkata->DisplayName, "(UTC+05:30) Asia/Kolkata");
  EXPECT_EQ(Kolkata->DaylightName, "");

  vcl::TStringList Display;
  qor::GetTimeZoneDisplayStrings(Zones, Display);
  ASSERT_EQ(static_cast<size_t>(Display.Count()), Zones.size());
  for (size_t I = 0; I < Zones.size(); ++I) EXPECT_EQ(Display.Get(static_cast<int>(I)), Zones[I].DisplayName);

  vcl::TStringList Keys, Standard, Daylight;
  qor::GetTimeZoneStrings(Keys);
  qor::GetTimeZoneStandardStrings(Standard);
  qor::GetTimeZoneDaylightStrings(Daylight);
  EXPECT_GE(Keys.IndexOf("America/New_York"), 0);
  EXPECT_GE(Standard.IndexOf("EST"), 0);
  EXPECT_GE(Daylight.IndexOf("EDT"), 0);
  EXPECT_LT(Daylight.IndexOf(""), 0);
  for (vcl::TStringList* L : {&Keys, &Standard, &Daylight})
    for (int I = 1; I < L->Count(); ++I) EXPECT_LT(L->Get(I - 1), L->Get(I));
}

// ---- the C library as a reference model ----------------------------------------------------------

/// Sets TZ for the C library for one scope and puts the previous value back.
class TCLibraryZone {
public:
  explicit TCLibraryZone(const std::string& Zone) {
    if (const char* Old = std::getenv("TZ")) FOld = Old;
    setenv("TZ", Zone.c_str(), 1);
    tzset();
  }
  ~TCLibraryZone() {
    if (FOld) setenv("TZ", FOld->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

private:
  std::optional<std::string> FOld;
};

/// The UTC TDateTime of Unix seconds.
vcl::TDateTime FromUnix(int64_t Secs) { return 25569 + static_cast<double>(Secs) / 86400; }

void ExpectSameAsCLibrary(const std::string& Zone, const std::string& Dir, int64_t From = -2145916800) {
  TZoneScope Ours(Zone, Dir);
  TCLibraryZone Theirs(Dir.empty() ? Zone : ":" + Dir + "/" + Zone);
  int Mismatches = 0;
  // Every 97 days and a quarter up to 2099, so all times of day and seasons come round.
  for (int64_t T = From; T < 4102444800 && Mismatches < 3; T += 97 * 86400 + 21600 + 37) {
    const auto TT = static_cast<time_t>(T);
    tm Parts;
    localtime_r(&TT, &Parts);
    const int Bias = qor::GetTZBiasAtUTC(FromUnix(T));
    const std::string Abbr = qor::GetTZAbbreviationAtUTC(FromUnix(T));
    // The bias is in whole minutes, floored (local mean times have seconds).
    const int Want = static_cast<int>(std::floor(-static_cast<double>(Parts.tm_gmtoff) / 60.0));
    if (Bias != Want || Abbr != Parts.tm_zone) {
      ++Mismatches;
      ADD_FAILURE() << Zone << " at Unix time " << T << ": bias " << Bias << " " << Abbr << ", C library "
                    << Want << " " << Parts.tm_zone;
    }
  }
}

TEST(TimeZones, AgreeWithTheCLibraryForEveryZoneOfTheDatabase) {
  TZoneScope Any("UTC0");
  vcl::TStringList Keys;
  qor::GetTimeZoneStrings(Keys);
  ASSERT_GT(Keys.Count(), 300);
  for (int I = 0; I < Keys.Count(); ++I) ExpectSameAsCLibrary(Keys.Get(I), kZoneInfo);
}

TEST(TimeZones, AgreeWithTheCLibraryForPosixRules) {
  for (const char* Rule : {"UTC0", "<+0530>-5:30", "XST5XDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3",
                           "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "AAA-1BBB,J60/0,J300/0",                            "EEE-10FFF-11,M10.1.0,M4.1.0/3", "GGG-3:30HHH-4:30,M3.5.0/2:30,M10.5.0/3:30"})
    ExpectSameAsCLibrary(Rule, "", 31536000);   // from 1971: the C library applies rules to later years only
}

} // namespace
