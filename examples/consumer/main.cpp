// A small program on the installed library: it reads a form file, points the form's SQLite
// connection at a database of its own, types into the bound edits through the input entry points
// (the same path a real key press takes), posts, and prints the messages the controls raise and
// the row as a fresh connection reads it back.
//
//   consumer FORM.qfm DATABASE      (DATABASE is created afresh)
//
// It names no component class in code: the classes come from the form file, so it also shows that
// the package keeps every library linked. Exit status 0 when the row holds what was typed.
#include <qorlib/Registration.h>
#include <qorlib/dbnum/DbNumEdit.h>
#include <qorlib/platform/classes/Streaming.h>
#include <qorlib/platform/controls/Forms.h>
#include <qorlib/platform/controls/Input.h>
#include <qorlib/platform/rtl/Services.h>
#include <qorlib/platform/sqlite/SQLite.h>

#include <cstdio>
#include <filesystem>
#include <dlfcn.h>
#include <iostream>
#include <memory>

// The component headers are there for a program that wants them (a size needs no symbol of the
// library, so the class-index check below still proves the package keeps the library linked).
static_assert(sizeof(qor::TQORDbIntEdit) > sizeof(vcl::TComponent));

namespace {

void CreateDatabase(const std::string& File) {
  std::filesystem::remove(File);
  vcl::TSQLiteConnection db(nullptr);
  db.SetDatabaseName(File);
  db.SetCreateIfMissing(true);
  db.Open();
  db.ExecSQL("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), count INT)");
  db.ExecSQL("INSERT INTO items (name, count) VALUES ('Bolt', 7)");
}

vcl::TShiftState Ctrl() {
  vcl::TShiftState s;
  s.Include(vcl::ssCtrl);
  return s;
}

std::string ReadBack(const std::string& File) {
  vcl::TSQLiteConnection db(nullptr);
  db.SetDatabaseName(File);
  vcl::TSQLiteQuery q(nullptr);
  q.SetConnection(&db);
  q.SQL()->SetText("SELECT name, count FROM items WHERE id = 1");
  q.Open();
  return q.FieldByName("name")->AsString() + "|" + q.FieldByName("count")->AsString();
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: consumer FORM.qfm DATABASE\n";
    return 2;
  }
  const std::string form_file = argv[1], db_file = argv[2];
  try {
    // Every class of the libraries this program links is there, though it names none of them. (A
    // library is linked when its registration entry is; the PostgreSQL one, say, only when asked.)
    int missing = 0, expected = 0;
    for (const vcl::TClassIndexEntry& e : vcl::ClassIndex()) {
      if (!dlsym(RTLD_DEFAULT, (std::string(e.Library) + "_register").c_str())) continue;
      ++expected;
      if (!vcl::GetClass(e.Name)) {
        std::cout << "missing class " << e.Name << " of " << e.Library << '\n';
        ++missing;
      }
    }
    std::cout << "classes: " << expected - missing << " of " << expected << " registered\n";

    CreateDatabase(db_file);
    // Messages and beeps the controls raise arrive here instead of a dialog.
    vcl::HeadlessDialogs().OnMessage = [](const vcl::THeadlessDialogDriver::TMessage& M) {
      std::cout << "message: " << M.Text << '\n';
    };
    vcl::SetBeepHandler([] { std::cout << "beep\n"; });

    // Read with activation deferred, so the connection gets its file before the table opens.
    vcl::TReaderOptions options;
    options.DeferActivation = true;
    std::unique_ptr<vcl::TComponent> root(vcl::ReadComponentFile(form_file, nullptr, options));
    auto* db = dynamic_cast<vcl::TSQLiteConnection*>(root->FindComponent("Db"));
    auto* form = dynamic_cast<vcl::TCustomForm*>(root.get());
    if (!db || !form) throw vcl::Exception("the form needs a TForm root and a connection named Db");
    db->SetDatabaseName(db_file);
    vcl::TComponent::ActivateDeferredTree(root.get());
    form->Show();

    auto* name = dynamic_cast<vcl::TWinControl*>(root->FindComponent("NameEdit"));
    auto* count = dynamic_cast<vcl::TWinControl*>(root->FindComponent("CountEdit"));
    auto* items = dynamic_cast<vcl::TDataSet*>(root->FindComponent("Items"));
    vcl::Application->RunInput([&] { name->SetFocus(); });
    vcl::Application->RunInput([] {
      vcl::PressKey(vcl::VK_END);
      vcl::TypeText(" M6");
      vcl::PressKey(vcl::VK_TAB);
    });
    // 250 is above the edit's bound of 100: leaving the edit is refused with a message.
    vcl::Application->RunInput([] {
      vcl::PressKey('A', Ctrl());
      vcl::TypeText("250");
      vcl::PressKey(vcl::VK_TAB);
    });
    vcl::Application->RunInput([] {
      vcl::PressKey('A', Ctrl());
      vcl::TypeText("25");
      vcl::PressKey(vcl::VK_TAB);
    });
    vcl::Application->RunInput([&] { items->Post(); });
    std::cout << "shown: " << name->Text() << " / " << count->Text() << '\n';
    root.reset();

    const std::string row = ReadBack(db_file);
    std::cout << "stored: " << row << '\n';
    return missing == 0 && row == "Bolt M6|25" ? 0 : 1;
  } catch (const vcl::Exception& e) {
    std::cerr << "consumer: " << e.Message() << '\n';
    return 2;
  }
}
