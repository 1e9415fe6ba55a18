// TMemDataSet: in-memory records, field definitions from lines, CSV in and out.
#include "platform/db/MemDataSet.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vcl {

VCL_IMPLEMENT_CLASS(TMemDataSet, TDataSet)
void TMemDataSet::DeclareProperties(TPropertyTable<TMemDataSet>& P) {
  // Definitions come before Active in a written form, so that a streamed Active = True opens a
  // dataset that already has them (Active itself applies in Loaded anyway).
  P.AddCustom<TStrings*>(
      "FieldDefs", [](const TMemDataSet* D) { return D->FieldDefLines(); },
      [](TMemDataSet* D, TStrings* const& V) { D->SetFieldDefLines(V); });
}

TMemDataSet::TMemDataSet(TComponent* AOwner) : TDataSet(AOwner), FLines(std::make_unique<TStringList>()) {
  FLines->SetOnChange([this](TObject*) { LinesChanged(); });
}

TMemDataSet::~TMemDataSet() {
  CloseForDestroy();
  FLines->SetOnChange(nullptr);
}

// ---- field definitions as lines ------------------------------------------------------------------

namespace {

std::vector<String> SplitColon(const String& Line) {
  std::vector<String> parts;
  size_t start = 0;
  for (;;) {
    const size_t p = Line.find(':', start);
    parts.push_back(Trim(std::string_view(Line).substr(start, p == String::npos ? String::npos : p - start)));
    if (p == String::npos) break;
    start = p + 1;
  }
  return parts;
}

} // namespace

void TMemDataSet::SyncLines() const {
  FSyncing = true;
  try {
    FLines->BeginUpdate();
    FLines->Clear();
    for (int i = 0; i < FieldDefs()->Count(); ++i) {
      const TFieldDef* d = FieldDefs()->Items(i);
      String line = d->Name() + ":" + FieldTypeName(d->DataType());
      if (d->Size() > 0) line += ":" + std::to_string(d->Size());
      if (d->Required()) line += ":required";
      if (d->ReadOnly()) line += ":readonly";
      FLines->Add(line);
    }
    FLines->EndUpdate();
  } catch (...) {
    FSyncing = false;
    throw;
  }
  FSyncing = false;
}

TStrings* TMemDataSet::FieldDefLines() const {
  if (!FSyncing) SyncLines();
  return FLines.get();
}

void TMemDataSet::SetFieldDefLines(TStrings* Value) {
  if (Value == FLines.get()) return;
  if (!Value) {
    TStringList empty;
    ParseLines(empty);
  } else {
    ParseLines(*Value);
  }
  SyncLines();
}

void TMemDataSet::LinesChanged() {
  if (FSyncing || FLines->UpdateCount() > 0) return;
  ParseLines(*FLines);
}

void TMemDataSet::ParseLines(const TStrings& Lines) {
  if (Active()) Error("Cannot change the field definitions of an open dataset");
  TFieldDefs defs(this);
  for (int i = 0; i < Lines.Count(); ++i) {
    const String line = Trim(Lines.Get(i));
    if (line.empty()) continue;
    const String where = "field definition line " + std::to_string(i + 1) + " (" + QuotedValue(line) + ")";
    const std::vector<String> parts = SplitColon(line);
    if (parts.size() < 2 || parts[0].empty()) Error("Bad " + where + ": expected name:Type");
    TFieldType type;
    try {
      type = FieldTypeFromName(parts[1]);
    } catch (const EDatabaseError&) {
      Error("Bad " + where + ": unknown type " + QuotedValue(parts[1]));
    }
    int size = 0;
    bool required = false, readOnly = false;
    for (size_t k = 2; k < parts.size(); ++k) {
      const String& p = parts[k];
      if (SameText(p, "required")) {
        required = true;
      } else if (SameText(p, "readonly")) {
        readOnly = true;
      } else {
        int v = 0;
        const auto r = std::from_chars(p.data(), p.data() + p.size(), v);
        if (p.empty() || r.ec != std::errc() || r.ptr != p.data() + p.size() || v < 0)
          Error("Bad " + where + ": " + QuotedValue(p) + " is neither a size nor required/readonly");
        size = v;
      }
    }
    try {
      defs.Add(parts[0], type, size, required)->SetReadOnly(readOnly);
    } catch (const EDatabaseError& e) {
      Error("Bad " + where + ": " + e.Message());
    }
  }
  FieldDefs()->Assign(&defs);
}

// ---- storage -------------------------------------------------------------------------------------

bool TMemDataSet::LayoutMatches() const {
  if (FLayout.size() != static_cast<size_t>(FieldDefs()->Count())) return false;
  for (size_t i = 0; i < FLayout.size(); ++i)
    if (FLayout[i] != FieldDefs()->Items(static_cast<int>(i))->DataType()) return false;
  return true;
}

void TMemDataSet::InternalOpen() {
  if (FieldDefs()->Count() == 0) Error("Cannot open a dataset without field definitions");
  if (!LayoutMatches()) {
    ClearKeys();
    FLayout.clear();
    for (int i = 0; i < FieldDefs()->Count(); ++i) FLayout.push_back(FieldDefs()->Items(i)->DataType());
    FCols.assign(FLayout.size(), {});
  }
  FWidth = FLayout.size();
  FCols.resize(FWidth);
  StorageChanged();
}

void TMemDataSet::InternalClose() {
  FRowIndex = -1;
  SetDoubleColumns(nullptr);
}

void TMemDataSet::StorageChanged() {
  FRowIndex = -1;
  FDoubleBases.resize(FCols.size());
  bool any = false;
  for (size_t c = 0; c < FCols.size(); ++c) {
    FDoubleBases[c] = FCols[c].Doubles();
    any |= FDoubleBases[c] != nullptr;
  }
  SetDoubleColumns(any ? FDoubleBases.data() : nullptr);
}

const Variant* TMemDataSet::InternalGetValues(int Index) const {
  if (Index != FRowIndex || FRow.size() != FWidth) {
    FRow.resize(FWidth);
    FRowState.assign(FWidth, 0);
    FRowIndex = Index;
  }
  return FRow.data();
}

void TMemDataSet::InternalLoadColumn(int Index, int Column) {
  InternalGetValues(Index);
  const auto r = static_cast<size_t>(Index);
  if (Column >= 0) {
    const auto c = static_cast<size_t>(Column);
    FRow[c] = FCols[c].Get(r);
    FRowState[c] |= 1;
    return;
  }
  for (size_t c = 0; c < FWidth; ++c)
    if (!(FRowState[c] & 1)) {
      FRow[c] = FCols[c].Get(r);
      FRowState[c] |= 1;
    }
}

bool TMemDataSet::ReadColumn(TField& Field, TColumnSink& Sink) {
  if (!ColumnReadAllowed() || Field.DataSet() != this || Field.FieldNo() <= 0 ||
      static_cast<size_t>(Field.FieldNo()) > FWidth)
    return false;
  const TMemColumn& col = FCols[static_cast<size_t>(Field.FieldNo() - 1)];
  const size_t n = col.Size();
  Sink.Reserve(n);
  // A float or currency field answers its stored double (0 for null) as AsFloat; a column of
  // doubles goes to the sink in runs, any other one value by value through the field.
  const double* doubles =
      Field.DataType() == ftFloat || Field.DataType() == ftCurrency ? col.Doubles() : nullptr;
  if (!doubles) {
    for (size_t i = 0; i < n; ++i) {
      ColumnReadAt(static_cast<int>(i));
      Sink.Value(static_cast<int64_t>(i) + 1, Field);
    }
  } else {
    constexpr size_t kRun = 4096;
    uint8_t nulls[kRun];
    for (size_t start = 0; start < n; start += kRun) {
      const size_t k = std::min(kRun, n - start);
      bool anyNull = false;
      for (size_t j = 0; j < k; ++j) {
        nulls[j] = col.IsNull(start + j);
        anyNull |= nulls[j] != 0;
      }
      Sink.Doubles(static_cast<int64_t>(start) + 1, doubles + start, anyNull ? nulls : nullptr, k);
    }
  }
  ColumnReadDone();
  return true;
}

void TMemDataSet::EmptyDataSet() {
  if (Active()) CheckBrowseMode();
  for (auto& col : FCols) col.Clear();
  ClearKeys();
  if (Active()) {
    StorageChanged();
    First();
  }
}

int TMemDataSet::InternalPost(bool Inserting, int Index, std::vector<Variant>& Values) {
  if (Inserting) {
    for (size_t i = 0; i < FWidth; ++i) {
      if (FLayout[i] != ftAutoInc) continue;
      if (Values[i].IsNull()) {
        int64_t next = 1;
        const TMemColumn& col = FCols[i];
        for (size_t r = 0; r < col.Size(); ++r)
          if (!col.IsNull(r)) next = std::max(next, col.Get(r).AsInt64() + 1);
        Values[i] = Variant(next);
      }
    }
    const size_t at = static_cast<size_t>(std::clamp(Index, 0, InternalRecordCount()));
    for (size_t c = 0; c < FWidth; ++c) FCols[c].Insert(at, Values[c]);
    if (!FKeys.empty() || at != FRecords || FNextKey != FKeyBase + static_cast<int64_t>(FRecords)) {
      SpellOutKeys();
      FKeys.insert(FKeys.begin() + static_cast<std::ptrdiff_t>(at), FNextKey);
    }
    ++FNextKey;
    ++FRecords;
    StorageChanged();
    return static_cast<int>(at);
  }
  for (size_t c = 0; c < FWidth; ++c) FCols[c].Set(static_cast<size_t>(Index), Values[c]);
  StorageChanged();
  return Index;
}

void TMemDataSet::InternalDelete(int Index) {
  for (auto& col : FCols) col.Erase(static_cast<size_t>(Index));
  SpellOutKeys();
  FKeys.erase(FKeys.begin() + Index);
  --FRecords;
  StorageChanged();
}

void TMemDataSet::SpellOutKeys() {
  if (!FKeys.empty() || FRecords == 0) return;
  FKeys.resize(FRecords);
  for (size_t i = 0; i < FRecords; ++i) FKeys[i] = FKeyBase + static_cast<int64_t>(i);
}

void TMemDataSet::ClearKeys() {
  FKeys.clear();
  FKeys.shrink_to_fit();
  FRecords = 0;
  FKeyBase = FNextKey;
}

int TMemDataSet::InternalFindKey(int64_t Key, int Hint) const {
  if (FKeys.empty()) {
    const int64_t i = Key - FKeyBase;
    return i >= 0 && i < static_cast<int64_t>(FRecords) ? static_cast<int>(i) : -1;
  }
  return TDataSet::InternalFindKey(Key, Hint);
}

// ---- CSV -----------------------------------------------------------------------------------------

namespace {

bool NeedsQuotes(const String& S) {
  if (S.empty()) return true;   // "" keeps an empty string apart from null
  if (S.front() == ' ' || S.back() == ' ' || S.front() == '\t' || S.back() == '\t') return true;
  return S.find_first_of(",\"\r\n") != String::npos;
}

String Quote(const String& S) {
  String out = "\"";
  for (char c : S) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

String DoubleText(double V) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, V);
  return String(buf, r.ptr);
}

String CurrencyText(Currency C) {
  int64_t raw = C.Raw();
  const bool neg = raw < 0;
  const uint64_t mag = neg ? static_cast<uint64_t>(-(raw + 1)) + 1 : static_cast<uint64_t>(raw);
  String s = std::to_string(mag / 10000);
  uint64_t frac = mag % 10000;
  if (frac) {
    char buf[8];
    snprintf(buf, sizeof buf, ".%04u", static_cast<unsigned>(frac));
    String f = buf;
    while (f.back() == '0') f.pop_back();
    s += f;
  }
  return neg ? "-" + s : s;
}

bool ParseCurrencyText(std::string_view S, Currency& Out) {
  size_t i = 0;
  bool neg = false;
  if (i < S.size() && (S[i] == '-' || S[i] == '+')) neg = S[i++] == '-';
  uint64_t whole = 0;
  size_t digits = 0;
  while (i < S.size() && S[i] >= '0' && S[i] <= '9') {
    if (whole > 922337203685477ULL) return false;
    whole = whole * 10 + static_cast<uint64_t>(S[i++] - '0');
    ++digits;
  }
  uint64_t frac = 0;
  int fd = 0;
  if (i < S.size() && S[i] == '.') {
    ++i;
    while (i < S.size() && S[i] >= '0' && S[i] <= '9') {
      if (fd == 4) return false;   // more decimals than Currency holds
      frac = frac * 10 + static_cast<uint64_t>(S[i++] - '0');
      ++fd;
      ++digits;
    }
  }
  if (i != S.size() || digits == 0) return false;
  while (fd < 4) {
    frac *= 10;
    ++fd;
  }
  if (whole > 922337203685477ULL) return false;
  const uint64_t raw = whole * 10000 + frac;   // below 2^64 by the bound above
  if (raw > static_cast<uint64_t>(INT64_MAX)) return false;
  Out = Currency::FromRaw(neg ? -static_cast<int64_t>(raw) : static_cast<int64_t>(raw));
  return true;
}

// Text of a stored value in the locale-independent CSV form.
String CsvValueText(TFieldType T, const Variant& V) {
  switch (T) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftAutoInc:
  case ftLargeint: return std::to_string(V.AsInt64());
  case ftBoolean: return V.AsBoolean() ? "True" : "False";
  case ftFloat:
  case ftCurrency: return DoubleText(V.AsDouble());
  case ftBCD: return CurrencyText(V.AsCurrency());
  case ftDate: return DateTimeToISO(V.AsDateTime(), true, false);
  case ftTime: return DateTimeToISO(V.AsDateTime(), false, true);
  case ftDateTime: return DateTimeToISO(V.AsDateTime(), true, true);
  default: return V.AsString();
  }
}

bool IsTextType(TFieldType T) {
  return T == ftString || T == ftFixedChar || T == ftWideString || T == ftMemo || T == ftFmtMemo || T == ftBlob;
}

// A float or currency value: a finite number with an optional leading '+'.
bool ParseCsvDouble(std::string_view S, double& Out) {
  const char* b = S.data() + (!S.empty() && S[0] == '+' ? 1 : 0);
  const auto r = std::from_chars(b, S.data() + S.size(), Out);
  return r.ec == std::errc() && r.ptr == S.data() + S.size() && std::isfinite(Out);
}

// Parses a CSV value into the stored kind of a field type; false when the text does not fit.
bool ParseCsvValue(const TFieldDef& D, std::string_view S, Variant& Out) {
  const TFieldType T = D.DataType();
  switch (T) {
  case ftSmallint:
  case ftInteger:
  case ftWord:
  case ftAutoInc:
  case ftLargeint: {
    int64_t v = 0;
    const char* b = S.data() + (!S.empty() && S[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(b, S.data() + S.size(), v);
    if (r.ec != std::errc() || r.ptr != S.data() + S.size()) return false;
    const int64_t lo = T == ftSmallint ? -32768 : T == ftWord ? 0 : T == ftLargeint ? INT64_MIN : INT32_MIN;
    const int64_t hi = T == ftSmallint ? 32767 : T == ftWord ? 65535 : T == ftLargeint ? INT64_MAX : INT32_MAX;
    if (v < lo || v > hi) return false;
    Out = Variant(v);
    return true;
  }
  case ftBoolean:
    if (SameText(S, "True") || S == "1") Out = Variant(true);
    else if (SameText(S, "False") || S == "0") Out = Variant(false);
    else return false;
    return true;
  case ftFloat:
  case ftCurrency: {
    double v = 0;
    if (!ParseCsvDouble(S, v)) return false;
    Out = Variant(v);
    return true;
  }
  case ftBCD: {
    Currency c;
    if (!ParseCurrencyText(S, c)) return false;
    Out = Variant(c);
    return true;
  }
  case ftDate:
  case ftTime:
  case ftDateTime: {
    TDateTime dt = 0;
    if (!TryISOToDateTime(S, dt)) return false;
    Out = Variant::FromDateTime(dt);
    return true;
  }
  default:
    if (D.Size() > 0 && (T == ftString || T == ftFixedChar || T == ftWideString) &&
        Length(S) > static_cast<size_t>(D.Size()))
      return false;
    Out = Variant(String(S));
    return true;
  }
}

// Reads CSV text chunk by chunk and parses each record straight into new column storage, which
// replaces the dataset's only once the whole text has parsed (an error leaves the records as
// they were). A record's values wait in reused buffers until its end, so that a record with the
// wrong number of values or a blank line is known before anything of it is stored.
class TCsvLoader {
public:
  TCsvLoader(TMemDataSet& DataSet, TFieldDefs& Defs, bool MakeDefs, int64_t TotalBytes,
             const TMemDataSet::TLoadProgress& Progress, int64_t ProgressRows)
      : FDataSet(DataSet), FDefs(Defs), FMakeDefs(MakeDefs), FTotalBytes(TotalBytes), FProgress(Progress),
        FProgressRows(ProgressRows > 0 ? ProgressRows : 1), FDelimiter(DataSet.CSVReadOptions().Delimiter),
        FNullTexts(DataSet.CSVReadOptions().NullTexts) {}

  /// Parses one more piece of the text; a piece may end anywhere, even inside a quoted value.
  void Feed(std::string_view Chunk) {
    // Skip a UTF-8 byte order mark written by spreadsheet programs, even one split over pieces.
    while (FBomSeen < kBom.size() && !Chunk.empty()) {
      if (Chunk.front() != kBom[FBomSeen]) {
        const size_t matched = FBomSeen;
        FBomSeen = kBom.size();
        FBytes -= static_cast<int64_t>(matched);   // those bytes were text after all
        Parse(kBom.substr(0, matched));
        break;
      }
      Chunk.remove_prefix(1);
      ++FBomSeen;
      ++FBytes;
    }
    Parse(Chunk);
  }

  /// Ends the text; true when it held a header row.
  bool Finish() {
    if (FBomSeen < kBom.size()) {   // the whole text is the start of a byte order mark
      const size_t matched = FBomSeen;
      FBomSeen = kBom.size();
      FBytes -= static_cast<int64_t>(matched);
      Parse(kBom.substr(0, matched));
    }
    return End();
  }

private:
  void Parse(std::string_view Chunk) {
    const char* p = Chunk.data();
    const char* const end = p + Chunk.size();
    while (p < end) {
      switch (FState) {
      case sAfterCR:
        FState = sFieldStart;
        if (*p == '\n') {
          ++p;
          ++FBytes;
        }
        continue;
      case sFieldStart:
        if (*p == '"') {
          FQuoted[FCount] = true;
          FState = sQuoted;
          ++p;
          ++FBytes;
          continue;
        }
        FState = sUnquoted;
        [[fallthrough]];
      case sUnquoted: {
        const char* q = p;
        while (q < end && *q != FDelimiter && *q != '\r' && *q != '\n' && *q != '"') ++q;
        Current().append(p, q);
        FBytes += q - p;
        p = q;
        if (p == end) break;
        if (*p == '"') RowError("a quote inside an unquoted value");
        Separator(*p++);
        continue;
      }
      case sQuoted: {
        const char* q = p;
        while (q < end && *q != '"') ++q;
        Current().append(p, q);
        FBytes += q - p;
        p = q;
        if (p == end) break;
        ++p;
        ++FBytes;
        FState = sQuoteInQuoted;
        continue;
      }
      case sQuoteInQuoted:
        if (*p == '"') {   // a doubled quote stands for one
          Current() += '"';
          FState = sQuoted;
          ++p;
          ++FBytes;
          continue;
        }
        if (*p != FDelimiter && *p != '\r' && *p != '\n') RowError("text after a closing quote");
        Separator(*p++);
        continue;
      }
    }
  }

  bool End() {
    if (FState == sQuoted) RowError("a quoted value is not closed");
    // The last record needs no line break after it.
    if (FState == sUnquoted || FState == sQuoteInQuoted || FCount > 0) EndRecord();
    if (!FHeaderDone) return false;
    if (FProgress && (FRecords != FReportedRecords || FBytes != FReportedBytes)) Report();
    return true;
  }

public:
  /// The parsed columns, one a definition, each Records() long.
  std::vector<TMemColumn>& Columns() { return FCols; }
  int64_t Records() const { return FRecords; }

private:
  enum TState { sFieldStart, sUnquoted, sQuoted, sQuoteInQuoted, sAfterCR };

  String& Current() { return FFields[FCount]; }

  [[noreturn]] void RowError(const String& What) const {
    throw EDatabaseError("CSV row " + std::to_string(FRow) + ": " + What);
  }

  void Separator(char C) {
    ++FBytes;
    if (C == FDelimiter) {
      EndField();
      FState = sFieldStart;
    } else {
      EndRecord();
      FState = C == '\r' ? sAfterCR : sFieldStart;
    }
  }

  void EndField() {
    ++FCount;
    if (FCount == FFields.size()) {
      FFields.emplace_back();
      FQuoted.push_back(false);
    }
    FFields[FCount].clear();
    FQuoted[FCount] = false;
  }

  void EndRecord() {
    EndField();
    if (!FHeaderDone)
      Header();
    else if (!(FCount == 1 && FFields[0].empty() && !FQuoted[0]))   // a blank line holds no record
      Record();
    ++FRow;
    FCount = 0;
    FFields[0].clear();
    FQuoted[0] = false;
  }

  void Header() {
    FHeaderDone = true;
    if (FMakeDefs)
      for (size_t c = 0; c < FCount; ++c) FDefs.Add(Trim(FFields[c]), ftString, 0, false);
    // Map columns to definitions by name.
    std::vector<char> taken(static_cast<size_t>(FDefs.Count()), 0);
    for (size_t c = 0; c < FCount; ++c) {
      const String name = Trim(FFields[c]);
      const int d = FDefs.IndexOf(name);
      if (d < 0)
        DatabaseError("CSV column " + std::to_string(c + 1) + " (" + QuotedValue(name) + ") is not a field of this dataset", &FDataSet);
      if (taken[static_cast<size_t>(d)]) DatabaseError("CSV column " + QuotedValue(name) + " appears twice", &FDataSet);
      taken[static_cast<size_t>(d)] = 1;
      FColumn.push_back(d);
    }
    FCols.assign(static_cast<size_t>(FDefs.Count()), {});
    for (int d = 0; d < FDefs.Count(); ++d)
      if (!taken[static_cast<size_t>(d)]) FUncovered.push_back(d);
    for (const int d : FColumn) {
      const TFieldType t = FDefs.Items(d)->DataType();
      FKinds.push_back(IsTextType(t) ? kText : t == ftFloat || t == ftCurrency ? kDouble : kOther);
    }
    FHeaderBytes = FBytes;
  }

  void Record() {
    if (FCount != FColumn.size())
      DatabaseError("CSV row " + std::to_string(FRow) + " has " + std::to_string(FCount) + " values, the header " +
                     std::to_string(FColumn.size()), &FDataSet);
    if (FRecords == kSampleRecords) Reserve();
    // Each CSV column appends one value (null unless the record has one) to its definition's
    // column, and every definition the header lacks a null. A failed load throws the columns away.
    for (size_t c = 0; c < FCount; ++c) {
      const String& text = FFields[c];
      TMemColumn& col = FCols[static_cast<size_t>(FColumn[c])];
      if (!FQuoted[c] && text.empty()) {
        col.AppendNull();
        continue;
      }
      const TColumnKind kind = FKinds[c];
      if (!FNullTexts.empty() && kind != kText && IsNullText(TrimView(text))) {
        col.AppendNull();
        continue;
      }
      // Blanks around a number, a date or a Boolean are trimmed; a NUL is not a blank.
      bool ok;
      if (kind == kDouble) {
        double v = 0;
        ok = text.find('\0') == String::npos && ParseCsvDouble(TrimView(text), v);
        if (ok) col.AppendDouble(v);
      } else {
        const TFieldDef& d = *FDefs.Items(FColumn[c]);
        FValue = Variant();
        ok = kind == kText ? ParseCsvValue(d, text, FValue)
                           : text.find('\0') == String::npos && ParseCsvValue(d, TrimView(text), FValue);
        if (ok) col.Append(FValue);
      }
      if (!ok) {
        const TFieldDef& d = *FDefs.Items(FColumn[c]);
        DatabaseError("CSV row " + std::to_string(FRow) + ", column '" + d.Name() + "': " + QuotedValue(text) +
                       " is not a valid " + FieldTypeName(d.DataType()) + " value" +
                       (d.Size() > 0 && IsTextType(d.DataType()) ? " of at most " + std::to_string(d.Size()) + " characters"
                                                                : ""),
                      &FDataSet);
      }
    }
    for (const int d : FUncovered) FCols[static_cast<size_t>(d)].AppendNull();
    ++FRecords;
    if (FProgress && FRecords % FProgressRows == 0) Report();
  }

  void Report() {
    FReportedRecords = FRecords;
    FReportedBytes = FBytes;
    FProgress(FRecords, FBytes);
  }

  // Once a sample of records has parsed, the size of the whole text tells roughly how many
  // records follow: reserving for them spares the columns the doubling growth that would
  // otherwise hold up to three times their size while a column moves.
  void Reserve() {
    const int64_t sampleBytes = FBytes - FHeaderBytes;
    if (FTotalBytes <= FBytes || sampleBytes <= 0) return;
    const double perRecord = static_cast<double>(sampleBytes) / static_cast<double>(FRecords);
    const double expected = static_cast<double>(FRecords) + static_cast<double>(FTotalBytes - FBytes) / perRecord;
    const auto records = static_cast<size_t>(expected * 1.02) + 16;
    for (auto& col : FCols) col.Reserve(records);
  }

  bool IsNullText(std::string_view S) const {
    for (const String& n : FNullTexts)
      if (S == n) return true;
    return false;
  }

  static std::string_view TrimView(std::string_view S) {
    while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
    while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
    return S;
  }

  static constexpr int64_t kSampleRecords = 4096;
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";

  TMemDataSet& FDataSet;
  TFieldDefs& FDefs;
  bool FMakeDefs;
  int64_t FTotalBytes;
  const TMemDataSet::TLoadProgress& FProgress;
  int64_t FProgressRows;
  char FDelimiter;
  const std::vector<String>& FNullTexts;

  TState FState = sFieldStart;
  size_t FBomSeen = 0;   // bytes of a leading byte order mark matched so far
  bool FHeaderDone = false;
  std::vector<String> FFields = std::vector<String>(1);   // the current record's values
  std::vector<bool> FQuoted = std::vector<bool>(1);
  size_t FCount = 0;    // values of the current record already ended
  int64_t FRow = 1;     // the current record's row (the header is row 1)
  int64_t FBytes = 0;   // bytes parsed so far
  int64_t FHeaderBytes = 0;
  int64_t FRecords = 0;
  int64_t FReportedRecords = -1, FReportedBytes = -1;   // the last progress call
  std::vector<int> FColumn;   // the definition of each CSV column
  std::vector<TMemColumn> FCols;
  enum TColumnKind : uint8_t { kText, kDouble, kOther };
  std::vector<TColumnKind> FKinds;   // of each CSV column's definition
  std::vector<int> FUncovered;       // definitions no CSV column fills
  Variant FValue;                    // a parsed value on its way into a column
};

} // namespace

void TMemDataSet::SetCSVReadOptions(const TCSVReadOptions& Value) {
  const auto d = static_cast<unsigned char>(Value.Delimiter);
  if (d == '"' || d == '\r' || d == '\n' || d == 0 || d >= 0x80)
    DatabaseError("A CSV delimiter must be one ASCII character other than a quote or a line break", this);
  FCSVRead = Value;
}

void TMemDataSet::SetLoadProgress(TLoadProgress Callback, int64_t EveryRows) {
  FLoadProgress = std::move(Callback);
  FLoadProgressRows = EveryRows > 0 ? EveryRows : 1;
}

void TMemDataSet::LoadCSV(const std::function<std::string_view()>& NextChunk, int64_t TotalBytes) {
  if (Active()) CheckBrowseMode();
  const bool makeDefs = FieldDefs()->Count() == 0;
  if (makeDefs && Active()) Error("Cannot change the field definitions of an open dataset");
  TFieldDefs defs(this);
  if (!makeDefs) defs.Assign(FieldDefs());
  TCsvLoader loader(*this, defs, makeDefs, TotalBytes, FLoadProgress, FLoadProgressRows);
  for (std::string_view chunk = NextChunk(); !chunk.empty(); chunk = NextChunk()) loader.Feed(chunk);
  if (!loader.Finish()) Error("CSV text has no header row");
  // Everything parsed: replace the records.
  if (makeDefs) FieldDefs()->Assign(&defs);
  FLayout.clear();
  for (int i = 0; i < FieldDefs()->Count(); ++i) FLayout.push_back(FieldDefs()->Items(i)->DataType());
  FWidth = FLayout.size();
  FCols = std::move(loader.Columns());
  const auto records = static_cast<size_t>(loader.Records());
  ClearKeys();
  FRecords = records;
  FNextKey += static_cast<int64_t>(records);
  if (Active()) {
    StorageChanged();
    First();
  }
}

void TMemDataSet::LoadFromCSVText(std::string_view Text) {
  bool given = false;
  LoadCSV(
      [&]() -> std::string_view {
        if (given) return {};
        given = true;
        return Text;
      },
      static_cast<int64_t>(Text.size()));
}

void TMemDataSet::LoadFromCSVStream(std::istream& Stream) {
  // The size of a seekable stream lets the loader reserve the columns once.
  int64_t total = -1;
  const std::streampos here = Stream.tellg();
  if (here != std::streampos(-1)) {
    Stream.seekg(0, std::ios::end);
    const std::streampos end = Stream.tellg();
    Stream.clear();
    Stream.seekg(here);
    if (end != std::streampos(-1)) total = static_cast<int64_t>(end - here);
  }
  // Take what the stream has buffered each time: its own buffer sets the chunk size.
  std::vector<char> buffer(kCsvChunk);
  LoadCSV(
      [&]() -> std::string_view {
        if (Stream.peek() == std::istream::traits_type::eof()) return {};
        std::streamsize n = Stream.readsome(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (n <= 0) {
          Stream.read(buffer.data(), 1);
          n = Stream.gcount();
        }
        return {buffer.data(), static_cast<size_t>(n)};
      },
      total);
  if (Stream.bad()) Error("Cannot read the CSV stream");
}

void TMemDataSet::LoadFromCSV(const String& FileName) {
  std::vector<char> buffer(kCsvChunk);
  std::ifstream in;
  in.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  in.open(FileName, std::ios::binary);
  if (!in) Error("Cannot open CSV file '" + FileName + "'");
  LoadFromCSVStream(in);
}

String TMemDataSet::SaveToCSVText() const {
  String out;
  const int n = FieldDefs()->Count();
  for (int i = 0; i < n; ++i) {
    if (i) out += ',';
    const String& name = FieldDefs()->Items(i)->Name();
    out += NeedsQuotes(name) ? Quote(name) : name;
  }
  out += "\r\n";
  if (!LayoutMatches()) return out;
  for (size_t r = 0; r < FRecords; ++r) {
    for (size_t c = 0; c < FWidth; ++c) {
      if (c) out += ',';
      if (FCols[c].IsNull(r)) continue;
      const Variant v = FCols[c].Get(r);
      const String t = CsvValueText(FLayout[c], v);
      out += (IsTextType(FLayout[c]) && NeedsQuotes(t)) || (!IsTextType(FLayout[c]) && t.empty()) ? Quote(t) : t;
    }
    out += "\r\n";
  }
  return out;
}

void TMemDataSet::SaveToCSV(const String& FileName) const {
  const String text = SaveToCSVText();
  std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
  if (!out) Error("Cannot write CSV file '" + FileName + "'");
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) Error("Cannot write CSV file '" + FileName + "'");
}

} // namespace vcl
