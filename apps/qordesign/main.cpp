// qordesign: the form designer without a screen. It loads the design packages, lists the
// palette, shows and sets component properties through their property editors, runs component
// verbs and writes the form file back.
//
//   qordesign palette
//   qordesign props FORM.qfm COMPONENT
//   qordesign set   FORM.qfm COMPONENT PROPERTY VALUE
//   qordesign edit  FORM.qfm COMPONENT PROPERTY (--answer VALUE | --cancel)
//   qordesign add   FORM.qfm CLASS NAME [PARENT]
//   qordesign verbs FORM.qfm COMPONENT
//   qordesign verb  FORM.qfm COMPONENT INDEX [--answer ok|cancel]
//   qordesign options [--set NAME=0|1]
// Every command takes --plugins DIR (default: the installed package folder). A form is written
// back only when the command changed it and the change was accepted; any error leaves it as it
// was. Exit status: 0 done, 2 bad input (one line on standard error).
#include "platform/controls/Forms.h"
#include "platform/designintf/DesignHost.h"
#include "platform/rtl/Services.h"
#include "platform/rtl/SysUtils.h"

#include "base/QORTypes.h"
#include "qorlib/Registration.h"

#include <cstring>
#include <iostream>
#include <sys/stat.h>

namespace {

constexpr const char* Help = R"(usage: qordesign COMMAND [ARGUMENTS] [--plugins DIR]

Commands:
  palette                                   pages of the component palette and their classes
  props FORM.qfm COMPONENT                  properties with values, editor and value list
  set FORM.qfm COMPONENT PROPERTY VALUE     set a property through its editor; writes the form
  edit FORM.qfm COMPONENT PROPERTY --answer VALUE | --cancel
                                            run the property's dialog with that answer
  add FORM.qfm CLASS NAME [PARENT]          create a palette class on the form
  verbs FORM.qfm COMPONENT                  the component editor's verbs, numbered from 0
  verb FORM.qfm COMPONENT INDEX [--answer ok|cancel]
                                            run a verb (its dialog closed with OK by default)
  options [--set NAME=0|1]                  the design options of the loaded packages

--plugins DIR loads the design packages of DIR instead of the installed ones.
Exit status: 0 done, 2 bad input or a refused value (the form file is left untouched).
)";

struct TUsageError {
  std::string What;
};

void Need(bool Ok, const char* What) {
  if (!Ok) throw TUsageError{What};
}

std::string ValueList(const std::vector<vcl::String>& Values) {
  std::string s;
  for (const auto& v : Values) s += (s.empty() ? "" : ", ") + v;
  return s;
}

int Run(std::vector<std::string> Args) {
  std::string plugins;
  for (size_t i = 0; i < Args.size(); ++i)
    if (Args[i] == "--plugins") {
      Need(i + 1 < Args.size(), "--plugins needs a folder");
      plugins = Args[i + 1];
      Args.erase(Args.begin() + static_cast<long>(i), Args.begin() + static_cast<long>(i) + 2);
      break;
    }
  if (Args.empty()) throw TUsageError{"a command is missing; see qordesign --help"};
  const std::string cmd = Args[0];
  if (cmd == "--help" || cmd == "-h") {
    std::cout << Help;
    return 0;
  }
  if (cmd == "--version") {
    std::cout << "qordesign " << qor::QORVersion << '\n';
    return 0;
  }

  vcl::TDesignerHost host;
  if (plugins.empty()) {
    plugins = vcl::TDesignerHost::DefaultPackageFolder();
    struct stat st {};
    if (stat(plugins.c_str(), &st) != 0)
      throw vcl::EPackageError("no design packages in " + plugins + "; install the library or pass --plugins DIR");
  }
  host.LoadPackages(vcl::TDesignerHost::PackagesIn(plugins));
  for (const auto& w : host.Warnings()) std::cerr << "qordesign: warning: " << w << '\n';

  if (cmd == "palette") {
    Need(Args.size() == 1, "palette takes no arguments");
    for (const auto& page : vcl::DesignRegistry().Pages) {
      std::cout << page.Name << '\n';
      for (vcl::TClass c : page.Classes) std::cout << "  " << c->Name << '\n';
    }
    return 0;
  }
  if (cmd == "options") {
    auto& opts = vcl::DesignRegistry().Options;
    if (Args.size() == 3 && Args[1] == "--set") {
      const auto eq = Args[2].find('=');
      Need(eq != std::string::npos, "--set takes NAME=0 or NAME=1");
      const std::string name = Args[2].substr(0, eq), value = Args[2].substr(eq + 1);
      Need(value == "0" || value == "1", "an option is set to 0 or 1");
      vcl::TDesignOption* found = nullptr;
      for (auto& o : opts)
        if (vcl::SameText(o.Name, name)) found = &o;
      if (!found) throw TUsageError{"no design option named " + name};
      *found->Variable = value == "1";
      if (vcl::DesignRegistry().SaveOptions) vcl::DesignRegistry().SaveOptions();
    } else {
      Need(Args.size() == 1, "options takes no arguments but --set NAME=0|1");
    }
    for (const auto& o : opts) std::cout << o.Name << '\t' << (*o.Variable ? 1 : 0) << '\t' << o.Description << '\n';
    return 0;
  }

  Need(Args.size() >= 3, "the command needs a form file and a component (or class); see qordesign --help");
  host.OpenForm(Args[1]);
  if (cmd == "add") {
    Need(Args.size() == 4 || Args.size() == 5, "add takes FORM.qfm CLASS NAME [PARENT]");
    host.CreateComponent(Args[2], Args[3], Args.size() == 5 ? host.FindComponent(Args[4]) : nullptr);
    host.SaveForm();
    return 0;
  }
  vcl::TComponent* component = host.FindComponent(Args[2]);
  host.Select({component});
  if (cmd == "props") {
    Need(Args.size() == 3, "props takes FORM.qfm COMPONENT");
    for (const auto& row : host.Properties()) {
      std::cout << row.Name << " = " << row.Value << "\t[" << row.TypeName << ", " << row.EditorName;
      if (row.HasDefault) std::cout << ", default " << row.Default;
      std::cout << ']';
      if (!row.Values.empty()) std::cout << "\t{" << ValueList(row.Values) << '}';
      std::cout << '\n';
    }
    return 0;
  }
  if (cmd == "set") {
    Need(Args.size() == 5, "set takes FORM.qfm COMPONENT PROPERTY VALUE");
    host.SetProperty(Args[3], Args[4]);
    host.SaveForm();
    return 0;
  }
  if (cmd == "edit") {
    Need(Args.size() == 5 || Args.size() == 6, "edit takes FORM.qfm COMPONENT PROPERTY --answer VALUE | --cancel");
    auto& dialogs = vcl::HeadlessDialogs();
    if (Args[4] == "--cancel") {
      Need(Args.size() == 5, "--cancel takes no value");
      dialogs.CancelCalculator();
      dialogs.CancelCalendar();
      dialogs.AnswerModal([](vcl::TObject*) { return vcl::mrCancel; });
    } else {
      Need(Args[4] == "--answer" && Args.size() == 6, "edit needs --answer VALUE or --cancel");
      long double v = 0;
      if (vcl::TryStrToFloat(Args[5], v)) dialogs.AnswerCalculator(v);
      dialogs.AnswerModal([](vcl::TObject*) { return vcl::mrOk; });
    }
    if (host.EditProperty(Args[3])) host.SaveForm();
    return 0;
  }
  if (cmd == "verbs") {
    Need(Args.size() == 3, "verbs takes FORM.qfm COMPONENT");
    const auto verbs = host.Verbs(component);
    for (size_t i = 0; i < verbs.size(); ++i) std::cout << i << '\t' << verbs[i] << '\n';
    return 0;
  }
  if (cmd == "verb") {
    Need(Args.size() == 4 || Args.size() == 6, "verb takes FORM.qfm COMPONENT INDEX [--answer ok|cancel]");
    int index = -1;
    Need(vcl::TryStrToInt(Args[3], index), "the verb index is a number");
    bool ok = true;
    if (Args.size() == 6) {
      Need(Args[4] == "--answer" && (Args[5] == "ok" || Args[5] == "cancel"), "verb takes --answer ok or --answer cancel");
      ok = Args[5] == "ok";
    }
    vcl::HeadlessDialogs().AnswerModal([ok](vcl::TObject*) { return ok ? vcl::mrOk : vcl::mrCancel; });
    host.ExecuteVerb(component, index);
    if (host.IsModified()) host.SaveForm();
    return 0;
  }
  throw TUsageError{"unknown command " + cmd + "; see qordesign --help"};
}

} // namespace

int main(int argc, char** argv) {
  // The component libraries register their classes when they load; calling their entries keeps
  // them linked into this program, though it names none of their classes.
  (void)qorlib_db_rt_register();
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const TUsageError& e) {
    std::cerr << "qordesign: " << e.What << '\n';
  } catch (const vcl::Exception& e) {
    std::cerr << "qordesign: " << e.Message() << '\n';
  } catch (const std::bad_alloc&) {
    std::cerr << "qordesign: out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "qordesign: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "qordesign: unexpected error\n";
  }
  return 2;
}
