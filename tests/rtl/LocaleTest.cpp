// Locale settings: the US English defaults, the saver, and the loader against real glibc locales
// that the fixture compiles with localedef into a temporary LOCPATH (the machine itself ships
// only C and C.UTF-8), so that nothing depends on the machine's own locale.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// glibc's newlocale does not free its copy of the search path when LOCPATH is set (about 40
// bytes per call). That is the C library's leak, not ours; the loader frees every locale it opens.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

using namespace vcl;

namespace {

// Every setting as "name=value" lines, so that two states compare in one assertion.
std::vector<String> Snapshot() {
  std::vector<String> s = {
      "DecimalSeparator=" + CharToString(DecimalSeparator),
      "ThousandSeparator=" + CharToString(ThousandSeparator),
      "CurrencyString=" + CurrencyString,
      "CurrencyFormat=" + std::to_string(CurrencyFormat),
      "NegCurrFormat=" + std::to_string(NegCurrFormat),
      "CurrencyDecimals=" + std::to_string(CurrencyDecimals),
      "ShortDateFormat=" + ShortDateFormat,
      "LongDateFormat=" + LongDateFormat,
      "ShortTimeFormat=" + ShortTimeFormat,
      "LongTimeFormat=" + LongTimeFormat,
      "DateSeparator=" + CharToString(DateSeparator),
      "TimeSeparator=" + CharToString(TimeSeparator),
      "TimeAMString=" + TimeAMString,
      "TimePMString=" + TimePMString,
      "FirstDayOfWeek=" + std::to_string(FirstDayOfWeek),
      String("FarEast=") + (SysLocale.FarEast ? "1" : "0"),
      String("MiddleEast=") + (SysLocale.MiddleEast ? "1" : "0"),
  };
  for (size_t i = 0; i < 13; ++i) s.push_back("ShortMonthNames[" + std::to_string(i) + "]=" + ShortMonthNames[i]);
  for (size_t i = 0; i < 13; ++i) s.push_back("LongMonthNames[" + std::to_string(i) + "]=" + LongMonthNames[i]);
  for (size_t i = 0; i < 8; ++i) s.push_back("ShortDayNames[" + std::to_string(i) + "]=" + ShortDayNames[i]);
  for (size_t i = 0; i < 8; ++i) s.push_back("LongDayNames[" + std::to_string(i) + "]=" + LongDayNames[i]);
  return s;
}

void ChangeEverySetting() {
  DecimalSeparator = '#';
  ThousandSeparator = '_';
  CurrencyString = "Kč";
  CurrencyFormat = 3;
  NegCurrFormat = 15;
  CurrencyDecimals = 4;
  ShortDateFormat = "yyyy";
  LongDateFormat = "mmmm";
  ShortTimeFormat = "h";
  LongTimeFormat = "hh";
  DateSeparator = '-';
  TimeSeparator = '.';
  TimeAMString = "vorm.";
  TimePMString = "nachm.";
  FirstDayOfWeek = 4;
  SysLocale.FarEast = true;
  SysLocale.MiddleEast = true;
  for (auto* names : {&ShortMonthNames, &LongMonthNames})
    for (String& n : *names) n = "x" + n;
  for (auto* names : {&ShortDayNames, &LongDayNames})
    for (String& n : *names) n = "y" + n;
}

// ---- defaults and saver --------------------------------------------------------------------------

TEST(LocaleDefaults, AreUsEnglishExactly) {
  TLocaleSettingsSaver keep;
  ChangeEverySetting();
  ResetLocaleSettings();
  const std::vector<String> expected = {
      "DecimalSeparator=.",
      "ThousandSeparator=,",
      "CurrencyString=$",
      "CurrencyFormat=0",
      "NegCurrFormat=0",
      "CurrencyDecimals=2",
      "ShortDateFormat=m/d/yyyy",
      "LongDateFormat=dddd, mmmm d, yyyy",
      "ShortTimeFormat=h:nn AMPM",
      "LongTimeFormat=h:nn:ss AMPM",
      "DateSeparator=/",
      "TimeSeparator=:",
      "TimeAMString=AM",
      "TimePMString=PM",
      "FirstDayOfWeek=1",
      "FarEast=0",
      "MiddleEast=0",
  };
  const std::vector<String> now = Snapshot();
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(now[i], expected[i]);
  const std::array<String, 13> shortMonths = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::array<String, 13> longMonths = {"", "January", "February", "March", "April",
                                             "May", "June", "July", "August", "September",
                                             "October", "November", "December"};
  const std::array<String, 8> shortDays = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const std::array<String, 8> longDays = {"", "Sunday", "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  EXPECT_EQ(ShortMonthNames, shortMonths);
  EXPECT_EQ(LongMonthNames, longMonths);
  EXPECT_EQ(ShortDayNames, shortDays);
  EXPECT_EQ(LongDayNames, longDays);
}

TEST(LocaleSaver, RestoresEverySettingAlsoWhenAnExceptionLeavesTheScope) {
  const std::vector<String> before = Snapshot();
  {
    TLocaleSettingsSaver keep;
    ChangeEverySetting();
    const std::vector<String> changed = Snapshot();
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_NE(changed[i], before[i]) << "the test must change every setting: " << before[i];
  }
  EXPECT_EQ(Snapshot(), before);
  try {
    TLocaleSettingsSaver keep;
    ChangeEverySetting();
    throw EConvertError("handler failed");
  } catch (const EConvertError&) {
  }
  EXPECT_EQ(Snapshot(), before);
  {
    TLocaleSettingsSaver outer;
    DecimalSeparator = ',';
    {
      TLocaleSettingsSaver inner;
      DecimalSeparator = ';';
    }
    EXPECT_EQ(DecimalSeparator, U',') << "nested savers restore their own state";
  }
  EXPECT_EQ(Snapshot(), before);
}

// ---- the loader ----------------------------------------------------------------------------------

// Sets environment variables for one test and puts the old values back afterwards.
class TEnvironment {
public:
  ~TEnvironment() {
    for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }
  void Set(const char* Name, const char* Value) {
    const char* v = std::getenv(Name);
    FSaved.emplace_back(Name, v ? std::optional<String>(v) : std::nullopt);
    if (Value)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }

private:
  std::vector<std::pair<String, std::optional<String>>> FSaved;
};

struct TCompiled {
  const char* Name;     // the folder under LOCPATH, which is the name the loader is given
  const char* Source;   // the locale source in /usr/share/i18n/locales
  const char* Charmap;
};

const TCompiled kLocales[] = {
    {"de_DE.UTF-8", "de_DE", "UTF-8"}, {"en_US.UTF-8", "en_US", "UTF-8"},
    {"fr_FR.UTF-8", "fr_FR", "UTF-8"}, {"ja_JP.UTF-8", "ja_JP", "UTF-8"},
    {"ar_SA.UTF-8", "ar_SA", "UTF-8"}, {"he_IL.UTF-8", "he_IL", "UTF-8"},
    {"de_CH.UTF-8", "de_CH", "UTF-8"}, {"fi_FI.UTF-8", "fi_FI", "UTF-8"},
    {"ko_KR.UTF-8", "ko_KR", "UTF-8"}, {"nl_NL.UTF-8", "nl_NL", "UTF-8"},
    {"lv_LV.UTF-8", "lv_LV", "UTF-8"},
    {"de_DE", "de_DE", "ISO-8859-1"},
};

class LocaleLoader : public testing::Test {
protected:
  static void SetUpTestSuite() {
    const char* sources = "/usr/share/i18n/locales";
    if (!std::filesystem::exists(String(sources) + "/de_DE") ||
        !std::filesystem::exists("/usr/share/i18n/charmaps")) {
      SkipReason = "the glibc locale sources (/usr/share/i18n, package 'locales') are not installed";
      return;
    }
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    String dirTemplate = (ec ? String("/tmp") : base.string()) + "/qor-locales-XXXXXX";
    if (!mkdtemp(dirTemplate.data())) {
      Failure = "cannot create a temporary folder";
      return;
    }
    Dir = dirTemplate;
    // Compile the locales side by side; each takes about a second.
    std::vector<pid_t> pids;
    for (const TCompiled& l : kLocales) {
      const std::vector<String> argv = {"localedef", "-i", l.Source, "-f", l.Charmap, Dir + "/" + l.Name};
      std::vector<char*> args;
      for (const String& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
      pid_t pid = 0;
      const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
      posix_spawn_file_actions_destroy(&actions);
      if (rc != 0) {
        SkipReason = "localedef is not installed";
        break;
      }
      pids.push_back(pid);
    }
    for (size_t i = 0; i < pids.size(); ++i) {
      int status = 0;
      waitpid(pids[i], &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Failure += String("localedef failed for ") + kLocales[i].Name + "; ";
    }
  }
  static void TearDownTestSuite() {
    if (!Dir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(Dir, ec);
    }
  }
  void SetUp() override {
    if (!SkipReason.empty()) GTEST_SKIP() << SkipReason;
    ASSERT_TRUE(Failure.empty()) << Failure;
    FEnv.Set("LOCPATH", Dir.c_str());
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LC_TIME", "LC_CTYPE", "LANG"})
      FEnv.Set(var, nullptr);
  }

  static String Dir;
  static String SkipReason;
  static String Failure;
  TEnvironment FEnv;
  TLocaleSettingsSaver FKeep;
};

String LocaleLoader::Dir;
String LocaleLoader::SkipReason;
String LocaleLoader::Failure;

struct TLoadCase {
  const char* Locale;
  std::vector<std::pair<const char*, String>> Expected;  // "name=value" lines of Snapshot
};

const TLoadCase kLoadCases[] = {
    {"de_DE.UTF-8",
     {{"DecimalSeparator", ","}, {"ThousandSeparator", "."}, {"CurrencyString", "€"},
      {"CurrencyFormat", "3"}, {"NegCurrFormat", "8"}, {"CurrencyDecimals", "2"},
      {"ShortDateFormat", "dd.mm.yyyy"}, {"DateSeparator", "."}, {"LongDateFormat", "dddd, d mmmm yyyy"},
      {"LongTimeFormat", "hh:nn:ss"}, {"ShortTimeFormat", "hh:nn"}, {"TimeSeparator", ":"},
      {"TimeAMString", "AM"}, {"TimePMString", "PM"},
      {"ShortMonthNames[3]", "Mär"}, {"LongMonthNames[3]", "März"}, {"LongMonthNames[12]", "Dezember"},
      {"ShortDayNames[1]", "So"}, {"LongDayNames[1]", "Sonntag"}, {"LongDayNames[7]", "Samstag"},
      {"FirstDayOfWeek", "2"}, {"FarEast", "0"}, {"MiddleEast", "0"}}},
    {"en_US.UTF-8",
     {{"DecimalSeparator", "."}, {"ThousandSeparator", ","}, {"CurrencyString", "$"},
      {"CurrencyFormat", "0"}, {"NegCurrFormat", "1"}, {"CurrencyDecimals", "2"},
      {"ShortDateFormat", "mm/dd/yyyy"}, {"DateSeparator", "/"}, {"LongDateFormat", "dddd, mmmm d, yyyy"},
      {"LongTimeFormat", "hh:nn:ss AMPM"}, {"ShortTimeFormat", "hh:nn AMPM"}, {"TimeSeparator", ":"},
      {"TimeAMString", "AM"}, {"TimePMString", "PM"},
      {"LongMonthNames[1]", "January"}, {"ShortDayNames[7]", "Sat"}, {"FirstDayOfWeek", "1"}}},
    {"fr_FR.UTF-8",
     {{"DecimalSeparator", ","}, {"ThousandSeparator", "\u202F"}, {"CurrencyString", "€"},
      {"CurrencyFormat", "3"}, {"NegCurrFormat", "8"},
      {"ShortDateFormat", "dd/mm/yyyy"}, {"DateSeparator", "/"},
      {"LongTimeFormat", "hh:nn:ss"}, {"ShortTimeFormat", "hh:nn"},
      {"LongMonthNames[2]", "février"}, {"ShortMonthNames[1]", "janv."}, {"ShortDayNames[1]", "dim."},
      {"LongDayNames[1]", "dimanche"}, {"FirstDayOfWeek", "2"}}},
    {"ja_JP.UTF-8",
     {{"DecimalSeparator", "."}, {"ThousandSeparator", ","}, {"CurrencyString", "￥"},
      {"CurrencyFormat", "0"}, {"NegCurrFormat", "2"}, {"CurrencyDecimals", "0"},
      {"ShortDateFormat", "yyyy/mm/dd"}, {"DateSeparator", "/"}, {"LongDateFormat", "yyyy mmmm d, dddd"},
      {"LongTimeFormat", "hh時nn分ss秒"}, {"ShortTimeFormat", "hh時nn分"}, {"TimeSeparator", ":"},
      {"TimeAMString", "午前"}, {"TimePMString", "午後"},
      {"ShortMonthNames[1]", "1月"}, {"LongMonthNames[12]", "12月"}, {"ShortDayNames[1]", "日"},
      {"FirstDayOfWeek", "1"}, {"FarEast", "1"}, {"MiddleEast", "0"}}},
    {"ar_SA.UTF-8",
     {{"DecimalSeparator", "."}, {"ThousandSeparator", ","}, {"CurrencyFormat", "3"}, {"NegCurrFormat", "8"},
      {"ShortDateFormat", "d/mm/yyyy"}, {"DateSeparator", "/"}, {"LongDateFormat", "dddd d mmmm yyyy"},
      {"LongTimeFormat", "h:nn:ss"}, {"ShortTimeFormat", "h:nn"},
      {"FarEast", "0"}, {"MiddleEast", "1"}}},
    {"he_IL.UTF-8", {{"MiddleEast", "1"}, {"FarEast", "0"}}},
    {"de_CH.UTF-8",  // symbol first with a space, sign after the symbol
     {{"CurrencyString", "CHF"}, {"CurrencyFormat", "2"}, {"NegCurrFormat", "12"},
      {"ShortDateFormat", "dd.mm.yyyy"}, {"DateSeparator", "."}}},
    {"fi_FI.UTF-8",  // dots between the time fields
     {{"LongTimeFormat", "hh.nn.ss"}, {"ShortTimeFormat", "hh.nn"}, {"TimeSeparator", "."},
      {"ShortDateFormat", "dd.mm.yyyy"}, {"CurrencyFormat", "3"}, {"NegCurrFormat", "8"}}},
    {"ko_KR.UTF-8",  // unit words instead of separators
     {{"ShortDateFormat", "yyyy/mm/dd"}, {"DateSeparator", "/"}, {"LongTimeFormat", "hh시 nn분 ss초"},
      {"ShortTimeFormat", "hh시 nn분"}, {"TimeSeparator", ":"}, {"CurrencyDecimals", "0"},
      {"NegCurrFormat", "2"}, {"FarEast", "1"}}},
    {"nl_NL.UTF-8",  // two-digit year, dashes; a space between sign and symbol
     {{"ShortDateFormat", "dd-mm-yy"}, {"DateSeparator", "-"}, {"CurrencyFormat", "2"},
      {"NegCurrFormat", "12"}}},
    {"lv_LV.UTF-8",  // day names padded with no-break spaces; a trailing dot after the year
     {{"ShortDayNames[2]", "P"}, {"ShortDayNames[1]", "Sv"}, {"ShortDateFormat", "yyyy.mm.dd."},
      {"DateSeparator", "."}}},
    {"de_DE",  // ISO-8859-1: the names arrive converted to UTF-8
     {{"DecimalSeparator", ","}, {"LongMonthNames[3]", "März"}, {"ShortMonthNames[3]", "Mär"},
      {"ShortDateFormat", "dd.mm.yyyy"}}},
};

String Lookup(const std::vector<String>& Snap, const String& Name) {
  for (const String& line : Snap)
    if (line.rfind(Name + "=", 0) == 0) return line.substr(Name.size() + 1);
  return "<no setting " + Name + ">";
}

TEST_F(LocaleLoader, FillsTheSettingsFromEachLocale) {
  for (const TLoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.Locale);
    ResetLocaleSettings();
    LoadLocaleSettings(c.Locale);
    const std::vector<String> snap = Snapshot();
    for (const auto& [name, value] : c.Expected) EXPECT_EQ(Lookup(snap, name), value) << name;
    for (const String& line : snap) EXPECT_TRUE(IsValidUtf8(line)) << line;
  }
}

TEST_F(LocaleLoader, TheCLocaleGivesTheDefaults) {
  ResetLocaleSettings();
  const std::vector<String> defaults = Snapshot();
  for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
    SCOPED_TRACE(name);
    LoadLocaleSettings("de_DE.UTF-8");
    LoadLocaleSettings(name);
    EXPECT_EQ(Snapshot(), defaults);
  }
}

TEST_F(LocaleLoader, AnUnknownLocaleRaisesNamingItAndChangesNothing) {
  struct Case {
    const char* Name;
    const char* Given;       // passed to the loader
    const char* Lang;        // or taken from LANG
    const char* MessagePart;
  };
  const Case cases[] = {
      {"Given", "xx_YY.UTF-8", nullptr, "\"xx_YY.UTF-8\""},
      {"FromLang", "", "qq_QQ", "\"qq_QQ\" (from LANG)"},
      {"PathLike", "../../etc", nullptr, "\"../../etc\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TEnvironment env;
    env.Set("LANG", c.Lang);
    ChangeEverySetting();
    const std::vector<String> before = Snapshot();
    try {
      LoadLocaleSettings(c.Given);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find(c.MessagePart), String::npos) << e.Message();
    }
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(LocaleLoader, WithoutANameEachCategoryFollowsLcAllThenItsVariableThenLang) {
  struct Case {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Env;
    std::vector<std::pair<const char*, String>> Expected;
  };
  const Case cases[] = {
      {"NothingSetGivesTheDefaults", {}, {{"DecimalSeparator", "."}, {"ShortDateFormat", "m/d/yyyy"}}},
      {"LangAlone", {{"LANG", "de_DE.UTF-8"}}, {{"DecimalSeparator", ","}, {"ShortDateFormat", "dd.mm.yyyy"}}},
      {"CategoriesOverLang",
       {{"LANG", "en_US.UTF-8"}, {"LC_TIME", "de_DE.UTF-8"}, {"LC_MONETARY", "fr_FR.UTF-8"}, {"LC_CTYPE", "ja_JP.UTF-8"}},
       {{"DecimalSeparator", "."}, {"ThousandSeparator", ","}, {"ShortDateFormat", "dd.mm.yyyy"},
        {"LongMonthNames[3]", "März"}, {"CurrencyString", "€"}, {"CurrencyFormat", "3"}, {"FarEast", "1"}}},
      {"NumericCategory", {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"}},
       {{"DecimalSeparator", ","}, {"ThousandSeparator", "\u202F"}, {"CurrencyString", "$"},
        {"ShortDateFormat", "mm/dd/yyyy"}}},
      {"LcAllOverEverything",
       {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}, {"LC_TIME", "ja_JP.UTF-8"}, {"LC_CTYPE", "ar_SA.UTF-8"}},
       {{"DecimalSeparator", ","}, {"ShortDateFormat", "dd.mm.yyyy"}, {"CurrencyString", "€"},
        {"MiddleEast", "0"}, {"FarEast", "0"}}},
      {"EmptyVariablesAreSkipped", {{"LC_ALL", ""}, {"LC_TIME", ""}, {"LANG", "fr_FR.UTF-8"}},
       {{"ShortDateFormat", "dd/mm/yyyy"}}},
      {"CCategoryKeepsItsDefaults", {{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "C"}},
       {{"DecimalSeparator", ","}, {"ShortDateFormat", "m/d/yyyy"}, {"LongMonthNames[3]", "March"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TEnvironment env;
    for (const auto& [var, value] : c.Env) env.Set(var, value);
    ChangeEverySetting();
    LoadLocaleSettings();
    const std::vector<String> snap = Snapshot();
    for (const auto& [name, value] : c.Expected) EXPECT_EQ(Lookup(snap, name), value) << name;
  }
}

} // namespace
