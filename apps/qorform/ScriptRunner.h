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
//   click NAME / hover NAME
//   first | next | prior | last | insert | append | delete | post | cancel
//                       on the form's first dataset
//   show NAME           prints "NAME: text"
//   field NAME          prints "NAME = value" for a field of the current record
//   expect NAME TEXT    compares a control's text (or, without such a control, a field's text);
//                       a mismatch prints both and makes the exit status 1
//
// Errors, messages and beeps the controls raise are printed as they happen ("error: ...",
// "message: ...", "beep"). A line that cannot be run (unknown command, control or key) raises
// EScriptError naming the line.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/db/DB.h"
#include "platform/rtl/Ticks.h"

#include <iosfwd>
#include <string>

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

private:
  vcl::TControl* Control(const std::string& Name) const;
  std::string TextOf(const std::string& Name) const;
  /// The key and shift state a key name stands for; EScriptError for an unknown name.
  vcl::TKeyStroke ParseKey(const std::string& Name) const;

  /// Lets the script's clock run Ms milliseconds, firing due timers in order.
  void Wait(uint64_t Ms);

  vcl::TCustomForm* FForm;
  std::ostream& FOut;
  vcl::TManualTicks FTicks;
  vcl::TTickService* FPreviousTicks;
  bool FPressed = false;   // a mouse button held down by `press`
  vcl::TPoint FPressPoint;
  int FMismatches = 0;
  std::string FWhere;
};

/// The script language as qorform --help prints it.
const char* ScriptHelpText();

/// Prints one line per control of the form: "Name: Class 'text'".
void PrintControls(const vcl::TCustomForm* Form, std::ostream& Out);

/// Routes the platform's messages and beeps to Out as "error: ...", "message: ...", "beep".
void EchoFeedback(std::ostream& Out);

} // namespace qorform
