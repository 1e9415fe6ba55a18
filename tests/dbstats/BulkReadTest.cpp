// The statistics read a field's column in one go when nothing observes the walk, and walk record
// by record otherwise. These tests run every statistic both ways over the same records (the walk
// forced by a control's link that wants data changes) and hold that the results, the errors and
// where the cursor ends (record, Bof, Eof, bookmark) are the same, and that the bulk read really
// ran where it could and never where a filter or an observer is present.
#include "dbstats/DbStats.h"
#include "dbstats/TQORDBDescStats.h"
#include "platform/db/MemDataSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace qor;
using namespace vcl;

namespace {

/// An in-memory dataset that counts the bulk reads it served.
class TCountingMemData : public TMemDataSet {
public:
  using TMemDataSet::TMemDataSet;
  int Reads = 0;
  bool ReadColumn(TField& Field, TColumnSink& Sink) override {
    const bool done = TMemDataSet::ReadColumn(Field, Sink);
    if (done) ++Reads;
    return done;
  }
};

struct TTable {
  const char* Name;
  TFieldType Type;
  const char* Csv;   // one column "x"
};

// Float columns go through the runs of doubles, the others through the field on its record.
const TTable kTables[] = {
    {"floats", ftFloat, "x\n1.5\n2.5\n-3\n4.25\n8\n"},
    {"floats with nulls", ftFloat, "x\nNA\n2.5\nNA\n4.25\n8\n"},
    {"one float", ftFloat, "x\n7.5\n"},
    {"all null", ftFloat, "x\nNA\nNA\n"},
    {"no records", ftFloat, "x\n"},
    {"currency", ftCurrency, "x\n1.25\n-2\n3\n"},
    {"integers", ftInteger, "x\n3\nNA\n-5\n9\n"},
    {"exact decimals", ftBCD, "x\n1.0001\n2.5\n-3.75\n"},
    {"numbers as text", ftString, "x\n1.5\n\" 2 \"\n4\n"},
    {"text that is not a number", ftString, "x\n1\n2\nabc\n4\n"},
    {"positive floats", ftFloat, "x\n1\n2\n4\n8\n"},
};

/// What a statistic gave and where it left the cursor.
struct TOutcome {
  std::vector<std::string> Results;
  std::string Error;
  int RecNo = 0;
  bool Bof = false, Eof = false;
  TBookmark Mark;
};

std::string Text(long double X) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.21Lg", X);
  return buf;
}

struct TRun {
  TComponent Owner{nullptr};
  TCountingMemData* Data = new TCountingMemData(&Owner);
  TDataSource* Source = new TDataSource(&Owner);
  std::unique_ptr<TFieldDataLink> Watcher;   // forces the walk when present
  int Changes = 0;

  TRun(const TTable& T, bool Observed) {
    Data->FieldDefs()->Add("x", T.Type, T.Type == ftBCD ? 4 : 0);
    Data->SetCSVReadOptions({',', {"NA"}});
    Data->LoadFromCSVText(T.Csv);
    Data->Open();
    Source->SetDataSet(Data);
    if (Observed) {
      Watcher = std::make_unique<TFieldDataLink>();
      Watcher->SetOnDataChange([this](TObject*) { ++Changes; });
      Watcher->SetDataSource(Source);
    }
    Data->First();
    if (Data->RecordCount() > 1) Data->Next();   // start away from both ends
  }
  ~TRun() {
    if (Watcher) Watcher->SetDataSource(nullptr);
  }

  TOutcome Outcome(const std::function<std::vector<std::string>()>& Statistic) {
    TOutcome o;
    try {
      o.Results = Statistic();
    } catch (const Exception& e) {
      o.Error = std::string(typeid(e).name()) + ": " + e.Message();
    }
    o.RecNo = Data->RecNo();
    o.Bof = Data->Bof();
    o.Eof = Data->Eof();
    o.Mark = Data->GetBookmark();
    return o;
  }
};

struct TStatistic {
  const char* Name;
  std::function<std::vector<std::string>(TRun&)> Run;
};

std::vector<std::string> DescStats(TRun& R, bool NullAsZero) {
  TQORDBDescStats stats(&R.Owner);
  stats.SetNullAsZero(NullAsZero);
  stats.SetDataSource(R.Source);
  stats.SetDataField("x");
  stats.RefreshStats();
  std::vector<std::string> out;
  for (long double v : stats.Values()) out.push_back(Text(v));
  const auto lines = stats.DescStats();
  for (int i = 0; i < lines->Count(); ++i) out.push_back(lines->Get(i));
  stats.SetDataSource(nullptr);
  return out;
}

const TStatistic kStatistics[] = {
    {"desc stats, nulls as zero", [](TRun& R) { return DescStats(R, true); }},
    {"desc stats, nulls left out", [](TRun& R) { return DescStats(R, false); }},
    {"mean, position kept",
     [](TRun& R) { return std::vector<std::string>{Text(QORMean(R.Source, "x", true, false))}; }},
    {"mean, position not kept, nulls as zero",
     [](TRun& R) { return std::vector<std::string>{Text(QORMean(R.Source, "x", false, true))}; }},
    {"geometric mean (raises on a value below 1)",
     [](TRun& R) { return std::vector<std::string>{Text(GeometricMean(R.Source, "x", false, false))}; }},
    {"sample deviation and mean",
     [](TRun& R) {
       double sd = 0, mean = 0;
       SampleStdDevAndMean(R.Source, "x", sd, mean, false, false);
       return std::vector<std::string>{Text(sd), Text(mean)};
     }},
    {"unknown field", [](TRun& R) { return std::vector<std::string>{Text(QORMean(R.Source, "y", false, false))}; }},
};

TEST(BulkRead, BothPathsGiveTheSameResultsErrorsAndPosition) {
  for (const TTable& t : kTables) {
    for (const TStatistic& s : kStatistics) {
      SCOPED_TRACE(std::string(t.Name) + " / " + s.Name);
      TRun bulk(t, false), walk(t, true);
      const TOutcome a = bulk.Outcome([&] { return s.Run(bulk); });
      const TOutcome b = walk.Outcome([&] { return s.Run(walk); });
      EXPECT_EQ(a.Results, b.Results);
      EXPECT_EQ(a.Error, b.Error);
      EXPECT_EQ(a.RecNo, b.RecNo);
      EXPECT_EQ(a.Bof, b.Bof);
      EXPECT_EQ(a.Eof, b.Eof);
      EXPECT_EQ(a.Mark, b.Mark);
      if (a.Error.empty() && bulk.Data->RecordCount() > 0) {
        EXPECT_EQ(bulk.Data->Reads, 1);   // a statistic that succeeded read the column in one go
      }
      EXPECT_EQ(walk.Data->Reads, 0);
      EXPECT_GT(walk.Changes, 0);   // the watcher saw the walk
    }
  }
}

TEST(BulkRead, RunsWhereNothingObservesAndNeverOtherwise) {
  struct Case {
    const char* Name;
    std::function<void(TRun&)> Setup;
    bool Bulk;
  };
  const Case cases[] = {
      {"nothing attached", [](TRun&) {}, true},
      {"a link without a handler (as a statistics component's own)",
       [](TRun& R) {
         R.Watcher = std::make_unique<TFieldDataLink>();
         R.Watcher->SetDataSource(R.Source);
       },
       true},
      {"a link that wants data changes",
       [](TRun& R) {
         R.Watcher = std::make_unique<TFieldDataLink>();
         R.Watcher->SetOnDataChange([](TObject*) {});
         R.Watcher->SetDataSource(R.Source);
       },
       false},
      {"after-scroll handler", [](TRun& R) { R.Data->SetAfterScroll([](TDataSet*) {}); }, false},
      {"active filter",
       [](TRun& R) {
         R.Data->SetOnFilterRecord([](TDataSet*, bool& Accept) { Accept = true; });
         R.Data->SetFiltered(true);
       },
       false},
      {"filter handler with the filter off (the find walk still applies it)",
       [](TRun& R) { R.Data->SetOnFilterRecord([](TDataSet*, bool& Accept) { Accept = true; }); }, false},
      {"source data-change handler", [](TRun& R) { R.Source->SetOnDataChange([](TObject*) {}); }, false},
      {"editing", [](TRun& R) { R.Data->Edit(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TRun r(kTables[0], false);
    c.Setup(r);
    EXPECT_DOUBLE_EQ(QORMean(r.Source, "x", false, false), (1.5 + 2.5 - 3 + 4.25 + 8) / 5);
    EXPECT_EQ(r.Data->Reads, c.Bulk ? 1 : 0);
  }
}

TEST(BulkRead, AnErrorLeavesTheCursorOnTheRecordThatRaised) {
  // Record 3 is not a number; the walk and the bulk read stop there, and the message names it.
  TRun r(kTables[9], false);
  TQORDBDescStats stats(&r.Owner);
  stats.SetDataSource(r.Source);
  stats.SetDataField("x");
  try {
    stats.RefreshStats();
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("record 3"), String::npos) << e.Message();
  }
  EXPECT_EQ(r.Data->RecNo(), 3);
  EXPECT_EQ(r.Data->FieldByName("x")->AsString(), "abc");
  EXPECT_EQ(r.Data->Reads, 0);   // it raised, so it did not finish
  stats.SetDataSource(nullptr);
}

} // namespace
