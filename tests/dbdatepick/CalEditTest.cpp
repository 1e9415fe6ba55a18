// The calendar edit over a dataset: the button and Alt+Down open the real pop-up (driven by keys
// and clicks) or the scripted one, and exactly the accepted date reaches TMemDataSet and an SQLite
// file when the edit is left; a cancel or an untouched null writes nothing; the placement below
// the control (above it at the bottom, moved left at the right edge, clamped at 0 on a small
// screen); read-only controls and read-only links open nothing; OnPopupCalendar; a linked
// TQORCalendar (title kept, glyph, an empty glyph, destroyed while linked or while its pop-up is
// open); the edit destroyed while its pop-up is open; the published defaults in a form file.
#include "dbdatepick/DbCalEdit.h"

#include "base/QORGlyphs.h"
#include "base/QORResStrings.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Locale.h"
#include "platform/sqlite/SQLite.h"
#include "sqlite/SQLiteFixture.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

TDateTime D(int Y, int M, int Dd) { return EncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(Dd)); }
std::string Iso(TDateTime V) { return DateTimeToISO(V, true, false); }
TQORCalendarForm* OpenCalendar() { return dynamic_cast<TQORCalendarForm*>(ModalForm()); }

class CalEditTest : public ::testing::Test {
protected:
  CalEditTest() {
    D0.Data->FieldDefs()->Add("id", ftInteger);
    D0.Data->FieldDefs()->Add("day", ftDate);
    D0.Data->LoadFromCSVText("id,day\n1,2026-12-24\n2,\n");
    Cal = D0.Bind<TQORDbCalEdit>("Cal", "day");
    Other = D0.F.Add<TEdit>("Other");
    D0.Start();
    D0.F.PropagateExceptions(true);
    D0.F.Focus("Cal");
  }
  qortest::TFormFixture& F() { return D0.F; }
  TField* Day() const { return D0.FieldOf("day"); }
  void ClickButton() { ClickAt(F().Form(), CenterInForm(Cal->Button())); }
  /// The next calendar request runs the real pop-up with these steps.
  void RealCalendar(std::vector<TModalStep> Steps) {
    F().Dialogs().RunRealCalendar();
    F().Dialogs().AnswerModal(RunModalInput(std::move(Steps)));
  }

  TFixedClock Clock{D(2026, 12, 10) + 0.5};
  TServiceOverride<TClockService> ClockGuard{&Clock, &vcl::Clock, &SetClock};
  TLocaleSettingsSaver Locale;
  qortest::TDataFormFixture D0;
  TQORDbCalEdit* Cal = nullptr;
  TEdit* Other = nullptr;
};

// ---- the road of a picked date -------------------------------------------------------------------

TEST_F(CalEditTest, ADatePickedInTheRealPopupIsWrittenWhenTheEditIsLeft) {
  RealCalendar({[] { PressKey(VK_RIGHT); }, [] { PressKey(VK_DOWN); }, [] { PressKey(VK_RETURN); }});
  ClickButton();
  EXPECT_EQ(Iso(Cal->Value()), "2027-01-01");
  EXPECT_EQ(Cal->Text(), "1/1/2027");
  EXPECT_EQ(D0.Data->State(), dsEdit);
  EXPECT_EQ(Iso(Day()->AsDateTime()), "2026-12-24");   // not yet: the edit writes when left
  F().Tab();
  EXPECT_EQ(Iso(Day()->AsDateTime()), "2027-01-01");
  D0.Data->Post();
  EXPECT_EQ(Iso(Day()->AsDateTime()), "2027-01-01");
  EXPECT_EQ(F().MessagesShown(), "");
}

TEST_F(CalEditTest, AClickOnADayInThePopupIsTheDateTaken) {
  RealCalendar({[] {
    TMonthCalendar* m = OpenCalendar()->Calendar();
    int row = -1, col = -1;
    ASSERT_TRUE(m->CellOf(D(2026, 12, 3), row, col));
    const TRect r = m->CellRect(row, col);
    ClickAt(OpenCalendar(), OpenCalendar()->ScreenToClient(m->ClientToScreen(TPoint{r.Left + 4, r.Top + 4})));
  }});
  ClickButton();
  F().Tab();
  D0.Data->Post();
  EXPECT_EQ(Iso(Day()->AsDateTime()), "2026-12-03");
}

TEST_F(CalEditTest, CancellingLeavesTheValueAndTheFieldAlone) {
  RealCalendar({[] { PressKey(VK_LEFT); }, [] { PressKey(VK_ESCAPE); }});
  ClickButton();
  EXPECT_EQ(Iso(Cal->Value()), "2026-12-24");
  EXPECT_EQ(D0.Data->State(), dsBrowse);
  F().Tab();
  EXPECT_EQ(D0.Data->State(), dsBrowse);
  EXPECT_EQ(Iso(Day()->AsDateTime()), "2026-12-24");
}

TEST_F(CalEditTest, AClickOutsideThePopupCancelsAndReachesNoControl) {
  int otherClicks = 0;
  auto* button = F().Add<TButton>("Press");
  button->SetOnClick([&](TObject*) { ++otherClicks; });
  RealCalendar({[] { PressKey(VK_RIGHT); }, [&] { ClickAt(F().Form(), CenterInForm(button)); }});
  ClickButton();
  EXPECT_EQ(otherClicks, 0);
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(Iso(Cal->Value()), "2026-12-24");
  EXPECT_EQ(D0.Data->State(), dsBrowse);
}

TEST_F(CalEditTest, AltDownOpensTheCalendarFromTheKeyboard) {
  F().Dialogs().AnswerCalendar(D(2026, 2, 14));
  F().Press(VK_DOWN, TShiftState{ssAlt});
  EXPECT_EQ(F().Dialogs().CalendarRequests().size(), 1U);
  EXPECT_EQ(F().Dialogs().CalendarRequests().back().Title, rsDefCalCaption());
  EXPECT_EQ(Iso(Cal->Value()), "2026-02-14");
}

TEST_F(CalEditTest, WhileThePopupIsOpenTheButtonAndTheEditAreDisabledAndTheFocusStays) {
  bool buttonEnabled = true, editEnabled = true;
  TWinControl* focusedBefore = F().Form()->ActiveControl();
  RealCalendar({[&] {
                  buttonEnabled = Cal->Button()->Enabled();
                  editEnabled = Cal->Enabled();
                },
                [] { PressKey(VK_ESCAPE); }});
  ClickButton();
  EXPECT_FALSE(buttonEnabled);
  EXPECT_FALSE(editEnabled);
  EXPECT_TRUE(Cal->Button()->Enabled());
  EXPECT_TRUE(Cal->Enabled());
  EXPECT_EQ(F().Form()->ActiveControl(), focusedBefore);
}

TEST_F(CalEditTest, ANullRecordOpensOnTodayAndACancelKeepsItNull) {
  D0.Data->Next();
  ASSERT_TRUE(Cal->Null());
  TDateTime shown = 0;
  RealCalendar({[&] { shown = OpenCalendar()->Calendar()->Date(); }, [] { PressKey(VK_ESCAPE); }});
  ClickButton();
  EXPECT_EQ(Iso(shown), "2026-12-10");
  EXPECT_TRUE(Cal->Null());
  F().Tab();
  EXPECT_EQ(D0.Data->State(), dsBrowse);
  EXPECT_TRUE(Day()->IsNull());
}

TEST_F(CalEditTest, ANullRecordTakesTheDateAccepted) {
  D0.Data->Next();
  RealCalendar({[] { PressKey(VK_RETURN); }});
  ClickButton();
  F().Tab();
  D0.Data->Post();
  EXPECT_EQ(Iso(Day()->AsDateTime()), "2026-12-10");
}

// ---- where it opens ---------------------------------------------------------------------------------

enum TYPlace { yBelow, yAbove, yZero };

struct TPlaceCase {
  const char* Name;
  int ScreenW, ScreenH;
  int Left, Top;   // the control in the form's client area
  int ExpectX;     // -1: the control's left edge
  TYPlace Y;       // below the control, above it (272 higher), or 0
};

class CalEditPlacement : public CalEditTest, public ::testing::WithParamInterface<TPlaceCase> {};

TEST_P(CalEditPlacement, TheCalendarOpensBelowAboveOrInsideTheScreen) {
  const TPlaceCase& c = GetParam();
  Screen->SetSize(c.ScreenW, c.ScreenH);
  F().Form()->SetBounds(0, 0, std::max(c.ScreenW, 1024), std::max(c.ScreenH, 768));
  Cal->SetBounds(c.Left, c.Top, Cal->Width(), Cal->Height());
  const TPoint origin = F().Form()->ClientToScreen(TPoint{c.Left, c.Top});
  F().Dialogs().CancelCalendar();
  ClickButton();
  ASSERT_EQ(F().Dialogs().CalendarRequests().size(), 1U) << F().Form()->Width() << "x" << F().Form()->Height() << " "
                                                          << ControlAtPoint(F().Form(), CenterInForm(Cal->Button()))->ClassName();
  const TCalendarRequest& r = F().Dialogs().CalendarRequests().back();
  EXPECT_TRUE(r.Positioned);
  EXPECT_EQ(r.X, c.ExpectX < 0 ? origin.X : c.ExpectX);
  const int y = c.Y == yBelow ? origin.Y + Cal->Height() : c.Y == yAbove ? origin.Y - 272 : 0;
  EXPECT_EQ(r.Y, y);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CalEditPlacement,
    ::testing::Values(TPlaceCase{"BelowTheControl", 1024, 768, 40, 60, -1, yBelow},
                      // The control's bottom 30 pixels above the bottom of the screen: above it.
                      TPlaceCase{"AboveAtTheBottom", 1024, 768, 40, 700, -1, yAbove},
                      // The left edge 100 pixels from the right edge: at 1024 - 202.
                      TPlaceCase{"MovedLeftAtTheRightEdge", 1024, 768, 924, 60, 822, yBelow},
                      // A screen smaller than the pop-up: at 0, 0.
                      TPlaceCase{"AtTheOriginOfATinyScreen", 150, 100, 200, 200, 0, yZero}),
    [](const ::testing::TestParamInfo<TPlaceCase>& I) { return std::string(I.param.Name); });

TEST_F(CalEditTest, OnATinyScreenTheRealPopupSitsAtTheOriginAndStillWorks) {
  Screen->SetSize(150, 100);
  int left = -1, top = -1;
  RealCalendar({[&] {
                  left = OpenCalendar()->Left();
                  top = OpenCalendar()->Top();
                },
                [] { PressKey(VK_NEXT); }, [] { PressKey(VK_RETURN); }});
  ClickButton();
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(Iso(Cal->Value()), "2027-01-24");
}

TEST_F(CalEditTest, CalCenterAsksForTheCentredCalendar) {
  Cal->SetCalCenter(true);
  F().Dialogs().AnswerCalendar(D(2026, 3, 3));
  ClickButton();
  EXPECT_FALSE(F().Dialogs().CalendarRequests().back().Positioned);
  EXPECT_EQ(Iso(Cal->Value()), "2026-03-03");
}

// ---- refusals -----------------------------------------------------------------------------------------

TEST_F(CalEditTest, AReadOnlyCalendarEditOpensNothingAndFiresNoOnCalClick) {
  int clicks = 0;
  Cal->SetOnCalClick([&](TObject*) { ++clicks; });
  Cal->SetReadOnly(true);
  Cal->CalClick(Cal->Button());
  F().Focus("Cal");
  F().Press(VK_DOWN, TShiftState{ssAlt});
  EXPECT_FALSE(Cal->Button()->Enabled());
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(F().Dialogs().CalendarRequests().empty());   // a request would raise: none scripted
}

TEST_F(CalEditTest, OnAReadOnlyDatasetTheButtonOnlyBeeps) {
  D0.Data->SetReadOnly(true);
  int clicks = 0;
  Cal->SetOnCalClick([&](TObject*) { ++clicks; });
  const int beeps = F().Beeps();
  ClickButton();
  F().Press(VK_DOWN, TShiftState{ssAlt});
  EXPECT_EQ(F().Beeps(), beeps + 2);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(F().Dialogs().CalendarRequests().empty());
  EXPECT_EQ(D0.Data->State(), dsBrowse);
}

// ---- OnPopupCalendar ----------------------------------------------------------------------------------

TEST_F(CalEditTest, OnPopupCalendarReplacesTheCalendarAndItsDateIsTaken) {
  TDateTime given = 0;
  Cal->SetOnPopupCalendar([&](TObject*, TDateTime& Date) {
    given = Date;
    Date = D(2026, 8, 8) + 0.75;
  });
  ClickButton();
  EXPECT_EQ(Iso(given), "2026-12-24");
  EXPECT_EQ(Cal->Value(), D(2026, 8, 8));   // the whole day only
  F().Tab();
  EXPECT_EQ(Iso(Day()->AsDateTime()), "2026-08-08");
}

TEST_F(CalEditTest, OnPopupCalendarLeavingANullControlAloneWritesNothing) {
  D0.Data->Next();
  Cal->SetOnPopupCalendar([](TObject*, TDateTime&) {});
  ClickButton();
  EXPECT_TRUE(Cal->Null());
  F().Tab();
  EXPECT_EQ(D0.Data->State(), dsBrowse);
  EXPECT_TRUE(Day()->IsNull());
}

TEST_F(CalEditTest, AnExceptionFromTheHandlerLeavesTheControlsEnabled) {
  Cal->SetOnPopupCalendar([](TObject*, TDateTime&) { throw EConvertError("no date today"); });
  EXPECT_THROW(Cal->CalClick(Cal->Button()), EConvertError);
  EXPECT_TRUE(Cal->Button()->Enabled());
  EXPECT_TRUE(Cal->Enabled());
  Cal->SetOnPopupCalendar(nullptr);
  F().Dialogs().AnswerCalendar(D(2026, 1, 1));
  ClickButton();   // the button works again
  EXPECT_EQ(Iso(Cal->Value()), "2026-01-01");
}

// ---- a linked TQORCalendar ------------------------------------------------------------------------------

class CalEditLinked : public CalEditTest {
protected:
  CalEditLinked() {
    Comp = new TQORCalendar(F().Form());
    Comp->SetName("Comp");
    Comp->SetTitle("Its own");
    Comp->SetOnConvert([this](TObject*, String&) { ++Converts; });
    Cal->SetCalendarControl(Comp);
    Cal->SetCalTitle("Ship on");
  }
  TQORCalendar* Comp = nullptr;
  int Converts = 0;
};

TEST_F(CalEditLinked, TheComponentRunsWithCalTitleAndKeepsItsOwn) {
  F().Dialogs().AnswerCalendar(D(2026, 4, 30));
  ClickButton();
  const TCalendarRequest& r = F().Dialogs().CalendarRequests().back();
  EXPECT_EQ(r.Title, "Ship on");
  EXPECT_TRUE(r.Positioned);
  EXPECT_EQ(Iso(r.Date), "2026-12-24");
  EXPECT_EQ(Comp->Title(), "Its own");
  EXPECT_EQ(Iso(Cal->Value()), "2026-04-30");
  F().Tab();
  EXPECT_EQ(Iso(Day()->AsDateTime()), "2026-04-30");
}

TEST_F(CalEditLinked, TheEditTakesTheComponentsConversionEvent) {
  F().Focus("Cal");
  F().Press('A', TShiftState{ssCtrl});
  F().Type("3/4/2026");
  F().Tab();
  EXPECT_GE(Converts, 1);
  EXPECT_EQ(Iso(Day()->AsDateTime()), "2026-03-04");
}

TEST_F(CalEditLinked, TheButtonShowsTheComponentsGlyphAndTheBuiltInOneForAnEmptyGlyph) {
  TBitmap two(32, 16);   // two images side by side
  Comp->SetGlyph(&two);
  Comp->SetUseGlyph(true);
  EXPECT_EQ(Cal->Button()->Glyph()->Width(), 32);
  EXPECT_EQ(Cal->Button()->NumGlyphs(), 2);
  TBitmap empty;
  Comp->SetGlyph(&empty);
  TBitmap builtIn;
  LoadCalendarBtn(&builtIn);
  EXPECT_TRUE(*Cal->Button()->Glyph() == builtIn);
  EXPECT_EQ(Cal->Button()->NumGlyphs(), 1);
}

TEST_F(CalEditLinked, DestroyingTheComponentUnlinksItAndItsHandler) {
  TBitmap glyph(16, 16);
  Comp->SetGlyph(&glyph);
  Comp->SetUseGlyph(true);
  delete Comp;
  Comp = nullptr;
  EXPECT_EQ(Cal->CalendarControl(), nullptr);
  TBitmap builtIn;
  LoadCalendarBtn(&builtIn);
  EXPECT_TRUE(*Cal->Button()->Glyph() == builtIn);
  const int before = Converts;
  F().Focus("Cal");
  F().Press('A', TShiftState{ssCtrl});
  F().Type("5/6/2026");
  F().Tab();
  EXPECT_EQ(Converts, before);   // the freed component's handler is never called
  EXPECT_EQ(Iso(Day()->AsDateTime()), "2026-05-06");
  // The built-in pop-up takes over.
  F().Dialogs().AnswerCalendar(D(2026, 6, 1));
  ClickButton();
  EXPECT_EQ(F().Dialogs().CalendarRequests().back().Title, "Ship on");
  EXPECT_EQ(Iso(Cal->Value()), "2026-06-01");
}

TEST_F(CalEditLinked, TheComponentDestroyedWhileItsPopupIsOpenIsACancel) {
  RealCalendar({[] { PressKey(VK_RIGHT); }, [this] {
                  delete Comp;
                  Comp = nullptr;
                }});
  ClickButton();
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(Cal->CalendarControl(), nullptr);
  EXPECT_EQ(Iso(Cal->Value()), "2026-12-24");
  EXPECT_TRUE(Cal->Button()->Enabled());
  EXPECT_TRUE(Cal->Enabled());
  EXPECT_EQ(D0.Data->State(), dsBrowse);
}

TEST_F(CalEditLinked, TheEditDestroyedWhileTheComponentsPopupIsOpenIsACancel) {
  RealCalendar({[this] {
    Cal->Free();
    Cal = nullptr;
  }});
  TQORDbCalEdit* c = D0.F.Get<TQORDbCalEdit>("Cal");
  ASSERT_NE(c, nullptr);
  c->CalClick(c->Button());   // returns with c gone: nothing of it is touched
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(Comp->Title(), "Its own");
  EXPECT_EQ(Comp->Opener(), nullptr);
  EXPECT_EQ(Comp->NotifyCount(), 0);
}

TEST_F(CalEditTest, TheEditDestroyedWhileItsPopupIsOpenIsACancel) {
  RealCalendar({[this] {
    Cal->Free();
    Cal = nullptr;
  }});
  TQORDbCalEdit* c = Cal;
  c->CalClick(c->Button());
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(D0.Data->State(), dsBrowse);
}

// ---- published properties -----------------------------------------------------------------------------

TEST_F(CalEditTest, DefaultsAreNotWrittenAndChangesRoundTrip) {
  const std::string text = WriteComponentText(F().Form());
  const size_t from = text.find("object Cal:");
  ASSERT_NE(from, std::string::npos);
  const std::string plain = text.substr(from, text.find("\n  end", from) - from);
  for (const char* name : {"CalTitle", "CalCenter", "FlatCalBtn", "AutoSize", "Version", "FormatType", "Width", "Height",
                           "Alignment", "NullStr", "CalendarControl"})
    EXPECT_EQ(plain.find(std::string("    ") + name + " ="), std::string::npos) << name << "\n" << plain;

  auto* comp = new TQORCalendar(F().Form());
  comp->SetName("Comp");
  Cal->SetCalendarControl(comp);
  Cal->SetCalTitle("Ship on");
  Cal->SetCalCenter(true);
  Cal->SetFlatCalBtn(false);
  Cal->SetWidth(130);
  const std::string saved = WriteComponentText(F().Form());
  TComponent* root = ReadComponentText(saved, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), saved);
  auto* back = dynamic_cast<TQORDbCalEdit*>(root->FindComponent("Cal"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->CalTitle(), "Ship on");
  EXPECT_TRUE(back->CalCenter());
  EXPECT_FALSE(back->FlatCalBtn());
  EXPECT_EQ(back->Width(), 130);
  EXPECT_EQ(back->CalendarControl(), root->FindComponent("Comp"));
  EXPECT_EQ(back->Version(), "2.3.2");
  root->Free();
}

// ---- SQLite -------------------------------------------------------------------------------------------

class SQLiteCalEdit : public ::testing::Test {
protected:
  String Stored(const String& Sql) {
    TSQLiteConnection other(nullptr);
    other.SetDatabaseName(Db.Path());
    TSQLiteQuery q(nullptr);
    q.SetConnection(&other);
    q.SQL()->SetText(Sql);
    q.Open();
    return q.Fields(0)->IsNull() ? String("NULL") : q.Fields(0)->AsString();
  }
  TFixedClock Clock{D(2026, 12, 10) + 0.5};
  TServiceOverride<TClockService> ClockGuard{&Clock, &vcl::Clock, &SetClock};
  TLocaleSettingsSaver Locale;
  sqltest::TempDb Db;
  qortest::TFormFixture F;
};

TEST_F(SQLiteCalEdit, TheAcceptedDateIsTheOneInTheFile) {
  auto* conn = sqltest::NewDatabase(F.Form(), Db);
  conn->ExecSQL("CREATE TABLE orders (id INTEGER PRIMARY KEY, shipped DATE, note TEXT)");
  conn->ExecSQL("INSERT INTO orders (shipped, note) VALUES ('2026-12-24', 'a'), (NULL, 'b')");
  auto* table = new TSQLiteTable(F.Form());
  table->SetConnection(conn);
  table->SetTableName("orders");
  auto* src = new TDataSource(F.Form());
  src->SetDataSet(table);
  auto* cal = F.Add<TQORDbCalEdit>("Cal");
  cal->SetDataSource(src);
  cal->SetDataField("shipped");
  F.Add<TEdit>("Other");
  table->Open();
  F.Show();
  F.PropagateExceptions(true);
  F.Focus("Cal");
  // First record: two weeks on, accepted with Enter.
  F.Dialogs().RunRealCalendar();
  F.Dialogs().AnswerModal(RunModalInput({[] { PressKey(VK_DOWN); }, [] { PressKey(VK_DOWN); }, [] { PressKey(VK_RETURN); }}));
  ClickAt(F.Form(), CenterInForm(cal->Button()));
  F.Tab();
  table->Post();
  // Second record (null): cancelled, so it stays null.
  table->Next();
  F.Focus("Cal");
  F.Dialogs().RunRealCalendar();
  F.Dialogs().AnswerModal(RunModalInput({[] { PressKey(VK_RIGHT); }, [] { PressKey(VK_ESCAPE); }}));
  ClickAt(F.Form(), CenterInForm(cal->Button()));
  F.Tab();
  EXPECT_EQ(table->State(), dsBrowse);
  EXPECT_EQ(Stored("SELECT group_concat(coalesce(shipped, 'NULL'), '|') FROM (SELECT shipped FROM orders ORDER BY id)"),
            "2027-01-07|NULL");
}

} // namespace
