// qorform: loads a form file, connects its datasets and replays a script of user input on it.
//
//   qorform [OPTIONS] FORMFILE          (qorform --help prints the options and the script language)
//
// The form is read with activation deferred, so the SQLite connections get their database file
// before any dataset opens: from --db (which must exist), or else the DatabaseName the form holds,
// taken relative to the form file's folder. With --script the form is shown and the script
// replayed through the controls' input entry points (see ScriptRunner.h); without it the program
// prints the form's components and stored properties and, for a form, each control with its text
// (--write prints the form-file text instead). With --png the form is laid out with the fonts it
// is drawn with, shown, the script (if any) replayed, and the form rendered into OUT.png at scale S
// (--scale, default 1, also the scale of the script's snapshots). With --window the form opens in a real window and the program runs until
// the window is closed; without a display it says so in one line and exits with 2. The locale
// comes from the environment unless
// --locale names one. Exit status: 0 when everything ran, 1 when an expect line did not match, 2
// (with one line on standard error) for bad input: an option, the form, the database or a script
// line. Every exception is caught here and reported that way.
#include "apps/qorform/FormListing.h"
#include "apps/qorform/ScriptRunner.h"
#include "platform/backends/raster/RasterRender.h"
#include "platform/backends/window/WindowBackend.h"
#include "platform/classes/Streaming.h"
#include "platform/designintf/PropertyList.h"
#include "platform/rtl/Locale.h"
#include "platform/postgres/Postgres.h"
#include "platform/sqlite/SQLite.h"
#include "qorlib/Registration.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>

#ifndef QOR_VERSION
#define QOR_VERSION "unknown"
#endif

namespace {

/// A command line, form, database or script the program cannot use; the message says what is
/// wrong and what to do.
class EBadInput : public vcl::Exception {
public:
  using vcl::Exception::Exception;
};

const char* UsageLine() {
  return "usage: qorform [--db FILE | --pg CONNINFO] [--script FILE] [--png OUT.png [--scale S]] [--write] [--window]\n"
         "               [--locale NAME] FORMFILE\n"
         "       qorform --properties CLASS | --help | --version\n";
}

void PrintHelp() {
  std::cout << UsageLine()
            << "\n"
               "Loads a form file and lists its components, or replays a script of user input on it.\n"
               "FORMFILE or the script may be '-' for standard input (not both).\n"
               "\n"
               "  --db FILE          point every SQLite connection of the form at FILE (it must exist);\n"
               "                     without it a connection's DatabaseName is taken relative to the\n"
               "                     form file's folder\n"
               "  --pg CONNINFO      connect every PostgreSQL connection of the form with this libpq\n"
               "                     connection string (no password: use ~/.pgpass or a service file)\n"
               "  --script FILE      show the form and replay the script (see below)\n"
               "  --png OUT.png      render the form (after the script, if any) into a PNG image\n"
               "  --scale S          the PNG's (and the snapshots') scale factor for dense screens:\n"
               "                     1 (default), 1.5, 2 ...\n"
               "  --write            print the form as form-file text instead of the listing\n"
               "  --window           open the form in a window and run until it is closed (needs a\n"
               "                     display; not with --script, --png or --write)\n"
               "  --properties CLASS list the published properties of CLASS (name, type, default)\n"
               "  --locale NAME      format and parse with the locale NAME (for example de_DE.UTF-8);\n"
               "                     by default the locale comes from LC_ALL, LC_NUMERIC, LC_MONETARY,\n"
               "                     LC_TIME and LANG; C, POSIX and C.<codeset> are the built-in defaults\n"
               "  --help             print this text\n"
               "  --version          print the version\n"
               "\n"
               "Exit status: 0 when everything ran, 1 when an expect line of the script did not match,\n"
               "2 for bad input (an option, the form, the database or a script line), with one line\n"
               "on standard error saying what is wrong.\n"
               "\n"
            << qorform::ScriptHelpText();
}

/// Prints an error as one line naming the program.
int Fail(const std::string& Message) {
  std::string line = Message;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::cout.flush();
  std::cerr << "qorform: " << line << '\n';
  return 2;
}

/// The SQLite connections the root owns.
std::vector<vcl::TSQLiteConnection*> Connections(vcl::TComponent* Root) {
  std::vector<vcl::TSQLiteConnection*> out;
  for (int i = 0; i < Root->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<vcl::TSQLiteConnection*>(Root->Components(i))) out.push_back(c);
  return out;
}

/// A database name that is a file path (not empty, not ":memory:" or a "file:" URI).
bool IsFileName(const std::string& Name) {
  return !Name.empty() && Name[0] != ':' && Name.rfind("file:", 0) != 0;
}

/// Points the connections at their files before anything opens: --db for all of them, or else
/// each DatabaseName relative to the form file's folder. A file that does not exist is bad input.
void PointConnections(vcl::TComponent* Root, const std::string& Db, const std::string& FormFile) {
  const std::filesystem::path folder =
      FormFile == "-" ? std::filesystem::path() : std::filesystem::path(FormFile).parent_path();
  for (vcl::TSQLiteConnection* c : Connections(Root)) {
    if (!Db.empty()) {
      c->SetDatabaseName(Db);
      continue;
    }
    std::string name = c->DatabaseName();
    if (!IsFileName(name)) continue;
    if (std::filesystem::path(name).is_relative() && !folder.empty())
      name = (folder / name).lexically_normal().string();
    c->SetDatabaseName(name);
    if (!c->CreateIfMissing() && !std::filesystem::exists(name))
      throw EBadInput(FormFile + ": the database '" + name + "' of " + c->Name() +
                      " does not exist (give the database file with --db FILE)");
  }
}

/// Points every PostgreSQL connection of the form at a libpq connection string (never one holding
/// a password: the command line is visible to every user of the machine).
void PointPgConnections(vcl::TComponent* Root, const std::string& ConnInfo) {
  if (ConnInfo.find("password") != std::string::npos)
    throw EBadInput("--pg must not hold a password, which every user of this machine can see on the command "
                    "line; keep it in the password file (~/.pgpass or PGPASSFILE) or a service file (service=NAME)");
  for (int i = 0; i < Root->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<vcl::TPGConnection*>(Root->Components(i))) c->SetParams(ConnInfo);
}

/// Loads the locale: the one named, or the environment's. An unknown name from the environment
/// is a warning and leaves the built-in defaults; an unknown --locale is bad input.
void LoadLocale(const std::string& Name, bool Given) {
  try {
    vcl::LoadLocaleSettings(Name);
  } catch (const vcl::EConvertError& e) {
    vcl::ResetLocaleSettings();
    if (Given) throw EBadInput(e.Message() + " (choose an installed locale: locale -a lists them)");
    std::cerr << "qorform: warning: " << e.Message() << "; using the built-in defaults\n";
  }
}

std::string ReadAll(std::istream& In) { return std::string(std::istreambuf_iterator<char>(In), {}); }

/// Frees the loaded root however the run ends.
struct TRootGuard {
  vcl::TComponent* Root = nullptr;
  ~TRootGuard() {
    if (Root) Root->Free();
  }
};

int Run(int argc, char** argv) {
  std::string formFile, db, pg, script, locale, properties, png;
  bool write = false, localeGiven = false, scaleGiven = false, window = false;
  double scale = 1.0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw EBadInput(a + " needs a value (qorform --help shows the options)");
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      PrintHelp();
      return 0;
    } else if (a == "--version") {
      std::cout << "qorform " << QOR_VERSION << '\n';
      return 0;
    } else if (a == "--pg") {
      pg = value();
    } else if (a == "--db") {
      db = value();
    } else if (a == "--script") {
      script = value();
    } else if (a == "--locale") {
      locale = value();
      localeGiven = true;
    } else if (a == "--properties") {
      properties = value();
    } else if (a == "--png") {
      png = value();
    } else if (a == "--scale") {
      const std::string v = value();
      char* end = nullptr;
      scale = std::strtod(v.c_str(), &end);
      if (v.empty() || !end || *end != '\0' || !(scale >= 0.5 && scale <= 4))
        throw EBadInput("--scale takes a factor from 0.5 to 4 (1, 1.5, 2 ...)");
      scaleGiven = true;
    } else if (a == "--write") {
      write = true;
    } else if (a == "--window") {
      window = true;
    } else if ((a == "-" || a.empty() || a[0] != '-') && formFile.empty()) {
      formFile = a;
    } else {
      throw EBadInput((a[0] == '-' ? "unknown option '" : "unexpected argument '") + a +
                      "' (qorform --help shows the options)");
    }
  }
  // The component libraries register their classes when they load; calling their entries keeps
  // them linked into this program, though it names none of their classes.
  (void)qorlib_db_rt_register();

  if (!properties.empty()) {
    vcl::TClass cls = vcl::GetClass(properties);
    if (!cls) throw EBadInput(vcl::ClassNotFoundMessage(properties));
    vcl::WritePropertyList(cls, std::cout);
    return 0;
  }
  if (formFile.empty()) throw EBadInput("no form file given (qorform --help shows the usage)");
  if (formFile == "-" && script == "-") throw EBadInput("the form and the script cannot both come from standard input");
  // The script is read before the form: a script that takes snapshots needs the drawing fonts
  // from the start, as --png does.
  std::string scriptText;
  if (!script.empty() && script != "-") {
    if (std::filesystem::is_directory(script)) throw EBadInput(script + ": is a directory, not a script");
    std::ifstream file(script);
    if (!file) throw EBadInput(script + ": cannot read the script");
    scriptText = ReadAll(file);
  }
  const bool snapshots = qorform::ScriptTakesSnapshots(scriptText);
  if (scaleGiven && png.empty() && !snapshots)
    throw EBadInput("--scale needs --png OUT.png (or a script with snapshot lines)");
  if (window && (!script.empty() || !png.empty() || write))
    throw EBadInput("--window cannot be combined with --script, --png or --write");
  // The window comes first: without a display nothing else is worth doing.
  std::unique_ptr<vcl::TWindowBackend> backend;
  if (window) {
    try {
      backend = std::make_unique<vcl::TWindowBackend>();
    } catch (const vcl::Exception&) {
      std::cout.flush();
      std::cerr << "no display; use --png or --script\n";
      return 2;
    }
  }
  // A form that is drawn for real is laid out with the fonts it is drawn with.
  std::unique_ptr<vcl::TRasterMetricsScope> rasterMetrics;
  if (!png.empty() || window || snapshots) rasterMetrics = std::make_unique<vcl::TRasterMetricsScope>();
  if (!db.empty() && !std::filesystem::is_regular_file(db))
    throw EBadInput(db + ": database file not found (--db takes an existing SQLite file)");
  if (formFile != "-" && std::filesystem::is_directory(formFile))
    throw EBadInput(formFile + ": is a directory, not a form file");
  LoadLocale(locale, localeGiven);

  vcl::TReaderOptions options;
  options.DeferActivation = true;
  options.SkipMissingMethods = true;
  TRootGuard guard;
  try {
    if (formFile == "-")
      guard.Root = vcl::ReadComponentText(ReadAll(std::cin), nullptr, options);
    else
      guard.Root = vcl::ReadComponentFile(formFile, nullptr, options);
  } catch (const vcl::Exception& e) {
    throw EBadInput(formFile + ": " + e.Message());
  }
  vcl::TComponent* root = guard.Root;
  PointConnections(root, db, formFile);
  if (!pg.empty()) PointPgConnections(root, pg);
  try {
    vcl::TComponent::ActivateDeferredTree(root);
  } catch (const vcl::Exception& e) {
    throw EBadInput((db.empty() ? formFile : db) + ": " + e.Message());
  }

  auto* form = dynamic_cast<vcl::TCustomForm*>(root);
  if (window) {
    if (!form) throw EBadInput(formFile + ": the root is a " + root->ClassName() + ", not a form (--window needs a form)");
    backend->Run(form);
    return 0;
  }
  if (!png.empty() && !form) throw EBadInput(formFile + ": the root is a " + root->ClassName() + ", not a form (--png needs a form)");
  // Renders the form into the PNG once the run is over; a failure to write it is bad input.
  auto render = [&](int Status) {
    if (png.empty()) return Status;
    std::string error;
    if (!vcl::WritePng(form, png, scale, &error)) throw EBadInput(error);
    return Status;
  };
  if (script.empty() && !png.empty()) {
    form->Show();
    return render(0);
  }
  if (script.empty()) {
    if (write) {
      std::cout << vcl::WriteComponentText(root);
    } else {
      qorform::ListForm(root, std::cout);
      if (form) qorform::PrintControls(form, std::cout);
    }
    return std::cout.flush() ? 0 : 2;
  }
  if (!form) throw EBadInput(formFile + ": the root is a " + root->ClassName() + ", not a form (--script needs a form)");
  std::istringstream text(scriptText);
  std::istream& in = script == "-" ? std::cin : text;
  qorform::EchoFeedback(std::cout);
  form->Show();
  qorform::TScriptRunner runner(form, std::cout);
  runner.SetSnapshotScale(scale);
  try {
    const int mismatches = runner.Run(in, script == "-" ? "<stdin>" : script);
    return render(mismatches > 0 ? 1 : 0);
  } catch (const qorform::EScriptError& e) {
    throw EBadInput(e.Message());
  }
}

} // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const vcl::Exception& e) {
    return Fail(e.Message());
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  } catch (const std::exception& e) {
    return Fail(std::string("unexpected error: ") + e.what());
  } catch (...) {
    return Fail("unexpected error");
  }
}
