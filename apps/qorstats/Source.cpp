// qorstats data sources (see Source.h).
#include "Source.h"

#include "platform/db/DB.h"
#include "platform/db/MemDataSet.h"
#include "platform/sqlite/SQLite.h"
#include "platform/rtl/String.h"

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

/// The column names of the header row (RFC 4180 quoting; a quoted name may hold commas).
std::vector<std::string> HeaderColumns(std::FILE* File, const std::string& Name) {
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
    } else if (c == ',') {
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

} // namespace

TSource::TSource(const TOptions& Options) : FOwner(std::make_unique<vcl::TComponent>(nullptr)) {
  if (Options.UsesCsv())
    OpenCsv(Options);
  else
    OpenDb(Options);
  FDataSource = new vcl::TDataSource(FOwner.get());
  FDataSource->SetDataSet(FDataSet);
}

TSource::~TSource() = default;

void TSource::OpenCsv(const TOptions& Options) {
  const std::string& name = Options.CsvFile;
  std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(name.c_str(), "rb"));
  if (!file) throw vcl::EDatabaseError("cannot open CSV file '" + name + "': " + std::strerror(errno));
  struct stat st {};
  const uint64_t size = fstat(fileno(file.get()), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;

  auto* ds = new vcl::TMemDataSet(FOwner.get());
  const std::vector<std::string> numeric = Options.NumericFields();
  for (const std::string& col : HeaderColumns(file.get(), name)) {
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
    ds->LoadFromCSV(name);
  }
  ds->Open();
  FDataSet = ds;
}

void TSource::OpenDb(const TOptions& Options) {
  auto* conn = new vcl::TSQLiteConnection(FOwner.get());
  conn->SetDatabaseName(Options.DbFile);  // an existing file only: CreateIfMissing stays off
  FProgress = std::make_unique<TProgress>("reading " + Options.Table);
  auto* table = new TProgressTable(FOwner.get(), *FProgress);
  table->SetConnection(conn);
  table->SetPageSize(4096);  // one walk over every row: fewer, larger fetches
  table->SetTableName(Options.Table);
  table->Open();
  FDataSet = table;
}

} // namespace qorstats
