// The designer host: package loading, the form being designed, selection and editors.
#include "platform/designintf/DesignHost.h"

#include "platform/classes/Streaming.h"
#include "platform/controls/Controls.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

struct TDesignerHost::TPackage {
  String Path;
  String Name;   // file name without "lib" and ".so"
  void* Handle = nullptr;
  void (*Register)() = nullptr;
  std::vector<String> Requires;
  bool Registered = false;
};

namespace {

String PackageName(const String& Path) {
  String name = Path.substr(Path.find_last_of('/') == String::npos ? 0 : Path.find_last_of('/') + 1);
  if (name.rfind("lib", 0) == 0) name = name.substr(3);
  const size_t so = name.find(".so");
  if (so != String::npos) name = name.substr(0, so);
  return name;
}

String RealPath(const String& Path) {
  char buf[PATH_MAX];
  return realpath(Path.c_str(), buf) ? String(buf) : Path;
}

bool ReadWholeFile(const String& Path, String& Out) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  Out = s.str();
  return static_cast<bool>(in) || in.eof();
}

} // namespace

TDesignerHost::TDesignerHost() = default;

TDesignerHost::~TDesignerHost() {
  // The form's classes live in the packages: free the form before any module could go.
  delete FRoot;
  FRoot = nullptr;
  // Modules are never unloaded: registered classes and editors point into them.
}

String TDesignerHost::DefaultPackageFolder() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return "lib/qorlib/design";
  buf[n] = '\0';
  String exe(buf);
  const String bin = exe.substr(0, exe.find_last_of('/'));
  const String prefix = bin.substr(0, bin.find_last_of('/'));
  // Installed: PREFIX/bin/program and PREFIX/lib/qorlib/design. In the build tree the programs
  // sit beside lib/.
  struct stat st {};
#ifndef QOR_DESIGN_PACKAGE_RELDIR
#define QOR_DESIGN_PACKAGE_RELDIR "lib/qorlib/design"
#endif
  const String installed = prefix + "/" QOR_DESIGN_PACKAGE_RELDIR;
  if (stat(installed.c_str(), &st) == 0) return installed;
  return bin + "/lib/qorlib/design";
}

std::vector<String> TDesignerHost::PackagesIn(const String& Folder) {
  std::vector<String> out;
  DIR* d = opendir(Folder.c_str());
  if (!d) throw EPackageError("Cannot read the package folder " + Folder + ": " + std::strerror(errno));
  while (dirent* e = readdir(d)) {
    const String n = e->d_name;
    if (n.size() > 3 && n.compare(n.size() - 3, 3, ".so") == 0) out.push_back(Folder + "/" + n);
  }
  closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

void TDesignerHost::LoadPackages(const std::vector<String>& Paths) {
  std::vector<TPackage*> fresh;
  for (const String& given : Paths) {
    const String path = RealPath(given);
    bool known = false;
    for (const auto& p : FPackages) known = known || p->Path == path;
    if (known) continue;
    auto pkg = std::make_unique<TPackage>();
    pkg->Path = path;
    pkg->Name = PackageName(path);
    dlerror();
    pkg->Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!pkg->Handle) {
      const char* why = dlerror();
      throw EPackageError("Cannot load the design package " + given + ": " + (why ? why : "unknown error"));
    }
    auto abi = reinterpret_cast<int (*)()>(dlsym(pkg->Handle, "qor_design_abi_version"));
    if (!abi) throw EPackageError("The design package " + given + " has no qor_design_abi_version entry");
    const int version = abi();
    if (version != QOR_DESIGN_ABI)
      throw EPackageError("The design package " + given + " was built for design ABI " + IntToStr(version) +
                          "; this designer needs " + IntToStr(QOR_DESIGN_ABI));
    pkg->Register = reinterpret_cast<void (*)()>(dlsym(pkg->Handle, "Register"));
    if (!pkg->Register) throw EPackageError("The design package " + given + " has no Register entry");
    if (auto req = reinterpret_cast<const char* (*)()>(dlsym(pkg->Handle, "qor_design_requires"))) {
      String list = req() ? req() : "";
      size_t start = 0;
      while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == String::npos) comma = list.size();
        const String item = Trim(list.substr(start, comma - start));
        if (!item.empty()) pkg->Requires.push_back(item);
        start = comma + 1;
      }
    }
    fresh.push_back(pkg.get());
    FPackages.push_back(std::move(pkg));
  }
  // Register in dependency order: a package whose requirements are all registered goes next.
  for (size_t done = 0; done < fresh.size();) {
    bool progressed = false;
    for (TPackage* p : fresh) {
      if (p->Registered) continue;
      bool ready = true;
      for (const String& r : p->Requires) {
        bool found = false;
        for (const auto& q : FPackages) found = found || (q->Name == r && q->Registered);
        ready = ready && found;
      }
      if (!ready) continue;
      const size_t warned = DesignRegistry().Warnings.size();
      p->Register();
      p->Registered = true;
      for (size_t i = warned; i < DesignRegistry().Warnings.size(); ++i)
        FWarnings.push_back(p->Name + ": " + DesignRegistry().Warnings[i]);
      FRegistered.push_back(p->Path);
      ++done;
      progressed = true;
    }
    if (!progressed) {
      for (TPackage* p : fresh)
        if (!p->Registered)
          for (const String& r : p->Requires) {
            bool found = false;
            for (const auto& q : FPackages) found = found || q->Name == r;
            if (!found) throw EPackageError("The design package " + p->Path + " needs " + r + ", which is not loaded");
          }
      throw EPackageError("The design packages require each other in a circle");
    }
  }
}

std::vector<String> TDesignerHost::Warnings() const { return FWarnings; }

// ---- the form ------------------------------------------------------------------------------------------

void TDesignerHost::OpenForm(const String& Path) {
  String text;
  if (!ReadWholeFile(Path, text)) throw EFilerError("Cannot read the form file " + Path + ": " + std::strerror(errno));
  TReaderOptions opt;
  opt.DeferActivation = true;
  opt.SkipMissingMethods = true;
  TComponent* root = ReadComponentText(text, nullptr, opt);
  AdoptForm(root);
  FFormFile = Path;
  FFormText = text;
}

void TDesignerHost::AdoptForm(TComponent* Root) {
  FSelection.clear();
  delete FRoot;
  FRoot = Root;
  if (FRoot) FRoot->SetDesigning(true, true);
  FModified = false;
  FFormFile.clear();
  FFormText.clear();
}

void TDesignerHost::SaveForm() {
  if (!FRoot) throw EInvalidOperation("No form is open");
  if (FFormFile.empty()) throw EInvalidOperation("The form has no file to be written to");
  String now;
  if (!ReadWholeFile(FFormFile, now) || now != FFormText)
    throw EFilerError("The form file " + FFormFile + " changed on disk since it was read; it was not overwritten");
  const String text = WriteComponentText(FRoot);
  const String temp = FFormFile + ".tmp." + IntToStr(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      unlink(temp.c_str());
      throw EWriteError("Cannot write the form file " + FFormFile);
    }
  }
  struct stat st {};
  if (stat(FFormFile.c_str(), &st) == 0) chmod(temp.c_str(), st.st_mode & 07777);
  if (rename(temp.c_str(), FFormFile.c_str()) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    throw EWriteError("Cannot write the form file " + FFormFile + ": " + std::strerror(e));
  }
  FFormText = text;
  FModified = false;
}

TComponent* TDesignerHost::FindComponent(const String& Name) const {
  if (!FRoot) throw EInvalidOperation("No form is open");
  if (SameText(FRoot->Name(), Name)) return FRoot;
  if (TComponent* c = FRoot->FindComponent(Name)) return c;
  throw EInvalidOperation("The form has no component named " + Name);
}

// ---- selection and properties -------------------------------------------------------------------------

void TDesignerHost::Select(const std::vector<TComponent*>& Components) { FSelection = Components; }

std::unique_ptr<TPropertyEditor> TDesignerHost::EditorFor(const String& PropertyName) {
  if (FSelection.empty()) throw EInvalidOperation("No component is selected");
  const TPropInfo* info = vcl::GetPropInfo(FSelection.front(), PropertyName);
  if (!info) throw EPropertyError(FSelection.front()->Name() + " (" + FSelection.front()->ClassName() +
                                  ") has no published property " + PropertyName);
  std::vector<TPersistent*> sel(FSelection.begin(), FSelection.end());
  for (TComponent* c : FSelection)
    if (!vcl::GetPropInfo(c, PropertyName))
      throw EPropertyError(c->Name() + " (" + c->ClassName() + ") has no published property " + PropertyName);
  return CreatePropertyEditor(sel, *info, this);
}

std::vector<TInspectorRow> TDesignerHost::Properties() {
  std::vector<TInspectorRow> rows;
  if (FSelection.empty()) return rows;
  for (const TPropertyRow& listed : PublishedProperties(FSelection.front()->ClassType())) {
    const TPropInfo* p = vcl::GetPropInfo(FSelection.front(), listed.Name);
    if (!p || !p->Get) continue;
    bool common = true;
    for (TComponent* c : FSelection) common = common && vcl::GetPropInfo(c, p->Name) != nullptr;
    if (!common) continue;
    TInspectorRow row;
    static_cast<TPropertyRow&>(row) = listed;
    std::unique_ptr<TPropertyEditor> ed = EditorFor(p->Name);
    row.EditorName = FindPropertyEditorClass(*p, FSelection.front()->ClassType()).Name;
    row.Attributes = ed->GetAttributes();
    row.AllEqual = ed->AllEqual();
    if (row.AllEqual) row.Value = ed->GetValue();
    if (row.Attributes.Contains(paValueList)) {
      ed->GetValues([&](const String& v) { row.Values.push_back(v); });
      if (row.Attributes.Contains(paSortList))
        std::stable_sort(row.Values.begin(), row.Values.end(),
                         [](const String& a, const String& b) { return AnsiCompareText(a, b) < 0; });
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void TDesignerHost::SetProperty(const String& PropertyName, const String& Value) {
  std::unique_ptr<TPropertyEditor> ed = EditorFor(PropertyName);
  if (ed->GetAttributes().Contains(paReadOnly))
    throw EPropertyError("Property " + PropertyName + " cannot be set as text");
  ed->SetValue(Value);
}

bool TDesignerHost::EditProperty(const String& PropertyName) {
  std::unique_ptr<TPropertyEditor> ed = EditorFor(PropertyName);
  if (!ed->GetAttributes().Contains(paDialog))
    throw EPropertyError("Property " + PropertyName + " has no dialog; set it as text");
  const bool before = FModified;
  FModified = false;
  ed->Edit();
  const bool changed = FModified;
  FModified = before || changed;
  return changed;
}

// ---- component editors and the palette ----------------------------------------------------------------

std::vector<String> TDesignerHost::Verbs(TComponent* Component) {
  std::unique_ptr<TComponentEditor> ed = CreateComponentEditor(Component, this);
  std::vector<String> out;
  for (int i = 0; i < ed->GetVerbCount(); ++i) out.push_back(ed->GetVerb(i));
  return out;
}

void TDesignerHost::ExecuteVerb(TComponent* Component, int Index) {
  std::unique_ptr<TComponentEditor> ed = CreateComponentEditor(Component, this);
  if (Index < 0 || Index >= ed->GetVerbCount())
    throw EInvalidOperation(Component->Name() + " has no verb " + IntToStr(Index));
  ed->ExecuteVerb(Index);
}

TComponent* TDesignerHost::CreateComponent(const String& ClassName, const String& Name, TComponent* Parent) {
  if (!FRoot) throw EInvalidOperation("No form is open");
  TClass cls = DesignRegistry().FindPaletteClass(ClassName);
  if (!cls) throw EInvalidOperation("Class " + ClassName + " is not on the palette");
  if (!cls->Creator) throw EInvalidOperation("Class " + ClassName + " cannot be created");
  if (Name.empty() || FRoot->FindComponent(Name) || SameText(FRoot->Name(), Name))
    throw EInvalidOperation(Name.empty() ? String("A new component needs a name")
                                         : "The form already has a component named " + Name);
  TWinControl* parent = nullptr;
  TComponent* parentComponent = Parent ? Parent : FRoot;
  parent = dynamic_cast<TWinControl*>(parentComponent);
  if (Parent && !parent) throw EInvalidOperation(Parent->Name() + " cannot hold controls");
  TComponent* c = cls->Creator(FRoot);
  try {
    c->SetName(Name);
    if (auto* ctl = dynamic_cast<TControl*>(c)) {
      if (!parent) throw EInvalidOperation("A control needs a parent on the form");
      ctl->SetParent(parent);
    }
    c->SetDesigning(true, true);
  } catch (...) {
    delete c;
    throw;
  }
  Modified();
  return c;
}

} // namespace vcl
