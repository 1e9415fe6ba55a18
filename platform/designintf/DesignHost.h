// The designer host: what a form designer does, without a screen.
//
// It loads design packages (plug-ins), keeps the palette they register, opens a form file in
// design mode, selects components, lists and edits their properties through the registered
// property editors, runs component-editor verbs, creates components from the palette and writes
// the form file back. A command-line program (qordesign) drives it today; a window can drive the
// same interface later, so nothing here reads arguments or prints.
//
// Design packages. A package is a shared module exporting, with C linkage:
//   int qor_design_abi_version(void)         must return QOR_DESIGN_ABI
//   void Register(void)                      registers classes and editors (see DesignIntf.h)
//   const char* qor_design_requires(void)    optional: comma-separated names of the packages
//                                            (file names without "lib" and ".so") it needs first
// LoadPackages opens every module first, refuses one whose ABI entry is missing or different or
// that has no Register (EPackageError naming the file), then calls Register in dependency order.
// Loading a file that is already loaded does nothing. Modules stay loaded for the host's lifetime
// (classes they registered live in them).
//
// Forms. OpenForm reads a form with dataset activation deferred and unknown event handlers kept by
// name, then marks the tree as designing. SaveForm writes it back only when the file on disk is
// still the one that was read (a file changed meanwhile raises EFilerError and stays untouched);
// the new text replaces the file atomically.
#pragma once

#include "platform/designintf/DesignIntf.h"
#include "platform/designintf/PropertyList.h"

#include <memory>
#include <vector>

namespace vcl {

/// Raised for a design package that cannot be loaded.
VCL_DECLARE_EXCEPTION(EPackageError, Exception)

/// The ABI design packages are built against; a package reporting another value is refused.
constexpr int QOR_DESIGN_ABI = 1;

/// One row of the inspector for the selection: the property as the class lists it (name, type,
/// declared default; see PropertyList.h) with the selection's value and its editor.
struct TInspectorRow : TPropertyRow {
  String Value;            // empty when AllEqual is false
  bool AllEqual = true;
  String EditorName;       // the editor class that edits it
  TPropertyAttributes Attributes;
  std::vector<String> Values;   // the drop-down list (paValueList), sorted when paSortList
};

class TDesignerHost : public IDesigner {
public:
  TDesignerHost();
  ~TDesignerHost() override;
  TDesignerHost(const TDesignerHost&) = delete;
  TDesignerHost& operator=(const TDesignerHost&) = delete;

  // ---- packages
  /// The folder the installed packages live in: <folder of this program>/../lib/qorlib/design, or
  /// in the build tree <folder of this program>/lib/qorlib/design.
  static String DefaultPackageFolder();
  /// The design packages (*.so) of a folder, sorted by name.
  static std::vector<String> PackagesIn(const String& Folder);
  /// Loads the packages and calls their Register entries in dependency order.
  void LoadPackages(const std::vector<String>& Paths);
  /// Paths of the packages loaded, in the order their Register ran.
  const std::vector<String>& LoadedPackages() const { return FRegistered; }
  /// Problems that did not stop loading (duplicate class names ...), one line each.
  std::vector<String> Warnings() const;

  // ---- the form
  void OpenForm(const String& Path);
  /// Takes a form built in code (tests); the host owns it from now on.
  void AdoptForm(TComponent* Root);
  TComponent* Root() const override { return FRoot; }
  const String& FormFile() const { return FFormFile; }
  void Modified() override { FModified = true; }
  bool IsModified() const { return FModified; }
  /// Writes the form back to its file (see the header comment).
  void SaveForm();
  /// The root or one of its components by name (case-insensitive); EInvalidOperation when absent.
  TComponent* FindComponent(const String& Name) const;

  // ---- selection and properties
  void Select(const std::vector<TComponent*>& Components);
  const std::vector<TComponent*>& Selection() const { return FSelection; }
  /// The published properties every selected component has, in the first one's order.
  std::vector<TInspectorRow> Properties();
  /// The editor of one property over the selection; EPropertyError when not every selected
  /// component has it.
  std::unique_ptr<TPropertyEditor> EditorFor(const String& PropertyName);
  /// Sets a property of the selection through its editor.
  void SetProperty(const String& PropertyName, const String& Value);
  /// Runs the editor's dialog (paDialog); returns whether the form changed.
  bool EditProperty(const String& PropertyName);

  // ---- component editors and the palette
  std::vector<String> Verbs(TComponent* Component);
  void ExecuteVerb(TComponent* Component, int Index);
  /// Creates a palette class on the form, named Name, parented to Parent (a windowed control of
  /// the form, or the form itself when nullptr).
  TComponent* CreateComponent(const String& ClassName, const String& Name, TComponent* Parent);

private:
  struct TPackage;
  std::vector<std::unique_ptr<TPackage>> FPackages;
  std::vector<String> FRegistered;
  std::vector<String> FWarnings;
  TComponent* FRoot = nullptr;
  String FFormFile;
  String FFormText;   // the file as read, to detect a change on disk
  bool FModified = false;
  std::vector<TComponent*> FSelection;
};

} // namespace vcl
