// The script player of qorform: replays key strokes, focus moves, clicks and dataset moves on a
// loaded form through the controls layer's input entry points, and prints what the user would see.
//
// One command a line; blank lines and lines starting with '#' are skipped:
//
//   focus NAME          move the focus to a control
//   type TEXT           one key stroke per character of TEXT (the rest of the line)
//   key K ...           named keys: Tab, Shift+Tab, Enter, Esc, Backspace, Delete, Left, Right,
//                       Home, End, Up, Down, PgUp, PgDn, Insert, NumDecimal, Space, F1..F12, a
//                       letter or digit, each with any of Shift+, Ctrl+, Alt+ in front
//   click NAME / hover NAME, click NAME X Y (client point of a control), or click X Y (client
//                       point of the front form); hover the same
//   first | next | prior | last | insert | append | delete | post | cancel
//                       on the form's first dataset
//   show NAME           prints "NAME: text"
//   field NAME          prints "NAME = value" for a field of the current record
//   expect NAME TEXT    compares a control's text (or, without such a control, a field's text);
//                       a mismatch prints both and makes the exit status 1
//   answer calc VALUE|cancel, answer calendar DATE|cancel
//                       queue the answer for the next calculator or calendar request (VALUE a
//                       number in the C locale, DATE yyyy-mm-dd)
//   snapshot FILE.png   renders the screen: the form and every open pop-up at its position
//
// Pop-ups. While the runner exists it is the dialog driver. A request for a calculator or a
// calendar takes the next queued answer; with none queued, the real pop-up runs. Every modal form
// (the real calculator, a message form, any ShowModal) is then driven by the lines that follow:
// keys, typing and clicks reach it through the input entry points, names are looked up in it
// first, until it closes; then the lines go back to the form below. A script that ends while a
// pop-up is open, or a bad line inside one, cancels the pop-up and stops the script.
//
// Errors, messages and beeps the controls raise are printed as they happen ("error: ...",
// "message: ...", "beep"). A line that cannot be run (unknown command, control or key) raises
// EScriptError naming the line.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/db/DB.h"
#include "platform/rtl/Services.h"
#include "platform/rtl/Ticks.h"

#include <deque>
#include <exception>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qorform {

/// A script line that cannot be run.
class EScriptError : public vcl::Exception {
public:
  using vcl::Exception::Exception;
};

class TScriptRunner {
public:
  /// While the runner exists the form's timers run on the script's own clock: time passes only
  /// through `wait`, so a script holding a button down is repeatable.
  TScriptRunner(vcl::TCustomForm* Form, std::ostream& Out);
  ~TScriptRunner();
  /// The scale factor of snapshot images (1 by default).
  void SetSnapshotScale(double Scale) { FSnapshotScale = Scale; }
  TScriptRunner(const TScriptRunner&) = delete;
  TScriptRunner& operator=(const TScriptRunner&) = delete;

  /// Runs every line of a script text; Source names it in errors. Returns the number of expect
  /// mismatches.
  int Run(std::istream& Script, const std::string& Source);
  /// Runs one line (1-based LineNo for messages).
  void RunLine(const std::string& Line, int LineNo, const std::string& Source);

  int Mismatches() const { return FMismatches; }
  /// The first dataset owned by the form (nil when none).
  vcl::TDataSet* FirstDataSet() const;
  /// The form the lines go to: the innermost open pop-up, else the script's form.
  vcl::TCustomForm* FrontForm() const;

private:
  class TDialogs;
  friend class TDialogs;

  /// The control of that name: in the front form first, then in the forms below it.
  vcl::TControl* Control(const std::string& Name) const;
  vcl::TControl* FindControl(const std::string& Name) const;
  /// The form and client point a mouse command's operands (NAME, NAME X Y or X Y) name.
  vcl::TPoint MousePoint(const std::string& Cmd, const std::string& Arg, vcl::TCustomForm*& Form) const;
  std::string TextOf(const std::string& Name) const;
  /// The key and shift state a key name stands for; EScriptError for an unknown name.
  vcl::TKeyStroke ParseKey(const std::string& Name) const;

  /// Lets the script's clock run Ms milliseconds, firing due timers in order.
  void Wait(uint64_t Ms);
  /// Runs an input action through Application->RunInput; a script error raised by the lines that
  /// drove a pop-up the action opened is raised again here.
  void Input(const std::function<void()>& Action);
  /// Drives a modal form with the following script lines until it closes; its modal result.
  int DrivePopup(vcl::TObject* Form);
  void Answer(const std::string& Arg);
  void Snapshot(const std::string& Path);
  /// The forms on the screen, back to front: the script's form, other shown forms, the pop-ups.
  std::vector<vcl::TWinControl*> ScreenForms() const;

  vcl::TCustomForm* FForm;
  std::ostream& FOut;
  vcl::TManualTicks FTicks;
  vcl::TTickService* FPreviousTicks;
  bool FPressed = false;   // a mouse button held down by `press`
  vcl::TPoint FPressPoint;
  vcl::TCustomForm* FPressForm = nullptr;
  int FMismatches = 0;
  std::string FWhere;
  // The script being run (for pop-ups, which read the following lines).
  std::istream* FScript = nullptr;
  std::string FSource;
  int FLineNo = 0;
  std::vector<vcl::TCustomForm*> FPopups;   // open pop-ups driven by the script, outermost first
  std::exception_ptr FAbort;                // a script error inside a pop-up, raised once it closed
  // Answers queued by `answer` lines and not yet asked for (nullopt: cancel).
  std::deque<std::optional<long double>> FCalcAnswers;
  std::deque<std::optional<vcl::TDateTime>> FCalendarAnswers;
  double FSnapshotScale = 1.0;
  std::unique_ptr<TDialogs> FDialogs;
  vcl::TDialogDriver* FPreviousDialogs;
};

/// True when a script text takes snapshots (the form is then laid out with the drawing fonts).
bool ScriptTakesSnapshots(const std::string& Script);

/// The script language as qorform --help prints it.
const char* ScriptHelpText();

/// Prints one line per control of the form: "Name: Class 'text'".
void PrintControls(const vcl::TCustomForm* Form, std::ostream& Out);

/// Routes the platform's messages and beeps to Out as "error: ...", "message: ...", "beep".
void EchoFeedback(std::ostream& Out);

} // namespace qorform
