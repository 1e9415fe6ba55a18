// TMemDataSet: in-memory records, field definitions from lines, CSV in and out.
#include "platform/db/MemDataSet.h"

#include <charconv>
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
    const String where = "field definition line " + std::to_string(i + 1) + " ('" + line + "')";
    const std::vector<String> parts = SplitColon(line);
    if (parts.size() < 2 || parts[0].empty()) Error("Bad " + where + ": expected name:Type");
    TFieldType type;
    try {
      type = FieldTypeFromName(parts[1]);
    } catch (const EDatabaseError&) {
      Error("Bad " + where + ": unknown type '" + parts[1] + "'");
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
          Error("Bad " + where + ": '" + p + "' is neither a size nor required/readonly");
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
    FKeys.clear();
    FLayout.clear();
    for (int i = 0; i < FieldDefs()->Count(); ++i) FLayout.push_back(FieldDefs()->Items(i)->DataType());
    FCols.assign(FLayout.size(), {});
  }
  FWidth = FLayout.size();
  FCols.resize(FWidth);
  StorageChanged();
}

void TMemDataSet::InternalClose() { SetColumnStorage(nullptr, 0); }

void TMemDataSet::StorageChanged() {
  FBases.resize(FCols.size());
  for (size_t c = 0; c < FCols.size(); ++c) FBases[c] = FCols[c].data();
  SetColumnStorage(FBases.data(), static_cast<int>(FKeys.size()));
}

const Variant* TMemDataSet::InternalGetValues(int Index) const {
  FRow.resize(FWidth);
  for (size_t c = 0; c < FWidth; ++c) FRow[c] = FCols[c][static_cast<size_t>(Index)];
  return FRow.data();
}

void TMemDataSet::EmptyDataSet() {
  if (Active()) CheckBrowseMode();
  for (auto& col : FCols) col.clear();
  FKeys.clear();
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
        for (const Variant& v : FCols[i])
          if (!v.IsNull()) next = std::max(next, v.AsInt64() + 1);
        Values[i] = Variant(next);
      }
    }
    const size_t at = static_cast<size_t>(std::clamp(Index, 0, InternalRecordCount()));
    for (size_t c = 0; c < FWidth; ++c) FCols[c].insert(FCols[c].begin() + static_cast<std::ptrdiff_t>(at), Values[c]);
    FKeys.insert(FKeys.begin() + static_cast<std::ptrdiff_t>(at), FNextKey++);
    StorageChanged();
    return static_cast<int>(at);
  }
  for (size_t c = 0; c < FWidth; ++c) FCols[c][static_cast<size_t>(Index)] = Values[c];
  return Index;
}

void TMemDataSet::InternalDelete(int Index) {
  for (auto& col : FCols) col.erase(col.begin() + Index);
  FKeys.erase(FKeys.begin() + Index);
  StorageChanged();
}

// ---- CSV -----------------------------------------------------------------------------------------

namespace {

struct CsvField {
  String Text;
  bool Quoted = false;
};

// Splits RFC 4180 text into rows of fields. Row numbers in errors count from 1.
std::vector<std::vector<CsvField>> ParseCsv(std::string_view S) {
  std::vector<std::vector<CsvField>> rows;
  std::vector<CsvField> row;
  CsvField field;
  size_t i = 0;
  int line = 1;
  bool fieldStarted = false;
  auto endField = [&] {
    row.push_back(std::move(field));
    field = CsvField();
    fieldStarted = false;
  };
  auto endRow = [&] {
    endField();
    rows.push_back(std::move(row));
    row.clear();
    ++line;
  };
  while (i < S.size()) {
    const char c = S[i];
    if (c == '"' && !fieldStarted) {
      field.Quoted = true;
      fieldStarted = true;
      ++i;
      for (;;) {
        if (i >= S.size()) throw EDatabaseError("CSV row " + std::to_string(line) + ": a quoted value is not closed");
        if (S[i] == '"') {
          if (i + 1 < S.size() && S[i + 1] == '"') {
            field.Text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.Text += S[i++];
      }
      if (i < S.size() && S[i] != ',' && S[i] != '\r' && S[i] != '\n')
        throw EDatabaseError("CSV row " + std::to_string(line) + ": text after a closing quote");
      continue;
    }
    if (c == ',') {
      endField();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      endRow();
      i += (c == '\r' && i + 1 < S.size() && S[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    if (c == '"') throw EDatabaseError("CSV row " + std::to_string(line) + ": a quote inside an unquoted value");
    field.Text += c;
    fieldStarted = true;
    ++i;
  }
  if (fieldStarted || !row.empty()) endRow();
  return rows;
}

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

// Parses a CSV value into the stored kind of a field type; false when the text does not fit.
bool ParseCsvValue(const TFieldDef& D, const String& S, Variant& Out) {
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
    const char* b = S.data() + (!S.empty() && S[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(b, S.data() + S.size(), v);
    if (r.ec != std::errc() || r.ptr != S.data() + S.size() || !std::isfinite(v)) return false;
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
    Out = Variant(S);
    return true;
  }
}

} // namespace

void TMemDataSet::LoadFromCSVText(std::string_view Text) {
  if (Active()) CheckBrowseMode();
  // Skip a UTF-8 byte order mark written by spreadsheet programs.
  if (Text.size() >= 3 && Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3);
  const auto rows = ParseCsv(Text);
  if (rows.empty()) Error("CSV text has no header row");
  TFieldDefs defs(this);
  if (FieldDefs()->Count() == 0) {
    if (Active()) Error("Cannot change the field definitions of an open dataset");
    for (const CsvField& h : rows[0]) defs.Add(Trim(h.Text), ftString, 0, false);
  } else {
    defs.Assign(FieldDefs());
  }
  // Map columns to definitions by name.
  std::vector<int> column;
  for (size_t c = 0; c < rows[0].size(); ++c) {
    const String name = Trim(rows[0][c].Text);
    const int d = defs.IndexOf(name);
    if (d < 0) Error("CSV column " + std::to_string(c + 1) + " ('" + name + "') is not a field of this dataset");
    for (int seen : column)
      if (seen == d) Error("CSV column '" + name + "' appears twice");
    column.push_back(d);
  }
  const size_t width = static_cast<size_t>(defs.Count());
  std::vector<Variant> values;
  values.reserve((rows.size() - 1) * width);
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    if (row.size() == 1 && row[0].Text.empty() && !row[0].Quoted) continue;   // blank line
    if (row.size() != column.size())
      Error("CSV row " + std::to_string(r + 1) + " has " + std::to_string(row.size()) + " values, the header " +
            std::to_string(column.size()));
    const size_t base = values.size();
    values.resize(base + width);
    for (size_t c = 0; c < row.size(); ++c) {
      const TFieldDef& d = *defs.Items(column[c]);
      if (!row[c].Quoted && row[c].Text.empty()) continue;   // null
      Variant v;
      const String text = IsTextType(d.DataType()) ? row[c].Text : Trim(row[c].Text);
      if (!ParseCsvValue(d, text, v))
        Error("CSV row " + std::to_string(r + 1) + ", column '" + d.Name() + "': '" + row[c].Text +
              "' is not a valid " + FieldTypeName(d.DataType()) + " value" +
              (d.Size() > 0 && IsTextType(d.DataType()) ? " of at most " + std::to_string(d.Size()) + " characters" : ""));
      values[base + static_cast<size_t>(column[c])] = std::move(v);
    }
  }
  // Everything parsed: replace the records.
  if (FieldDefs()->Count() == 0) FieldDefs()->Assign(&defs);
  FLayout.clear();
  for (int i = 0; i < FieldDefs()->Count(); ++i) FLayout.push_back(FieldDefs()->Items(i)->DataType());
  FWidth = width;
  const size_t records = width ? values.size() / width : 0;
  FCols.assign(width, {});
  for (size_t c = 0; c < width; ++c) {
    FCols[c].reserve(records);
    for (size_t r = 0; r < records; ++r) FCols[c].push_back(std::move(values[r * width + c]));
  }
  FKeys.clear();
  for (size_t i = 0; i < records; ++i) FKeys.push_back(FNextKey++);
  if (Active()) {
    StorageChanged();
    First();
  }
}

void TMemDataSet::LoadFromCSVStream(std::istream& Stream) {
  const String text((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
  LoadFromCSVText(text);
}

void TMemDataSet::LoadFromCSV(const String& FileName) {
  std::ifstream in(FileName, std::ios::binary);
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
  for (size_t r = 0; r < FKeys.size(); ++r) {
    for (size_t c = 0; c < FWidth; ++c) {
      if (c) out += ',';
      const Variant& v = FCols[c][r];
      if (v.IsNull()) continue;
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
