// The script player of qorform. Every command that touches a control goes through the input entry
// points (key strokes, focus moves, mouse events) inside Application->RunInput, so an exception a
// control raises is reported the way the application would report it, and the script goes on.
// The runner is the dialog driver while it exists: queued answers go to the headless driver, and a
// modal form nobody answered is driven by the script lines that follow the one that opened it.
#include "apps/qorform/ScriptRunner.h"

#include "platform/backends/raster/RasterRender.h"
#include "platform/controls/Input.h"
#include "platform/controls/Popups.h"
#include "platform/controls/Timers.h"
#include "platform/rtl/Services.h"

#include <cctype>
#include <charconv>
#include <cmath>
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

std::string FormName(const TCustomForm* F) { return F->Name().empty() ? F->ClassName() : F->Name(); }

std::string ModalResultName(TModalResult R) {
  static const char* const names[] = {"None", "OK", "Cancel", "Abort", "Retry", "Ignore",
                                      "Yes",  "No", "All",    "NoToAll", "YesToAll"};
  return R >= 0 && R <= mrYesToAll ? names[R] : std::to_string(R);
}

/// The control named Name in a window's tree (owned by anyone), or nil.
TControl* FindInTree(TControl* C, const std::string& Name) {
  if (!C) return nullptr;
  if (SameText(C->Name(), Name)) return C;
  if (auto* w = dynamic_cast<TWinControl*>(C))
    for (int i = 0; i < w->ControlCount(); ++i)
      if (TControl* found = FindInTree(w->Controls(i), Name)) return found;
  return nullptr;
}

/// Two integers "X Y" (and nothing else).
bool ParsePoint(const std::string& Arg, TPoint& P) {
  std::istringstream in(Arg);
  std::string rest;
  if (!(in >> P.X >> P.Y)) return false;
  return !(in >> rest);
}

} // namespace

// The dialog driver while a runner exists. Messages and queued answers go to the headless driver
// that was installed before (the program's, or a test's); a calculator or calendar request with no
// queued answer runs the real pop-up, and every modal form gets the runner as its answer.
class TScriptRunner::TDialogs : public TDialogDriver {
public:
  TDialogs(TScriptRunner& Runner, THeadlessDialogDriver& Headless) : FRunner(Runner), FHeadless(Headless) {}
  THeadlessDialogDriver& Headless() { return FHeadless; }

  void ShowMessage(TMsgDlgType Type, const String& Text) override { FHeadless.ShowMessage(Type, Text); }
  // The script's answer is handed to the headless driver just before it is asked, so what it
  // records and answers stays in step with the script (an answer no request took ends with the
  // runner, and never answers a later script).
  bool RunCalculator(TCalculatorRequest& Request) override {
    auto& queue = FRunner.FCalcAnswers;
    if (queue.empty()) {
      FHeadless.RunRealCalculator();
    } else {
      if (queue.front()) FHeadless.AnswerCalculator(*queue.front());
      else FHeadless.CancelCalculator();
      queue.pop_front();
    }
    return FHeadless.RunCalculator(Request);
  }
  bool RunCalendar(TCalendarRequest& Request) override {
    auto& queue = FRunner.FCalendarAnswers;
    if (queue.empty()) {
      FHeadless.RunRealCalendar();
    } else {
      if (queue.front()) FHeadless.AnswerCalendar(*queue.front());
      else FHeadless.CancelCalendar();
      queue.pop_front();
    }
    return FHeadless.RunCalendar(Request);
  }
  int ShowModal(TObject* Form) override {
    FHeadless.AnswerModal([this](TObject* F) { return FRunner.DrivePopup(F); });
    return FHeadless.ShowModal(Form);
  }

private:
  TScriptRunner& FRunner;
  THeadlessDialogDriver& FHeadless;
};

const char* ScriptHelpText() {
  return "Script language (one command a line; blank lines and lines starting with # are skipped):\n"
         "  focus NAME          move the focus to a control\n"
         "  type TEXT           one key stroke per character of TEXT (the rest of the line)\n"
         "  key K ...           named keys: Tab, Enter, Esc, Backspace, Delete, Insert, Left, Right,\n"
         "                      Up, Down, Home, End, PgUp, PgDn, Space, NumDecimal, F1..F12, a letter\n"
         "                      or a digit, each with any of Shift+, Ctrl+, Alt+ in front\n"
         "  click NAME          click the middle of a control; hover NAME moves the mouse there\n"
         "  click NAME X Y      click a client point of a control (hover NAME X Y moves there)\n"
         "  click X Y           click a client point of the front form (hover X Y moves there)\n"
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
         "  answer calc VALUE   the next calculator request is accepted with VALUE (a number written\n"
         "                      as in C: 12.5, -3, 1e6); answer calc cancel cancels it\n"
         "  answer calendar DATE  the next calendar request is accepted with DATE (yyyy-mm-dd);\n"
         "                      answer calendar cancel cancels it\n"
         "  snapshot FILE.png   render the screen (the form and any open pop-up on top, at their\n"
         "                      screen positions) into FILE.png, relative to the current folder\n"
         "Pop-ups: a calculator or calendar request with no answer queued opens the real pop-up.\n"
         "While a pop-up (any modal form) is open the following lines go to it: keys and typing\n"
         "reach it, names are looked up in it first, click X Y is a point in it; when it closes\n"
         "the lines go back to the form. A script that ends while a pop-up is open stops with exit 2.\n"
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
    : FForm(Form), FOut(Out), FTicks(Ticks().NowMs()), FPreviousTicks(&Ticks()), FPreviousDialogs(&DialogDriver()) {
  auto* headless = dynamic_cast<THeadlessDialogDriver*>(FPreviousDialogs);
  FDialogs = std::make_unique<TDialogs>(*this, headless ? *headless : HeadlessDialogs());
  SetTicks(&FTicks);
  SetDialogDriver(FDialogs.get());
}

TScriptRunner::~TScriptRunner() {
  SetTicks(FPreviousTicks);
  if (&DialogDriver() == FDialogs.get()) SetDialogDriver(FPreviousDialogs);
}

TCustomForm* TScriptRunner::FrontForm() const {
  for (auto it = FPopups.rbegin(); it != FPopups.rend(); ++it)
    if (TControl::IsAlive(*it)) return *it;
  return FForm;
}

void TScriptRunner::Input(const std::function<void()>& Action) {
  Application->RunInput(Action);
  if (FAbort) {
    const std::exception_ptr e = FAbort;
    FAbort = nullptr;
    std::rethrow_exception(e);
  }
}

int TScriptRunner::DrivePopup(TObject* Obj) {
  auto* popup = dynamic_cast<TCustomForm*>(Obj);
  if (!popup) throw EInvalidOperation("a modal window that is not a form cannot be scripted");
  const std::string name = FormName(popup);
  const std::string where = FWhere;
  FOut << "pop-up " << name << " opens\n";
  FPopups.push_back(popup);
  std::string line;
  while (!ModalLoopFinished(popup)) {
    if (!FScript || !std::getline(*FScript, line)) {
      FAbort = std::make_exception_ptr(EScriptError(where + "the script ended while the pop-up " + name +
                                                    " this line opened was open (close it with a key or a click)"));
      break;
    }
    try {
      RunLine(line, ++FLineNo, FSource);
      if (TControl::IsAlive(popup)) Input([] { Application->ProcessMessages(); });
    } catch (const EScriptError&) {
      FAbort = std::current_exception();
      break;
    }
  }
  FPopups.erase(std::find(FPopups.begin(), FPopups.end(), popup));
  FWhere = where;
  if (!TControl::IsAlive(popup)) {
    FOut << "pop-up " << name << " closes (destroyed)\n";
    return mrCancel;
  }
  if (FAbort && popup->ModalResult() == mrNone) popup->SetModalResult(mrCancel);
  FOut << "pop-up " << name << " closes (" << ModalResultName(popup->ModalResult()) << ")\n";
  return popup->ModalResult();
}

std::vector<TWinControl*> TScriptRunner::ScreenForms() const {
  std::vector<TWinControl*> out{FForm};
  auto popup = [this](TCustomForm* F) { return std::find(FPopups.begin(), FPopups.end(), F) != FPopups.end(); };
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f && f != FForm && f->Visible() && !popup(f)) out.push_back(f);
  }
  for (TCustomForm* f : FPopups)
    if (TControl::IsAlive(f) && f->Visible()) out.push_back(f);
  return out;
}

void TScriptRunner::Snapshot(const std::string& Path) {
  std::string error;
  if (!WriteScreenPng(ScreenForms(), Path, FSnapshotScale, &error))
    throw EScriptError(FWhere + "cannot write the snapshot: " + error);
  FOut << "snapshot " << Path << '\n';
}

void TScriptRunner::Answer(const std::string& Arg) {
  std::istringstream in(Arg);
  std::string kind, value, rest;
  in >> kind >> value;
  kind = Lower(kind);
  if ((kind != "calc" && kind != "calendar") || value.empty() || (in >> rest))
    throw EScriptError(FWhere + "'answer' takes calc VALUE, calc cancel, calendar DATE or calendar cancel");
  const bool cancel = Lower(value) == "cancel";
  if (kind == "calc") {
    long double v = 0;
    if (!cancel) {
      double parsed = 0;
      // A leading '+' as C allows it, but only before the number itself ("+-1" is no number).
      const bool plus = value.size() > 1 && value[0] == '+' && value[1] != '-' && value[1] != '+';
      const char* begin = value.data() + (plus ? 1 : 0);
      const char* end = value.data() + value.size();
      const auto r = std::from_chars(begin, end, parsed);
      if (r.ec != std::errc() || r.ptr != end || !std::isfinite(parsed))
        throw EScriptError(FWhere + "'answer calc' takes a finite number written as in C (12.5, -3, 1e6) or cancel, not '" +
                           value + "'");
      v = parsed;
    }
    FCalcAnswers.push_back(cancel ? std::nullopt : std::optional<long double>(v));
    return;
  }
  TDateTime date = 0;
  if (!cancel) {
    auto digits = [&](size_t From, size_t Count) {
      int n = 0;
      for (size_t i = From; i < From + Count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(value[i]))) return -1;
        n = n * 10 + (value[i] - '0');
      }
      return n;
    };
    const bool shaped = value.size() == 10 && value[4] == '-' && value[7] == '-';
    const int y = shaped ? digits(0, 4) : -1, m = shaped ? digits(5, 2) : -1, dd = shaped ? digits(8, 2) : -1;
    if (y < 1 || m < 0 || dd < 0 ||
        !TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(dd), date))
      throw EScriptError(FWhere + "'answer calendar' takes a date as yyyy-mm-dd (years 0001 to 9999) or cancel, not '" +
                         value + "'");
  }
  FCalendarAnswers.push_back(cancel ? std::nullopt : std::optional<TDateTime>(date));
}

void TScriptRunner::Wait(uint64_t Ms) {
  const uint64_t target = FTicks.NowMs() + Ms;
  // Step from one due timer to the next, so each fires at its moment and in order.
  for (;;) {
    const auto next = MsUntilNextTimer();
    if (!next || FTicks.NowMs() + *next > target) break;
    FTicks.AdvanceMs(*next == 0 ? 1 : *next);
    Input([] { Application->ProcessMessages(); });
  }
  FTicks.AdvanceMs(target - FTicks.NowMs());
  Input([] { Application->ProcessMessages(); });
}

TDataSet* TScriptRunner::FirstDataSet() const {
  for (int i = 0; i < FForm->ComponentCount(); ++i)
    if (auto* ds = dynamic_cast<TDataSet*>(FForm->Components(i))) return ds;
  return nullptr;
}

TControl* TScriptRunner::FindControl(const std::string& Name) const {
  // The front pop-up first, then each form below it, the script's form last.
  std::vector<TCustomForm*> forms{FForm};
  for (TCustomForm* p : FPopups)
    if (TControl::IsAlive(p)) forms.push_back(p);
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if (auto* c = dynamic_cast<TControl*>((*it)->FindComponent(Name))) return c;
    if (TControl* c = FindInTree(*it, Name); c && c != *it) return c;
  }
  return nullptr;
}

TControl* TScriptRunner::Control(const std::string& Name) const {
  TControl* c = FindControl(Name);
  if (!c) {
    const std::string in = FPopups.empty() ? std::string() : " in the pop-up " + FormName(FrontForm()) + " or the forms below it";
    throw EScriptError(FWhere + "no control named '" + Name + "'" + in);
  }
  return c;
}

std::string TScriptRunner::TextOf(const std::string& Name) const {
  if (TControl* c = FindControl(Name)) return c->Text();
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

TPoint TScriptRunner::MousePoint(const std::string& Cmd, const std::string& Arg, TCustomForm*& Form) const {
  // X Y: a client point of the front form (the open pop-up, else the script's form). NAME: the
  // middle of a control, NAME X Y a client point of it, on the form the control is shown in.
  TPoint p;
  if (ParsePoint(Arg, p)) {
    Form = FrontForm();
    return p;
  }
  const size_t gap = Arg.find_first_of(" \t");
  const std::string name = Arg.substr(0, gap);
  const std::string rest = gap == std::string::npos ? std::string() : Trimmed(Arg.substr(gap));
  TControl* c = Control(name);
  Form = GetParentForm(c);
  if (!Form) throw EScriptError(FWhere + "'" + name + "' is on no form");
  const TPoint centre = CenterInForm(c);
  if (!rest.empty()) {
    TPoint local;
    if (!ParsePoint(rest, local))
      throw EScriptError(FWhere + "'" + Cmd + "' takes NAME, NAME X Y or X Y (X and Y are numbers)");
    return TPoint{centre.X - c->Width() / 2 + local.X, centre.Y - c->Height() / 2 + local.Y};
  }
  return centre;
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
    Input([w] { w->SetFocus(); });
  } else if (cmd == "type") {
    // The text is everything after one blank, so leading blanks can be typed too.
    const std::string text = sp == std::string::npos ? std::string() : line.substr(sp + 1);
    Input([&text] { TypeText(text); });
  } else if (cmd == "key") {
    needArg();
    std::istringstream keys(arg);
    std::string k;
    std::vector<TKeyStroke> strokes;
    while (keys >> k) strokes.push_back(ParseKey(k));  // a bad name stops the script before any key
    for (const TKeyStroke& ks : strokes) Input([&] { PressKey(ks.Key, ks.Shift); });
  } else if (cmd == "click" || cmd == "hover") {
    needArg();
    TCustomForm* form = nullptr;
    const TPoint p = MousePoint(cmd, arg, form);
    if (cmd == "click")
      Input([&] { ClickAt(form, p); });
    else
      Input([&] { MouseMove(form, p); });
  } else if (cmd == "press") {
    // The left button goes down and stays down until release.
    needArg();
    TCustomForm* form = nullptr;
    const TPoint p = MousePoint(cmd, arg, form);
    if (FPressed) throw EScriptError(FWhere + "a button is already pressed (release it first)");
    FPressed = true;
    FPressPoint = p;
    FPressForm = form;
    Input([&] { MouseDown(form, p); });
  } else if (cmd == "release") {
    if (!FPressed) throw EScriptError(FWhere + "no button is pressed");
    FPressed = false;
    TCustomForm* form = TControl::IsAlive(FPressForm) ? FPressForm : FForm;
    Input([&] { MouseUp(form, FPressPoint); });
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
    Input([&] {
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
  } else if (cmd == "answer") {
    needArg();
    Answer(arg);
  } else if (cmd == "snapshot") {
    needArg();
    Snapshot(arg);
  } else {
    throw EScriptError(FWhere + "unknown command '" + cmd + "'");
  }
}

int TScriptRunner::Run(std::istream& Script, const std::string& Source) {
  // Pop-ups read the lines that follow the one that opened them from here too.
  std::istream* const previous = FScript;
  FScript = &Script;
  FSource = Source;
  FLineNo = 0;
  std::string line;
  try {
    while (std::getline(Script, line)) RunLine(line, ++FLineNo, Source);
  } catch (...) {
    FScript = previous;
    throw;
  }
  FScript = previous;
  return FMismatches;
}

bool ScriptTakesSnapshots(const std::string& Script) {
  std::istringstream in(Script);
  std::string line;
  while (std::getline(in, line)) {
    const std::string t = Trimmed(line);
    if (Lower(t.substr(0, t.find(' '))) == "snapshot") return true;
  }
  return false;
}

void PrintControls(const TCustomForm* Form, std::ostream& Out) {
  for (int i = 0; i < Form->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(Form->Components(i));
    if (!c) continue;
    Out << c->Name() << ": " << c->ClassName() << " '" << c->Text() << "'\n";
  }
}

} // namespace qorform
