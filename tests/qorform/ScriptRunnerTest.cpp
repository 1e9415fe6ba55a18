// The qorform script runner with pop-ups: the lines after the one that opened a modal form go to
// that form until it closes (keys, typing, clicks by name or by point, nested pop-ups), a click on
// the form below cancels the pop-up, a script that ends or fails inside a pop-up cancels it and
// stops; `answer calc` / `answer calendar` queue answers (and refuse bad operands, naming the
// line), a request with no answer runs the real dialog; `snapshot` writes the screen with the
// pop-up on top at its position.
#include "apps/qorform/ScriptRunner.h"

#include "base/QORCalculator.h"
#include "platform/controls/Popups.h"
#include "platform/controls/Timers.h"
#include "platform/rtl/SysUtils.h"
#include "support/FormFixture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

using namespace vcl;
using qorform::EScriptError;
using qorform::TScriptRunner;
using qortest::TFormFixture;

namespace {

class PopupScriptTest : public ::testing::Test {
protected:
  void SetUp() override {
    MainEdit = F.Add<TEdit>("MainEdit");
    Open = F.Add<TButton>("Open");
    Other = F.Add<TButton>("Other");
    Other->SetOnClick([this](TObject*) { ++OtherClicks; });
    Open->SetOnClick([this](TObject*) {
      TPopupForm* p = MakePopup("Popup", PopupAt);
      Result = p->Popup(Open, PopupAt);
      Typed = PopupEdit->Text();
      p->Free();
    });
    F.Show();
    F.Focus("MainEdit");
  }
  // A test that installs its own calculator dialog puts the library's back.
  void TearDown() override { qor::InstallCalculatorDialog(); }

  // A pop-up with an edit, an OK and a Cancel button and a button opening a second pop-up.
  TPopupForm* MakePopup(const std::string& Name, TPoint At) {
    auto* p = new TPopupForm(F.Form());
    p->SetName(Name);
    p->SetBounds(At.X, At.Y, 120, 100);
    p->SetColor(clYellow);
    PopupEdit = new TEdit(p);
    PopupEdit->SetName("PopupEdit");
    PopupEdit->SetParent(p);
    PopupEdit->SetBounds(4, 4, 100, 21);
    auto* ok = new TButton(p);
    ok->SetName("OkBtn");
    ok->SetParent(p);
    ok->SetBounds(4, 40, 50, 25);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    auto* cancel = new TButton(p);
    cancel->SetName("CancelBtn");
    cancel->SetParent(p);
    cancel->SetBounds(60, 40, 50, 25);
    cancel->SetModalResult(mrCancel);
    auto* more = new TButton(p);
    more->SetName("MoreBtn");
    more->SetParent(p);
    more->SetBounds(4, 70, 50, 25);
    more->SetOnClick([this, p](TObject*) {
      TEdit* outer = PopupEdit;
      TPopupForm* inner = MakePopup("Inner", TPoint{p->Left() + 20, p->Top() + 20});
      InnerResult = inner->Popup(nullptr, TPoint{inner->Left(), inner->Top()});
      InnerTyped = PopupEdit->Text();
      inner->Free();
      PopupEdit = outer;
    });
    p->SetActiveControl(PopupEdit);
    return p;
  }

  /// Runs a script text; the runner's output lands in Out.
  int Run(const std::string& Script) {
    TScriptRunner runner(F.Form(), Out);
    std::istringstream in(Script);
    return runner.Run(in, "t.script");
  }
  /// The message of the script error a script raises ("" when it runs through).
  std::string ErrorOf(const std::string& Script) {
    try {
      Run(Script);
    } catch (const EScriptError& e) {
      return e.Message();
    }
    return "";
  }

  TFormFixture F;
  std::ostringstream Out;
  TEdit* MainEdit = nullptr;
  TButton* Open = nullptr;
  TButton* Other = nullptr;
  TEdit* PopupEdit = nullptr;
  TPoint PopupAt{200, 150};
  int Result = -1, InnerResult = -1, OtherClicks = 0;
  std::string Typed, InnerTyped;
};

struct TRoutingCase {
  const char* Name;
  const char* Script;
  int Result;          // the pop-up's modal result
  const char* Typed;   // what the pop-up's edit held when it closed
  const char* Main;    // the main form's edit afterwards
};

class PopupRoutingTest : public PopupScriptTest, public ::testing::WithParamInterface<TRoutingCase> {};

TEST_P(PopupRoutingTest, LinesGoToThePopupUntilItClosesThenBackToTheForm) {
  const TRoutingCase& c = GetParam();
  EXPECT_EQ(Run(c.Script), 0) << Out.str();
  EXPECT_EQ(Result, c.Result) << Out.str();
  EXPECT_EQ(Typed, c.Typed);
  EXPECT_EQ(MainEdit->Text(), c.Main);
  EXPECT_EQ(OtherClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PopupRoutingTest,
    ::testing::Values(
        // Clicking Open focused it: after the pop-up the script focuses the edit again.
        TRoutingCase{"TypingAndEnter", "click Open\ntype 12\nkey Enter\nfocus MainEdit\ntype x\n", mrOk, "12", "x"},
        TRoutingCase{"ClickOnAPopupControlByName", "click Open\ntype 7\nclick CancelBtn\nfocus MainEdit\ntype y\n",
                     mrCancel, "7", "y"},
        // OK sits at 4, 40 (50 x 25) in the pop-up's client area.
        TRoutingCase{"ClickAtAPointOfThePopup", "click Open\ntype 3\nclick 20 50\nfocus MainEdit\ntype z\n", mrOk, "3", "z"},
        TRoutingCase{"ClickAtAPointOfAControl", "click Open 2 2\ntype 4\nclick OkBtn 48 23\nfocus MainEdit\ntype v\n",
                     mrOk, "4", "v"},
        TRoutingCase{"AClickOnTheFormBelowCancelsThePopupAndGoesNoFurther",
                     "click Open\ntype 5\nclick Other\nfocus MainEdit\ntype w\n", mrCancel, "5", "w"},
        TRoutingCase{"ExpectAndShowLookInThePopupFirst",
                     "click Open\ntype 9\nexpect PopupEdit 9\nexpect MainEdit \nkey Enter\n", mrOk, "9", ""}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(PopupScriptTest, ANestedPopupTakesTheLinesUntilItClosesThenTheOuterOneAgain) {
  EXPECT_EQ(Run("click Open\ntype 1\nclick MoreBtn\ntype 2\nkey Enter\nfocus PopupEdit\nkey End\ntype 3\nkey Enter\nfocus MainEdit\ntype 4\n"), 0) << Out.str();
  EXPECT_EQ(InnerResult, mrOk);
  EXPECT_EQ(InnerTyped, "2");
  EXPECT_EQ(Result, mrOk);
  EXPECT_EQ(Typed, "13");
  EXPECT_EQ(MainEdit->Text(), "4");
  EXPECT_EQ(Out.str(),
            "pop-up Popup opens\npop-up Inner opens\npop-up Inner closes (OK)\npop-up Popup closes (OK)\n");
}

TEST_F(PopupScriptTest, APopupATimerOpensWhileTheScriptWaitsTakesTheFollowingLines) {
  auto* timer = new TTimer(F.Form());
  timer->SetInterval(100);
  timer->SetOnTimer([this, timer](TObject*) {
    timer->SetEnabled(false);
    Open->Click();
  });
  timer->SetEnabled(true);
  EXPECT_EQ(Run("wait 250\ntype 8\nkey Enter\ntype u\n"), 0) << Out.str();
  EXPECT_EQ(Result, mrOk);
  EXPECT_EQ(Typed, "8");
  EXPECT_EQ(MainEdit->Text(), "u");
  // A bad line in it stops the script at the wait's end, not later.
  timer->SetEnabled(true);
  const std::string error = ErrorOf("wait 250\nkey Nope\ntype w\n");
  EXPECT_NE(error.find("t.script:2: unknown key 'Nope'"), std::string::npos) << error;
  EXPECT_EQ(Result, mrCancel);
  EXPECT_EQ(MainEdit->Text(), "u");
}

TEST_F(PopupScriptTest, AScriptThatEndsWhileThePopupIsOpenCancelsItAndStops) {
  const std::string error = ErrorOf("focus MainEdit\nclick Open\ntype 12\n");
  EXPECT_EQ(error.rfind("t.script:2: the script ended while the pop-up Popup this line opened was open", 0), 0u) << error;
  EXPECT_EQ(Result, mrCancel);
  EXPECT_EQ(Typed, "12");
}

TEST_F(PopupScriptTest, ABadLineInsideAPopupCancelsEveryOpenPopupAndNamesItsLine) {
  const std::string error = ErrorOf("click Open\nclick MoreBtn\ntype 2\nclick NoSuchButton\ntype 3\n");
  EXPECT_NE(error.find("t.script:4: no control named 'NoSuchButton'"), std::string::npos) << error;
  EXPECT_EQ(InnerResult, mrCancel);
  EXPECT_EQ(Result, mrCancel);
  EXPECT_EQ(MainEdit->Text(), "");   // line 5 never ran
}

// ---- answers ------------------------------------------------------------------------------------

class AnswerScriptTest : public PopupScriptTest {
protected:
  void SetUp() override {
    PopupScriptTest::SetUp();
    Calc = F.Add<TButton>("Calc");
    Calc->SetOnClick([this](TObject*) {
      TCalculatorRequest r;
      r.Value = 2;
      CalcAccepted = DialogDriver().RunCalculator(r);
      CalcValue = r.Value;
    });
    Cal = F.Add<TButton>("Cal");
    Cal->SetOnClick([this](TObject*) {
      TCalendarRequest r;
      r.Date = EncodeDate(2000, 1, 1);
      CalAccepted = DialogDriver().RunCalendar(r);
      CalDate = r.Date;
    });
  }
  TButton* Calc = nullptr;
  TButton* Cal = nullptr;
  bool CalcAccepted = false, CalAccepted = false;
  long double CalcValue = 0;
  TDateTime CalDate = 0;
};

TEST_F(AnswerScriptTest, QueuedAnswersAnswerTheRequestsInOrder) {
  EXPECT_EQ(Run("answer calc +1\nclick Calc\n"), 0);
  EXPECT_EQ(CalcValue, 1.0L);
  EXPECT_EQ(Run("answer calc -12.5e1\nanswer calendar 2026-02-28\nanswer calc cancel\n"
                "click Calc\nclick Cal\nexpect MainEdit \n"),
            0);
  EXPECT_TRUE(CalcAccepted);
  EXPECT_EQ(CalcValue, -125.0L);
  EXPECT_TRUE(CalAccepted);
  EXPECT_EQ(CalDate, EncodeDate(2026, 2, 28));
  // An answer no request took does not carry into the next script: there the real calculator
  // opens (and the script closes it).
  EXPECT_EQ(Run("click Calc\nkey Esc Esc\nanswer calendar CANCEL\nclick Cal\n"), 0) << Out.str();
  EXPECT_FALSE(CalcAccepted);
  EXPECT_EQ(Out.str(), "pop-up Calculator opens\npop-up Calculator closes (Cancel)\n");
  EXPECT_FALSE(CalAccepted);
  // Within one script the queued cancel answers the second request.
  EXPECT_EQ(Run("answer calc 3\nanswer calc cancel\nclick Calc\nexpect MainEdit \n"), 0);
  EXPECT_TRUE(CalcAccepted);
  EXPECT_EQ(CalcValue, 3.0L);
  EXPECT_EQ(Run("answer calc 3\nanswer calc cancel\nclick Calc\nclick Calc\n"), 0);
  EXPECT_FALSE(CalcAccepted);
}

TEST_F(AnswerScriptTest, WithoutAnAnswerTheRealDialogRunsAndTheScriptDrivesIt) {
  SetCalculatorDialog([this](TCalculatorRequest& R) {
    TPopupForm* p = MakePopup("CalcForm", TPoint{R.X, R.Y});
    PopupEdit->SetText(FloatToStr(static_cast<double>(R.Value)));
    const bool ok = p->Popup(nullptr, TPoint{R.X, R.Y}) == mrOk;
    if (ok) R.Value = StrToFloat(PopupEdit->Text());
    p->Free();
    return ok;
  });
  EXPECT_EQ(Run("click Calc\nkey End\ntype 5\nclick OkBtn\n"), 0) << Out.str();
  EXPECT_TRUE(CalcAccepted);
  EXPECT_EQ(CalcValue, 25.0L);
  // A queued answer goes first: the real dialog does not open.
  Out.str("");
  EXPECT_EQ(Run("answer calc 4\nclick Calc\n"), 0);
  EXPECT_EQ(CalcValue, 4.0L);
  EXPECT_EQ(Out.str(), "");
}

TEST_F(AnswerScriptTest, TheLibrarysCalculatorRunsAsARealFormUnderTheScript) {
  EXPECT_EQ(Run("click Calc\ntype 3\nclick BtnAdd\ntype 4\nshow Display\nkey Enter\n"), 0) << Out.str();
  EXPECT_TRUE(CalcAccepted) << Out.str();
  EXPECT_EQ(CalcValue, 7.0L);
  EXPECT_EQ(Out.str(), "pop-up Calculator opens\nDisplay: 4\npop-up Calculator closes (OK)\n");
  Out.str("");
  EXPECT_EQ(Run("click Calc\ntype 9\nkey Esc Esc\n"), 0) << Out.str();
  EXPECT_FALSE(CalcAccepted);
  EXPECT_EQ(Out.str(), "pop-up Calculator opens\npop-up Calculator closes (Cancel)\n");
}

struct TBadAnswerCase {
  const char* Name;
  const char* Line;
  const char* Says;
};

class BadAnswerTest : public PopupScriptTest, public ::testing::WithParamInterface<TBadAnswerCase> {};

TEST_P(BadAnswerTest, IsRefusedNamingTheLine) {
  const std::string error = ErrorOf(std::string("focus MainEdit\n") + GetParam().Line + "\n");
  EXPECT_EQ(error.rfind("t.script:2: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().Says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadAnswerTest,
    ::testing::Values(TBadAnswerCase{"NoKind", "answer", "needs an argument"},
                      TBadAnswerCase{"UnknownKind", "answer fridge 1", "takes calc VALUE"},
                      TBadAnswerCase{"NoValue", "answer calc", "takes calc VALUE"},
                      TBadAnswerCase{"TwoValues", "answer calc 1 2", "takes calc VALUE"},
                      TBadAnswerCase{"NotANumber", "answer calc abc", "not 'abc'"},
                      TBadAnswerCase{"ADecimalComma", "answer calc 1,5", "not '1,5'"},
                      TBadAnswerCase{"TrailingText", "answer calc 12x", "not '12x'"},
                      TBadAnswerCase{"TwoSigns", "answer calc +-1", "not '+-1'"},
                      TBadAnswerCase{"HexNumber", "answer calc 0x10", "not '0x10'"},
                      TBadAnswerCase{"NotFinite", "answer calc nan", "finite number"},
                      TBadAnswerCase{"Infinite", "answer calc inf", "finite number"},
                      TBadAnswerCase{"OutOfRange", "answer calc 1e999", "finite number"},
                      TBadAnswerCase{"NoSuchDay", "answer calendar 2026-02-30", "not '2026-02-30'"},
                      TBadAnswerCase{"TwoDigitYear", "answer calendar 26-02-01", "yyyy-mm-dd"},
                      TBadAnswerCase{"YearZero", "answer calendar 0000-01-01", "yyyy-mm-dd"},
                      TBadAnswerCase{"SlashDate", "answer calendar 2026/02/01", "yyyy-mm-dd"},
                      TBadAnswerCase{"MonthThirteen", "answer calendar 2026-13-01", "yyyy-mm-dd"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(AnswerScriptTest, TheCalendarEndsOfTheYearRangeAreDates) {
  EXPECT_EQ(Run("answer calendar 0001-01-01\nclick Cal\n"), 0);
  EXPECT_EQ(CalDate, EncodeDate(1, 1, 1));
  EXPECT_EQ(Run("answer calendar 9999-12-31\nclick Cal\n"), 0);
  EXPECT_EQ(CalDate, EncodeDate(9999, 12, 31));
}

// ---- snapshots ----------------------------------------------------------------------------------

/// A PNG read back: its size and pixels ($00RRGGBB).
struct TPng {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int X, int Y) const { return Pixels[static_cast<size_t>(Y) * Width + X] & 0xFFFFFFu; }
};

TPng ReadPng(const std::string& Path) {
  TPng out;
  cairo_surface_t* s = cairo_image_surface_create_from_png(Path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    out.Width = cairo_image_surface_get_width(s);
    out.Height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < out.Height; ++y)
      for (int x = 0; x < out.Width; ++x) out.Pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
  }
  cairo_surface_destroy(s);
  return out;
}

/// $00RRGGBB of a colour.
uint32_t Rgb(TColor C) {
  const int32_t v = ColorToRGB(C).Value;
  return static_cast<uint32_t>(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

class SnapshotTest : public PopupScriptTest {
protected:
  void SetUp() override {
    PopupScriptTest::SetUp();
    F.Form()->SetBounds(10, 20, 300, 200);
    F.Form()->SetColor(clAqua);
    Dir = std::filesystem::temp_directory_path() / ("qorform-snapshot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(Dir);
    PopupScriptTest::TearDown();
  }
  std::filesystem::path Dir;
};

TEST_F(SnapshotTest, ShowsThePopupOnTopOfTheFormAtItsScreenPosition) {
  const std::string path = (Dir / "open.png").string();
  EXPECT_EQ(Run("click Open\nsnapshot " + path + "\nkey Enter\n"), 0) << Out.str();
  const TPng png = ReadPng(path);
  // The form covers 10..310 x 20..220, the pop-up 200..320 x 150..250: the picture encloses both.
  ASSERT_EQ(png.Width, 310);
  ASSERT_EQ(png.Height, 230);
  EXPECT_EQ(png.At(195, 160), Rgb(clYellow)) << "the pop-up's face, over the form";
  EXPECT_EQ(png.At(305, 195), Rgb(clYellow)) << "the pop-up past the form's right edge";
  EXPECT_EQ(png.At(150, 60), Rgb(clAqua)) << "the form beside its controls";
  EXPECT_EQ(png.At(50, 225), Rgb(clAppWorkSpace)) << "below the form, beside the pop-up: no window";
  EXPECT_EQ(png.At(300, 5), Rgb(clAppWorkSpace)) << "right of the form, above the pop-up: no window";
}

TEST_F(SnapshotTest, WithoutAPopupItIsTheFormAtTheScale) {
  const std::string path = (Dir / "form.png").string();
  TScriptRunner runner(F.Form(), Out);
  runner.SetSnapshotScale(2);
  std::istringstream in("snapshot " + path + "\n");
  EXPECT_EQ(runner.Run(in, "t.script"), 0);
  const TPng png = ReadPng(path);
  EXPECT_EQ(png.Width, 600);
  EXPECT_EQ(png.Height, 400);
  EXPECT_EQ(png.At(300, 120), Rgb(clAqua));
}

TEST_F(SnapshotTest, AFileThatCannotBeWrittenIsAScriptErrorNamingTheLine) {
  const std::string path = (Dir / "no-such-folder" / "x.png").string();
  const std::string error = ErrorOf("focus MainEdit\nsnapshot " + path + "\n");
  EXPECT_EQ(error.rfind("t.script:2: cannot write the snapshot", 0), 0u) << error;
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

} // namespace
