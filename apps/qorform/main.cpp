// qorform: loads a form file, connects its datasets and replays a script of user input on it.
//
//   qorform FORMFILE [--db SQLITEFILE] [--script SCRIPT]
//
// The form is read with activation deferred, so the SQLite connections get their database file
// from --db (which must exist) before any dataset opens. With --script the form is shown and the
// script replayed through the controls' input entry points (see ScriptRunner.h); without it the
// program prints the form's components and stored properties and, for a form, each control with
// its text. Exit status: 0 when everything ran, 1 when an expect line did not match, 2 (with the
// reason on standard error) for a bad form, database or script line.
#include "apps/qorform/FormListing.h"
#include "apps/qorform/ScriptRunner.h"
#include "dbedit/DbEdit.h"
#include "dbnum/DbNumEdit.h"
#include "dbother/DbMemo.h"
#include "design_db/DbRichEdit.h"
#include "platform/classes/Streaming.h"
#include "platform/sqlite/SQLite.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

int Usage() {
  std::cerr << "usage: qorform FORMFILE [--db SQLITEFILE] [--script SCRIPT]\n";
  return 2;
}

/// Every SQLite connection the root owns reads the given database file.
void PointConnections(vcl::TComponent* Root, const std::string& Db) {
  for (int i = 0; i < Root->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<vcl::TSQLiteConnection*>(Root->Components(i))) c->SetDatabaseName(Db);
}

} // namespace

int main(int argc, char** argv) {
  std::string formFile, db, script;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--db" || a == "--script") && i + 1 < argc) {
      (a == "--db" ? db : script) = argv[++i];
    } else if (!a.empty() && a[0] != '-' && formFile.empty()) {
      formFile = a;
    } else {
      return Usage();
    }
  }
  if (formFile.empty()) return Usage();
  // The data-aware controls register their classes when their library loads; naming one keeps
  // the library linked into this program.
  (void)qor::TQORLIBDbEdit::StaticClass();
  (void)qor::TQORDbIntEdit::StaticClass();
  (void)qor::TQORDbMemo::StaticClass();
  (void)qor::TQORDbRichEdit::StaticClass();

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
  if (script.empty()) {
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
  root->Free();
  return status;
}
