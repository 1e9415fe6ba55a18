// TFieldDefs and TDataSet: the state machine, navigation, editing, bookmarks and searching that
// every storage shares.
//
// Invariant: FActive points at the values fields read: the edit buffer in dsEdit/dsInsert, the
// current record's values in browse, a row of nulls without a current record. Any storage call
// for another record may move the storage's buffers, so SyncActive runs after each of them.
#include "platform/classes/Strings.h"
#include "platform/db/DB.h"
#include "platform/db/Snapshot.h"

#include <algorithm>
#include <exception>

namespace vcl {

// ---- TFieldDefs ----------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TFieldDefs, TPersistent)
VCL_NO_PROPERTIES(TFieldDefs)

namespace {

/// The key two names share when SameText holds for them: ASCII folds byte by byte, anything
/// else goes through the same case mapping as SameText.
String FoldedName(std::string_view Name) {
  String out(Name);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 0x80) return AnsiLowerCase(Name);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

} // namespace

void TFieldDef::SetName(const String& V) {
  FName = V;
  if (FOwner) FOwner->FIndexValid = false;
}

TFieldDef* TFieldDefs::Add(const String& Name, TFieldType DataType, int Size, bool Required) {
  if (Trim(Name).empty()) throw EDatabaseError("A field definition needs a name");
  if (Find(Name)) throw EDatabaseError("Duplicate field name " + QuotedValue(Name));
  if (DataType == ftUnknown) throw EDatabaseError("Field '" + Name + "' has no type");
  if (Size < 0) throw EDatabaseError("Field '" + Name + "' has a negative size");
  FItems.push_back(std::make_unique<TFieldDef>(Name, DataType, Size, Required));
  FItems.back()->FFieldNo = Count();
  FItems.back()->FOwner = this;
  if (FIndexValid) FIndex.emplace(FoldedName(Name), Count() - 1);
  return FItems.back().get();
}

TFieldDef* TFieldDefs::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EDatabaseError("Field definition index out of range: " + std::to_string(Index));
  return FItems[static_cast<size_t>(Index)].get();
}

int TFieldDefs::IndexOf(std::string_view Name) const {
  if (!FIndexValid) {
    FIndex.clear();
    FIndex.reserve(FItems.size());
    for (size_t i = 0; i < FItems.size(); ++i) FIndex.try_emplace(FoldedName(FItems[i]->Name()), static_cast<int>(i));
    FIndexValid = true;
  }
  const auto it = FIndex.find(FoldedName(Name));
  return it == FIndex.end() ? -1 : it->second;
}

TFieldDef* TFieldDefs::Find(std::string_view Name) const {
  const int i = IndexOf(Name);
  return i < 0 ? nullptr : FItems[static_cast<size_t>(i)].get();
}

void TFieldDefs::Clear() {
  FItems.clear();
  FIndex.clear();
  FIndexValid = false;
}

void TFieldDefs::Update() {
  if (FDataSet) FDataSet->InternalInitFieldDefs();
}

void TFieldDefs::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TFieldDefs*>(Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  if (s == this) return;
  Clear();
  for (const auto& d : s->FItems) {
    TFieldDef* n = Add(d->Name(), d->DataType(), d->Size(), d->Required());
    n->SetPrecision(d->Precision());
    n->SetReadOnly(d->ReadOnly());
  }
}

// ---- TDataSet ------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TDataSet, TComponent)
void TDataSet::DeclareProperties(TPropertyTable<TDataSet>& P) {
  P.Add("Active", &TDataSet::Active, &TDataSet::SetActive).Default(false);
  P.Add("Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered).Default(false);
  P.Add("ReadOnly", &TDataSet::ReadOnly, &TDataSet::SetReadOnly).Default(false);
  P.Add("BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::SetBeforeOpen);
  P.Add("AfterOpen", &TDataSet::AfterOpen, &TDataSet::SetAfterOpen);
  P.Add("BeforeClose", &TDataSet::BeforeClose, &TDataSet::SetBeforeClose);
  P.Add("AfterClose", &TDataSet::AfterClose, &TDataSet::SetAfterClose);
  P.Add("BeforeInsert", &TDataSet::BeforeInsert, &TDataSet::SetBeforeInsert);
  P.Add("AfterInsert", &TDataSet::AfterInsert, &TDataSet::SetAfterInsert);
  P.Add("BeforeEdit", &TDataSet::BeforeEdit, &TDataSet::SetBeforeEdit);
  P.Add("AfterEdit", &TDataSet::AfterEdit, &TDataSet::SetAfterEdit);
  P.Add("BeforePost", &TDataSet::BeforePost, &TDataSet::SetBeforePost);
  P.Add("AfterPost", &TDataSet::AfterPost, &TDataSet::SetAfterPost);
  P.Add("BeforeCancel", &TDataSet::BeforeCancel, &TDataSet::SetBeforeCancel);
  P.Add("AfterCancel", &TDataSet::AfterCancel, &TDataSet::SetAfterCancel);
  P.Add("BeforeDelete", &TDataSet::BeforeDelete, &TDataSet::SetBeforeDelete);
  P.Add("AfterDelete", &TDataSet::AfterDelete, &TDataSet::SetAfterDelete);
  P.Add("BeforeScroll", &TDataSet::BeforeScroll, &TDataSet::SetBeforeScroll);
  P.Add("AfterScroll", &TDataSet::AfterScroll, &TDataSet::SetAfterScroll);
  P.Add("OnFilterRecord", &TDataSet::OnFilterRecord, &TDataSet::SetOnFilterRecord);
  P.Add("OnNewRecord", &TDataSet::OnNewRecord, &TDataSet::SetOnNewRecord);
  P.Add("OnPostError", &TDataSet::OnPostError, &TDataSet::SetOnPostError);
  P.Add("OnDeleteError", &TDataSet::OnDeleteError, &TDataSet::SetOnDeleteError);
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), FFieldDefs(std::make_unique<TFieldDefs>(this)) {}

TDataSet::~TDataSet() {
  // A concrete dataset closes in its own destructor (CloseForDestroy); should one not, the links
  // must not read the storage that is already gone.
  if (FState != dsInactive) {
    FState = dsInactive;
    FActive = FNulls.data();
    FColumns = nullptr;
    LeaveStored();
  }
  while (!FDataSources.empty()) FDataSources.back()->DataSetGone();
  DestroyFields();
}

void TDataSet::CloseForDestroy() {
  Destroying();
  if (!Active()) return;
  try {
    DoClose();
  } catch (...) {
    // Nothing can be reported from a destructor; the storage is closed either way.
  }
}

void TDataSet::CheckActive() const {
  if (!Active()) Error("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckInactive() const {
  if (Active()) Error("Cannot perform this operation on an open dataset");
}

// -- opening and closing

void TDataSet::SetActive(bool Value) {
  if (IsLoading()) {
    FStreamedActive = Value;
    return;
  }
  if (Value == Active()) return;
  if (Value)
    DoOpen();
  else
    DoClose();
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (!FStreamedActive) return;
  FStreamedActive = false;
  if (LoadingDefersActivation())
    FDeferredActive = true;
  else
    SetActive(true);
}

void TDataSet::ActivateDeferred() {
  if (!FDeferredActive) return;
  FDeferredActive = false;
  SetActive(true);
}

void TDataSet::DoOpen() {
  Run(FBeforeOpen);
  InternalOpen();
  try {
    CreateFields();
  } catch (...) {
    DestroyFields();
    InternalClose();
    throw;
  }
  FNulls.assign(FFields.size(), Variant());
  FActive = FNulls.data();
  FColumns = nullptr;
  LeaveStored();
  FEditValues.clear();
  FModified = false;
  FState = dsBrowse;   // so that fields read while the first visible record is looked for
  FCurrent = -1;
  SyncActive();
  try {
    FCurrent = NextVisible(0, 1, false);
  } catch (...) {
    FState = dsInactive;
    DestroyFields();
    InternalClose();
    throw;
  }
  FBof = true;
  FEof = FCurrent < 0;
  FState = dsInactive;
  // Every link hears of the opening; the first exception a link raised comes out afterwards,
  // with the dataset open.
  std::exception_ptr failure;
  try {
    SetState(dsBrowse);
  } catch (...) {
    failure = std::current_exception();
  }
  // The links loaded the record when they became active; the sources' OnDataChange follows
  // their OnStateChange.
  if (FDisableCount > 0) {
    FPendingEvent = true;
  } else {
    const detail::TSnapshot<TDataSource> sources(FDataSources);
    for (TDataSource* s : sources) {
      if (std::find(FDataSources.begin(), FDataSources.end(), s) == FDataSources.end()) continue;
      try {
        s->DataChangeEvent(nullptr);
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
  }
  Run(FAfterOpen);
  if (FCurrent >= 0) Run(FAfterScroll);
  if (failure) std::rethrow_exception(failure);
}

void TDataSet::DoClose() {
  Run(FBeforeClose);
  FEditValues.clear();
  FModified = false;
  std::exception_ptr failure;
  try {
    SetState(dsInactive);
  } catch (...) {
    failure = std::current_exception();
  }
  FState = dsInactive;
  DestroyFields();
  InternalClose();
  FCurrent = -1;
  FBof = FEof = true;
  FActive = nullptr;
  FColumns = nullptr;
  LeaveStored();
  Run(FAfterClose);
  if (failure) std::rethrow_exception(failure);
}

TField* TDataSet::CreateField(const TFieldDef& Def) {
  TField* f = nullptr;
  switch (Def.DataType()) {
  case ftString:
  case ftFixedChar: f = new TStringField(nullptr, Def.DataType()); break;
  case ftWideString: f = new TWideStringField(nullptr); break;
  case ftSmallint: f = new TSmallintField(nullptr); break;
  case ftInteger: f = new TIntegerField(nullptr); break;
  case ftWord: f = new TWordField(nullptr); break;
  case ftAutoInc: f = new TAutoIncField(nullptr); break;
  case ftLargeint: f = new TLargeintField(nullptr); break;
  case ftBoolean: f = new TBooleanField(nullptr); break;
  case ftFloat: f = new TFloatField(nullptr); break;
  case ftCurrency: f = new TCurrencyField(nullptr); break;
  case ftBCD: {
    auto* b = new TBCDField(nullptr);
    if (Def.Precision() > 0) b->SetPrecision(Def.Precision());
    f = b;
    break;
  }
  case ftDate: f = new TDateField(nullptr); break;
  case ftTime: f = new TTimeField(nullptr); break;
  case ftDateTime: f = new TDateTimeField(nullptr); break;
  case ftMemo:
  case ftFmtMemo: f = new TMemoField(nullptr, Def.DataType()); break;
  case ftBlob: f = new TBlobField(nullptr); break;
  default:
    Error("Field '" + Def.Name() + "' has a type this dataset cannot hold: " + FieldTypeName(Def.DataType()));
  }
  f->SetFieldName(Def.Name());
  if (Def.DataType() == ftString || Def.DataType() == ftFixedChar || Def.DataType() == ftWideString ||
      Def.DataType() == ftBCD)
    f->SetSize(Def.Size());
  f->SetRequired(Def.Required());
  f->SetReadOnly(Def.ReadOnly());
  return f;
}

void TDataSet::CreateFields() {
  DestroyFields();
  for (int i = 0; i < FFieldDefs->Count(); ++i) {
    TField* f = CreateField(*FFieldDefs->Items(i));
    FFields.push_back(f);
    f->Bind(this, i + 1);
  }
  FieldNamesChanged();
}

void TDataSet::DestroyFields() {
  std::vector<TField*> fields;
  fields.swap(FFields);
  FieldNamesChanged();
  for (TField* f : fields) f->Free();
}

TField* TDataSet::Fields(int Index) const {
  if (Index < 0 || Index >= FieldCount()) Error("Field index out of range: " + std::to_string(Index));
  return FFields[static_cast<size_t>(Index)];
}

TField* TDataSet::FindField(std::string_view Name) const {
  if (FLastField && Name == FLastFieldName) return FLastField;
  if (!FFieldIndexValid) {
    FFieldIndex.clear();
    FFieldIndex.reserve(FFields.size());
    for (TField* f : FFields) FFieldIndex.try_emplace(FoldedName(f->FieldName()), f);
    FFieldIndexValid = true;
  }
  const auto it = FFieldIndex.find(FoldedName(Name));
  if (it == FFieldIndex.end()) return nullptr;
  FLastFieldName.assign(Name);
  FLastField = it->second;
  return it->second;
}

TField* TDataSet::FieldByName(std::string_view Name) const {
  TField* f = FindField(Name);
  if (!f) Error("Field " + QuotedValue(Name) + " not found");
  return f;
}

void TDataSet::GetFieldNames(TStrings* List) {
  if (!List) return;
  List->BeginUpdate();
  try {
    List->Clear();
    if (Active()) {
      for (TField* f : FFields) List->Add(f->FieldName());
    } else {
      FFieldDefs->Update();
      for (int i = 0; i < FFieldDefs->Count(); ++i) List->Add(FFieldDefs->Items(i)->Name());
    }
  } catch (...) {
    List->EndUpdate();
    throw;
  }
  List->EndUpdate();
}

// -- state and notification

void TDataSet::SyncActive() {
  FColumns = nullptr;
  LeaveStored();
  if (FState == dsEdit || FState == dsInsert)
    FActive = FEditValues.data();
  else if (FState != dsInactive && FCurrent >= 0)
    PointAt(FCurrent);
  else
    FActive = FNulls.data();
}

const Variant& TDataSet::DemandValue(int Index) const {
  uint8_t& st = FColumns[Index];
  st |= 2;
  if (!(st & 1)) {
    const_cast<TDataSet*>(this)->InternalLoadColumn(FActiveIndex, Index);
    PointAt(FActiveIndex);
    FColumns[Index] |= 2;
  }
  return FActive[Index];
}

const Variant* TDataSet::FullRow(int Index) const {
  const Variant* row = InternalGetValues(Index);
  const uint8_t* st = InternalColumnState();
  if (!st) return row;
  for (size_t c = 0; c < FFields.size(); ++c)
    if (!(st[c] & 1)) {
      const_cast<TDataSet*>(this)->InternalLoadColumn(Index, -1);
      return InternalGetValues(Index);
    }
  return row;
}

void TDataSet::SetState(TDataSetState Value) {
  if (FState == Value) return;
  const bool quiet = FDisableCount > 0 && FState != dsInactive && Value != dsInactive;
  FState = Value;
  SyncActive();
  if (quiet) {
    FPendingState = true;
    return;
  }
  FPendingState = false;   // opening or closing brings every source up to date
  std::exception_ptr failure;
  const detail::TSnapshot<TDataSource> sources(FDataSources);
  for (TDataSource* s : sources) {
    if (std::find(FDataSources.begin(), FDataSources.end(), s) == FDataSources.end()) continue;
    try {
      s->UpdateState();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void TDataSet::DataEvent(TDataEvent Event, TField* Info) {
  if (FDisableCount > 0 && Event != deUpdateRecord && Event != deCheckBrowseMode) {
    FPendingEvent = true;
    return;
  }
  if (FDataSources.empty()) return;
  const detail::TSnapshot<TDataSource> sources(FDataSources);
  for (TDataSource* s : sources)
    if (std::find(FDataSources.begin(), FDataSources.end(), s) != FDataSources.end()) s->DataEvent(Event, Info);
}

void TDataSet::DisableControls() { ++FDisableCount; }

void TDataSet::EnableControls() {
  if (FDisableCount == 0) return;
  if (--FDisableCount > 0) return;
  const bool state = FPendingState;
  const bool data = FPendingEvent || state;
  FPendingState = FPendingEvent = false;
  std::exception_ptr failure;
  if (state) {
    const detail::TSnapshot<TDataSource> sources(FDataSources);
    for (TDataSource* s : sources) {
      if (std::find(FDataSources.begin(), FDataSources.end(), s) == FDataSources.end()) continue;
      try {
        s->ResyncState();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
  }
  if (data && Active()) {
    try {
      DataEvent(deDataSetChange);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void TDataSet::AddDataSource(TDataSource* S) {
  if (std::find(FDataSources.begin(), FDataSources.end(), S) == FDataSources.end()) FDataSources.push_back(S);
  UpdateQuiet();
}

void TDataSet::RemoveDataSource(TDataSource* S) {
  FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), S), FDataSources.end());
  UpdateQuiet();
}

// -- filter and positions

void TDataSet::SetOnFilterRecord(const TFilterRecordEvent& V) {
  FOnFilterRecord = V;
  UpdateQuiet();
  if (Active() && FFiltered && FState == dsBrowse) First();
}

void TDataSet::SetFiltered(bool Value) {
  if (FFiltered == Value) return;
  if (Active()) CheckBrowseMode();
  FFiltered = Value;
  UpdateQuiet();
  if (Active()) First();
}

bool TDataSet::Passes(int Index, bool AlwaysFilter) const {
  if (!FOnFilterRecord || (!FFiltered && !AlwaysFilter)) return true;
  auto* self = const_cast<TDataSet*>(this);
  const TDataSetState saved = FState;
  self->FState = dsFilter;
  PointAt(Index);
  bool accept = true;
  try {
    FOnFilterRecord(self, accept);
  } catch (...) {
    self->FState = saved;
    self->SyncActive();
    throw;
  }
  self->FState = saved;
  self->SyncActive();
  return accept;
}

int TDataSet::NextVisible(int From, int Step, bool AlwaysFilter) const {
  const int n = InternalRecordCount();
  for (int i = From; i >= 0 && i < n; i += Step)
    if (Passes(i, AlwaysFilter)) return i;
  return -1;
}

int TDataSet::RecordCount() const {
  if (!Active()) return 0;
  if (!FFiltered || !FOnFilterRecord) return InternalRecordCount();
  int count = 0;
  const int n = InternalRecordCount();
  for (int i = 0; i < n; ++i)
    if (Passes(i, false)) ++count;
  return count;
}

bool TDataSet::IsEmpty() const { return !Active() || (FCurrent < 0 && FState != dsInsert); }

int TDataSet::RecNo() const {
  if (!Active() || FCurrent < 0) return 0;
  if (!FFiltered || !FOnFilterRecord) return FCurrent + 1;
  int count = 0;
  for (int i = 0; i <= FCurrent; ++i)
    if (Passes(i, false)) ++count;
  return count;
}

void TDataSet::SetRecNo(int Value) {
  CheckBrowseMode();
  int seen = 0, target = -1, last = -1;
  for (int i = NextVisible(0, 1, false); i >= 0; i = NextVisible(i + 1, 1, false)) {
    last = i;
    if (++seen >= Value) {
      target = i;
      break;
    }
  }
  if (target < 0) target = last;
  if (target >= 0 && target != FCurrent) ScrollTo(target, deDataSetChange);
}

void TDataSet::ScrollTo(int Index, TDataEvent Event) {
  Run(FBeforeScroll);
  FCurrent = Index;
  FBof = FEof = Index < 0;
  SyncActive();
  DataEvent(Event);
  Run(FAfterScroll);
}

void TDataSet::Resync() {
  SyncActive();
  DataEvent(deDataSetChange);
}

// -- navigation

void TDataSet::First() {
  CheckBrowseMode();
  Run(FBeforeScroll);
  FCurrent = NextVisible(0, 1, false);
  FBof = true;
  FEof = FCurrent < 0;
  SyncActive();
  DataEvent(deDataSetChange);
  Run(FAfterScroll);
}

void TDataSet::Last() {
  CheckBrowseMode();
  Run(FBeforeScroll);
  FCurrent = NextVisible(InternalRecordCount() - 1, -1, false);
  FEof = true;
  FBof = FCurrent < 0;
  SyncActive();
  DataEvent(deDataSetChange);
  Run(FAfterScroll);
}

void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int Distance) {
  CheckBrowseMode();
  if (Distance == 0) return 0;
  Run(FBeforeScroll);
  const int step = Distance > 0 ? 1 : -1;
  int moved = 0;
  if (FCurrent < 0) {
    FBof = FEof = true;
  } else {
    while (moved != Distance) {
      const int j = NextVisible(FCurrent + step, step, false);
      if (j < 0) {
        if (step > 0)
          FEof = true;
        else
          FBof = true;
        break;
      }
      FCurrent = j;
      moved += step;
    }
    if (moved != 0) {
      if (step > 0)
        FBof = false;
      else
        FEof = false;
    }
  }
  SyncActive();
  if (moved != 0) DataEvent(deDataSetScroll);
  Run(FAfterScroll);
  return moved;
}

// -- bulk reading

bool TDataSet::ReadColumn(TField& Field, TColumnSink& Sink) {
  (void)Field;
  (void)Sink;
  return false;
}

bool TDataSet::ColumnReadAllowed() const { return Active() && FState == dsBrowse && MovesUnobserved(); }

void TDataSet::ColumnReadAt(int Index) {
  FCurrent = Index;
  FBof = Index == 0;
  FEof = false;
  SyncActive();
}

void TDataSet::ColumnReadDone() {
  const int n = InternalRecordCount();
  FCurrent = n - 1;
  FBof = n <= 1;
  FEof = true;
  SyncActive();
  if (FDisableCount > 0) FPendingEvent = true;   // as First's data change would
}

// -- editing

bool TDataSet::CanModify() const { return Active() && !FReadOnly && InternalCanModify(); }

void TDataSet::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  if (Value && Active()) CheckBrowseMode();
  FReadOnly = Value;
}

void TDataSet::Edit() {
  if (FState == dsEdit || FState == dsInsert) return;
  CheckActive();
  if (FCurrent < 0) {
    Insert();
    return;
  }
  if (!CanModify()) Error("Cannot modify a read-only dataset");
  Run(FBeforeEdit);
  const Variant* row = FullRow(FCurrent);
  FEditValues.assign(row, row + FFields.size());
  FModified = false;
  SetState(dsEdit);
  DataEvent(deRecordChange);
  Run(FAfterEdit);
}

void TDataSet::Insert() { DoInsert(false); }
void TDataSet::Append() { DoInsert(true); }

void TDataSet::DoInsert(bool AtEnd) {
  CheckBrowseMode();
  if (!CanModify()) Error("Cannot modify a read-only dataset");
  Run(FBeforeInsert);
  Run(FBeforeScroll);
  FInsertIndex = (AtEnd || FCurrent < 0) ? InternalRecordCount() : FCurrent;
  FEditValues.assign(FFields.size(), Variant());
  FModified = false;
  SetState(dsInsert);
  try {
    Run(FOnNewRecord);
  } catch (...) {
    FEditValues.clear();
    FModified = false;
    SetState(dsBrowse);
    Resync();
    throw;
  }
  FModified = false;
  FBof = FEof = false;
  DataEvent(deDataSetChange);
  Run(FAfterInsert);
  Run(FAfterScroll);
}

void TDataSet::SetFieldValue(TField* Field, Variant Value) {
  if (FState != dsEdit && FState != dsInsert)
    Error("Dataset not in edit or insert mode: cannot write field '" + Field->DisplayName() + "'");
  if (Field->ReadOnly()) Error("Field '" + Field->DisplayName() + "' cannot be modified");
  const size_t i = static_cast<size_t>(Field->Index());
  Variant old = std::move(FEditValues[i]);
  FEditValues[i] = std::move(Value);
  if (Field->OnValidate()) {
    try {
      Field->OnValidate()(Field);
    } catch (...) {
      FEditValues[i] = std::move(old);
      throw;
    }
  }
  FModified = true;
  if (Field->OnChange()) Field->OnChange()(Field);
  DataEvent(deFieldChange, Field);
}

void TDataSet::UpdateRecord() {
  if (FState != dsEdit && FState != dsInsert) Error("Dataset not in edit or insert mode");
  DataEvent(deUpdateRecord);
}

void TDataSet::CheckRequiredFields() {
  for (TField* f : FFields) {
    if (!f->Required() || f->ReadOnly()) continue;
    if (FState == dsInsert && f->DataType() == ftAutoInc) continue;
    if (FEditValues[static_cast<size_t>(f->Index())].IsNull()) Error("Field '" + f->DisplayName() + "' must have a value");
  }
}

TDataAction TDataSet::HandleError(const TDataSetErrorEvent& Handler, EDatabaseError& E) {
  if (!Handler) return daFail;
  TDataAction action = daFail;
  Handler(this, E, action);
  return action;
}

void TDataSet::Post() {
  CheckActive();
  if (FState != dsEdit && FState != dsInsert) Error("Dataset not in edit or insert mode");
  UpdateRecord();
  Run(FBeforePost);
  CheckRequiredFields();
  const bool inserting = FState == dsInsert;
  for (;;) {
    try {
      FCurrent = InternalPost(inserting, inserting ? FInsertIndex : FCurrent, FEditValues);
      break;
    } catch (EDatabaseError& e) {
      const TDataAction a = HandleError(FOnPostError, e);
      if (a == daAbort) return;
      if (a == daFail) throw;
    }
  }
  FEditValues.clear();
  FModified = false;
  FBof = FEof = false;
  SetState(dsBrowse);
  Resync();
  Run(FAfterPost);
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  Run(FBeforeCancel);
  FEditValues.clear();
  FModified = false;
  SetState(dsBrowse);
  FBof = FEof = FCurrent < 0;
  Resync();
  Run(FAfterCancel);
}

void TDataSet::Delete() {
  CheckActive();
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (FCurrent < 0) Error("Cannot perform this operation on an empty dataset");
  if (!CanModify()) Error("Cannot modify a read-only dataset");
  DataEvent(deCheckBrowseMode);
  Run(FBeforeDelete);
  Run(FBeforeScroll);
  for (;;) {
    try {
      InternalDelete(FCurrent);
      break;
    } catch (EDatabaseError& e) {
      const TDataAction a = HandleError(FOnDeleteError, e);
      if (a == daAbort) return;
      if (a == daFail) throw;
    }
  }
  FEditValues.clear();
  FModified = false;
  const TDataSetState was = FState;
  const int at = FCurrent;
  FState = dsBrowse;   // the buffer is gone; the filter below reads stored records
  FCurrent = -1;
  int j = NextVisible(at, 1, false);
  if (j < 0) j = NextVisible(at - 1, -1, false);
  FCurrent = j;
  FBof = FEof = j < 0;
  FState = was;
  SetState(dsBrowse);
  Resync();
  Run(FAfterDelete);
  Run(FAfterScroll);
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode);
  if (FState == dsEdit || FState == dsInsert) {
    UpdateRecord();
    if (FModified)
      Post();
    else
      Cancel();
  }
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  const bool had = FCurrent >= 0;
  const int64_t key = had ? InternalGetKey(FCurrent) : 0;
  InternalRefresh();
  FCurrent = had ? InternalFindKey(key, FCurrent) : -1;
  if (FCurrent >= 0 && !Passes(FCurrent, false)) FCurrent = -1;
  if (FCurrent < 0) FCurrent = NextVisible(0, 1, false);
  FBof = FEof = FCurrent < 0;
  Resync();
}

// -- bookmarks

int TDataSet::InternalFindKey(int64_t Key, int Hint) const {
  const int n = InternalRecordCount();
  if (Hint >= 0 && Hint < n && InternalGetKey(Hint) == Key) return Hint;
  for (int i = 0; i < n; ++i)
    if (InternalGetKey(i) == Key) return i;
  return -1;
}

TBookmark TDataSet::GetBookmark() const {
  TBookmark b;
  if (Active() && FCurrent >= 0 && FState != dsInsert) {
    b.Key = InternalGetKey(FCurrent);
    b.Assigned = true;
  }
  return b;
}

bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const {
  return Active() && Bookmark.Assigned && InternalFindKey(Bookmark.Key, FCurrent) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
  CheckBrowseMode();
  if (!Bookmark.Assigned) Error("Invalid bookmark");
  const int i = InternalFindKey(Bookmark.Key, FCurrent);
  if (i < 0) Error("Record not found: the bookmarked record no longer exists");
  ScrollTo(i, deDataSetChange);
}

// -- searching

bool TDataSet::FindFrom(int From, int Step) {
  CheckBrowseMode();
  const int j = NextVisible(From, Step, true);
  if (j < 0) return false;
  ScrollTo(j, deDataSetChange);
  return true;
}

bool TDataSet::FindFirst() { return FindFrom(0, 1); }
bool TDataSet::FindLast() {
  CheckActive();
  return FindFrom(InternalRecordCount() - 1, -1);
}
bool TDataSet::FindNext() {
  // Without a filter handler every record is found; when nothing observes the move either, the
  // next record is simply the one after.
  if (FState == dsBrowse && FCurrent >= 0 && !FOnFilterRecord && MovesUnobserved()) {
    if (FCurrent + 1 >= InternalRecordCount()) return false;
    ++FCurrent;
    FBof = FEof = false;
    PointAt(FCurrent);
    if (FDisableCount > 0) FPendingEvent = true;
    return true;
  }
  return FCurrent < 0 ? FindFrom(0, 1) : FindFrom(FCurrent + 1, 1);
}

bool TDataSet::SourcesIgnoreMoves() const {
  for (const TDataSource* s : FDataSources)
    if (!s->IgnoresMoves()) return false;
  return true;
}
bool TDataSet::FindPrior() { return FCurrent < 0 ? false : FindFrom(FCurrent - 1, -1); }

std::vector<TField*> TDataSet::KeyFieldList(const String& KeyFields) const {
  std::vector<TField*> out;
  size_t start = 0;
  while (start <= KeyFields.size()) {
    size_t end = KeyFields.find(';', start);
    if (end == String::npos) end = KeyFields.size();
    const String name = Trim(std::string_view(KeyFields).substr(start, end - start));
    if (!name.empty()) out.push_back(FieldByName(name));
    start = end + 1;
  }
  if (out.empty()) Error("No key fields given");
  return out;
}

namespace {

bool SameKey(const TField* F, const Variant& Stored, const Variant& Key, TLocateOptions Options) {
  if (Key.IsNull() || Stored.IsNull()) return Key.IsNull() && Stored.IsNull();
  switch (F->DataType()) {
  case ftString:
  case ftFixedChar:
  case ftWideString:
  case ftMemo:
  case ftFmtMemo: {
    String a = Stored.AsString(), b = Key.AsString();
    if (Options.Contains(loPartialKey) && a.size() > b.size()) a = a.substr(0, b.size());
    return Options.Contains(loCaseInsensitive) ? SameText(a, b) : a == b;
  }
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftAutoInc:
  case ftLargeint: return Stored.AsInt64() == Key.AsInt64();
  case ftBoolean: return Stored.AsBoolean() == Key.AsBoolean();
  case ftBCD: return Stored.AsCurrency() == Key.AsCurrency();
  case ftDate:
  case ftTime:
  case ftDateTime: return Stored.AsDateTime() == Key.AsDateTime();
  case ftFloat:
  case ftCurrency: return Stored.AsDouble() == Key.AsDouble();
  default: return Stored.AsString() == Key.AsString();
  }
}

} // namespace

int TDataSet::FindMatch(const std::vector<TField*>& Keys, const std::vector<Variant>& Values,
                        TLocateOptions Options) const {
  if (Keys.size() != Values.size())
    Error("Key fields and key values differ in number (" + std::to_string(Keys.size()) + " fields, " +
          std::to_string(Values.size()) + " values)");
  const int n = InternalRecordCount();
  int found = -1;
  try {
    for (int i = 0; i < n && found < 0; ++i) {
      if (!Passes(i, false)) continue;
      const Variant* row = FullRow(i);
      bool all = true;
      for (size_t k = 0; k < Keys.size() && all; ++k)
        all = SameKey(Keys[k], row[Keys[k]->Index()], Values[k], Options);
      if (all) found = i;
    }
  } catch (...) {
    const_cast<TDataSet*>(this)->SyncActive();
    throw;
  }
  const_cast<TDataSet*>(this)->SyncActive();
  return found;
}

bool TDataSet::Locate(const String& KeyFields, const std::vector<Variant>& KeyValues, TLocateOptions Options) {
  CheckBrowseMode();
  const int i = FindMatch(KeyFieldList(KeyFields), KeyValues, Options);
  if (i < 0) return false;
  ScrollTo(i, deDataSetChange);
  return true;
}

Variant TDataSet::Lookup(const String& KeyFields, const std::vector<Variant>& KeyValues, const String& ResultField) {
  CheckActive();
  TField* result = FieldByName(ResultField);
  const int i = FindMatch(KeyFieldList(KeyFields), KeyValues, {});
  if (i < 0) return Variant();
  Variant v = FullRow(i)[result->Index()];
  SyncActive();
  return v;
}

} // namespace vcl
