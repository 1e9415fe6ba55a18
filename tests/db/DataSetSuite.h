// The behaviour every dataset shares, written once and run against each storage.
//
// A storage joins by providing a maker type with a static Name and a member
//   TDataSet* Make(TComponent* Owner)
// that returns a closed dataset over five people (id INT required, name VARCHAR(20),
// price REAL): (1 Ann 10.5) (2 Bob 20) (3 Cid 30.25) (4 Dee null) (5 Eve 50).
#pragma once

#include "platform/classes/Strings.h"
#include "platform/db/DB.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace dbtest {

using namespace vcl;

/// Records what a dataset, a source and one or more links say, in order.
struct EventLog {
  std::vector<String> Lines;
  void Add(const String& S) { Lines.push_back(S); }
  void Clear() { Lines.clear(); }
};

/// A field link wired to a log under a tag.
inline void WireLink(TFieldDataLink& L, EventLog& Log, const String& Tag) {
  L.SetOnActiveChange([&Log, Tag](TObject*) { Log.Add(Tag + ":active"); });
  L.SetOnEditingChange([&Log, Tag, &L](TObject*) { Log.Add(Tag + (L.Editing() ? ":editing" : ":browsing")); });
  L.SetOnDataChange([&Log, Tag](TObject*) { Log.Add(Tag + ":data"); });
  L.SetOnUpdateData([&Log, Tag](TObject*) { Log.Add(Tag + ":update"); });
}

inline void WireDataSet(TDataSet& D, EventLog& Log) {
  auto on = [&Log](const char* N) { return [&Log, N](TDataSet*) { Log.Add(N); }; };
  D.SetBeforeEdit(on("BeforeEdit"));
  D.SetAfterEdit(on("AfterEdit"));
  D.SetBeforePost(on("BeforePost"));
  D.SetAfterPost(on("AfterPost"));
  D.SetBeforeCancel(on("BeforeCancel"));
  D.SetAfterCancel(on("AfterCancel"));
  D.SetBeforeInsert(on("BeforeInsert"));
  D.SetAfterInsert(on("AfterInsert"));
  D.SetOnNewRecord(on("OnNewRecord"));
  D.SetBeforeDelete(on("BeforeDelete"));
  D.SetAfterDelete(on("AfterDelete"));
  D.SetBeforeScroll(on("BeforeScroll"));
  D.SetAfterScroll(on("AfterScroll"));
  D.SetBeforeOpen(on("BeforeOpen"));
  D.SetAfterOpen(on("AfterOpen"));
}

template <typename Maker> class DataSetBehaviour : public ::testing::Test {
protected:
  void SetUp() override {
    Owner = std::make_unique<TComponent>(nullptr);
    DS = maker.Make(Owner.get());
    DS->SetName("People");
    Source = new TDataSource(Owner.get());
    Source->SetDataSet(DS);
    Link.SetDataSource(Source);
    Link.SetFieldName("name");
  }
  void TearDown() override {
    // Handlers may capture locals of the test body, which are gone by now.
    Link.SetOnActiveChange(nullptr);
    Link.SetOnEditingChange(nullptr);
    Link.SetOnDataChange(nullptr);
    Link.SetOnUpdateData(nullptr);
    Link.SetDataSource(nullptr);
    Owner.reset();
  }
  String Name() { return DS->FieldByName("name")->AsString(); }
  /// Names of the visible records from First to Eof.
  String Walk() {
    String out;
    for (DS->First(); !DS->Eof(); DS->Next()) out += (out.empty() ? "" : ",") + Name();
    return out;
  }

  Maker maker;
  std::unique_ptr<TComponent> Owner;
  TDataSet* DS = nullptr;
  TDataSource* Source = nullptr;
  TFieldDataLink Link;
  EventLog Log;
};

TYPED_TEST_SUITE_P(DataSetBehaviour);

TYPED_TEST_P(DataSetBehaviour, NavigationKeepsBofEofAndRecNoConsistent) {
  auto* d = this->DS;
  d->Open();
  struct Step {
    const char* Name;
    std::function<void()> Do;
    const char* Record;
    bool Bof, Eof;
    int RecNo;
  };
  const std::vector<Step> steps = {
      {"open", [] {}, "Ann", true, false, 1},
      {"next", [&] { d->Next(); }, "Bob", false, false, 2},
      {"move by three", [&] { EXPECT_EQ(d->MoveBy(3), 3); }, "Eve", false, false, 5},
      {"next past the end stays on the last", [&] { d->Next(); }, "Eve", false, true, 5},
      {"prior", [&] { d->Prior(); }, "Dee", false, false, 4},
      {"move back beyond the start stops at the first", [&] { EXPECT_EQ(d->MoveBy(-10), -3); }, "Ann", true, false, 1},
      {"last", [&] { d->Last(); }, "Eve", false, true, 5},
      {"first", [&] { d->First(); }, "Ann", true, false, 1},
      {"record number three", [&] { d->SetRecNo(3); }, "Cid", false, false, 3},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Do();
    EXPECT_EQ(this->Name(), s.Record);
    EXPECT_EQ(d->Bof(), s.Bof);
    EXPECT_EQ(d->Eof(), s.Eof);
    EXPECT_EQ(d->RecNo(), s.RecNo);
  }
  EXPECT_EQ(d->RecordCount(), 5);
}

TYPED_TEST_P(DataSetBehaviour, EventsAndLinkCallbacksComeInOrder) {
  auto* d = this->DS;
  EventLog& log = this->Log;
  WireLink(this->Link, log, "link");
  this->Source->SetOnStateChange([&](TObject*) { log.Add("source:state"); });
  WireDataSet(*d, log);
  struct Case {
    const char* Name;
    std::function<void()> Do;
    std::vector<String> Expected;
  };
  const std::vector<Case> cases = {
      {"open", [&] { d->Open(); },
       {"BeforeOpen", "link:active", "link:browsing", "link:data", "source:state", "AfterOpen", "AfterScroll"}},
      {"edit: editing change before data change", [&] { d->Edit(); },
       {"BeforeEdit", "link:editing", "source:state", "link:data", "AfterEdit"}},
      {"a field write reaches the link", [&] { d->FieldByName("name")->SetAsString("Ada"); }, {"link:data"}},
      {"a write to another field does not", [&] { d->FieldByName("price")->SetAsFloat(1); }, {}},
      {"post runs the link's update only when marked", [&] { d->Post(); },
       {"BeforePost", "link:browsing", "source:state", "link:data", "AfterPost"}},
      {"scroll", [&] { d->Next(); }, {"BeforeScroll", "link:data", "AfterScroll"}},
      {"edit then cancel", [&] { d->Edit(); log.Clear(); d->Cancel(); },
       {"BeforeCancel", "link:browsing", "source:state", "link:data", "AfterCancel"}},
      {"insert", [&] { d->Insert(); },
       {"BeforeInsert", "BeforeScroll", "link:editing", "source:state", "OnNewRecord", "link:data", "AfterInsert", "AfterScroll"}},
      {"cancel the insert", [&] { d->Cancel(); },
       {"BeforeCancel", "link:browsing", "source:state", "link:data", "AfterCancel"}},
      {"delete", [&] { d->Delete(); },
       {"BeforeDelete", "BeforeScroll", "link:data", "AfterDelete", "AfterScroll"}},
      {"close", [&] { d->Close(); }, {"link:active", "link:browsing", "link:data", "source:state"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    log.Clear();
    c.Do();
    EXPECT_EQ(log.Lines, c.Expected);
  }
}

TYPED_TEST_P(DataSetBehaviour, PostWritesTheMarkedLinkValueOnce) {
  auto* d = this->DS;
  d->Open();
  TFieldDataLink& link = this->Link;
  int updates = 0, dataChanges = 0;
  link.SetOnUpdateData([&](TObject*) {
    ++updates;
    link.Field()->SetAsString("Written");   // its own write does not come back as DataChange
  });
  link.SetOnDataChange([&](TObject*) { ++dataChanges; });
  ASSERT_TRUE(link.Edit());
  dataChanges = 0;
  link.Modified();
  d->Post();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(dataChanges, 1);   // only the one after the post
  EXPECT_FALSE(link.IsModified());
  EXPECT_EQ(this->Name(), "Written");
  // Unmarked: nothing written.
  d->Edit();
  d->Post();
  EXPECT_EQ(updates, 1);
}

TYPED_TEST_P(DataSetBehaviour, TheMarkIsClearedAfterDataChangeAndKeptWhenUpdateFails) {
  auto* d = this->DS;
  d->Open();
  TFieldDataLink& link = this->Link;
  bool markSeenInDataChange = false;
  link.SetOnDataChange([&](TObject*) { markSeenInDataChange = link.IsModified(); });
  link.Edit();
  link.Modified();
  link.Reset();
  EXPECT_TRUE(markSeenInDataChange);
  EXPECT_FALSE(link.IsModified());

  link.SetOnUpdateData([](TObject*) { throw EConvertError("bad value"); });
  link.Modified();
  EXPECT_THROW(d->Post(), EConvertError);
  EXPECT_TRUE(link.IsModified());
  EXPECT_EQ(d->State(), dsEdit);
}

TYPED_TEST_P(DataSetBehaviour, MovingWhileEditingPostsWhenModifiedAndCancelsOtherwise) {
  auto* d = this->DS;
  d->Open();
  d->Edit();
  d->FieldByName("name")->SetAsString("Ann2");
  d->Next();
  EXPECT_EQ(d->State(), dsBrowse);
  d->First();
  EXPECT_EQ(this->Name(), "Ann2");

  int posts = 0, cancels = 0;
  d->SetAfterPost([&](TDataSet*) { ++posts; });
  d->SetAfterCancel([&](TDataSet*) { ++cancels; });
  d->Edit();
  d->Next();
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(cancels, 1);

  // A link's pending value counts as a modification.
  this->Link.SetOnUpdateData([&](TObject*) { this->Link.Field()->SetAsString("FromLink"); });
  this->Link.Edit();
  this->Link.Modified();
  d->Next();
  EXPECT_EQ(posts, 1);
  d->Prior();
  EXPECT_EQ(this->Name(), "FromLink");
}

TYPED_TEST_P(DataSetBehaviour, EditRefusesClosedAndReadOnlyDatasetsWhileTheLinkOnlyAnswersFalse) {
  auto* d = this->DS;
  EXPECT_THROW(d->Edit(), EDatabaseError);
  d->Open();
  d->SetReadOnly(true);
  EXPECT_THROW(d->Edit(), EDatabaseError);
  EXPECT_FALSE(this->Link.CanModify());
  EXPECT_FALSE(this->Link.Edit());
  EXPECT_EQ(d->State(), dsBrowse);
  d->SetReadOnly(false);
  this->Link.SetReadOnly(true);
  EXPECT_FALSE(this->Link.Edit());
  EXPECT_EQ(d->State(), dsBrowse);
  this->Link.SetReadOnly(false);
  this->Source->SetAutoEdit(false);
  EXPECT_FALSE(this->Link.Edit());
  this->Source->SetAutoEdit(true);
  EXPECT_TRUE(this->Link.Edit());
  EXPECT_EQ(d->State(), dsEdit);
}

TYPED_TEST_P(DataSetBehaviour, EditOnAnEmptyDatasetInserts) {
  auto* d = this->DS;
  d->Open();
  while (!d->IsEmpty()) d->Delete();
  EXPECT_EQ(d->RecordCount(), 0);
  EXPECT_TRUE(d->Bof() && d->Eof());
  d->Edit();
  EXPECT_EQ(d->State(), dsInsert);
  d->FieldByName("id")->SetAsInteger(9);
  d->FieldByName("name")->SetAsString("New");
  d->Post();
  EXPECT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(this->Walk(), "New");
}

TYPED_TEST_P(DataSetBehaviour, PostRefusesAMissingRequiredValueAndKeepsTheUsersValues) {
  auto* d = this->DS;
  d->Open();
  d->Append();
  d->FieldByName("name")->SetAsString("Zed");
  try {
    d->Post();
    FAIL() << "Post accepted a null required field";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("'id'"), String::npos) << e.Message();
  }
  EXPECT_EQ(d->State(), dsInsert);
  EXPECT_EQ(this->Name(), "Zed");
  d->FieldByName("id")->SetAsInteger(6);
  d->Post();
  EXPECT_EQ(d->RecordCount(), 6);
  d->Last();
  EXPECT_EQ(this->Name(), "Zed");
}

TYPED_TEST_P(DataSetBehaviour, WritesNeedAnEditingStateAndAModifiableField) {
  auto* d = this->DS;
  d->Open();
  TField* name = d->FieldByName("name");
  EXPECT_THROW(name->SetAsString("x"), EDatabaseError);
  EXPECT_THROW(name->Clear(), EDatabaseError);
  EXPECT_EQ(this->Name(), "Ann");
  name->SetReadOnly(true);
  d->Edit();
  EXPECT_THROW(name->SetAsString("x"), EDatabaseError);
  EXPECT_FALSE(this->Link.CanModify());
  EXPECT_FALSE(this->Link.Editing());
  EXPECT_EQ(this->Name(), "Ann");
}

TYPED_TEST_P(DataSetBehaviour, OnValidateRefusesAWriteAndTheOldValueStays) {
  auto* d = this->DS;
  d->Open();
  TField* name = d->FieldByName("name");
  name->SetOnValidate([](TField* F) {
    if (F->AsString() == "bad") throw EDatabaseError("no bad names");
  });
  d->Edit();
  EXPECT_THROW(name->SetAsString("bad"), EDatabaseError);
  EXPECT_EQ(name->AsString(), "Ann");
  name->SetAsString("good");
  d->Post();
  EXPECT_EQ(this->Name(), "good");
}

TYPED_TEST_P(DataSetBehaviour, BookmarksSurviveOtherDeletesAndReportTheirOwn) {
  auto* d = this->DS;
  d->Open();
  d->SetRecNo(4);
  const TBookmark dee = d->GetBookmark();
  d->First();
  const TBookmark ann = d->GetBookmark();
  d->Next();
  d->Delete();   // Bob
  EXPECT_EQ(this->Name(), "Cid");
  EXPECT_TRUE(d->BookmarkValid(dee));
  d->GotoBookmark(dee);
  EXPECT_EQ(this->Name(), "Dee");
  d->GotoBookmark(ann);
  d->Delete();
  EXPECT_FALSE(d->BookmarkValid(ann));
  EXPECT_THROW(d->GotoBookmark(ann), EDatabaseError);
  EXPECT_EQ(this->Walk(), "Cid,Dee,Eve");
  TBookmark b = d->GetBookmark();
  d->FreeBookmark(b);
  EXPECT_FALSE(d->BookmarkValid(b));
}

TYPED_TEST_P(DataSetBehaviour, FindVisitsFilteredRecordsWhetherOrNotFilteredIsOn) {
  auto* d = this->DS;
  d->SetOnFilterRecord([](TDataSet* D, bool& Accept) { Accept = D->FieldByName("price")->AsFloat() >= 20; });
  d->Open();
  ASSERT_FALSE(d->Filtered());
  EXPECT_EQ(this->Walk(), "Ann,Bob,Cid,Dee,Eve");
  EXPECT_EQ(d->RecordCount(), 5);
  String found;
  for (bool ok = d->FindFirst(); ok; ok = d->FindNext()) found += this->Name();
  EXPECT_EQ(found, "BobCidEve");
  EXPECT_TRUE(d->FindLast());
  EXPECT_EQ(this->Name(), "Eve");
  EXPECT_TRUE(d->FindPrior());
  EXPECT_EQ(this->Name(), "Cid");

  d->SetFiltered(true);
  EXPECT_EQ(this->Walk(), "Bob,Cid,Eve");
  EXPECT_EQ(d->RecordCount(), 3);
  d->Last();
  EXPECT_EQ(d->RecNo(), 3);
  EXPECT_FALSE(d->Locate("name", Variant("Ann")));
  EXPECT_TRUE(d->Locate("name", Variant("cid"), TLocateOptions{loCaseInsensitive}));
  EXPECT_EQ(this->Name(), "Cid");
}

TYPED_TEST_P(DataSetBehaviour, LocateMovesAndLookupDoesNot) {
  auto* d = this->DS;
  d->Open();
  struct Case {
    const char* Name;
    String Fields;
    std::vector<Variant> Values;
    TLocateOptions Options;
    const char* Expect;   // nullptr: not found
  };
  const std::vector<Case> cases = {
      {"by integer", "id", {Variant(3)}, {}, "Cid"},
      {"by integer given as text", "id", {Variant("5")}, {}, "Eve"},
      {"by two fields", "id;name", {Variant(2), Variant("Bob")}, {}, "Bob"},
      {"two fields that do not match together", "id;name", {Variant(2), Variant("Ann")}, {}, nullptr},
      {"partial key", "name", {Variant("De")}, {loPartialKey}, "Dee"},
      {"case matters without the option", "name", {Variant("eve")}, {}, nullptr},
      {"null matches null", "price", {Variant()}, {}, "Dee"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    d->First();
    const bool ok = d->Locate(c.Fields, c.Values, c.Options);
    EXPECT_EQ(ok, c.Expect != nullptr);
    EXPECT_EQ(this->Name(), c.Expect ? c.Expect : "Ann");
  }
  d->First();
  EXPECT_EQ(d->Lookup("id", Variant(4), "name").AsString(), "Dee");
  EXPECT_TRUE(d->Lookup("id", Variant(42), "name").IsNull());
  EXPECT_EQ(this->Name(), "Ann");
  EXPECT_THROW(d->Locate("nope", Variant(1)), EDatabaseError);
  EXPECT_THROW(d->Locate("id;name", std::vector<Variant>{Variant(1)}), EDatabaseError);
}

TYPED_TEST_P(DataSetBehaviour, FieldByNameNamesTheFieldAndTheDatasetAndFieldNamesWorkWhileClosed) {
  auto* d = this->DS;
  TStringList names;
  d->GetFieldNames(&names);
  EXPECT_EQ(names.ToVector(), (std::vector<String>{"id", "name", "price"}));
  d->Open();
  EXPECT_EQ(d->FindField("nope"), nullptr);
  EXPECT_EQ(d->FindField("NAME"), d->FieldByName("name"));
  try {
    d->FieldByName("nope");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("nope"), String::npos);
    EXPECT_NE(e.Message().find("People"), String::npos);
  }
  EXPECT_EQ(d->FieldByName("id")->DataType(), ftInteger);
  EXPECT_TRUE(d->FieldByName("id")->Required());
  EXPECT_EQ(d->FieldByName("name")->DataType(), ftString);
  EXPECT_EQ(d->FieldByName("name")->Size(), 20);
  EXPECT_EQ(d->FieldByName("price")->DataType(), ftFloat);
}

TYPED_TEST_P(DataSetBehaviour, AnExceptionFromOneLinkLeavesTheDatasetOpenAndTheOthersTold) {
  auto* d = this->DS;
  TFieldDataLink second;
  second.SetDataSource(this->Source);
  second.SetFieldName("price");
  EventLog& log = this->Log;
  this->Link.SetOnActiveChange([&](TObject*) {
    log.Add("first:active");
    throw EInvalidCast("wrong field type");
  });
  this->Link.SetOnDataChange([&](TObject*) { log.Add("first:data"); });
  WireLink(second, log, "second");
  EXPECT_THROW(d->Open(), EInvalidCast);
  EXPECT_TRUE(d->Active());
  EXPECT_EQ(log.Lines, (std::vector<String>{"first:active", "second:active", "second:browsing", "second:data"}));
  this->Link.SetOnActiveChange(nullptr);
  second.SetDataSource(nullptr);
}

TYPED_TEST_P(DataSetBehaviour, FreeingTheSourceOrTheDatasetDeactivatesTheLinks) {
  auto* d = this->DS;
  d->Open();
  TFieldDataLink& link = this->Link;
  ASSERT_TRUE(link.Active());
  ASSERT_NE(link.Field(), nullptr);
  // A second source on the same dataset: freeing the dataset deactivates its links too.
  auto* other = new TDataSource(this->Owner.get());
  other->SetDataSet(d);
  TFieldDataLink otherLink;
  otherLink.SetDataSource(other);
  otherLink.SetFieldName("id");
  ASSERT_TRUE(otherLink.Active());

  int actives = 0;
  link.SetOnActiveChange([&](TObject*) { ++actives; });
  this->Source->Free();
  this->Source = nullptr;
  EXPECT_EQ(actives, 1);
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(link.Field(), nullptr);
  EXPECT_EQ(link.DataSource(), nullptr);

  d->Free();
  this->DS = nullptr;
  EXPECT_FALSE(otherLink.Active());
  EXPECT_EQ(other->DataSet(), nullptr);
  EXPECT_EQ(other->State(), dsInactive);
  otherLink.SetDataSource(nullptr);
}

TYPED_TEST_P(DataSetBehaviour, ChangingTheFieldNameRebindsAndReportsAMissingField) {
  auto* d = this->DS;
  d->Open();
  EventLog& log = this->Log;
  WireLink(this->Link, log, "link");
  this->Link.SetFieldName("price");
  EXPECT_EQ(log.Lines, (std::vector<String>{"link:browsing", "link:data"}));
  EXPECT_EQ(this->Link.Field(), d->FieldByName("price"));
  auto* control = new TComponent(this->Owner.get());
  control->SetName("PriceEdit");
  this->Link.SetControl(control);
  try {
    this->Link.SetFieldName("nope");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("PriceEdit"), String::npos) << e.Message();
    EXPECT_NE(e.Message().find("nope"), String::npos);
  }
  EXPECT_EQ(this->Link.Field(), nullptr);
}

TYPED_TEST_P(DataSetBehaviour, DisabledControlsHearOneChangeWhenEnabledAgain) {
  auto* d = this->DS;
  d->Open();
  int changes = 0;
  this->Link.SetOnDataChange([&](TObject*) { ++changes; });
  d->DisableControls();
  d->DisableControls();
  d->Last();
  d->Prior();
  d->EnableControls();
  EXPECT_EQ(changes, 0);
  d->EnableControls();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(this->Name(), "Dee");
}

TYPED_TEST_P(DataSetBehaviour, DatasetActionsRunThroughTheLink) {
  auto* d = this->DS;
  d->Open();
  TDataSetNext next(this->Owner.get());
  TDataSetLast last(this->Owner.get());
  TDataSetEdit edit(this->Owner.get());
  TDataSetCancel cancel(this->Owner.get());
  EXPECT_TRUE(this->Link.ExecuteAction(&next));
  EXPECT_EQ(this->Name(), "Bob");
  EXPECT_TRUE(this->Link.ExecuteAction(&last));
  EXPECT_TRUE(this->Link.UpdateAction(&next));
  EXPECT_FALSE(next.Enabled());
  EXPECT_TRUE(this->Link.UpdateAction(&cancel));
  EXPECT_FALSE(cancel.Enabled());
  EXPECT_TRUE(this->Link.ExecuteAction(&edit));
  EXPECT_EQ(d->State(), dsEdit);
  this->Link.UpdateAction(&cancel);
  EXPECT_TRUE(cancel.Enabled());
  TBasicAction plain(this->Owner.get());
  EXPECT_FALSE(this->Link.ExecuteAction(&plain));
}

REGISTER_TYPED_TEST_SUITE_P(DataSetBehaviour, NavigationKeepsBofEofAndRecNoConsistent,
                            EventsAndLinkCallbacksComeInOrder, PostWritesTheMarkedLinkValueOnce,
                            TheMarkIsClearedAfterDataChangeAndKeptWhenUpdateFails,
                            MovingWhileEditingPostsWhenModifiedAndCancelsOtherwise,
                            EditRefusesClosedAndReadOnlyDatasetsWhileTheLinkOnlyAnswersFalse,
                            EditOnAnEmptyDatasetInserts, PostRefusesAMissingRequiredValueAndKeepsTheUsersValues,
                            WritesNeedAnEditingStateAndAModifiableField,
                            OnValidateRefusesAWriteAndTheOldValueStays,
                            BookmarksSurviveOtherDeletesAndReportTheirOwn,
                            FindVisitsFilteredRecordsWhetherOrNotFilteredIsOn, LocateMovesAndLookupDoesNot,
                            FieldByNameNamesTheFieldAndTheDatasetAndFieldNamesWorkWhileClosed,
                            AnExceptionFromOneLinkLeavesTheDatasetOpenAndTheOthersTold,
                            FreeingTheSourceOrTheDatasetDeactivatesTheLinks,
                            ChangingTheFieldNameRebindsAndReportsAMissingField,
                            DisabledControlsHearOneChangeWhenEnabledAgain, DatasetActionsRunThroughTheLink);

} // namespace dbtest
