// The design-time interface: what a design package registers and what a form designer asks.
//
// A design package (a plug-in the designer host loads, see DesignHost.h) calls, from its Register
// entry:
//   RegisterComponents("Page", {&TMyEdit::StaticClass(), ...})   palette pages, created on first use;
//                                                               class order kept; classes become
//                                                               streamable by name
//   RegisterComponentEditor(&TMyEdit::StaticClass(), ComponentEditorClass<TMyEditor>("TMyEditor"))
//                                                               for the class and its descendants
//   RegisterPropertyEditor(tiDouble(), nullptr, "", PropertyEditorClass<TMyCalc>("TMyCalc"))
//                                                               by exact property type, optionally
//                                                               narrowed to a class and a name
//
// Lookup rules:
// - Component editors: the registration for the most-derived ancestor of the component's class
//   wins; among registrations for the same class, the later one.
// - Property editors: the property's type descriptor must be the registered one (Extended, Double,
//   Single, Currency, TQORCurrency and Integer are distinct descriptors), or, for class types, the
//   property's class must descend from the registered class. A registration naming a class and a
//   property name beats one naming either, which beats a general one; among equals the later one
//   wins. Without a registration the editor comes from the type's kind (TIntegerProperty,
//   TEnumProperty, TFloatProperty, TStringProperty, TComponentProperty ...).
//
// Property editors work on a selection: every selected component that has the property, in
// selection order. GetValue shows the first component's value; SetValue and the typed setters write
// every selected component and then tell the designer the form was modified.
//
// The registrations live in one process-wide TDesignRegistry; the designer host and the tests may
// reset it (ResetDesignRegistry) between packages or test cases.
#pragma once

#include "platform/classes/Classes.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Set.h"

#include <functional>
#include <memory>
#include <vector>

namespace vcl {

class TPropertyEditor;
class TComponentEditor;

/// What the inspector may do with a property.
enum TPropertyAttribute { paValueList, paSubProperties, paDialog, paMultiSelect, paAutoUpdate,
                          paSortList, paReadOnly, paRevertable };
using TPropertyAttributes = TSet<TPropertyAttribute>;

/// The form designer as the editors see it.
class IDesigner {
public:
  virtual ~IDesigner() = default;
  /// The form being designed was changed.
  virtual void Modified() = 0;
  /// The root component of the form being designed (nullptr when none).
  virtual TComponent* Root() const = 0;
};

/// A property editor class: its name and how to make one for a designer and a selection size.
struct TPropertyEditorClass {
  String Name;
  std::function<std::unique_ptr<TPropertyEditor>(IDesigner*, int)> Create;
  explicit operator bool() const { return static_cast<bool>(Create); }
};
template <typename E> TPropertyEditorClass PropertyEditorClass(const char* Name) {
  return {Name, [](IDesigner* D, int N) -> std::unique_ptr<TPropertyEditor> { return std::make_unique<E>(D, N); }};
}

/// A component editor class: its name and how to make one for a component and a designer.
struct TComponentEditorClass {
  String Name;
  std::function<std::unique_ptr<TComponentEditor>(TComponent*, IDesigner*)> Create;
  explicit operator bool() const { return static_cast<bool>(Create); }
};
template <typename E> TComponentEditorClass ComponentEditorClass(const char* Name) {
  return {Name, [](TComponent* C, IDesigner* D) -> std::unique_ptr<TComponentEditor> { return std::make_unique<E>(C, D); }};
}

// ---- property editors ----------------------------------------------------------------------------------

/// Edits one published property of every selected component. Derived editors override the virtual
/// operations; the typed accessors read the first component and write all of them.
class TPropertyEditor {
public:
  TPropertyEditor(IDesigner* ADesigner, int APropCount);
  virtual ~TPropertyEditor() = default;
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  /// True when every selected component shows the same value (the inspector then shows it).
  virtual bool AllEqual();
  /// Called when the inspector selects the property.
  virtual void Activate() {}
  /// Runs the editor's dialog (paDialog); the default does nothing.
  virtual void Edit() {}
  virtual TPropertyAttributes GetAttributes();
  /// Longest text the inspector lets the user type.
  virtual int GetEditLimit() { return 255; }
  /// The value as text for the inspector.
  virtual String GetValue();
  /// Calls Proc once per entry of the drop-down list (paValueList).
  virtual void GetValues(const std::function<void(const String&)>& Proc) { (void)Proc; }
  /// Called once after the selection was set.
  virtual void Initialize() {}
  /// Parses the text and stores it into every selected component.
  virtual void SetValue(const String& Value);

  /// The Index-th selected component (the object whose property is edited).
  TPersistent* GetComponent(int Index) const;
  /// Number of selected components the editor works on.
  int PropCount() const { return static_cast<int>(FList.size()); }
  IDesigner* Designer() const { return FDesigner; }
  const TPropInfo* GetPropInfo() const { return FList.empty() ? nullptr : FList.front().second; }
  const TTypeInfo* GetPropType() const;
  String GetName() const;
  /// Tells the designer that the form changed.
  void Modified();

  // Typed access: Get... reads component Index (0 by default); Set... writes every component.
  int64_t GetOrdValue(int Index = 0) const;
  void SetOrdValue(int64_t Value);
  /// Floats (Currency properties as their amount, count / 10000). The setter refuses with
  /// EConvertError, storing nothing, a value the property's type cannot hold (not finite, or
  /// beyond a Single's, a Double's or Currency's range).
  long double GetFloatValue(int Index = 0) const;
  void SetFloatValue(long double Value);
  String GetStrValue(int Index = 0) const;
  void SetStrValue(const String& Value);
  TObject* GetObjValue(int Index = 0) const;
  void SetObjValue(TObject* Value);
  /// The raw value of component Index, and a raw write to every component.
  TPropValue GetRawValue(int Index = 0) const;
  void SetRawValue(const TPropValue& Value);

  /// Sets the selection (done by the host before Initialize).
  void SetPropEntry(int Index, TPersistent* Instance, const TPropInfo* Info);

protected:
  /// GetValue as it would show component Index.
  String GetValueOf(int Index);

private:
  IDesigner* FDesigner;
  std::vector<std::pair<TPersistent*, const TPropInfo*>> FList;
};

/// Whole numbers (Integer, Cardinal, Word, Byte, Smallint, Int64).
class TIntegerProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};
/// A character, shown as itself or as #nn.
class TCharProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};
/// Enumerations (Boolean included): the identifiers as a drop-down.
class TEnumProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const std::function<void(const String&)>& Proc) override;
  void SetValue(const String& Value) override;
};
/// Sets, shown as "[a,b]".
class TSetProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};
/// Floating-point values (Single, Double, Extended, TDateTime, Currency) as locale-free text.
class TFloatProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};
/// Strings, free text.
class TStringProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  int GetEditLimit() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};
/// Colours: identifiers (clRed, clBtnFace) or numbers.
class TColorProperty : public TIntegerProperty {
public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const std::function<void(const String&)>& Proc) override;
  void SetValue(const String& Value) override;
};
/// Objects that are not components (a font, a string list): shown as "(TFont)", edited through
/// their sub-properties.
class TClassProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};
/// References to components of the form: the names of the form's components of the property's
/// class as a sorted drop-down; an empty text clears the reference.
class TComponentProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void GetValues(const std::function<void(const String&)>& Proc) override;
  void SetValue(const String& Value) override;
};
/// Events: the handler's name.
class TMethodProperty : public TPropertyEditor {
public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void SetValue(const String& Value) override;
};

// ---- component editors ---------------------------------------------------------------------------------

/// Adds verbs to a component's context menu in the designer.
class TComponentEditor {
public:
  TComponentEditor(TComponent* AComponent, IDesigner* ADesigner) : FComponent(AComponent), FDesigner(ADesigner) {}
  virtual ~TComponentEditor() = default;
  TComponentEditor(const TComponentEditor&) = delete;
  TComponentEditor& operator=(const TComponentEditor&) = delete;
  /// A double click on the component; the default runs verb 0 when there is one.
  virtual void Edit();
  virtual void ExecuteVerb(int Index) { (void)Index; }
  virtual String GetVerb(int Index) { (void)Index; return String(); }
  virtual int GetVerbCount() { return 0; }
  TComponent* Component() const { return FComponent; }
  IDesigner* Designer() const { return FDesigner; }

private:
  TComponent* FComponent;
  IDesigner* FDesigner;
};

/// The editor every component gets when none is registered; the base of the library's editors.
class TDefaultEditor : public TComponentEditor {
public:
  using TComponentEditor::TComponentEditor;
};

// ---- registration --------------------------------------------------------------------------------------

struct TPalettePage {
  String Name;
  std::vector<TClass> Classes;
};

struct TPropertyEditorRegistration {
  const TTypeInfo* Type;
  TClass ComponentClass;   // nullptr: any
  String PropertyName;     // empty: any
  TPropertyEditorClass Editor;
};

/// A switch a design package keeps (shown and changed by the designer's options command).
struct TDesignOption {
  String Name;
  String Description;
  bool* Variable;
};

/// Everything the packages registered, in registration order.
class TDesignRegistry {
public:
  std::vector<TDesignOption> Options;
  /// Palette images by resource name (the class name in capitals), as the packages carry them.
  std::vector<std::pair<String, std::shared_ptr<TBitmap>>> PaletteBitmaps;
  /// Stores the options persistently (set by the package that owns them).
  std::function<void()> SaveOptions;
  std::vector<TPalettePage> Pages;
  std::vector<std::pair<TClass, TComponentEditorClass>> ComponentEditors;
  std::vector<TPropertyEditorRegistration> PropertyEditors;
  /// Problems found while registering (a second class under a taken name), one line each.
  std::vector<String> Warnings;

  const TPalettePage* FindPage(std::string_view Name) const;
  /// The palette class of that name, or nullptr.
  TClass FindPaletteClass(std::string_view Name) const;
};

TDesignRegistry& DesignRegistry();
/// Forgets every registration (tests, or a host starting over).
void ResetDesignRegistry();

/// Puts classes on a palette page (created on first use) and registers them for streaming. A class
/// whose name is already taken by another class is not added and is reported in Warnings.
void RegisterComponents(const String& Page, const std::vector<TClass>& Classes);
void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass Editor);
void RegisterPropertyEditor(const TTypeInfo* PropertyType, TClass ComponentClass, const String& PropertyName,
                            TPropertyEditorClass Editor);

/// The palette image a package carries for a class: a 24 x 24, 16-colour picture drawn from the
/// resource name, so that every class has a distinct and stable image.
std::shared_ptr<TBitmap> MakePaletteBitmap(const String& ResourceName);
/// Registers a class's palette image under the class name in capitals.
void RegisterPaletteBitmap(TClass Class, std::shared_ptr<TBitmap> Bitmap);
/// The registered palette image of a class (by its name in capitals), or nullptr.
std::shared_ptr<TBitmap> FindPaletteBitmap(TClass Class);

/// Publishes a package's design option; SaveOptions, when given, stores all of them.
void RegisterDesignOption(const String& Name, const String& Description, bool* Variable,
                          std::function<void()> SaveOptions = {});

/// The editor class for a property of a component class, registered or by the type's kind.
TPropertyEditorClass FindPropertyEditorClass(const TPropInfo& Prop, TClass ComponentClass);
/// An editor for one property over a selection (every selected object must have the property);
/// Initialize has run.
std::unique_ptr<TPropertyEditor> CreatePropertyEditor(const std::vector<TPersistent*>& Selection,
                                                      const TPropInfo& Prop, IDesigner* Designer);
/// The component editor class for a component's class (TDefaultEditor when none is registered).
TComponentEditorClass FindComponentEditorClass(TClass ComponentClass);
std::unique_ptr<TComponentEditor> CreateComponentEditor(TComponent* Component, IDesigner* Designer);
/// A component editor class another package registered, by its name (a package reusing another's
/// editor finds it here); an empty class when none is registered under that name.
TComponentEditorClass FindRegisteredComponentEditor(std::string_view EditorName);

} // namespace vcl
