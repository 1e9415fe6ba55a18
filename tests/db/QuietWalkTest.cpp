// A walk that nobody observes skips the event machinery; these tests hold that whoever does
// observe it (a control's link, a source's OnDataChange, scroll handlers, a filter) still sees
// every move as before, including an observer that turns up in the middle of a walk.
#include "platform/db/MemDataSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace vcl;

namespace {

/// Five records n = 1..5, a source and a link bound to n that wants nothing (as a statistics
/// component's own link).
struct TWalkFixture {
  TMemDataSet Data{nullptr};
  TDataSource Source{nullptr};
  TFieldDataLink Link;
  TWalkFixture() {
    Data.FieldDefs()->Add("n", ftInteger);
    Data.LoadFromCSVText("n\n1\n2\n3\n4\n5\n");
    Data.Open();
    Source.SetDataSet(&Data);
    Link.SetDataSource(&Source);
    Link.SetFieldName("n");
  }
  ~TWalkFixture() { Link.SetDataSource(nullptr); }
  int N() { return Data.FieldByName("n")->AsInteger(); }
  /// First / Next to Eof; the values seen.
  std::vector<int> WalkNext() {
    std::vector<int> seen;
    for (Data.First(); !Data.Eof(); Data.Next()) seen.push_back(N());
    return seen;
  }
  /// FindFirst / FindNext until false; the values seen.
  std::vector<int> WalkFind() {
    std::vector<int> seen;
    for (bool found = Data.FindFirst(); found; found = Data.FindNext()) seen.push_back(N());
    return seen;
  }
};

struct TCounts {
  int LinkChanges = 0, SourceChanges = 0, BeforeScroll = 0, AfterScroll = 0, FilterCalls = 0;
};

TEST(QuietWalk, EveryObserverSeesEveryMove) {
  struct Case {
    const char* Name;
    std::function<void(TWalkFixture&, TCounts&)> Attach;
    std::vector<int> Seen;      // the values either walk visits
    TCounts AfterNext, AfterFind;
  };
  const std::vector<int> all{1, 2, 3, 4, 5};
  // First plus four moves change the data five times; the sixth Next, at the end, still runs the
  // scroll events. FindNext at the end runs nothing.
  const Case cases[] = {
      {"nobody", [](TWalkFixture&, TCounts&) {}, all, {}, {}},
      {"link with OnDataChange",
       [](TWalkFixture& F, TCounts& C) { F.Link.SetOnDataChange([&C](TObject*) { ++C.LinkChanges; }); },
       all, {5, 0, 0, 0, 0}, {5, 0, 0, 0, 0}},
      {"source OnDataChange",
       [](TWalkFixture& F, TCounts& C) { F.Source.SetOnDataChange([&C](TObject*) { ++C.SourceChanges; }); },
       all, {0, 5, 0, 0, 0}, {0, 5, 0, 0, 0}},
      {"scroll handlers",
       [](TWalkFixture& F, TCounts& C) {
         F.Data.SetBeforeScroll([&C](TDataSet*) { ++C.BeforeScroll; });
         F.Data.SetAfterScroll([&C](TDataSet*) { ++C.AfterScroll; });
       },
       all, {0, 0, 6, 6, 0}, {0, 0, 5, 5, 0}},
      {"filter on even values",
       [](TWalkFixture& F, TCounts& C) {
         F.Data.SetOnFilterRecord([&F, &C](TDataSet*, bool& Accept) {
           ++C.FilterCalls;
           Accept = F.N() % 2 == 0;
         });
         F.Data.SetFiltered(true);
       },
       {2, 4}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    {
      TWalkFixture f;
      TCounts counts;
      c.Attach(f, counts);
      counts = TCounts();
      EXPECT_EQ(f.WalkNext(), c.Seen);
      EXPECT_TRUE(f.Data.Eof());
      EXPECT_EQ(f.N(), c.Seen.back());
      EXPECT_EQ(counts.LinkChanges, c.AfterNext.LinkChanges);
      EXPECT_EQ(counts.SourceChanges, c.AfterNext.SourceChanges);
      EXPECT_EQ(counts.BeforeScroll, c.AfterNext.BeforeScroll);
      EXPECT_EQ(counts.AfterScroll, c.AfterNext.AfterScroll);
      if (c.Seen.size() < all.size()) {
        EXPECT_GT(counts.FilterCalls, 0);
      }
    }
    {
      TWalkFixture f;
      TCounts counts;
      c.Attach(f, counts);
      counts = TCounts();
      EXPECT_EQ(f.WalkFind(), c.Seen);
      EXPECT_EQ(f.N(), c.Seen.back());
      EXPECT_FALSE(f.Data.Eof());
      EXPECT_EQ(counts.LinkChanges, c.AfterFind.LinkChanges);
      EXPECT_EQ(counts.SourceChanges, c.AfterFind.SourceChanges);
      EXPECT_EQ(counts.BeforeScroll, c.AfterFind.BeforeScroll);
      EXPECT_EQ(counts.AfterScroll, c.AfterFind.AfterScroll);
    }
  }
}

TEST(QuietWalk, AnObserverArrivingMidWalkSeesTheRestOfIt) {
  struct Case {
    const char* Name;
    std::function<void(TWalkFixture&, int&, std::unique_ptr<TFieldDataLink>&)> Attach;
  };
  const Case cases[] = {
      {"handler on the quiet link",
       [](TWalkFixture& F, int& Seen, std::unique_ptr<TFieldDataLink>&) {
         F.Link.SetOnDataChange([&Seen](TObject*) { ++Seen; });
       }},
      {"handler on the source",
       [](TWalkFixture& F, int& Seen, std::unique_ptr<TFieldDataLink>&) {
         F.Source.SetOnDataChange([&Seen](TObject*) { ++Seen; });
       }},
      {"second link",
       [](TWalkFixture& F, int& Seen, std::unique_ptr<TFieldDataLink>& Extra) {
         Extra = std::make_unique<TFieldDataLink>();
         Extra->SetOnDataChange([&Seen](TObject*) { ++Seen; });
         Extra->SetDataSource(&F.Source);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TWalkFixture f;
    f.Data.First();
    f.Data.Next();   // on 2, quietly
    int seen = 0;
    std::unique_ptr<TFieldDataLink> extra;
    c.Attach(f, seen, extra);
    const int before = seen;   // a new link hears of the dataset when it joins
    f.Data.Next();
    EXPECT_EQ(f.N(), 3);
    EXPECT_EQ(seen - before, 1);
    EXPECT_TRUE(f.Data.FindNext());
    EXPECT_EQ(f.N(), 4);
    EXPECT_EQ(seen - before, 2);
    if (extra) extra->SetDataSource(nullptr);
  }
}

TEST(QuietWalk, AModifiedMarkIsClearedByTheMoveAsBefore) {
  TWalkFixture f;
  f.Data.First();
  f.Link.Modified();
  f.Data.Next();
  EXPECT_FALSE(f.Link.IsModified());
  EXPECT_EQ(f.N(), 2);
}

TEST(QuietWalk, DisabledControlsStillGetTheirOneChangeAtTheEnd) {
  TWalkFixture f;
  int changes = 0;
  f.Data.First();
  f.Data.DisableControls();
  f.Data.Next();
  EXPECT_TRUE(f.Data.FindNext());
  // A handler assigned while disabled hears of the moves when the controls come back.
  f.Link.SetOnDataChange([&changes](TObject*) { ++changes; });
  f.Data.EnableControls();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(f.N(), 3);
}

} // namespace
