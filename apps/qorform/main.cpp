// qorform: loads a form file, connects its datasets and replays a script of user input on it.
//
//   qorform FORMFILE [--db SQLITEFILE] [--script SCRIPT] [--png OUT.png [--scale S]]
//   qorform FORMFILE [--db SQLITEFILE] --window
//
// The form is read with activation deferred, so the SQLite connections get their database file
// from --db (which must exist) before any dataset opens. With --script the form is shown and the
// script replayed through the controls' input entry points (see ScriptRunner.h); without it the
// program prints the form's components and stored properties and, for a form, each control with
// its text. With --png the form is laid out with the fonts it is drawn with, shown, the script (if
// any) replayed, and the form rendered into OUT.png at scale S (default 1). With --window the form
// opens in a real window and the program runs until it is closed; without a display it says so in
// one line and exits with 2. Exit status: 0 when everything ran, 1 when an expect line did not match, 2 (with the
// reason on standard error) for a bad form, database or script line.
#include "apps/qorform/FormListing.h"
#include "apps/qorform/ScriptRunner.h"
#include "dbedit/DbEdit.h"
#include "dbnum/DbNumEdit.h"
#include "platform/backends/raster/RasterRender.h"
#include "platform/backends/window/WindowBackend.h"
#include "platform/classes/Streaming.h"
#include "platform/sqlite/SQLite.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

int Usage() {
  std::cerr << "usage: qorform FORMFILE [--db SQLITEFILE] [--script SCRIPT] [--png OUT.png [--scale S]]\n"
               "       qorform FORMFILE [--db SQLITEFILE] --window\n";
  return 2;
}

/// Every SQLite connection the root owns reads the given database file.
void PointConnections(vcl::TComponent* Root, const std::string& Db) {
  for (int i = 0; i < Root->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<vcl::TSQLiteConnection*>(Root->Components(i))) c->SetDatabaseName(Db);
}

} // namespace

int main(int argc, char** argv) {
  std::string formFile, db, script, png;
  double scale = 1.0;
  bool scaleGiven = false;
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--db" || a == "--script" || a == "--png") && i + 1 < argc) {
      (a == "--db" ? db : a == "--script" ? script : png) = argv[++i];
    } else if (a == "--window") {
      window = true;
    } else if (a == "--scale" && i + 1 < argc) {
      char* end = nullptr;
      scale = std::strtod(argv[++i], &end);
      if (!end || *end != '\0' || !(scale >= 0.5 && scale <= 4)) {
        std::cerr << "qorform: --scale takes a factor from 0.5 to 4 (1, 1.5, 2 ...)\n";
        return 2;
      }
      scaleGiven = true;
    } else if (!a.empty() && a[0] != '-' && formFile.empty()) {
      formFile = a;
    } else {
      return Usage();
    }
  }
  if (formFile.empty() || (scaleGiven && png.empty())) return Usage();
  if (window && (!script.empty() || !png.empty())) return Usage();
  // The window comes first: without a display nothing else is worth doing.
  std::unique_ptr<vcl::TWindowBackend> backend;
  if (window) {
    try {
      backend = std::make_unique<vcl::TWindowBackend>();
    } catch (const vcl::Exception&) {
      std::cerr << "no display; use --png or --script\n";
      return 2;
    }
  }
  // A form that is drawn for real is laid out with the fonts it is drawn with.
  std::unique_ptr<vcl::TRasterMetricsScope> rasterMetrics;
  if (!png.empty() || window) rasterMetrics = std::make_unique<vcl::TRasterMetricsScope>();
  // The data-aware controls register their classes when their library loads; naming one keeps
  // the library linked into this program.
  (void)qor::TQORLIBDbEdit::StaticClass();
  (void)qor::TQORDbIntEdit::StaticClass();

  if (!db.empty() && !std::filesystem::is_regular_file(db)) {
    std::cerr << "qorform: " << db << ": database file not found\n";
    return 2;
  }
  vcl::TReaderOptions options;
  options.DeferActivation = true;
  options.SkipMissingMethods = true;
  vcl::TComponent* root = nullptr;
  try {
    root = vcl::ReadComponentFile(formFile, nullptr, options);
  } catch (const vcl::Exception& e) {
    std::cerr << "qorform: " << formFile << ": " << e.Message() << '\n';
    return 2;
  }
  int status = 0;
  try {
    if (!db.empty()) PointConnections(root, db);
    vcl::TComponent::ActivateDeferredTree(root);
  } catch (const vcl::Exception& e) {
    std::cerr << "qorform: " << (db.empty() ? formFile : db) << ": " << e.Message() << '\n';
    root->Free();
    return 2;
  }
  auto* form = dynamic_cast<vcl::TCustomForm*>(root);
  if (window) {
    if (!form) {
      std::cerr << "qorform: " << formFile << ": the root is a " << root->ClassName() << ", not a form\n";
      status = 2;
    } else {
      backend->Run(form);
    }
  } else if (!png.empty() && !form) {
    std::cerr << "qorform: " << formFile << ": the root is a " << root->ClassName() << ", not a form\n";
    status = 2;
  } else if (!png.empty() && script.empty()) {
    form->Show();
  } else if (script.empty()) {
    qorform::ListForm(root, std::cout);
    if (form) qorform::PrintControls(form, std::cout);
  } else if (!form) {
    std::cerr << "qorform: " << formFile << ": the root is a " << root->ClassName() << ", not a form\n";
    status = 2;
  } else {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "qorform: " << script << ": cannot read the script\n";
      status = 2;
    } else {
      qorform::EchoFeedback(std::cout);
      form->Show();
      qorform::TScriptRunner runner(form, std::cout);
      try {
        status = runner.Run(in, script) > 0 ? 1 : 0;
      } catch (const qorform::EScriptError& e) {
        std::cout.flush();
        std::cerr << "qorform: " << e.Message() << '\n';
        status = 2;
      }
    }
  }
  if (!png.empty() && form && status != 2) {
    std::string error;
    if (!vcl::WritePng(form, png, scale, &error)) {
      std::cerr << "qorform: " << error << '\n';
      status = 2;
    }
  }
  root->Free();
  return status;
}
