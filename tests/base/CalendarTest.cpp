// The calendar pop-up run for real under scripted keys and clicks (accept, cancel, Today, a click
// on a day, a click outside that reaches nothing), its placement (given, centred, clamped on a
// screen smaller than itself and still usable), a caller destroyed while it is open, and the
// TQORCalendar component: Execute / ExecutePos, its notify list, its published properties and a
// form-file round trip.
#include "base/QORCalendar.h"

#include "base/QORDialogs.h"
#include "base/QORGlyphs.h"
#include "base/QORResStrings.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Locale.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vcl;
using namespace qor;
using qortest::TFormFixture;

namespace {

TDateTime D(int Y, int M, int Dd) { return EncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(Dd)); }
std::string Iso(TDateTime V) { return DateTimeToISO(V, true, false); }

TQORCalendarForm* OpenCalendar() { return dynamic_cast<TQORCalendarForm*>(ModalForm()); }

// The fixture's form and its button, for the steps of the case table.
TCustomForm* gMainForm = nullptr;
TControl* gOutside = nullptr;

TPoint DayPoint(TQORCalendarForm* Form, TDateTime Day) {
  TMonthCalendar* c = Form->Calendar();
  int row = -1, col = -1;
  EXPECT_TRUE(c->CellOf(Day, row, col));
  const TRect r = c->CellRect(row, col);
  return Form->ScreenToClient(c->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
}

class CalendarFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    Outside = F.Add<TButton>("Outside");
    Outside->SetOnClick([this](TObject*) { ++OutsideClicks; });
    F.Show();
    gMainForm = F.Form();
    gOutside = Outside;
  }
  /// Runs the real calendar on Start with the steps as the user's input.
  bool Run(TDateTime& Date, std::vector<TModalStep> Steps, bool Positioned = true, int X = 10, int Y = 20) {
    F.Dialogs().RunRealCalendar();
    F.Dialogs().AnswerModal([this, Steps = std::move(Steps)](TObject* Form) {
      Seen = dynamic_cast<TQORCalendarForm*>(Form);
      if (Seen) {
        Left = Seen->Left();
        Top = Seen->Top();
        Width = Seen->Width();
        Height = Seen->Height();
        Title = Seen->TitleLabel()->Caption();
      }
      return RunModalInput(Steps)(Form);
    });
    return Positioned ? DisplayCalendarPos("Ship on", Date, X, Y) : DisplayCalendar("Ship on", Date);
  }
  TFixedClock Clock{D(2026, 12, 10) + 0.25};
  TServiceOverride<TClockService> ClockGuard{&Clock, &vcl::Clock, &SetClock};
  TLocaleSettingsSaver Locale;
  TFormFixture F;
  TButton* Outside = nullptr;
  int OutsideClicks = 0;
  TQORCalendarForm* Seen = nullptr;
  int Left = -1, Top = -1, Width = 0, Height = 0;
  String Title;
};

void Key(Word K, TShiftState S = {}) { PressKey(K, S); }

struct TDriveCase {
  const char* Name;
  std::function<std::vector<TModalStep>()> Steps;
  bool Accepted;
  TDateTime Result;   // the date afterwards (unchanged when cancelled)
};

class CalendarFormDrive : public CalendarFormTest, public ::testing::WithParamInterface<TDriveCase> {};

TEST_P(CalendarFormDrive, TheUserPicksOrCancels) {
  const TDriveCase& c = GetParam();
  TDateTime d = D(2026, 12, 24);
  EXPECT_EQ(Run(d, c.Steps()), c.Accepted);
  EXPECT_EQ(Iso(d), Iso(c.Result));
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(OutsideClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Input, CalendarFormDrive,
    ::testing::Values(
        TDriveCase{"EnterAcceptsTheStartDay", [] { return std::vector<TModalStep>{[] { Key(VK_RETURN); }}; }, true,
                   D(2026, 12, 24)},
        TDriveCase{"ArrowsThenEnter",
                   [] {
                     return std::vector<TModalStep>{[] { Key(VK_RIGHT); }, [] { Key(VK_DOWN); }, [] { Key(VK_RETURN); }};
                   },
                   true, D(2027, 1, 1)},
        TDriveCase{"PageKeysThenEnter",
                   [] {
                     return std::vector<TModalStep>{[] { Key(VK_NEXT); }, [] { Key(VK_PRIOR, TShiftState{ssCtrl}); },
                                                    [] { Key(VK_RETURN); }};
                   },
                   true, D(2026, 1, 24)},
        TDriveCase{"EscCancelsAfterMoves",
                   [] { return std::vector<TModalStep>{[] { Key(VK_LEFT); }, [] { Key(VK_ESCAPE); }}; }, false,
                   D(2026, 12, 24)},
        TDriveCase{"EscCancelsWithTheFocusOnToday",
                   [] { return std::vector<TModalStep>{[] { Key(VK_TAB); }, [] { Key(VK_ESCAPE); }}; }, false,
                   D(2026, 12, 24)},
        TDriveCase{"TheTodayButtonAcceptsToday",
                   [] {
                     return std::vector<TModalStep>{[] { Key(VK_LEFT); },
                                                    [] { ClickAt(OpenCalendar(), CenterInForm(OpenCalendar()->TodayButton())); }};
                   },
                   true, D(2026, 12, 10)},
        TDriveCase{"EnterOnTheFocusedTodayButtonAcceptsToday",
                   [] { return std::vector<TModalStep>{[] { Key(VK_TAB); }, [] { Key(VK_RETURN); }}; }, true,
                   D(2026, 12, 10)},
        TDriveCase{"AClickOnADayAcceptsIt",
                   [] {
                     return std::vector<TModalStep>{[] { ClickAt(OpenCalendar(), DayPoint(OpenCalendar(), D(2026, 12, 3))); }};
                   },
                   true, D(2026, 12, 3)},
        TDriveCase{"AClickOutsideCancelsAndReachesNothing",
                   [] {
                     return std::vector<TModalStep>{[] { Key(VK_RIGHT); },
                                                    [] { ClickAt(gMainForm, CenterInForm(gOutside)); }};
                   },
                   false, D(2026, 12, 24)}),
    [](const ::testing::TestParamInfo<TDriveCase>& I) { return std::string(I.param.Name); });

TEST_F(CalendarFormTest, TheFormShowsTheTitleAndFitsTheRoomCallersReserve) {
  TDateTime d = D(2026, 12, 24);
  ASSERT_TRUE(Run(d, {[] { Key(VK_RETURN); }}));
  EXPECT_EQ(Title, "Ship on");
  EXPECT_LE(Width, 202);
  EXPECT_LE(Height, 272);
  EXPECT_EQ(Left, 10);
  EXPECT_EQ(Top, 20);
}

TEST_F(CalendarFormTest, DisplayCalendarCentresOnTheScreen) {
  TDateTime d = D(2026, 12, 24);
  ASSERT_TRUE(Run(d, {[] { Key(VK_RETURN); }}, false));
  EXPECT_EQ(Left, (1024 - Width) / 2);
  EXPECT_EQ(Top, (768 - Height) / 2);
}

TEST_F(CalendarFormTest, OnAScreenSmallerThanItselfItSitsAtTheOriginAndStillWorks) {
  Screen->SetSize(150, 120);
  TDateTime d = D(2026, 12, 24);
  ASSERT_TRUE(Run(d, {[] { Key(VK_RIGHT); }, [] { ClickAt(OpenCalendar(), DayPoint(OpenCalendar(), D(2026, 12, 2))); }}, true,
                  -40, -300));
  EXPECT_EQ(Left, 0);
  EXPECT_EQ(Top, 0);
  EXPECT_EQ(Iso(d), Iso(D(2026, 12, 2)));
}

TEST_F(CalendarFormTest, AnOpenCalendarStartsOnTheDateItIsGiven) {
  TDateTime d = D(1, 1, 1);
  ASSERT_TRUE(Run(d, {[] {
                        EXPECT_EQ(OpenCalendar()->Calendar()->HeaderText(), "January 1");
                        Key(VK_LEFT);
                      },
                      [] { Key(VK_RETURN); }}));
  EXPECT_EQ(Iso(d), Iso(D(1, 1, 1)));   // the move stopped at the first day
}

TEST_F(CalendarFormTest, TheWeekStartsOnTheLocalesFirstDay) {
  FirstDayOfWeek = 2;
  TDateTime d = D(2026, 12, 24);
  ASSERT_TRUE(Run(d, {[] {
                        TDateTime first = 0;
                        ASSERT_TRUE(OpenCalendar()->Calendar()->CellDate(0, 0, first));
                        EXPECT_EQ(Iso(first), Iso(D(2026, 11, 30)));   // a Monday
                      },
                      [] { Key(VK_RETURN); }}));
}

TEST_F(CalendarFormTest, UnscriptedTheCalendarRaises) {
  TDateTime d = D(2026, 12, 24);
  EXPECT_THROW(DisplayCalendar("Ship on", d), EInvalidOperation);
  EXPECT_EQ(Iso(d), Iso(D(2026, 12, 24)));
}

// ---- the component --------------------------------------------------------------------------------

class CalendarComponentTest : public CalendarFormTest {
protected:
  void SetUp() override {
    CalendarFormTest::SetUp();
    Cal = new TQORCalendar(F.Form());
    Cal->SetName("Cal");
  }
  TQORCalendar* Cal = nullptr;
};

TEST_F(CalendarComponentTest, ExecuteTakesTheDateOnlyWhenAccepted) {
  Cal->SetDate(D(2026, 5, 1));
  Cal->SetTitle("Pick");
  F.Dialogs().AnswerCalendar(D(2026, 5, 9));
  EXPECT_TRUE(Cal->Execute());
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(2026, 5, 9)));
  const TCalendarRequest& r = F.Dialogs().CalendarRequests().back();
  EXPECT_FALSE(r.Positioned);
  EXPECT_EQ(r.Title, "Pick");
  EXPECT_EQ(Iso(r.Date), Iso(D(2026, 5, 1)));

  F.Dialogs().CancelCalendar();
  EXPECT_FALSE(Cal->ExecutePos(30, 40));
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(2026, 5, 9)));
  EXPECT_TRUE(F.Dialogs().CalendarRequests().back().Positioned);
  EXPECT_EQ(F.Dialogs().CalendarRequests().back().X, 30);
  EXPECT_EQ(F.Dialogs().CalendarRequests().back().Y, 40);
}

TEST_F(CalendarComponentTest, ExecutePosRunsTheRealFormWhereAsked) {
  Cal->SetDate(D(2026, 12, 24));
  F.Dialogs().RunRealCalendar();
  F.Dialogs().AnswerModal([this](TObject* Form) {
    auto* f = dynamic_cast<TQORCalendarForm*>(Form);
    EXPECT_NE(f, nullptr);
    if (f) {
      Left = f->Left();
      Top = f->Top();
      Title = f->TitleLabel()->Caption();
    }
    return RunModalInput({[] { Key(VK_UP); }, [] { Key(VK_RETURN); }})(Form);
  });
  EXPECT_TRUE(Cal->ExecutePos(70, 80));
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(2026, 12, 17)));
  EXPECT_EQ(Left, 70);
  EXPECT_EQ(Top, 80);
  EXPECT_EQ(Title, rsDefCalCaption());
}

TEST_F(CalendarComponentTest, DestroyedWhileItsCalendarIsOpenTheCallIsACancel) {
  F.Dialogs().RunRealCalendar();
  F.Dialogs().AnswerModal(RunModalInput({[] { Key(VK_RIGHT); }, [this] {
                                           delete Cal;
                                           Cal = nullptr;
                                         }}));
  TQORCalendar* c = Cal;
  EXPECT_FALSE(c->Execute());   // c is gone afterwards: nothing of it may be touched
  EXPECT_EQ(ModalForm(), nullptr);
}

TEST_F(CalendarComponentTest, DestroyedWhileItsCalendarIsOpenTheOpenerIsLeftAlone) {
  // An opener control set: its destruction closes the pop-up too.
  auto* opener = F.Add<TEdit>("Opener");
  Cal->SetOpener(opener);
  F.Dialogs().RunRealCalendar();
  F.Dialogs().AnswerModal(RunModalInput({[&] { opener->Free(); }}));
  EXPECT_FALSE(Cal->Execute());
  EXPECT_EQ(ModalForm(), nullptr);
}

/// A panel that counts its glyph redraws and may unlink panels while it is told.
class TCountingPanel : public TQORCustomBtnPanel {
public:
  explicit TCountingPanel(TComponent* AOwner) : TQORCustomBtnPanel(AOwner) {}
  void RedrawGlyph() override {
    ++Redraws;
    if (OnRedraw) OnRedraw(this);
  }
  int Redraws = 0;
  std::function<void(TCountingPanel*)> OnRedraw;
};

TEST_F(CalendarComponentTest, GlyphChangesReachThePanelsStillListedAlsoWhenOneLeavesMeanwhile) {
  auto* a = new TCountingPanel(F.Form());
  auto* b = new TCountingPanel(F.Form());
  auto* c = new TCountingPanel(F.Form());
  Cal->AddToNotifyGlyphChanges(a);
  Cal->AddToNotifyGlyphChanges(b);
  Cal->AddToNotifyGlyphChanges(c);
  Cal->AddToNotifyGlyphChanges(b);   // once only
  EXPECT_EQ(Cal->NotifyCount(), 3);
  // a leaves itself and frees c while being told: c, gone, is not called.
  a->OnRedraw = [&](TCountingPanel* Self) {
    Cal->RemoveFromNotifyGlyphChanges(Self);
    Cal->RemoveFromNotifyGlyphChanges(c);
    delete c;
    c = nullptr;
  };
  Cal->SetUseGlyph(true);
  EXPECT_EQ(a->Redraws, 1);
  EXPECT_EQ(b->Redraws, 1);
  EXPECT_EQ(Cal->NotifyCount(), 1);
  TBitmap glyph;
  LoadCalc1Btn(&glyph);
  Cal->SetGlyph(&glyph);
  EXPECT_EQ(a->Redraws, 1);
  EXPECT_EQ(b->Redraws, 2);
  Cal->SetUseGlyph(true);   // unchanged: nobody told
  EXPECT_EQ(b->Redraws, 2);
  // A panel freed while still listed is dropped, not called.
  delete b;
  EXPECT_EQ(Cal->NotifyCount(), 0);
  Cal->SetUseGlyph(false);
}

TEST_F(CalendarComponentTest, APanelOwnedElsewhereAndFreedWhileListedIsNeverCalled) {
  auto* other = new TForm(nullptr);
  auto* p = new TCountingPanel(other);
  Cal->AddToNotifyGlyphChanges(p);
  other->Free();   // frees p without unlinking it
  EXPECT_EQ(Cal->NotifyCount(), 0);
  Cal->SetUseGlyph(true);
}

TEST_F(CalendarComponentTest, PublishedPropertiesRoundTripAndDefaultsAreNotWritten) {
  Cal->SetDate(D(2026, 7, 4));
  const std::string plain = WriteComponentText(F.Form());
  EXPECT_EQ(plain.find("Title"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("UseGlyph"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("Version"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("Glyph"), std::string::npos) << plain;

  Cal->SetTitle("Delivery");
  Cal->SetUseGlyph(true);
  const std::string saved = WriteComponentText(F.Form());
  TComponent* root = ReadComponentText(saved, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), saved);
  auto* back = dynamic_cast<TQORCalendar*>(root->FindComponent("Cal"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Iso(back->Date()), Iso(D(2026, 7, 4)));
  EXPECT_EQ(back->Title(), "Delivery");
  EXPECT_TRUE(back->UseGlyph());
  EXPECT_EQ(back->Version(), "2.3.2");
  root->Free();
}

TEST_F(CalendarComponentTest, ItIsARegisteredClass) {
  EXPECT_NE(GetClass("TQORCalendar"), nullptr);
  EXPECT_EQ(Cal->Title(), rsDefCalCaption());
  EXPECT_FALSE(Cal->UseGlyph());
  EXPECT_EQ(Iso(Cal->Date()), Iso(D(2026, 12, 10)));   // today, from the clock
}

} // namespace
