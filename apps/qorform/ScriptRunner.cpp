// The script player of qorform. Every command that touches a control goes through the input entry
// points (key strokes, focus moves, mouse events) inside Application->RunInput, so an exception a
// control raises is reported the way the application would report it, and the script goes on.
#include "apps/qorform/ScriptRunner.h"

#include "platform/controls/Input.h"
#include "platform/controls/Timers.h"
#include "platform/rtl/Services.h"

#include <cctype>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

namespace qorform {

using namespace vcl;

namespace {

std::string Trimmed(const std::string& S) {
  const size_t b = S.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const size_t e = S.find_last_not_of(" \t\r");
  return S.substr(b, e - b + 1);
}

std::string Lower(std::string S) {
  for (char& c : S) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return S;
}

const std::map<std::string, Word>& KeyNames() {
  static const std::map<std::string, Word> names = {
      {"tab", VK_TAB},         {"enter", VK_RETURN},    {"return", VK_RETURN}, {"esc", VK_ESCAPE},
      {"escape", VK_ESCAPE},   {"backspace", VK_BACK},  {"delete", VK_DELETE}, {"del", VK_DELETE},
      {"insert", VK_INSERT},   {"ins", VK_INSERT},      {"left", VK_LEFT},     {"right", VK_RIGHT},
      {"up", VK_UP},           {"down", VK_DOWN},       {"home", VK_HOME},     {"end", VK_END},
      {"pgup", VK_PRIOR},      {"pageup", VK_PRIOR},    {"pgdn", VK_NEXT},     {"pagedown", VK_NEXT},
      {"space", VK_SPACE},     {"numdecimal", VK_DECIMAL}};
  return names;
}

/// 1 to 12 for "f1" to "f12", else 0 ("f1x", "f0", "f013" and "f99999999999" are no keys).
int FunctionKeyNumber(const std::string& Lower) {
  if (Lower.size() < 2 || Lower.size() > 3 || Lower[0] != 'f' || Lower[1] == '0') return 0;
  int n = 0;
  for (size_t i = 1; i < Lower.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(Lower[i]))) return 0;
    n = n * 10 + (Lower[i] - '0');
  }
  return n <= 12 ? n : 0;
}

} // namespace

const char* ScriptHelpText() {
  return "Script language (one command a line; blank lines and lines starting with # are skipped):\n"
         "  focus NAME          move the focus to a control\n"
         "  type TEXT           one key stroke per character of TEXT (the rest of the line)\n"
         "  key K ...           named keys: Tab, Enter, Esc, Backspace, Delete, Insert, Left, Right,\n"
         "                      Up, Down, Home, End, PgUp, PgDn, Space, NumDecimal, F1..F12, a letter\n"
         "                      or a digit, each with any of Shift+, Ctrl+, Alt+ in front\n"
         "  click NAME          click the middle of a control; hover NAME moves the mouse there\n"
         "  press NAME [X Y]    hold the left button down on a control (its middle, or client point X Y)\n"
         "  release             let the held button go\n"
         "  wait MS             let MS milliseconds pass on the script's clock (timers and held buttons\n"
         "                      repeat; time passes only here, so a script is repeatable)\n"
         "  first, next, prior, last, insert, append, delete, post, cancel\n"
         "                      act on the form's first dataset\n"
         "  show NAME           print \"NAME: text\"\n"
         "  field NAME          print \"NAME = value\" for a field of the current record\n"
         "  expect NAME TEXT    compare a control's text (or a field's) with TEXT; a mismatch prints\n"
         "                      MISMATCH and makes the exit status 1\n"
         "Errors, messages and beeps the controls raise print as \"error: ...\", \"message: ...\", \"beep\".\n"
         "A line that cannot be run (unknown command, control or key) stops the script with exit 2.\n";
}

void EchoFeedback(std::ostream& Out) {
  HeadlessDialogs().OnMessage = [&Out](const THeadlessDialogDriver::TMessage& M) {
    Out << (M.Type == mtError ? "error: " : "message: ") << M.Text << '\n';
  };
  SetBeepHandler([&Out] { Out << "beep\n"; });
}

TScriptRunner::TScriptRunner(TCustomForm* Form, std::ostream& Out)
    : FForm(Form), FOut(Out), FTicks(Ticks().NowMs()), FPreviousTicks(&Ticks()) {
  SetTicks(&FTicks);
}

TScriptRunner::~TScriptRunner() { SetTicks(FPreviousTicks); }

void TScriptRunner::Wait(uint64_t Ms) {
  const uint64_t target = FTicks.NowMs() + Ms;
  // Step from one due timer to the next, so each fires at its moment and in order.
  for (;;) {
    const auto next = MsUntilNextTimer();
    if (!next || FTicks.NowMs() + *next > target) break;
    FTicks.AdvanceMs(*next == 0 ? 1 : *next);
    Application->RunInput([] { Application->ProcessMessages(); });
  }
  FTicks.AdvanceMs(target - FTicks.NowMs());
  Application->RunInput([] { Application->ProcessMessages(); });
}

TDataSet* TScriptRunner::FirstDataSet() const {
  for (int i = 0; i < FForm->ComponentCount(); ++i)
    if (auto* ds = dynamic_cast<TDataSet*>(FForm->Components(i))) return ds;
  return nullptr;
}

TControl* TScriptRunner::Control(const std::string& Name) const {
  auto* c = dynamic_cast<TControl*>(FForm->FindComponent(Name));
  if (!c) throw EScriptError(FWhere + "no control named '" + Name + "'");
  return c;
}

std::string TScriptRunner::TextOf(const std::string& Name) const {
  if (auto* c = dynamic_cast<TControl*>(FForm->FindComponent(Name))) return c->Text();
  if (TDataSet* ds = FirstDataSet())
    if (TField* f = ds->FindField(Name)) return f->IsNull() ? std::string() : f->AsString();
  throw EScriptError(FWhere + "no control or field named '" + Name + "'");
}

TKeyStroke TScriptRunner::ParseKey(const std::string& Name) const {
  TShiftState shift;
  std::string rest = Name;
  for (;;) {
    const size_t plus = rest.find('+');
    if (plus == std::string::npos || plus + 1 == rest.size()) break;
    const std::string mod = Lower(rest.substr(0, plus));
    if (mod == "shift")
      shift.Include(ssShift);
    else if (mod == "ctrl" || mod == "control")
      shift.Include(ssCtrl);
    else if (mod == "alt")
      shift.Include(ssAlt);
    else
      throw EScriptError(FWhere + "unknown key modifier '" + rest.substr(0, plus) + "' in '" + Name + "'");
    rest = rest.substr(plus + 1);
  }
  Word key = 0;
  const std::string lower = Lower(rest);
  if (auto it = KeyNames().find(lower); it != KeyNames().end()) {
    key = it->second;
  } else if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    key = static_cast<Word>(std::toupper(static_cast<unsigned char>(rest[0])));
  } else if (const int n = FunctionKeyNumber(lower)) {
    key = static_cast<Word>(VK_F1 + n - 1);
  } else {
    throw EScriptError(FWhere + "unknown key '" + Name + "'");
  }
  return TKeyStroke{key, shift};
}

void TScriptRunner::RunLine(const std::string& RawLine, int LineNo, const std::string& Source) {
  FWhere = Source + ":" + std::to_string(LineNo) + ": ";
  const std::string line = Trimmed(RawLine);
  if (line.empty() || line[0] == '#') return;
  const size_t sp = line.find(' ');
  const std::string cmd = Lower(line.substr(0, sp));
  const std::string arg = sp == std::string::npos ? std::string() : Trimmed(line.substr(sp + 1));
  auto needArg = [&] {
    if (arg.empty()) throw EScriptError(FWhere + "'" + cmd + "' needs an argument");
  };
  auto dataSet = [&] {
    TDataSet* ds = FirstDataSet();
    if (!ds) throw EScriptError(FWhere + "the form has no dataset for '" + cmd + "'");
    return ds;
  };

  if (cmd == "focus") {
    needArg();
    auto* w = dynamic_cast<TWinControl*>(Control(arg));
    if (!w) throw EScriptError(FWhere + "'" + arg + "' cannot take the focus");
    Application->RunInput([w] { w->SetFocus(); });
  } else if (cmd == "type") {
    // The text is everything after one blank, so leading blanks can be typed too.
    const std::string text = sp == std::string::npos ? std::string() : line.substr(sp + 1);
    Application->RunInput([&text] { TypeText(text); });
  } else if (cmd == "key") {
    needArg();
    std::istringstream keys(arg);
    std::string k;
    std::vector<TKeyStroke> strokes;
    while (keys >> k) strokes.push_back(ParseKey(k));  // a bad name stops the script before any key
    for (const TKeyStroke& ks : strokes) Application->RunInput([&] { PressKey(ks.Key, ks.Shift); });
  } else if (cmd == "click" || cmd == "hover") {
    needArg();
    TControl* c = Control(arg);
    const TPoint p = CenterInForm(c);
    if (cmd == "click")
      Application->RunInput([&] { ClickAt(FForm, p); });
    else
      Application->RunInput([&] { MouseMove(FForm, p); });
  } else if (cmd == "press") {
    // press NAME [X Y]: the left button goes down on a control (its middle, or client point X, Y)
    // and stays down until release.
    needArg();
    std::istringstream in(arg);
    std::string name, rest;
    int x = 0, y = 0;
    in >> name;
    TControl* c = Control(name);
    TPoint p = CenterInForm(c);
    if (in >> x) {
      if (!(in >> y) || (in >> rest)) throw EScriptError(FWhere + "'press' takes NAME or NAME X Y");
      const TPoint origin = CenterInForm(c);
      p = TPoint{origin.X - c->Width() / 2 + x, origin.Y - c->Height() / 2 + y};
    } else if (!in.eof()) {
      throw EScriptError(FWhere + "'press' takes NAME or NAME X Y (X and Y are numbers)");
    }
    if (FPressed) throw EScriptError(FWhere + "a button is already pressed (release it first)");
    FPressed = true;
    FPressPoint = p;
    Application->RunInput([&] { MouseDown(FForm, p); });
  } else if (cmd == "release") {
    if (!FPressed) throw EScriptError(FWhere + "no button is pressed");
    FPressed = false;
    Application->RunInput([&] { MouseUp(FForm, FPressPoint); });
  } else if (cmd == "wait") {
    needArg();
    uint64_t ms = 0;
    bool digits = !arg.empty() && arg.size() <= 9;
    for (char ch : arg) digits = digits && ch >= '0' && ch <= '9';
    if (!digits) throw EScriptError(FWhere + "'wait' takes milliseconds, a number up to 999999999");
    ms = std::stoull(arg);
    Wait(ms);
  } else if (cmd == "first" || cmd == "next" || cmd == "prior" || cmd == "last" || cmd == "post" ||
             cmd == "cancel" || cmd == "insert" || cmd == "append" || cmd == "delete") {
    if (!arg.empty()) throw EScriptError(FWhere + "'" + cmd + "' takes no argument");
    TDataSet* ds = dataSet();
    Application->RunInput([&] {
      if (cmd == "first") ds->First();
      else if (cmd == "next") ds->Next();
      else if (cmd == "prior") ds->Prior();
      else if (cmd == "last") ds->Last();
      else if (cmd == "post") ds->Post();
      else if (cmd == "insert") ds->Insert();
      else if (cmd == "append") ds->Append();
      else if (cmd == "delete") ds->Delete();
      else ds->Cancel();
    });
  } else if (cmd == "show") {
    needArg();
    FOut << arg << ": " << Control(arg)->Text() << '\n';
  } else if (cmd == "field") {
    needArg();
    TField* f = dataSet()->FindField(arg);
    if (!f) throw EScriptError(FWhere + "no field named '" + arg + "'");
    FOut << arg << " = " << (f->IsNull() ? std::string("NULL") : f->AsString()) << '\n';
  } else if (cmd == "expect") {
    needArg();
    const size_t gap = arg.find(' ');
    const std::string name = arg.substr(0, gap);
    const std::string want = gap == std::string::npos ? std::string() : arg.substr(gap + 1);
    const std::string got = TextOf(name);
    if (got != want) {
      ++FMismatches;
      FOut << "MISMATCH " << FWhere << name << ": shows '" << got << "', expected '" << want << "'\n";
    }
  } else {
    throw EScriptError(FWhere + "unknown command '" + cmd + "'");
  }
}

int TScriptRunner::Run(std::istream& Script, const std::string& Source) {
  std::string line;
  int n = 0;
  while (std::getline(Script, line)) RunLine(line, ++n, Source);
  return FMismatches;
}

void PrintControls(const TCustomForm* Form, std::ostream& Out) {
  for (int i = 0; i < Form->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(Form->Components(i));
    if (!c) continue;
    Out << c->Name() << ": " << c->ClassName() << " '" << c->Text() << "'\n";
  }
}

} // namespace qorform
