// TPersistent, TComponent and TBasicAction: the component model.
//
// Ownership rules (TComponent):
// - A component is created with its owner (`new TEdit(Form)`) and the owner frees it. Owner is
//   about lifetime only; where a control is drawn and where its input goes is its Parent (see
//   TControl), which is a separate relation.
// - Free() (or delete) destroys a component. Before any memory goes, csDestroying is set on the
//   component and on everything it owns, recursively; then opRemove is announced to every
//   component that asked for a free notification; then the owned components are freed (the last
//   created first); then the component leaves its owner, which announces opRemove to itself and
//   to everything it owns, so that references (DataSource, FocusControl ...) clear themselves.
//   Prefer Free(): it sets csDestroying while the whole object still exists, so code in derived
//   destructors already sees the flag.
// - A component may be freed explicitly before its owner; it leaves the owner's list at once.
// - A Notification handler may free another component: notifications are delivered from a
//   snapshot and skip recipients that went away meanwhile.
// - csDesigning is inherited from a designing owner at construction (and by SetDesigning for a
//   whole tree); csLoading is set by the form reader between construction and Loaded.
#pragma once

#include "platform/classes/Object.h"

#include <unordered_map>
#include <vector>

namespace vcl {

class TComponent;
class TBasicAction;
class TFiler;

using TNotifyEvent = std::function<void(TObject* Sender)>;

/// Objects that can copy themselves from others and be streamed as nested properties.
class TPersistent : public TObject {
  VCL_CLASS(TPersistent, TObject)
public:
  TPersistent() = default;
  /// Copies Source into this. The default asks Source->AssignTo(this); when neither side knows
  /// the other it raises EConvertError ("Cannot assign a X to a Y").
  virtual void Assign(const TPersistent* Source);
  /// Declares data streamed under a property name that is not a published property (a bitmap's
  /// Glyph.Data = {...}, a string list's Items.Strings = (...)); see TFiler in Streaming.h.
  /// The form reader and writer call it on every streamed object. The default declares nothing.
  virtual void DefineProperties(TFiler& Filer) { (void)Filer; }

protected:
  /// Copies this into Dest; the default raises EConvertError.
  virtual void AssignTo(TPersistent* Dest) const;
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

enum TOperation { opInsert, opRemove };
enum TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
                           csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance };
using TComponentState = TSet<TComponentStateFlag>;
/// Horizontal alignment of text in controls and fields.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

/// Components: owned, named, notified, streamed.
class TComponent : public TPersistent {
  VCL_CLASS(TComponent, TPersistent)
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  /// Destroys the component (nil-safe when called through FreeAndNil-style helpers).
  void Free();

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;
  /// Index of this component in its owner's list (-1 without owner).
  int ComponentIndex() const;
  /// The owned component of that name (case-insensitive), or nullptr.
  TComponent* FindComponent(std::string_view AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  /// Frees every owned component.
  void DestroyComponents();

  const String& Name() const { return FName; }
  /// Sets the name: a valid identifier (or empty), unique among the owner's components;
  /// otherwise EComponentError.
  virtual void SetName(const String& NewName);
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }

  TComponentState ComponentState() const { return FComponentState; }
  bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
  bool IsLoading() const { return FComponentState.Contains(csLoading); }
  bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
  /// Switches design mode on this component (and on what it owns when Children).
  void SetDesigning(bool Value, bool Children = true);
  /// Sets or clears csLoading (used by the form reader); Loaded clears it too.
  void SetLoadingState(bool Value);
  /// Sets or clears csInline: the component was streamed with an `inline` header (a frame) and
  /// owns the components nested in it in the form file.
  void SetInlineState(bool Value) {
    if (Value) FComponentState.Include(csInline);
    else FComponentState.Exclude(csInline);
  }
  /// Sets csDestroying on this component and on everything it owns.
  void Destroying();

  /// Called once after the whole form was read; the default clears csLoading.
  virtual void Loaded();
  /// Runs an activation that Loaded deferred: a dataset streamed with Active = True remembers it
  /// when the form was read with activation deferred (see LoadingDefersActivation) and opens
  /// here. The default does nothing. ActivateDeferredTree calls it on a root and everything it
  /// owns, in creation order.
  virtual void ActivateDeferred() {}
  static void ActivateDeferredTree(TComponent* Root);
  /// True while the form reader calls Loaded with activation deferred.
  static bool LoadingDefersActivation();
  static void SetLoadingDefersActivation(bool Value);
  /// A component this one refers to is inserted or about to go away.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  /// Asks to be told (opRemove) when AComponent goes away; the request is mutual.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  /// True when the action takes this component as its target and ran for it.
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);

  /// Event handlers by name, registered on a root (form) so that the reader can bind
  /// `OnClick = Button1Click`. Fn holds the std::function of the event's type.
  void RegisterMethod(const String& MethodName, std::any Fn);
  const std::any* FindMethod(std::string_view MethodName) const;

  /// True when Name is a valid component name (empty or an identifier).
  static bool IsValidIdent(std::string_view Name);

  /// Nesting in form files. The reader calls SetParentComponent(Enclosing) on each component it
  /// reads inside another object, right after the component got its name and before its
  /// properties; a control overrides it to set its Parent (the default ignores it). The writer
  /// asks GetChildren which components to write nested inside this one; the default lists, for
  /// the root being written, the components it owns that have no parent component, and nothing
  /// for any other component. Controls override it to list their child controls.
  virtual void SetParentComponent(TComponent* Value) { (void)Value; }
  /// The component this one is nested in when streamed (a control's Parent); nullptr by default.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  /// Calls Proc for each component to be written nested inside this one (see SetParentComponent).
  /// An inline component (a frame, csInline) owns and writes the components nested in it.
  virtual void GetChildren(const std::function<void(TComponent*)>& Proc, const TComponent* Root) const {
    if (Root != this && !FComponentState.Contains(csInline)) return;
    for (TComponent* c : FComponents)
      if (!c->GetParentComponent()) Proc(c);
  }

protected:
  /// Virtual hook for name validation; the default checks identifier and uniqueness.
  virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);

private:
  void InsertInto(TComponent* AOwner);
  void NotifyRemoval();

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  // Owned components by case-folded name: names are ASCII identifiers, so lookups and the
  // uniqueness check stay O(1) on large forms.
  std::unordered_map<String, TComponent*> FNameIndex;
  static String NameKey(std::string_view Name);
  void IndexName(TComponent* AComponent);
  void UnindexName(TComponent* AComponent);
  std::vector<TComponent*> FFreeNotifies;
  String FName;
  int FTag = 0;
  TComponentState FComponentState;
  bool FRemovalNotified = false;
  std::vector<std::pair<String, std::any>> FMethods;
};

/// Frees a component and clears the pointer.
template <typename T> void FreeAndNil(T*& Obj) {
  T* o = Obj;
  Obj = nullptr;
  if (o) o->Free();
}

/// Actions that run for a target component (the dataset actions, for example).
class TBasicAction : public TComponent {
  VCL_CLASS(TBasicAction, TComponent)
public:
  explicit TBasicAction(TComponent* AOwner);
  /// True when this action can act on Target.
  virtual bool HandlesTarget(TObject* Target);
  virtual void ExecuteTarget(TObject* Target);
  virtual void UpdateTarget(TObject* Target);
  /// Runs OnExecute; returns whether a handler ran.
  virtual bool Execute();
  /// Runs OnUpdate; returns whether a handler ran.
  virtual bool Update();

  const TNotifyEvent& OnExecute() const { return FOnExecute; }
  void SetOnExecute(const TNotifyEvent& V) { FOnExecute = V; }
  const TNotifyEvent& OnUpdate() const { return FOnUpdate; }
  void SetOnUpdate(const TNotifyEvent& V) { FOnUpdate = V; }

private:
  TNotifyEvent FOnExecute;
  TNotifyEvent FOnUpdate;
};

} // namespace vcl

VCL_EVENT_TYPEINFO(vcl::TNotifyEvent, "TNotifyEvent")
VCL_ENUM_TYPEINFO(vcl::TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
