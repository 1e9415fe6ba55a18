// The replaceable services: clock, time zone, dialog driver, beep counter, clipboard, launcher and
// settings folder. Each test installs what it needs and leaves the process defaults in place.
#include "platform/classes/Object.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace vcl;

namespace {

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
    Save(Name);
    if (Value)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }

private:
  void Save(const char* Name) {
    const char* v = std::getenv(Name);
    FSaved.emplace_back(Name, v ? std::optional<String>(v) : std::nullopt);
  }
  std::vector<std::pair<String, std::optional<String>>> FSaved;
};

// ---- clock and zone ------------------------------------------------------------------------------

TEST(ClockService, AFixedClockStandsStillUntilMovedAndIsRemovedWithItsGuard) {
  TClockService* original = &Clock();
  TFixedClock fixed(45000.5);  // 15 March 2023, noon
  {
    TServiceOverride<TClockService> guard(&fixed, &Clock, &SetClock);
    EXPECT_EQ(&Clock(), &fixed);
    EXPECT_DOUBLE_EQ(Clock().Now(), 45000.5);
    EXPECT_DOUBLE_EQ(Clock().Now(), 45000.5) << "reading the clock does not move it";
    fixed.Advance(1.25);
    EXPECT_DOUBLE_EQ(Clock().Now(), 45001.75);
    fixed.SetNow(-1.0);
    EXPECT_DOUBLE_EQ(Clock().Now(), -1.0);
  }
  EXPECT_EQ(&Clock(), original);
  SetClock(&fixed);
  SetClock(nullptr);
  EXPECT_EQ(&Clock(), original) << "nullptr restores the default";
}

TEST(TimeZoneService, TheDefaultFollowsTzAndTzdirAndAFixedZoneIgnoresThem) {
  TEnvironment env;
  env.Set("TZ", "Europe/Berlin");
  env.Set("TZDIR", "/opt/zones");
  EXPECT_EQ(TimeZone().Zone(), "Europe/Berlin");
  EXPECT_EQ(TimeZone().ZoneInfoDir(), "/opt/zones");
  env.Set("TZDIR", nullptr);
  EXPECT_EQ(TimeZone().ZoneInfoDir(), "/usr/share/zoneinfo");

  TFixedTimeZone fixed("EST5EDT", "/tmp/zones");
  TServiceOverride<TTimeZoneService> guard(&fixed, &TimeZone, &SetTimeZone);
  EXPECT_EQ(TimeZone().Zone(), "EST5EDT");
  EXPECT_EQ(TimeZone().ZoneInfoDir(), "/tmp/zones");
}

// ---- dialogs -------------------------------------------------------------------------------------

TEST(HeadlessDialogs, RecordMessagesInOrderAndReportEachAsItArrives) {
  THeadlessDialogDriver dlg;
  std::vector<String> seen;
  dlg.OnMessage = [&](const THeadlessDialogDriver::TMessage& M) { seen.push_back(M.Text); };
  TServiceOverride<TDialogDriver> guard(&dlg, &DialogDriver, &SetDialogDriver);
  DialogDriver().ShowMessage(mtError, "Value out of range");
  DialogDriver().ShowMessage(mtInformation, "Saved");
  ASSERT_EQ(dlg.Messages().size(), 2u);
  EXPECT_EQ(dlg.Messages()[0].Type, mtError);
  EXPECT_EQ(dlg.Messages()[0].Text, "Value out of range");
  EXPECT_EQ(dlg.Messages()[1].Type, mtInformation);
  EXPECT_EQ(seen, (std::vector<String>{"Value out of range", "Saved"}));
  dlg.ClearMessages();
  EXPECT_TRUE(dlg.Messages().empty());
}

TEST(HeadlessDialogs, AnswerScriptedQuestionsInOrderAndRefuseUnscriptedOnes) {
  THeadlessDialogDriver dlg;
  dlg.AnswerCalculator(12.5L);
  dlg.CancelCalculator();
  dlg.AnswerCalendar(45000.0);
  dlg.CancelCalendar();

  TCalculatorRequest calc;
  calc.Title = "Amount";
  calc.Value = 3;
  EXPECT_TRUE(dlg.RunCalculator(calc));
  EXPECT_EQ(calc.Value, 12.5L) << "an accepted answer replaces the value";
  calc.Value = 7;
  EXPECT_FALSE(dlg.RunCalculator(calc));
  EXPECT_EQ(calc.Value, 7.0L) << "a cancelled question leaves the value alone";

  TCalendarRequest cal;
  cal.Title = "Due date";
  cal.Date = 100.0;
  EXPECT_TRUE(dlg.RunCalendar(cal));
  EXPECT_DOUBLE_EQ(cal.Date, 45000.0);
  cal.Date = 200.0;
  EXPECT_FALSE(dlg.RunCalendar(cal));
  EXPECT_DOUBLE_EQ(cal.Date, 200.0);

  ASSERT_EQ(dlg.CalculatorRequests().size(), 2u);
  EXPECT_EQ(dlg.CalculatorRequests()[0].Value, 3.0L) << "requests are recorded as they came in";
  EXPECT_EQ(dlg.CalendarRequests().size(), 2u);

  struct Case {
    const char* Name;
    std::function<void()> Ask;
    const char* Names;
  };
  const Case unscripted[] = {
      {"Calculator", [&] { dlg.RunCalculator(calc); }, "\"Amount\""},
      {"Calendar", [&] { dlg.RunCalendar(cal); }, "\"Due date\""},
      {"ModalForm", [&] { dlg.ShowModal(nullptr); }, "modal form"},
  };
  for (const Case& c : unscripted) {
    SCOPED_TRACE(c.Name);
    try {
      c.Ask();
      ADD_FAILURE() << "an unscripted question must not be answered";
    } catch (const EInvalidOperation& e) {
      EXPECT_NE(e.Message().find(c.Names), String::npos) << e.Message();
    }
  }
}

TEST(HeadlessDialogs, AModalHandlerReceivesTheFormAndGivesTheResult) {
  THeadlessDialogDriver dlg;
  TObject form;
  TObject* received = nullptr;
  dlg.AnswerModal([&](TObject* F) {
    received = F;
    return 1;
  });
  dlg.AnswerModal([](TObject*) { return 2; });
  EXPECT_EQ(dlg.ShowModal(&form), 1);
  EXPECT_EQ(received, &form);
  EXPECT_EQ(dlg.ShowModal(&form), 2);
  EXPECT_THROW(dlg.ShowModal(&form), EInvalidOperation);
}

TEST(HeadlessDialogs, TheProcessDefaultIsTheSharedHeadlessDriver) {
  EXPECT_EQ(&DialogDriver(), &HeadlessDialogs());
  THeadlessDialogDriver other;
  SetDialogDriver(&other);
  EXPECT_EQ(&DialogDriver(), &other);
  SetDialogDriver(nullptr);
  EXPECT_EQ(&DialogDriver(), &HeadlessDialogs());
}

// ---- beep, clipboard -----------------------------------------------------------------------------

TEST(BeepService, CountsEveryBeepAndTellsTheHandler) {
  ResetBeepCount();
  int heard = 0;
  SetBeepHandler([&] { ++heard; });
  MessageBeep(0);
  MessageBeep(0x30);
  MessageBeep(0);
  SetBeepHandler(nullptr);
  MessageBeep(0);
  EXPECT_EQ(BeepCount(), 4);
  EXPECT_EQ(heard, 3);
  ResetBeepCount();
  EXPECT_EQ(BeepCount(), 0);
}

TEST(ClipboardService, HoldsTextUntilClearedAndCanBeReplaced) {
  TClipboardService board;
  EXPECT_FALSE(board.HasText());
  EXPECT_EQ(board.GetText(), "");
  board.SetText("grüß\r\n42");
  EXPECT_TRUE(board.HasText());
  EXPECT_EQ(board.GetText(), "grüß\r\n42");
  board.SetText("");
  EXPECT_TRUE(board.HasText()) << "an empty text is still text on the clipboard";
  board.Clear();
  EXPECT_FALSE(board.HasText());

  struct TCountingClipboard : TClipboardService {
    int Reads = 0;
    String GetText() override {
      ++Reads;
      return "pasted";
    }
  } counting;
  TServiceOverride<TClipboardService> guard(&counting, &Clipboard, &SetClipboard);
  EXPECT_EQ(Clipboard().GetText(), "pasted");
  EXPECT_EQ(counting.Reads, 1);
}

// ---- launching -----------------------------------------------------------------------------------

TEST(LaunchService, TheRecordingLauncherKeepsEachArgumentVectorVerbatim) {
  TRecordingLauncher rec;
  TServiceOverride<TLaunchService> guard(&rec, &Launcher, &SetLauncher);
  const std::vector<String> url = {"xdg-open", "https://example.org/?q=a b&x=$(id);`rm`"};
  EXPECT_TRUE(Launcher().Launch(url));
  EXPECT_TRUE(Launcher().Launch({"xdg-open", "file:///tmp/report.pdf"}));
  ASSERT_EQ(rec.Launched.size(), 2u);
  EXPECT_EQ(rec.Launched[0], url) << "one argument, exactly as given";
  EXPECT_EQ(rec.Launched[1][1], "file:///tmp/report.pdf");
}

TEST(LaunchService, TheDefaultLauncherReportsWhatItCouldNotStart) {
  TLaunchService launcher;
  EXPECT_FALSE(launcher.Launch({}));
  EXPECT_FALSE(launcher.Launch({"/nonexistent/qor-no-such-program", "x"}));
}

// ---- settings folder -----------------------------------------------------------------------------

TEST(SettingsDirectory, FollowsTheOverrideThenXdgConfigHomeThenHome) {
  TEnvironment env;
  struct Case {
    const char* Name;
    const char* Override;
    const char* Xdg;
    const char* Home;
    const char* Expected;
  };
  const Case cases[] = {
      {"Override", "/tmp/qor-settings", "/x/config", "/home/ann", "/tmp/qor-settings"},
      {"XdgConfigHome", "", "/x/config", "/home/ann", "/x/config"},
      {"EmptyXdgFallsBackToHome", "", "", "/home/ann", "/home/ann/.config"},
      {"HomeOnly", "", nullptr, "/home/ann", "/home/ann/.config"},
      {"Nothing", "", nullptr, nullptr, ".config"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    env.Set("XDG_CONFIG_HOME", c.Xdg);
    env.Set("HOME", c.Home);
    SetSettingsDirectory(c.Override);
    EXPECT_EQ(SettingsDirectory(), c.Expected);
  }
  SetSettingsDirectory("");
}

} // namespace
