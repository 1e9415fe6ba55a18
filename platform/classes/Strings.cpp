// TStrings and TStringList.
//
// TStrings holds the algorithms that only need Get/Insert/Delete (text, comma text, name=value
// lines, moving, assigning); TStringList stores the lines with their objects in one vector and
// adds sorting, duplicates handling and change events.
//
// Change events: OnChanging runs before and OnChange after every change made outside an update
// block. Inside BeginUpdate/EndUpdate, OnChanging runs once before the first change and OnChange
// once at the final EndUpdate, and neither runs when nothing changed meanwhile. An operation that
// leaves the list as it was (Clear on an empty list, sorting a list already in order, adding a
// duplicate that is ignored) is no change.
#include "platform/classes/Strings.h"

#include <algorithm>
#include <numeric>

namespace vcl {

VCL_IMPLEMENT_CLASS(TStrings, TPersistent)
VCL_NO_PROPERTIES(TStrings)
VCL_IMPLEMENT_CLASS(TStringList, TStrings)
VCL_NO_PROPERTIES(TStringList)

namespace {

const char* const kSortedListError = "Operation not allowed on sorted list";

// Keeps an update block open for the lifetime of the guard, also when an exception leaves it.
class TUpdateGuard {
public:
  explicit TUpdateGuard(TStrings& S) : FS(S) { FS.BeginUpdate(); }
  ~TUpdateGuard() { FS.EndUpdate(); }
  TUpdateGuard(const TUpdateGuard&) = delete;
  TUpdateGuard& operator=(const TUpdateGuard&) = delete;

private:
  TStrings& FS;
};

// True when the comma text must quote S to read it back as one item.
bool NeedsQuotes(const String& S) {
  if (S.empty()) return true;
  for (unsigned char c : S)
    if (c <= ' ' || c == '"' || c == ',') return true;
  return false;
}

} // namespace

// ---- TStrings ------------------------------------------------------------------------------------

void TStrings::Put(int Index, const String& S) {
  TObject* obj = GetObject(Index);
  TUpdateGuard guard(*this);
  PutObject(Index, nullptr);  // a list that owns its objects must not free this one
  Delete(Index);
  InsertObject(Index, S, obj);
}

TObject* TStrings::GetObject(int) const { return nullptr; }

void TStrings::PutObject(int, TObject*) {}

void TStrings::InsertObject(int Index, const String& S, TObject* Obj) {
  TUpdateGuard guard(*this);
  Insert(Index, S);
  PutObject(Index, Obj);
}

int TStrings::Add(const String& S) {
  const int index = Count();
  Insert(index, S);
  return index;
}

int TStrings::AddObject(const String& S, TObject* Obj) {
  TUpdateGuard guard(*this);
  const int index = Add(S);
  PutObject(index, Obj);
  return index;
}

void TStrings::AddStrings(const TStrings* Other) {
  if (!Other) return;
  // Copy first: Other may be this list.
  std::vector<std::pair<String, TObject*>> lines;
  const int n = Other->Count();
  lines.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) lines.emplace_back(Other->Get(i), Other->GetObject(i));
  TUpdateGuard guard(*this);
  for (auto& [s, obj] : lines) AddObject(s, obj);
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  if (NewIndex < 0 || NewIndex >= Count()) Error("List index out of bounds", NewIndex);
  const String s = Get(CurIndex);
  TObject* obj = GetObject(CurIndex);
  TUpdateGuard guard(*this);
  PutObject(CurIndex, nullptr);  // a list that owns its objects must not free this one
  Delete(CurIndex);
  InsertObject(NewIndex, s, obj);
}

void TStrings::Exchange(int Index1, int Index2) {
  if (Index1 == Index2) {
    Get(Index1);  // still checks the index
    return;
  }
  const String s1 = Get(Index1);
  const String s2 = Get(Index2);
  TObject* o1 = GetObject(Index1);
  TObject* o2 = GetObject(Index2);
  TUpdateGuard guard(*this);
  Put(Index1, s2);
  PutObject(Index1, o2);
  Put(Index2, s1);
  PutObject(Index2, o1);
}

int TStrings::IndexOf(const String& S) const {
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (SameText(Get(i), S)) return i;
  return -1;
}

int TStrings::IndexOfObject(const TObject* Obj) const {
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (GetObject(i) == Obj) return i;
  return -1;
}

String TStrings::Names(int Index) const {
  const String s = Get(Index);
  const size_t eq = s.find('=');
  return eq == String::npos ? String() : s.substr(0, eq);
}

int TStrings::IndexOfName(const String& Name) const {
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    const String s = Get(i);
    const size_t eq = s.find('=');
    if (eq != String::npos && SameText(std::string_view(s).substr(0, eq), Name)) return i;
  }
  return -1;
}

String TStrings::Values(const String& Name) const {
  const int i = IndexOfName(Name);
  if (i < 0) return {};
  const String s = Get(i);
  return s.substr(s.find('=') + 1);
}

void TStrings::SetValues(const String& Name, const String& Value) {
  const int i = IndexOfName(Name);
  if (Value.empty()) {
    // An empty value removes the line, as the platform does.
    if (i >= 0) Delete(i);
    return;
  }
  if (i >= 0)
    Put(i, Name + "=" + Value);
  else
    Add(Name + "=" + Value);
}

String TStrings::Text() const {
  String out;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    out += Get(i);
    out += FLineBreak;
  }
  return out;
}

void TStrings::SetText(const String& Value) {
  TUpdateGuard guard(*this);
  Clear();
  size_t start = 0;
  const size_t n = Value.size();
  while (start < n) {
    size_t end = start;
    while (end < n && Value[end] != '\r' && Value[end] != '\n') ++end;
    Add(Value.substr(start, end - start));
    if (end < n && Value[end] == '\r') {
      ++end;
      if (end < n && Value[end] == '\n') ++end;  // CR LF is one break
    } else if (end < n) {
      ++end;  // a lone LF
    }
    start = end;
  }
}

String TStrings::CommaText() const {
  String out;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    if (i) out += ',';
    const String s = Get(i);
    if (!NeedsQuotes(s)) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

void TStrings::SetCommaText(const String& Value) {
  TUpdateGuard guard(*this);
  Clear();
  const size_t n = Value.size();
  size_t p = 0;
  auto skipBlanks = [&] {
    while (p < n && static_cast<unsigned char>(Value[p]) <= ' ') ++p;
  };
  skipBlanks();
  while (p < n) {
    String item;
    if (Value[p] == '"') {
      ++p;
      while (p < n) {
        if (Value[p] == '"') {
          if (p + 1 < n && Value[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += Value[p++];
      }
    } else {
      while (p < n && Value[p] != ',' && static_cast<unsigned char>(Value[p]) > ' ') item += Value[p++];
    }
    Add(item);
    skipBlanks();
    if (p < n && Value[p] == ',') {
      ++p;
      skipBlanks();
      // A trailing comma stands for one more empty item.
      if (p >= n) Add(String());
    }
  }
}

void TStrings::BeginUpdate() {
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  if (FUpdateCount == 0) return;  // unbalanced: nothing is open
  --FUpdateCount;
  if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::Assign(const TPersistent* Source) {
  if (const auto* src = dynamic_cast<const TStrings*>(Source)) {
    if (src == this) return;
    TUpdateGuard guard(*this);
    Clear();
    AddStrings(src);
    return;
  }
  inherited::Assign(Source);
}

bool TStrings::Equals(const TStrings* Other) const {
  if (!Other) return false;
  const int n = Count();
  if (n != Other->Count()) return false;
  for (int i = 0; i < n; ++i)
    if (Get(i) != Other->Get(i)) return false;
  return true;
}

std::vector<String> TStrings::ToVector() const {
  std::vector<String> out;
  const int n = Count();
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(Get(i));
  return out;
}

void TStrings::Error(const char* What, int Index) const {
  throw EStringListError(String(What) + " (" + std::to_string(Index) + ")");
}

// ---- TStringList ---------------------------------------------------------------------------------

TStringList::~TStringList() {
  FOnChange = nullptr;
  FOnChanging = nullptr;
  if (FOwnsObjects)
    for (Item& it : FItems) delete it.Obj;
}

String TStringList::Get(int Index) const {
  if (Index < 0 || Index >= Count()) Error("List index out of bounds", Index);
  return FItems[static_cast<size_t>(Index)].S;
}

void TStringList::Put(int Index, const String& S) {
  if (FSorted) throw EStringListError(kSortedListError);
  if (Index < 0 || Index >= Count()) Error("List index out of bounds", Index);
  Changing();
  FItems[static_cast<size_t>(Index)].S = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  if (Index < 0 || Index >= Count()) Error("List index out of bounds", Index);
  return FItems[static_cast<size_t>(Index)].Obj;
}

void TStringList::PutObject(int Index, TObject* Obj) {
  if (Index < 0 || Index >= Count()) Error("List index out of bounds", Index);
  Changing();
  FItems[static_cast<size_t>(Index)].Obj = Obj;
  Changed();
}

void TStringList::Insert(int Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const String& S, TObject* Obj) {
  if (FSorted) throw EStringListError(kSortedListError);
  if (Index < 0 || Index > Count()) Error("List index out of bounds", Index);
  Changing();
  FItems.insert(FItems.begin() + Index, Item{S, Obj});
  Changed();
}

void TStringList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) Error("List index out of bounds", Index);
  Changing();
  TObject* obj = FItems[static_cast<size_t>(Index)].Obj;
  FItems.erase(FItems.begin() + Index);
  if (FOwnsObjects) delete obj;
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  Changing();
  std::vector<Item> old;
  old.swap(FItems);
  if (FOwnsObjects)
    for (Item& it : old) delete it.Obj;
  Changed();
}

int TStringList::Add(const String& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const String& S, TObject* Obj) {
  int index = Count();
  if (FSorted) {
    if (Find(S, index)) {
      if (FDuplicates == dupIgnore) return index;
      if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates: \"" + S + "\"");
      // Equal keys keep their order of arrival: the new line goes after the last equal one.
      while (index < Count() && CompareStrings(FItems[static_cast<size_t>(index)].S, S) == 0) ++index;
    }
  }
  Changing();
  FItems.insert(FItems.begin() + index, Item{S, Obj});
  Changed();
  return index;
}

void TStringList::Move(int CurIndex, int NewIndex) {
  if (FSorted) throw EStringListError(kSortedListError);
  if (CurIndex < 0 || CurIndex >= Count()) Error("List index out of bounds", CurIndex);
  if (NewIndex < 0 || NewIndex >= Count()) Error("List index out of bounds", NewIndex);
  if (CurIndex == NewIndex) return;
  Changing();
  const auto from = FItems.begin() + CurIndex;
  const auto to = FItems.begin() + NewIndex;
  if (CurIndex < NewIndex)
    std::rotate(from, from + 1, to + 1);
  else
    std::rotate(to, from, from + 1);
  Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  if (FSorted) throw EStringListError(kSortedListError);
  if (Index1 < 0 || Index1 >= Count()) Error("List index out of bounds", Index1);
  if (Index2 < 0 || Index2 >= Count()) Error("List index out of bounds", Index2);
  if (Index1 == Index2) return;
  Changing();
  std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
  Changed();
}

int TStringList::IndexOf(const String& S) const {
  if (FSorted) {
    int index = -1;
    return Find(S, index) ? index : -1;
  }
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (CompareStrings(FItems[static_cast<size_t>(i)].S, S) == 0) return i;
  return -1;
}

bool TStringList::Find(const String& S, int& Index) const {
  // Lower bound: with duplicates the first equal line is found.
  int lo = 0;
  int hi = Count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (CompareStrings(FItems[static_cast<size_t>(mid)].S, S) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  Index = lo;
  return lo < Count() && CompareStrings(FItems[static_cast<size_t>(lo)].S, S) == 0;
}

void TStringList::Sort() {
  CustomSortImpl([this](const TStringList& L, int A, int B) {
    return CompareStrings(L.FItems[static_cast<size_t>(A)].S, L.FItems[static_cast<size_t>(B)].S);
  });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& Compare) {
  // A custom order would break the binary search of a sorted list.
  if (FSorted) throw EStringListError(kSortedListError);
  CustomSortImpl(Compare);
}

void TStringList::CustomSortImpl(const std::function<int(const TStringList&, int, int)>& Compare) {
  if (FItems.size() < 2) return;
  // Sort a permutation while the items stay where Compare looks for them; a comparison that
  // throws leaves the list untouched.
  std::vector<int> order(FItems.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int A, int B) { return Compare(*this, A, B) < 0; });
  bool moved = false;
  for (size_t i = 0; i < order.size() && !moved; ++i) moved = order[i] != static_cast<int>(i);
  if (!moved) return;
  std::vector<Item> sorted;
  sorted.reserve(FItems.size());
  for (int i : order) sorted.push_back(std::move(FItems[static_cast<size_t>(i)]));
  Changing();
  FItems.swap(sorted);
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive) return;
  FCaseSensitive = Value;
  if (FSorted) Sort();
}

int TStringList::CompareStrings(const String& A, const String& B) const {
  if (FCaseSensitive) return A.compare(B) < 0 ? -1 : (A == B ? 0 : 1);
  return AnsiCompareText(A, B);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) {
    FChangingSent = false;
    FChangedPending = false;
    return;
  }
  const bool fire = FChangedPending;
  FChangingSent = false;
  FChangedPending = false;
  if (fire && FOnChange) FOnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() > 0) {
    if (FChangingSent) return;
    FChangingSent = true;
  }
  if (FOnChanging) FOnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() > 0) {
    FChangedPending = true;
    return;
  }
  if (FOnChange) FOnChange(this);
}

} // namespace vcl
