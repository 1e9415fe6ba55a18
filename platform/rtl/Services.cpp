// Default implementations of the services and the accessors that let tests replace them.
#include "platform/rtl/Services.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vcl {

// ---- clock ----------------------------------------------------------------------------------------

TDateTime TClockService::Now() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  const time_t secs = tv.tv_sec;
  tm local{};
  localtime_r(&secs, &local);
  // Days from 1899-12-30 of the local civil date, computed without the C library's epoch limits.
  const long long y = local.tm_year + 1900, m = local.tm_mon + 1, d = local.tm_mday;
  const long long a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
  const long long jdn = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
  const double day = static_cast<double>(jdn - 2415019);  // JDN of 1899-12-30
  const double frac = (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + tv.tv_usec / 1e6) / 86400.0;
  return day + frac;
}

namespace {
TClockService gDefaultClock;
TClockService* gClock = &gDefaultClock;
} // namespace

TClockService& Clock() { return *gClock; }
void SetClock(TClockService* C) { gClock = C ? C : &gDefaultClock; }

// ---- time zone --------------------------------------------------------------------------------------

String TTimeZoneService::Zone() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) return tz;
  char buf[512];
  const ssize_t n = readlink("/etc/localtime", buf, sizeof buf - 1);
  if (n > 0) {
    String target(buf, static_cast<size_t>(n));
    const size_t p = target.find("zoneinfo/");
    if (p != String::npos) return target.substr(p + 9);
  }
  return "UTC";
}

String TTimeZoneService::ZoneInfoDir() {
  if (const char* dir = std::getenv("TZDIR"); dir && *dir) return dir;
  return "/usr/share/zoneinfo";
}

namespace {
TTimeZoneService gDefaultTimeZone;
TTimeZoneService* gTimeZone = &gDefaultTimeZone;
} // namespace

TTimeZoneService& TimeZone() { return *gTimeZone; }
void SetTimeZone(TTimeZoneService* T) { gTimeZone = T ? T : &gDefaultTimeZone; }

// ---- dialogs ----------------------------------------------------------------------------------------------

void THeadlessDialogDriver::ShowMessage(TMsgDlgType Type, const String& Text) {
  FMessages.push_back({Type, Text});
  if (OnMessage) OnMessage(FMessages.back());
}

bool THeadlessDialogDriver::RunCalculator(TCalculatorRequest& Request) {
  FCalcSeen.push_back(Request);
  if (FCalcAnswers.empty())
    throw EInvalidOperation("No answer was scripted for the calculator \"" + Request.Title + "\"");
  auto answer = std::move(FCalcAnswers.front());
  FCalcAnswers.pop_front();
  return answer(Request);
}

bool THeadlessDialogDriver::RunCalendar(TCalendarRequest& Request) {
  FCalSeen.push_back(Request);
  if (FCalAnswers.empty())
    throw EInvalidOperation("No answer was scripted for the calendar \"" + Request.Title + "\"");
  auto answer = std::move(FCalAnswers.front());
  FCalAnswers.pop_front();
  return answer(Request);
}

int THeadlessDialogDriver::ShowModal(TObject* Form) {
  if (FModalAnswers.empty()) throw EInvalidOperation("No answer was scripted for a modal form");
  auto answer = std::move(FModalAnswers.front());
  FModalAnswers.pop_front();
  return answer(Form);
}

void THeadlessDialogDriver::AnswerCalculator(long double Value) {
  FCalcAnswers.push_back([Value](TCalculatorRequest& R) {
    R.Value = Value;
    return true;
  });
}

void THeadlessDialogDriver::CancelCalculator() {
  FCalcAnswers.push_back([](TCalculatorRequest&) { return false; });
}

void THeadlessDialogDriver::AnswerCalendar(TDateTime Date) {
  FCalAnswers.push_back([Date](TCalendarRequest& R) {
    R.Date = Date;
    return true;
  });
}

void THeadlessDialogDriver::CancelCalendar() {
  FCalAnswers.push_back([](TCalendarRequest&) { return false; });
}

void THeadlessDialogDriver::AnswerModal(std::function<int(TObject* Form)> Handler) {
  FModalAnswers.push_back(std::move(Handler));
}

void THeadlessDialogDriver::RunRealCalculator() {
  FCalcAnswers.push_back([](TCalculatorRequest& R) { return RunCalculatorDialog(R); });
}

void THeadlessDialogDriver::RunRealCalendar() {
  FCalAnswers.push_back([](TCalendarRequest& R) { return RunCalendarDialog(R); });
}

namespace {
TCalculatorDialog gCalculatorDialog;
TCalendarDialog gCalendarDialog;
} // namespace

void SetCalculatorDialog(TCalculatorDialog Dialog) { gCalculatorDialog = std::move(Dialog); }
void SetCalendarDialog(TCalendarDialog Dialog) { gCalendarDialog = std::move(Dialog); }

bool RunCalculatorDialog(TCalculatorRequest& Request) {
  if (!gCalculatorDialog) throw EInvalidOperation("No calculator dialog is installed");
  // A copy: the dialog may install another while it runs.
  const TCalculatorDialog dialog = gCalculatorDialog;
  return dialog(Request);
}

bool RunCalendarDialog(TCalendarRequest& Request) {
  if (!gCalendarDialog) throw EInvalidOperation("No calendar dialog is installed");
  const TCalendarDialog dialog = gCalendarDialog;
  return dialog(Request);
}

namespace {
THeadlessDialogDriver gHeadlessDialogs;
TDialogDriver* gDialogs = &gHeadlessDialogs;
} // namespace

TDialogDriver& DialogDriver() { return *gDialogs; }
void SetDialogDriver(TDialogDriver* D) { gDialogs = D ? D : &gHeadlessDialogs; }
THeadlessDialogDriver& HeadlessDialogs() { return gHeadlessDialogs; }

// ---- beep --------------------------------------------------------------------------------------------------

namespace {
int gBeeps = 0;
std::function<void()> gBeepHandler;
} // namespace

void MessageBeep(unsigned) {
  ++gBeeps;
  if (gBeepHandler) gBeepHandler();
}
int BeepCount() { return gBeeps; }
void ResetBeepCount() { gBeeps = 0; }
void SetBeepHandler(std::function<void()> Handler) { gBeepHandler = std::move(Handler); }

// ---- clipboard ------------------------------------------------------------------------------------------------

String TClipboardService::GetText() { return FHas ? FText : String(); }
void TClipboardService::SetText(const String& Text) {
  FText = Text;
  FHas = true;
}
bool TClipboardService::HasText() { return FHas; }
void TClipboardService::Clear() {
  FText.clear();
  FHas = false;
}

namespace {
TClipboardService gDefaultClipboard;
TClipboardService* gClipboard = &gDefaultClipboard;
} // namespace

TClipboardService& Clipboard() { return *gClipboard; }
void SetClipboard(TClipboardService* C) { gClipboard = C ? C : &gDefaultClipboard; }

// ---- launching -------------------------------------------------------------------------------------------------

bool TLaunchService::Launch(const std::vector<String>& Argv) {
  if (Argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(Argv.size() + 1);
  for (const String& a : Argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Openers such as xdg-open hand the URL on and exit soon. They are reaped without blocking:
  // those that finished since the last launch now, the rest at the next launch, so a program that
  // launches often keeps no pile of zombies.
  static std::vector<pid_t> pending;
  pending.erase(std::remove_if(pending.begin(), pending.end(),
                               [](pid_t p) {
                                 int status = 0;
                                 return waitpid(p, &status, WNOHANG) != 0;
                               }),
                pending.end());
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) pending.push_back(pid);
  return true;
}

namespace {
TLaunchService gDefaultLauncher;
TLaunchService* gLauncher = &gDefaultLauncher;
} // namespace

TLaunchService& Launcher() { return *gLauncher; }
void SetLauncher(TLaunchService* L) { gLauncher = L ? L : &gDefaultLauncher; }

// ---- settings directory ----------------------------------------------------------------------------------------

namespace {
String gSettingsDir;
} // namespace

String SettingsDirectory() {
  if (!gSettingsDir.empty()) return gSettingsDir;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return x;
  if (const char* h = std::getenv("HOME"); h && *h) return String(h) + "/.config";
  return ".config";
}

void SetSettingsDirectory(const String& Dir) { gSettingsDir = Dir; }

} // namespace vcl
