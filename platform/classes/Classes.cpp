// TPersistent, TComponent and TBasicAction.
#include "platform/classes/Classes.h"

#include <algorithm>

namespace vcl {

// ---- TPersistent ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TPersistent, TObject)
VCL_NO_PROPERTIES(TPersistent)

void TPersistent::Assign(const TPersistent* Source) {
  if (Source) {
    Source->AssignTo(this);
    return;
  }
  AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) const { Dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* Source) const {
  const String from = Source ? Source->ClassName() : String("nil");
  throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

// ---- TComponent ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TComponent, TPersistent)

void TComponent::DeclareProperties(TPropertyTable<TComponent>& P) {
  P.Add("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
  P.Add("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) {
    if (AOwner->IsDesigning()) FComponentState.Include(csDesigning);
    AOwner->InsertComponent(this);
  }
}

TComponent::~TComponent() {
  Destroying();
  // Free notifications: the relation is mutual, so unlink both sides before telling.
  while (!FFreeNotifies.empty()) {
    TComponent* c = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    auto& theirs = c->FFreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    c->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Free() {
  Destroying();
  delete this;
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

String TComponent::NameKey(std::string_view Name) {
  String key(Name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return key;
}

void TComponent::IndexName(TComponent* AComponent) {
  if (!AComponent->FName.empty()) FNameIndex[NameKey(AComponent->FName)] = AComponent;
}

void TComponent::UnindexName(TComponent* AComponent) {
  if (AComponent->FName.empty()) return;
  auto it = FNameIndex.find(NameKey(AComponent->FName));
  if (it != FNameIndex.end() && it->second == AComponent) FNameIndex.erase(it);
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty()) return nullptr;
  auto it = FNameIndex.find(NameKey(AName));
  return it == FNameIndex.end() ? nullptr : it->second;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner == this) return;
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  if (!AComponent->FName.empty()) ValidateRename(AComponent, String(), AComponent->FName);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  IndexName(AComponent);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  Notification(AComponent, opRemove);
  FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent), FComponents.end());
  UnindexName(AComponent);
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    // Freeing removes it from FComponents through RemoveComponent; take it out first in case a
    // derived destructor detached it differently.
    FComponents.pop_back();
    UnindexName(c);
    c->FOwner = nullptr;
    Notification(c, opRemove);
    c->Free();
  }
}

bool TComponent::IsValidIdent(std::string_view N) {
  if (N.empty()) return true;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(N[0])) return false;
  return std::all_of(N.begin() + 1, N.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

void TComponent::ValidateRename(TComponent* AComponent, const String&, const String& NewName) {
  if (!IsValidIdent(NewName)) throw EComponentError("\"" + NewName + "\" is not a valid component name");
  if (NewName.empty()) return;
  TComponent* other = FindComponent(NewName);
  if (other && other != AComponent)
    throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetName(const String& NewName) {
  if (FName == NewName) return;
  if (!IsValidIdent(NewName)) throw EComponentError("\"" + NewName + "\" is not a valid component name");
  if (FOwner) {
    FOwner->ValidateRename(this, FName, NewName);
    FOwner->UnindexName(this);
  }
  FName = NewName;
  if (FOwner) FOwner->IndexName(this);
}

void TComponent::SetDesigning(bool Value, bool Children) {
  if (Value) FComponentState.Include(csDesigning);
  else FComponentState.Exclude(csDesigning);
  if (Children)
    for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::SetLoadingState(bool Value) {
  if (Value) FComponentState.Include(csLoading);
  else FComponentState.Exclude(csLoading);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

namespace {
bool gDeferActivation = false;
} // namespace

bool TComponent::LoadingDefersActivation() { return gDeferActivation; }
void TComponent::SetLoadingDefersActivation(bool Value) { gDeferActivation = Value; }

void TComponent::ActivateDeferredTree(TComponent* Root) {
  if (!Root) return;
  Root->ActivateDeferred();
  for (size_t i = 0; i < Root->FComponents.size(); ++i) ActivateDeferredTree(Root->FComponents[i]);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Pass it on to everything owned. A handler may free components meanwhile: index the live list
  // and re-check the bound on every step.
  for (size_t i = FComponents.size(); i-- > 0;) {
    if (i >= FComponents.size()) continue;
    FComponents[i]->Notification(AComponent, Operation);
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (FOwner && AComponent->FOwner == FOwner) return;  // siblings are told through the owner
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  auto& theirs = AComponent->FFreeNotifies;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent), FFreeNotifies.end());
  auto& theirs = AComponent->FFreeNotifies;
  theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

bool TComponent::ExecuteAction(TBasicAction* Action) {
  if (!Action || !Action->HandlesTarget(this)) return false;
  Action->ExecuteTarget(this);
  return true;
}

bool TComponent::UpdateAction(TBasicAction* Action) {
  if (!Action || !Action->HandlesTarget(this)) return false;
  Action->UpdateTarget(this);
  return true;
}

void TComponent::RegisterMethod(const String& MethodName, std::any Fn) {
  for (auto& m : FMethods)
    if (SameText(m.first, MethodName)) {
      m.second = std::move(Fn);
      return;
    }
  FMethods.emplace_back(MethodName, std::move(Fn));
}

const std::any* TComponent::FindMethod(std::string_view MethodName) const {
  for (const auto& m : FMethods)
    if (SameText(m.first, MethodName)) return &m.second;
  return nullptr;
}

// ---- TBasicAction --------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TBasicAction, TComponent)

void TBasicAction::DeclareProperties(TPropertyTable<TBasicAction>& P) {
  P.Add("OnExecute", &TBasicAction::OnExecute, &TBasicAction::SetOnExecute);
  P.Add("OnUpdate", &TBasicAction::OnUpdate, &TBasicAction::SetOnUpdate);
}

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

bool TBasicAction::HandlesTarget(TObject*) { return false; }
void TBasicAction::ExecuteTarget(TObject*) {}
void TBasicAction::UpdateTarget(TObject*) {}

bool TBasicAction::Execute() {
  if (!FOnExecute) return false;
  FOnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!FOnUpdate) return false;
  FOnUpdate(this);
  return true;
}

} // namespace vcl
