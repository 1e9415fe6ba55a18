// TDataSource, TDataLink, TFieldDataLink, DBUseRightToLeftAlignment and the dataset actions.
//
// A data source passes its dataset's events to its links. Exceptions a link raises while the
// state changes do not stop the others: the first one is raised after every link was told.
#include "platform/db/DB.h"
#include "platform/db/Snapshot.h"
#include "platform/rtl/Locale.h"

#include <algorithm>
#include <exception>

namespace vcl {

// ---- TDataSource ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDataSource, TComponent)
void TDataSource::DeclareProperties(TPropertyTable<TDataSource>& P) {
  P.Add("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit).Default(true);
  P.Add("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
  P.Add("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
  P.Add("OnStateChange", &TDataSource::OnStateChange, &TDataSource::SetOnStateChange);
  P.Add("OnDataChange", &TDataSource::OnDataChange, &TDataSource::SetOnDataChange);
  P.Add("OnUpdateData", &TDataSource::OnUpdateData, &TDataSource::SetOnUpdateData);
}

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  Destroying();
  if (FDataSet) {
    FDataSet->RemoveDataSource(this);
    RemoveFreeNotification(FDataSet);
    FDataSet = nullptr;
  }
  // The links deactivate (their controls hear ActiveChange) and forget this source.
  const detail::TSnapshot<TDataLink> links(FLinks);
  FLinks.clear();
  FState = dsInactive;
  for (TDataLink* l : links) {
    l->FDataSource = nullptr;
    try {
      l->UpdateState();
    } catch (...) {
      // A destructor cannot report; the link is inactive either way.
    }
  }
}

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  // Unlink first, so the links leave the old dataset before they bind to the new one.
  if (FDataSet) {
    TDataSet* old = FDataSet;
    old->RemoveDataSource(this);
    RemoveFreeNotification(old);
    FDataSet = nullptr;
    UpdateState();
  }
  if (Value) {
    FDataSet = Value;
    Value->AddDataSource(this);
    FreeNotification(Value);
    UpdateState();
  }
}

void TDataSource::DataSetGone() {
  if (!FDataSet) return;
  FDataSet->RemoveDataSource(this);
  RemoveFreeNotification(FDataSet);
  FDataSet = nullptr;
  try {
    UpdateState();
  } catch (...) {
    // Called while the dataset is destroyed; there is nobody to report to.
  }
}

void TDataSource::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  UpdateState();
}

void TDataSource::Edit() {
  if (FAutoEdit && FState == dsBrowse && FDataSet) FDataSet->Edit();
}

bool TDataSource::IsLinkedTo(const TDataLink* Link) const {
  return std::find(FLinks.begin(), FLinks.end(), Link) != FLinks.end();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == FDataSet) DataSetGone();
}

void TDataSource::AddLink(TDataLink* L) {
  if (!IsLinkedTo(L)) FLinks.push_back(L);
}

void TDataSource::RemoveLink(TDataLink* L) { FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), L), FLinks.end()); }

void TDataSource::UpdateState() {
  const TDataSetState s = (FEnabled && FDataSet) ? FDataSet->State() : dsInactive;
  if (s == FState) return;
  FState = s;
  std::exception_ptr failure;
  const detail::TSnapshot<TDataLink> links(FLinks);
  for (TDataLink* l : links) {
    if (!IsLinkedTo(l)) continue;
    try {
      l->UpdateState();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (FOnStateChange) FOnStateChange(this);
  if (failure) std::rethrow_exception(failure);
}

void TDataSource::ResyncState() {
  const TDataSetState s = (FEnabled && FDataSet) ? FDataSet->State() : dsInactive;
  if (s == dsInactive && FState == dsInactive) return;
  FState = s;
  std::exception_ptr failure;
  const detail::TSnapshot<TDataLink> links(FLinks);
  for (TDataLink* l : links) {
    if (!IsLinkedTo(l)) continue;
    try {
      l->ResyncState();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (FOnStateChange) FOnStateChange(this);
  if (failure) std::rethrow_exception(failure);
}

void TDataSource::DataChangeEvent(TField* Field) {
  if (!FOnDataChange || FState == dsInactive) return;
  FChangeField = Field;
  try {
    FOnDataChange(this);
  } catch (...) {
    FChangeField = nullptr;
    throw;
  }
  FChangeField = nullptr;
}

bool TDataSource::IgnoresMoves() const {
  if (FState == dsInactive) return true;
  if (FOnDataChange) return false;
  for (const TDataLink* l : FLinks)
    if (l->WantsDataEvents()) return false;
  return true;
}

void TDataSource::DataEvent(TDataEvent Event, TField* Info) {
  if (FState == dsInactive) return;
  const detail::TSnapshot<TDataLink> links(FLinks);
  for (TDataLink* l : links)
    if (IsLinkedTo(l)) l->DataEvent(Event, Info);
  switch (Event) {
  case deFieldChange:
  case deRecordChange:
  case deDataSetChange:
  case deDataSetScroll:
  case deLayoutChange:
    DataChangeEvent(Event == deFieldChange ? Info : nullptr);
    break;
  case deUpdateRecord:
    if (FOnUpdateData) FOnUpdateData(this);
    break;
  default: break;
  }
}

// ---- TDataLink -----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDataLink, TPersistent)
VCL_NO_PROPERTIES(TDataLink)

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
  if (FDataSource) FDataSource->RemoveLink(this);
  FDataSource = nullptr;
}

void TDataLink::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  if (FDataSourceFixed) DatabaseError("The data source of this link is fixed and cannot be changed");
  if (FDataSource) {
    FDataSource->RemoveLink(this);
    FDataSource = nullptr;
    UpdateState();
  }
  if (Value) {
    FDataSource = Value;
    Value->AddLink(this);
    UpdateState();
  }
}

void TDataLink::UpdateState() {
  const TDataSetState s = FDataSource ? FDataSource->State() : dsInactive;
  const bool active = s != dsInactive;
  const bool editing = s == dsEdit || s == dsInsert;
  if (active != FActive) {
    FActive = active;
    FEditing = editing;
    ActiveChanged();
  } else if (editing != FEditing) {
    FEditing = editing;
    EditingChanged();
  }
}

void TDataLink::ResyncState() {
  const TDataSetState s = FDataSource ? FDataSource->State() : dsInactive;
  const bool active = s != dsInactive;
  FEditing = s == dsEdit || s == dsInsert;
  if (active != FActive) {
    FActive = active;
    ActiveChanged();
  } else {
    EditingChanged();
  }
}

void TDataLink::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  EditingChanged();
}

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  return FEditing;
}

void TDataLink::UpdateRecord() {
  FUpdating = true;
  try {
    UpdateData();
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TDataLink::DataEvent(TDataEvent Event, TField* Info) {
  switch (Event) {
  case deFieldChange:
    if (!FUpdating) RecordChanged(Info);
    break;
  case deRecordChange:
    if (!FUpdating) RecordChanged(nullptr);
    break;
  case deDataSetChange: DataSetChanged(); break;
  case deDataSetScroll: DataSetScrolled(); break;
  case deLayoutChange: LayoutChanged(); break;
  case deUpdateRecord: UpdateRecord(); break;
  case deCheckBrowseMode: CheckBrowseMode(); break;
  default: break;
  }
}

bool TDataLink::ExecuteAction(TBasicAction* Action) {
  if (!Action || !FDataSource || !Action->HandlesTarget(FDataSource)) return false;
  Action->ExecuteTarget(FDataSource);
  return true;
}

bool TDataLink::UpdateAction(TBasicAction* Action) {
  if (!Action || !FDataSource || !Action->HandlesTarget(FDataSource)) return false;
  Action->UpdateTarget(FDataSource);
  return true;
}

// ---- TFieldDataLink ------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TFieldDataLink, TDataLink)
VCL_NO_PROPERTIES(TFieldDataLink)

bool TFieldDataLink::CanModify() const { return !ReadOnly() && FField && FField->CanModify(); }

void TFieldDataLink::BindField() {
  FField = nullptr;
  if (!Active() || FFieldName.empty()) return;
  TDataSet* ds = DataSet();
  TField* f = ds->FindField(FFieldName);
  if (!f) {
    const String where = ds->Name().empty() ? ds->ClassName() : ds->Name();
    if (FControl) DatabaseError("Field '" + FFieldName + "' not found in " + where, FControl);
    DatabaseError("Field '" + FFieldName + "' not found", ds);
  }
  FField = f;
}

void TFieldDataLink::SetEditingFlag(bool Force) {
  const bool e = TDataLink::Editing() && CanModify();
  if (!Force && e == FFieldEditing) return;
  FFieldEditing = e;
  if (FOnEditingChange) FOnEditingChange(this);
}

void TFieldDataLink::ActiveChanged() {
  try {
    BindField();
  } catch (...) {
    FFieldEditing = false;
    throw;
  }
  if (FOnActiveChange) FOnActiveChange(this);
  SetEditingFlag(true);
  RecordChanged(nullptr);
}

void TFieldDataLink::EditingChanged() { SetEditingFlag(false); }

void TFieldDataLink::RecordChanged(TField* Field) {
  if (Field && Field != FField) return;
  if (FOnDataChange) FOnDataChange(this);
  FModified = false;
}

void TFieldDataLink::UpdateData() {
  if (!FModified) return;
  if (FField && FOnUpdateData) FOnUpdateData(this);
  FModified = false;
}

void TFieldDataLink::SetFieldName(const String& Value) {
  if (FFieldName == Value) return;
  FFieldName = Value;
  if (!Active()) return;
  try {
    BindField();
  } catch (...) {
    SetEditingFlag(false);
    throw;
  }
  SetEditingFlag(true);
  RecordChanged(nullptr);
}

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  return FFieldEditing;
}

// ---- DBUseRightToLeftAlignment -------------------------------------------------------------------

bool DBUseRightToLeftAlignment(const TComponent* Control, const TField*) {
  if (!SysLocale.MiddleEast || !Control) return false;
  const TPropInfo* p = GetPropInfo(Control, "BiDiMode");
  if (!p || !p->Get || !p->PropType || p->PropType->Kind != TTypeKind::tkEnumeration) return false;
  const int64_t v = PropValueAsOrdinal(p->Get(Control), p->Name);
  return p->PropType->EnumName(v) == "bdRightToLeft";
}

// ---- dataset actions -----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDataSetAction, TBasicAction)
void TDataSetAction::DeclareProperties(TPropertyTable<TDataSetAction>& P) {
  P.Add("DataSource", &TDataSetAction::DataSource, &TDataSetAction::SetDataSource);
  P.Add("Enabled", &TDataSetAction::Enabled, &TDataSetAction::SetEnabled).Default(true);
}

void TDataSetAction::SetDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  if (FDataSource) RemoveFreeNotification(FDataSource);
  FDataSource = Value;
  if (Value) FreeNotification(Value);
}

void TDataSetAction::Notification(TComponent* AComponent, TOperation Operation) {
  TBasicAction::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == FDataSource) FDataSource = nullptr;
}

bool TDataSetAction::HandlesTarget(TObject* Target) {
  if (FDataSource) return Target == FDataSource && FDataSource->DataSet();
  const auto* s = dynamic_cast<TDataSource*>(Target);
  return s && s->DataSet();
}

TDataSet* TDataSetAction::GetDataSet(TObject* Target) const {
  auto* s = dynamic_cast<TDataSource*>(Target);
  return s ? s->DataSet() : nullptr;
}

namespace {
bool Editing(const TDataSet* D) { return D->State() == dsEdit || D->State() == dsInsert; }
} // namespace

#define VCL_ACTION_IMPL(Name, Exec, Upd)                                                           \
  VCL_IMPLEMENT_CLASS(Name, TDataSetAction)                                                        \
  VCL_NO_PROPERTIES(Name)                                                                          \
  void Name::ExecuteTarget(TObject* Target) {                                                      \
    if (TDataSet* D = GetDataSet(Target)) { Exec; }                                                \
  }                                                                                                \
  void Name::UpdateTarget(TObject* Target) {                                                       \
    TDataSet* D = GetDataSet(Target);                                                              \
    SetEnabled(D && D->Active() && (Upd));                                                         \
  }

VCL_ACTION_IMPL(TDataSetFirst, D->First(), !D->Bof())
VCL_ACTION_IMPL(TDataSetPrior, D->Prior(), !D->Bof())
VCL_ACTION_IMPL(TDataSetNext, D->Next(), !D->Eof())
VCL_ACTION_IMPL(TDataSetLast, D->Last(), !D->Eof())
VCL_ACTION_IMPL(TDataSetInsert, D->Insert(), D->CanModify() && !Editing(D))
VCL_ACTION_IMPL(TDataSetDelete, D->Delete(), D->CanModify() && !D->IsEmpty())
VCL_ACTION_IMPL(TDataSetEdit, D->Edit(), D->CanModify() && !Editing(D))
VCL_ACTION_IMPL(TDataSetPost, D->Post(), Editing(D))
VCL_ACTION_IMPL(TDataSetCancel, D->Cancel(), Editing(D))
VCL_ACTION_IMPL(TDataSetRefresh, D->Refresh(), !Editing(D))
#undef VCL_ACTION_IMPL

} // namespace vcl
