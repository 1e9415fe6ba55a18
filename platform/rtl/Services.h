// Services: everything a test must control, each an interface with a plain default.
//
// The clock, the time zone (TZ / TZDIR), the modal-dialog driver, the beep counter, the text
// clipboard, the URL-launch service and the settings-file location. Code reaches them through
// the accessors below; tests install replacements with the Set... functions (nullptr restores the
// default) or the scoped helpers, and never sleep or depend on the real date, zone or locale.
// Window-related seams (screen size, system metrics, posted messages) live with the controls.
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"

#include <deque>
#include <functional>
#include <vector>

namespace vcl {

class TObject;

// ---- clock ----------------------------------------------------------------------------------------

class TClockService {
public:
  virtual ~TClockService() = default;
  /// Local date and time.
  virtual TDateTime Now();
};

/// A clock that stands still until told otherwise.
class TFixedClock : public TClockService {
public:
  explicit TFixedClock(TDateTime At) : FNow(At) {}
  TDateTime Now() override { return FNow; }
  void SetNow(TDateTime At) { FNow = At; }
  void Advance(double Days) { FNow += Days; }

private:
  TDateTime FNow;
};

TClockService& Clock();
void SetClock(TClockService* C);

// ---- time zone --------------------------------------------------------------------------------------

/// Where the time-zone rules come from: the zone (the TZ variable's syntax: a zone name such as
/// "Europe/Berlin", ":Europe/Berlin", or a POSIX rule such as "UTC0" / "EST5EDT") and the folder
/// of the TZif files (TZDIR, default /usr/share/zoneinfo).
class TTimeZoneService {
public:
  virtual ~TTimeZoneService() = default;
  virtual String Zone();      // default: $TZ, else the zone /etc/localtime points to, else "UTC"
  virtual String ZoneInfoDir();  // default: $TZDIR, else /usr/share/zoneinfo
};

/// A fixed zone and folder, for tests.
class TFixedTimeZone : public TTimeZoneService {
public:
  explicit TFixedTimeZone(String Zone, String Dir = "/usr/share/zoneinfo")
      : FZone(std::move(Zone)), FDir(std::move(Dir)) {}
  String Zone() override { return FZone; }
  String ZoneInfoDir() override { return FDir; }

private:
  String FZone, FDir;
};

TTimeZoneService& TimeZone();
void SetTimeZone(TTimeZoneService* T);

// ---- modal dialogs ------------------------------------------------------------------------------------

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

/// A calculator question: the caller's value comes in, the accepted value goes out.
struct TCalculatorRequest {
  String Title;
  long double Value = 0;
  int Decimals = 2;
  bool Flat = false;
  bool Scientific = false;
  bool Positioned = false;   // X and Y are the screen position of the dialog's top left
  int X = 0, Y = 0;
  /// The largest magnitude the caller can store (0: any finite double); beyond it, no accept.
  long double Limit = 0;
  /// The scientific calculator shows fixed notation inside (SciMin, SciMax) when SciRange is set.
  bool SciRange = false;
  long double SciMin = 0.0001L, SciMax = 1000000.0L;
  /// The control that opened the dialog (may be nil): its destruction cancels the dialog.
  TObject* Caller = nullptr;
};

struct TCalendarRequest {
  String Title;
  TDateTime Date = 0;
  bool Positioned = false;
  int X = 0, Y = 0;
  /// The component that asked (a control or a non-visual component), or nil: when it is
  /// destroyed while the calendar is open, the calendar closes as cancelled.
  TObject* Caller = nullptr;
};

/// Shows modal dialogs. The window backend runs real dialogs; the headless driver answers from a
/// script.
class TDialogDriver {
public:
  virtual ~TDialogDriver() = default;
  /// A message the user acknowledges (ErrorMsg, WarningMsg, Application.HandleException).
  virtual void ShowMessage(TMsgDlgType Type, const String& Text) = 0;
  /// True when the user accepted; the request then holds the result.
  virtual bool RunCalculator(TCalculatorRequest& Request) = 0;
  virtual bool RunCalendar(TCalendarRequest& Request) = 0;
  /// Runs a form modally (the controls layer passes its TCustomForm); returns the modal result.
  virtual int ShowModal(TObject* Form) = 0;
};

/// Records every message and answers questions from queued answers. A question nobody scripted
/// raises EInvalidOperation naming it: a missing answer is never a silent cancel.
class THeadlessDialogDriver : public TDialogDriver {
public:
  struct TMessage {
    TMsgDlgType Type;
    String Text;
  };
  void ShowMessage(TMsgDlgType Type, const String& Text) override;
  bool RunCalculator(TCalculatorRequest& Request) override;
  bool RunCalendar(TCalendarRequest& Request) override;
  int ShowModal(TObject* Form) override;

  /// Queues the next calculator answer: accept with a value, or cancel.
  void AnswerCalculator(long double Value);
  void CancelCalculator();
  void AnswerCalendar(TDateTime Date);
  void CancelCalendar();
  /// Queues a handler for the next modal form: it may drive the form and returns the modal result.
  void AnswerModal(std::function<int(TObject* Form)> Handler);
  /// Queues "run the real dialog" for the next calculator or calendar request: the installed
  /// dialog (SetCalculatorDialog / SetCalendarDialog) builds its pop-up, whose ShowModal then takes
  /// the next modal answer (for example scripted input); EInvalidOperation when none is installed.
  void RunRealCalculator();
  void RunRealCalendar();

  const std::vector<TMessage>& Messages() const { return FMessages; }
  void ClearMessages() { FMessages.clear(); }
  /// Requests seen, as they arrived.
  const std::vector<TCalculatorRequest>& CalculatorRequests() const { return FCalcSeen; }
  const std::vector<TCalendarRequest>& CalendarRequests() const { return FCalSeen; }
  /// Called for every message as it arrives (a program can print it).
  std::function<void(const TMessage&)> OnMessage;

private:
  std::vector<TMessage> FMessages;
  std::deque<std::function<bool(TCalculatorRequest&)>> FCalcAnswers;
  std::deque<std::function<bool(TCalendarRequest&)>> FCalAnswers;
  std::deque<std::function<int(TObject*)>> FModalAnswers;
  std::vector<TCalculatorRequest> FCalcSeen;
  std::vector<TCalendarRequest> FCalSeen;
};

/// The real calculator and calendar dialogs, installed by the library that builds them (their
/// forms are pop-ups of our own controls). The window backend runs them for every request; the
/// headless driver when a test asks for it (RunRealCalculator / RunRealCalendar). An empty
/// function uninstalls.
using TCalculatorDialog = std::function<bool(TCalculatorRequest&)>;
using TCalendarDialog = std::function<bool(TCalendarRequest&)>;
void SetCalculatorDialog(TCalculatorDialog Dialog);
void SetCalendarDialog(TCalendarDialog Dialog);
/// Runs the installed dialog; EInvalidOperation when none is installed.
bool RunCalculatorDialog(TCalculatorRequest& Request);
bool RunCalendarDialog(TCalendarRequest& Request);

/// The current driver; the default is a process-wide THeadlessDialogDriver.
TDialogDriver& DialogDriver();
void SetDialogDriver(TDialogDriver* D);
/// The default headless driver (for tests and programs that script answers).
THeadlessDialogDriver& HeadlessDialogs();

// ---- beep ----------------------------------------------------------------------------------------------

/// The platform's MessageBeep: counted, and reported to OnBeep when set.
void MessageBeep(unsigned Type);
int BeepCount();
void ResetBeepCount();
void SetBeepHandler(std::function<void()> Handler);

// ---- clipboard --------------------------------------------------------------------------------------------

class TClipboardService {
public:
  virtual ~TClipboardService() = default;
  virtual String GetText();
  virtual void SetText(const String& Text);
  virtual bool HasText();
  virtual void Clear();

private:
  String FText;
  bool FHas = false;
};

TClipboardService& Clipboard();
void SetClipboard(TClipboardService* C);

// ---- URL launching ------------------------------------------------------------------------------------------

/// Starts a program with an argument vector, never through a shell.
class TLaunchService {
public:
  virtual ~TLaunchService() = default;
  /// Starts Argv[0] (searched on PATH) with the arguments; true when it was started.
  virtual bool Launch(const std::vector<String>& Argv);
};

/// Records argument vectors instead of starting anything.
class TRecordingLauncher : public TLaunchService {
public:
  bool Launch(const std::vector<String>& Argv) override {
    Launched.push_back(Argv);
    return true;
  }
  std::vector<std::vector<String>> Launched;
};

TLaunchService& Launcher();
void SetLauncher(TLaunchService* L);

// ---- settings files ------------------------------------------------------------------------------------------

/// The folder for settings files: $XDG_CONFIG_HOME, else ~/.config (tests set their own).
String SettingsDirectory();
void SetSettingsDirectory(const String& Dir);   // empty restores the default

// ---- scoped replacement ------------------------------------------------------------------------------------------

/// Installs a service for the lifetime of the guard and restores the previous one.
template <typename S> class TServiceOverride {
public:
  TServiceOverride(S* Replacement, S& (*Get)(), void (*Set)(S*)) : FSet(Set), FPrev(&Get()) { Set(Replacement); }
  ~TServiceOverride() { FSet(FPrev); }
  TServiceOverride(const TServiceOverride&) = delete;
  TServiceOverride& operator=(const TServiceOverride&) = delete;

private:
  void (*FSet)(S*);
  S* FPrev;
};

} // namespace vcl
