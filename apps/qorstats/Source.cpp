// qorstats data sources (see Source.h).
#include "Source.h"

#include "platform/postgres/Postgres.h"

#include "platform/db/DB.h"
#include "platform/db/MemDataSet.h"
#include "platform/sqlite/SQLite.h"
#include "platform/sqlite/SQLiteRowKey.h"
#include "platform/rtl/String.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qorstats {

constexpr uint64_t kProgressRows = 1000000;
/// How often the CSV loader reports the rows it has parsed.
constexpr int64_t kProgressEveryRows = 100000;

/// Shows "label: NN%" on standard error, overwriting itself, when standard error is a terminal.
class TProgress {
public:
  explicit TProgress(std::string Label) : FLabel(std::move(Label)), FTerminal(isatty(STDERR_FILENO) == 1) {}
  ~TProgress() {
    if (FShown) std::fputc('\n', stderr);
  }
  /// Reports Done of Total once Rows exceeds a million.
  void Update(uint64_t Rows, uint64_t Done, uint64_t Total) {
    if (!FTerminal || Rows <= kProgressRows || Total == 0) return;
    const int pct = static_cast<int>(std::min<uint64_t>(100, Done * 100 / Total));
    if (pct == FLast) return;
    FLast = pct;
    FShown = true;
    std::fprintf(stderr, "\rqorstats: %s: %3d%%", FLabel.c_str(), pct);
    std::fflush(stderr);
  }

private:
  std::string FLabel;
  bool FTerminal;
  bool FShown = false;
  int FLast = -1;
};

namespace {

/// A table that reports progress as its pages are fetched.
class TProgressTable : public vcl::TSQLiteTable {
public:
  TProgressTable(vcl::TComponent* AOwner, TProgress& Progress) : vcl::TSQLiteTable(AOwner), FProgress(Progress) {}

protected:
  int FetchPage(int Start) const override {
    const int n = vcl::TSQLiteTable::FetchPage(Start);
    const auto total = static_cast<uint64_t>(RecordCount());
    FProgress.Update(total, static_cast<uint64_t>(Start) + static_cast<uint64_t>(n), total);
    return n;
  }

private:
  TProgress& FProgress;
};

struct TFileCloser {
  void operator()(std::FILE* F) const { std::fclose(F); }
};

/// The column names of the header row (RFC 4180 quoting; a quoted name may hold the delimiter).
std::vector<std::string> HeaderColumns(std::FILE* File, const std::string& Name, char Delimiter) {
  std::vector<std::string> cols;
  std::string cur;
  bool quoted = false, any = false;
  int c;
  if ((c = std::fgetc(File)) == 0xEF) {  // a UTF-8 byte order mark
    std::fgetc(File);
    std::fgetc(File);
  } else if (c != EOF) {
    std::ungetc(c, File);
  }
  while ((c = std::fgetc(File)) != EOF) {
    any = true;
    if (quoted) {
      if (c == '"') {
        const int next = std::fgetc(File);
        if (next == '"') cur += '"';
        else {
          quoted = false;
          if (next != EOF) std::ungetc(next, File);
        }
      } else {
        cur += static_cast<char>(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == Delimiter) {
      cols.push_back(vcl::Trim(cur));
      cur.clear();
    } else if (c == '\n') {
      break;
    } else if (c != '\r') {
      cur += static_cast<char>(c);
    }
  }
  if (!any) throw vcl::EDatabaseError("CSV file '" + Name + "' is empty (it needs a header row)");
  cols.push_back(vcl::Trim(cur));
  return cols;
}

std::string Joined(const std::vector<std::string>& Names) {
  std::string out;
  for (const std::string& n : Names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

char DelimiterFor(const TOptions& Options) {
  if (Options.Delimiter) return *Options.Delimiter;
  const std::string& f = Options.CsvFile;
  const bool tsv = f.size() > 4 && vcl::SameText(f.substr(f.size() - 4), ".tsv");
  return tsv ? '\t' : ',';
}

/// The file can be read: not a directory, present, readable; else the message for each case.
void CheckReadableFile(const std::string& Name, const char* What) {
  struct stat st {};
  if (::stat(Name.c_str(), &st) != 0)
    throw vcl::EDatabaseError(std::string("cannot open ") + What + " '" + Name + "': " + std::strerror(errno));
  if (S_ISDIR(st.st_mode))
    throw vcl::EDatabaseError("'" + Name + "' is a directory, not " + (What[0] == 'C' ? "a " : "an ") + What);
  if (::access(Name.c_str(), R_OK) != 0)
    throw vcl::EDatabaseError(std::string("cannot read ") + What + " '" + Name + "': " + std::strerror(errno));
}

} // namespace

TSource::TSource(const TOptions& Options) : FOwner(std::make_unique<vcl::TComponent>(nullptr)) {
  if (Options.UsesCsv())
    OpenCsv(Options);
  else
    OpenDb(Options);
  CheckColumns(Options, Options.UsesCsv() ? (Options.CsvFile == "-" ? std::string("the CSV text")
                                                                       : "'" + Options.CsvFile + "'")
                                          : "table '" + Options.Table + "'");
  FilterNulls(Options);
  FDataSource = new vcl::TDataSource(FOwner.get());
  FDataSource->SetDataSet(FDataSet);
}

void TSource::CheckColumns(const TOptions& Options, const std::string& Where) const {
  for (const std::string& f : Options.NumericFields()) {
    if (FDataSet->FindField(f)) continue;
    std::vector<std::string> names;
    for (int i = 0; i < FDataSet->FieldCount(); ++i) names.push_back(FDataSet->Fields(i)->FieldName());
    throw vcl::EDatabaseError("no column '" + f + "' in " + Where + " (the columns are: " + Joined(names) + ")");
  }
}

namespace {

/// Marks the records (Marks[record - 1]) where a field read through ReadColumn is null.
class TNullMarks final : public vcl::TColumnSink {
public:
  explicit TNullMarks(std::vector<bool>& Marks) : FMarks(Marks) {}
  void Reserve(size_t Count) override {
    if (FMarks.size() < Count) FMarks.resize(Count);
  }
  void Doubles(int64_t FirstRecord, const double*, const uint8_t* Nulls, size_t Count) override {
    if (!Nulls) return;
    for (size_t i = 0; i < Count; ++i)
      if (Nulls[i]) Mark(FirstRecord + static_cast<int64_t>(i));
  }
  void Value(int64_t Record, vcl::TField& Field) override {
    if (Field.IsNull()) Mark(Record);
  }

private:
  void Mark(int64_t Record) {
    const auto i = static_cast<size_t>(Record - 1);
    if (FMarks.size() <= i) FMarks.resize(i + 1);
    FMarks[i] = true;
  }
  std::vector<bool>& FMarks;
};

} // namespace

/// Records of Table with a null in any of Fields, counted by SQLite itself: no value leaves the
/// library, so the count costs a fraction of a read of the columns.
static int64_t CountNullRecords(vcl::TSQLiteConnection& Connection, const std::string& Table,
                         const std::vector<vcl::TField*>& Fields) {
  std::string sql = "SELECT count(*) FROM " + vcl::SQLiteQuoteIdent(Table) + " WHERE ";
  for (size_t i = 0; i < Fields.size(); ++i)
    sql += (i ? " OR " : "") + vcl::SQLiteQuoteIdent(Fields[i]->FieldName()) + " IS NULL";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(Connection.Handle(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    Connection.RaiseError("counting the null values of table '" + Table + "'");
  const int rc = sqlite3_step(stmt);
  const int64_t count = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  if (count < 0) Connection.RaiseError("counting the null values of table '" + Table + "'");
  return count;
}

void TSource::FilterNulls(const TOptions& Options) {
  for (const std::string& f : Options.NumericFields()) FNumeric.push_back(FDataSet->FieldByName(f));
  auto hasNull = [this] {
    for (vcl::TField* f : FNumeric)
      if (f->IsNull()) return true;
    return false;
  };
  // One pass counts them (a read of each column where the dataset has one, else a walk); the
  // filter (a call on every move) is there only when there are some.
  std::vector<bool> marks;
  bool read = !FSQLite;
  if (FSQLite) FNullRecords = CountNullRecords(*FSQLite, Options.Table, FNumeric);
  for (vcl::TField* f : FSQLite ? std::vector<vcl::TField*>() : FNumeric) {
    TNullMarks sink(marks);
    if (!FDataSet->ReadColumn(*f, sink)) {
      read = false;
      break;
    }
  }
  if (read) {
    FNullRecords = std::count(marks.begin(), marks.end(), true);
  } else if (!FSQLite) {
    for (FDataSet->First(); !FDataSet->Eof(); FDataSet->Next())
      if (hasNull()) ++FNullRecords;
  }
  if (FNullRecords == 0 || Options.NullAsZero) return;
  FDataSet->SetOnFilterRecord([hasNull](vcl::TDataSet*, bool& Accept) { Accept = !hasNull(); });
  FDataSet->SetFiltered(true);
}

TSource::~TSource() = default;

void TSource::OpenCsv(const TOptions& Options) {
  const bool fromStdin = Options.CsvFile == "-";
  const std::string name = fromStdin ? std::string("standard input") : Options.CsvFile;
  std::string text;  // standard input, read whole
  std::unique_ptr<std::FILE, TFileCloser> file;
  if (fromStdin) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) text.append(buf, n);
    if (text.empty()) throw vcl::EDatabaseError("the CSV text on standard input is empty (it needs a header row)");
    file.reset(fmemopen(text.data(), text.size(), "rb"));
  } else {
    CheckReadableFile(name, "CSV file");
    file.reset(std::fopen(name.c_str(), "rb"));
  }
  if (!file) throw vcl::EDatabaseError("cannot open CSV file '" + name + "': " + std::strerror(errno));
  struct stat st {};
  const uint64_t size = fromStdin ? text.size()
                                  : fstat(fileno(file.get()), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;

  auto* ds = new vcl::TMemDataSet(FOwner.get());
  ds->SetCSVReadOptions({DelimiterFor(Options), {"", "NA"}});
  const std::vector<std::string> numeric = Options.NumericFields();
  for (const std::string& col : HeaderColumns(file.get(), name, DelimiterFor(Options))) {
    const bool isNumeric = std::any_of(numeric.begin(), numeric.end(),
                                       [&](const std::string& f) { return vcl::SameText(f, col); });
    ds->FieldDefs()->Add(col, isNumeric ? vcl::ftFloat : vcl::ftString);
  }
  file.reset();
  {
    // The loader parses as it reads, so the rows it reports follow the parse itself.
    TProgress progress("loading " + name);
    ds->SetLoadProgress(
        [&](int64_t Rows, int64_t Bytes) {
          progress.Update(static_cast<uint64_t>(Rows), static_cast<uint64_t>(Bytes), size);
        },
        kProgressEveryRows);
    struct TDetach {   // the callback must not outlive the progress line, even on an error
      vcl::TMemDataSet* DataSet;
      ~TDetach() { DataSet->SetLoadProgress(nullptr); }
    } detach{ds};
    if (fromStdin)
      ds->LoadFromCSVText(text);
    else
      ds->LoadFromCSV(name);
  }
  ds->Open();
  FDataSet = ds;
}

void TSource::OpenDb(const TOptions& Options) {
  if (Options.UsesPg()) {
    auto* conn = new vcl::TPGConnection(FOwner.get());
    conn->SetParams(Options.PgConnInfo);
    auto* table = new vcl::TPGTable(FOwner.get());
    table->SetConnection(conn);
    table->SetPageSize(4096);  // one walk over every row: fewer, larger fetches
    table->SetTableName(Options.Table);
    table->Open();
    FDataSet = table;
    return;
  }
  CheckReadableFile(Options.DbFile, "SQLite database");
  auto* conn = new vcl::TSQLiteConnection(FOwner.get());
  conn->SetDatabaseName(Options.DbFile);  // an existing file only: CreateIfMissing stays off
  FProgress = std::make_unique<TProgress>("reading " + Options.Table);
  auto* table = new TProgressTable(FOwner.get(), *FProgress);
  table->SetConnection(conn);
  table->SetPageSize(4096);  // one walk over every row: fewer, larger fetches
  table->SetTableName(Options.Table);
  table->Open();
  FDataSet = table;
  FSQLite = conn;
}

} // namespace qorstats
