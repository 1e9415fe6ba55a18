// The window backend under a real X server (Xvfb, started by ./run test): the products form opens
// in an SDL window; key, text, mouse and window events pushed through SDL's event queue reach the
// controls through the input entry points; the dataset and the window's presented pixels show the
// result. Closing runs the exit and posts, a failing exit or post keeps the window open with the
// message shown as a real message form; resizing, the caret blink, partial presentation, the
// clipboard and drop-down lists closing on focus loss; the calendar pop-up in its own window (also
// from the calendar edit's button, a click on a day taken as the value). Time moves on a test tick
// counter: the loop only polls, nothing waits.
#include "platform/backends/window/WindowBackend.h"

#include "dbcomposite/DbCalcEdit.h"
#include "dbedit/DbEdit.h"
#include "dbnum/DbNumEdit.h"
#include "base/QORCalendar.h"
#include "base/QORDialogs.h"
#include "dbdatepick/DbCalEdit.h"
#include "platform/backends/raster/RasterRender.h"
#include "platform/classes/Streaming.h"
#include "platform/controls/Caret.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Input.h"
#include "platform/controls/Popups.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/Timers.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Ticks.h"
#include "platform/sqlite/SQLite.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vcl;

namespace {

// Records the messages it shows, then shows them as the real message form.
class TRecordingBackend : public TWindowBackend {
public:
  explicit TRecordingBackend(double Scale = 1.0) : TWindowBackend(Scale) {}
  void ShowMessage(TMsgDlgType Type, const String& Text) override {
    Shown.push_back(Text);
    if (AnswerWithEnter) {
      // The user presses Enter on the message form as soon as it shows.
      for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_RETURN;
        SDL_PushEvent(&e);
      }
    }
    TWindowBackend::ShowMessage(Type, Text);
  }
  std::vector<String> Shown;
  bool AnswerWithEnter = false;
};

std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Keeps SDL's video subsystem open for the whole run, so that each test's backend reuses one
// connection to the X server.
class TDisplayEnvironment : public ::testing::Environment {
public:
  void SetUp() override { Open = OpenDisplay(&Why); }
  void TearDown() override {
    if (Open) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  static inline bool Open = false;
  static inline std::string Why;
};
[[maybe_unused]] ::testing::Environment* const Display = ::testing::AddGlobalTestEnvironment(new TDisplayEnvironment);

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!TDisplayEnvironment::Open) GTEST_SKIP() << "no display (./run test starts Xvfb): " << TDisplayEnvironment::Why;
    SetTicks(&Ticks);
    Application->SetPropagateExceptions(false);
    Backend = std::make_unique<TRecordingBackend>();
  }
  void TearDown() override {
    if (Root) Root->Free();
    Root = nullptr;
    Backend.reset();
    SetTicks(nullptr);
    if (!DbPath.empty()) std::filesystem::remove(DbPath);
  }

  // The example products form on a fresh copy of the demo database, shown in its window.
  TCustomForm* OpenProducts() {
    (void)qor::TQORLIBDbEdit::StaticClass();
    (void)qor::TQORDbIntEdit::StaticClass();
    DbPath = std::string(QOR_BINARY_DIR) + "/window_test_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db";
    std::filesystem::remove(DbPath);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(DbPath.c_str(), &db), SQLITE_OK);
    const std::string sql = ReadFile(std::string(QOR_SOURCE_DIR) + "/examples/demo.sql");
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    TReaderOptions options;
    options.DeferActivation = true;
    options.SkipMissingMethods = true;
    Root = ReadComponentFile(std::string(QOR_SOURCE_DIR) + "/examples/products.qfm", nullptr, options);
    for (int i = 0; i < Root->ComponentCount(); ++i)
      if (auto* c = dynamic_cast<TSQLiteConnection*>(Root->Components(i))) c->SetDatabaseName(DbPath);
    TComponent::ActivateDeferredTree(Root);
    return ShowForm(dynamic_cast<TCustomForm*>(Root));
  }
  TCustomForm* ShowForm(TCustomForm* F) {
    Form = F;
    Form->Show();
    Pump();
    EXPECT_NE(Backend->WindowOf(Form), nullptr);
    return Form;
  }
  template <typename T> T* Get(const char* Name) { return dynamic_cast<T*>(Root->FindComponent(Name)); }

  String DbValue(const std::string& Sql) {
    sqlite3* db = nullptr;
    sqlite3_open(DbPath.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, Sql.c_str(), -1, &st, nullptr);
    String out = "<none>";
    if (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out = t ? reinterpret_cast<const char*>(t) : "NULL";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
  }

  // ---- events through SDL's queue ----
  uint32_t Window() const { return Backend->WindowIdOf(Form); }
  void PushKey(SDL_Keycode Sym, Uint16 Mod, bool Down) {
    SDL_Event e{};
    e.type = Down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = Window();
    e.key.state = Down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = Sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(Sym);
    e.key.keysym.mod = Mod;
    SDL_PushEvent(&e);
  }
  void PushText(const char* Text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = Window();
    SDL_strlcpy(e.text.text, Text, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
  // A key that types nothing (navigation, shortcuts).
  void Key(SDL_Keycode Sym, Uint16 Mod = KMOD_NONE) {
    PushKey(Sym, Mod, true);
    PushKey(Sym, Mod, false);
  }
  // Types ASCII text as a US keyboard would: key down, text input, key up.
  void Type(const std::string& Text) {
    for (char c : Text) {
      const bool upper = c >= 'A' && c <= 'Z';
      const SDL_Keycode sym = upper ? c - 'A' + 'a' : c;
      PushKey(sym, upper ? KMOD_LSHIFT : KMOD_NONE, true);
      const char t[2] = {c, 0};
      PushText(t);
      PushKey(sym, upper ? KMOD_LSHIFT : KMOD_NONE, false);
    }
  }
  SDL_Point Device(TPoint Client) const {
    return SDL_Point{static_cast<int>(Client.X * Backend->Scale()), static_cast<int>(Client.Y * Backend->Scale())};
  }
  void PushButton(TPoint Client, bool Down, Uint8 Clicks = 1, uint32_t WindowId = 0) {
    const SDL_Point p = Device(Client);
    SDL_Event e{};
    e.type = Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId ? WindowId : Window();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = Down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = Clicks;
    e.button.x = p.x;
    e.button.y = p.y;
    SDL_PushEvent(&e);
  }
  void Click(const TControl* C) {
    PushButton(CenterInForm(C), true);
    PushButton(CenterInForm(C), false);
  }
  void PushMotion(TPoint Client) {
    const SDL_Point p = Device(Client);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = Window();
    e.motion.x = p.x;
    e.motion.y = p.y;
    SDL_PushEvent(&e);
  }
  void PushWindowEvent(Uint8 Event, int Data1 = 0, int Data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = Window();
    e.window.event = Event;
    e.window.data1 = Data1;
    e.window.data2 = Data2;
    SDL_PushEvent(&e);
  }
  // Handles everything queued (and what the handlers queue) without waiting.
  void Pump() {
    for (int i = 0; i < 3; ++i) Backend->Pump(0);
  }
  // The presented colour at a client point of the form.
  TColor Pixel(TPoint Client) const {
    const SDL_Point p = Device(Client);
    return Backend->PresentedColor(Form, p.x, p.y);
  }
  TPoint InForm(const TControl* C, TPoint Local) const { return Form->ScreenToClient(C->ClientToScreen(Local)); }

  TManualTicks Ticks{5000};
  std::unique_ptr<TRecordingBackend> Backend;
  TComponent* Root = nullptr;
  TCustomForm* Form = nullptr;
  std::string DbPath;
};

TEST_F(WindowTest, TypedKeysReachTheFocusedEditAndClosingPostsThem) {
  OpenProducts();
  auto* name = Get<TWinControl>("NameEdit");
  ASSERT_TRUE(name->Focused());
  Key(SDLK_END);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  Key(SDLK_BACKSPACE);
  Type("Big Anvil");
  Pump();
  EXPECT_EQ(name->Text(), "Big Anvil");
  auto* products = Get<TDataSet>("Products");
  EXPECT_EQ(products->State(), dsEdit);
  EXPECT_EQ(DbValue("SELECT name FROM products WHERE id = 1"), "Anvil") << "nothing is stored before closing";
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  Pump();
  EXPECT_TRUE(Backend->QuitRequested());
  EXPECT_TRUE(Backend->Shown.empty());
  EXPECT_EQ(DbValue("SELECT name FROM products WHERE id = 1"), "Big Anvil");
}

TEST_F(WindowTest, TabAndAClickMoveTheFocusAndThePixelsShowTheForm) {
  OpenProducts();
  auto* name = Get<TWinControl>("NameEdit");
  auto* stock = Get<TWinControl>("StockEdit");
  auto* weight = Get<TWinControl>("WeightEdit");
  Key(SDLK_TAB);
  Pump();
  EXPECT_TRUE(stock->Focused());
  Click(weight);
  Pump();
  EXPECT_TRUE(weight->Focused());
  // The face of the form, and the inside of an edit in its window colour.
  EXPECT_EQ(Pixel(TPoint{Form->ClientWidth() - 3, Form->ClientHeight() - 3}), ColorToRGB(clBtnFace));
  EXPECT_EQ(Pixel(InForm(name, TPoint{name->ClientWidth() - 2, name->ClientHeight() / 2})), ColorToRGB(name->Color()));
  // Text pixels inside the edit showing "Anvil": some pixel of its text rectangle is not the background.
  int inked = 0;
  for (int x = 1; x < 40; ++x)
    for (int y = 1; y < name->ClientHeight() - 1; ++y)
      if (Pixel(InForm(name, TPoint{x, y})) != ColorToRGB(name->Color())) ++inked;
  EXPECT_GT(inked, 10);
}

TEST_F(WindowTest, TextInputCarriesTheCharacterTheLayoutMade) {
  OpenProducts();
  auto* name = Get<TCustomEdit>("NameEdit");
  Key(SDLK_HOME);
  Key(SDLK_END, KMOD_LSHIFT);   // what is typed replaces the selected name
  // A German keyboard's Z key types "y"; a composed "é" arrives as text with no key of its own.
  PushKey('z', KMOD_NONE, true);
  PushText("y");
  PushKey('z', KMOD_NONE, false);
  PushText("\xC3\xA9");
  Pump();
  EXPECT_EQ(name->Text(), "y\xC3\xA9");
}

TEST_F(WindowTest, AFailingExitShowsItsMessageAndKeepsTheWindowOpen) {
  OpenProducts();
  auto* stock = Get<TWinControl>("StockEdit");
  Click(stock);
  Key(SDLK_END);
  Type("999999");   // past the upper bound of 1000: the exit refuses it
  Pump();
  ASSERT_TRUE(stock->Focused());
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  Key(SDLK_RETURN);   // answers the message form the close shows
  Pump();
  EXPECT_FALSE(Backend->QuitRequested());
  ASSERT_EQ(Backend->Shown.size(), 1u);
  EXPECT_TRUE(stock->Focused());
  EXPECT_EQ(ModalForm(), nullptr) << "the message form was closed by Enter";
  EXPECT_EQ(DbValue("SELECT stock FROM products WHERE id = 1"), "12");
}

TEST_F(WindowTest, AFailedPostShowsItsErrorAndKeepsTheWindowOpenWithTheTextTyped) {
  OpenProducts();
  auto* products = Get<TDataSet>("Products");
  products->SetBeforePost([](TDataSet*) { throw EDatabaseError("The warehouse is closed"); });
  Type("X");
  Pump();
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  Key(SDLK_RETURN);
  Pump();
  EXPECT_FALSE(Backend->QuitRequested());
  ASSERT_EQ(Backend->Shown.size(), 1u);
  EXPECT_EQ(Backend->Shown[0], "The warehouse is closed");
  EXPECT_EQ(products->State(), dsEdit) << "nothing typed is lost";
  EXPECT_TRUE(Get<TWinControl>("NameEdit")->Focused());
  products->SetBeforePost(nullptr);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  Pump();
  EXPECT_TRUE(Backend->QuitRequested());
}

TEST_F(WindowTest, AlignedChildrenFollowAResizeAndASizeOfZeroKeepsWorking) {
  auto* form = new TForm(nullptr);
  Root = form;
  form->SetName("ResizeForm");
  form->SetClientWidth(300);
  form->SetClientHeight(200);
  auto* top = new TPanel(form);
  top->SetName("Top");
  top->SetParent(form);
  top->SetAlign(alTop);
  auto* edit = new TEdit(form);
  edit->SetName("Edit");
  edit->SetParent(form);
  edit->SetTop(100);
  ShowForm(form);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 420, 260);
  Pump();
  EXPECT_EQ(form->ClientWidth(), 420);
  EXPECT_EQ(top->Width(), 420);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0);
  Pump();
  EXPECT_EQ(form->ClientWidth(), 0);
  Type("ok");
  Pump();
  EXPECT_EQ(edit->Text(), "ok");
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 200, 150);
  Pump();
  EXPECT_EQ(top->Width(), 200);
  EXPECT_EQ(Pixel(TPoint{190, 140}), ColorToRGB(clBtnFace));
}

TEST_F(WindowTest, OneTypedKeyPresentsOnlyTheEditsRectangle) {
  OpenProducts();
  auto* name = Get<TWinControl>("NameEdit");
  Type("s");   // the first key puts the dataset into edit state: every bound control shows it
  Pump();
  const int before = Backend->PresentCount();
  Pump();
  EXPECT_EQ(Backend->PresentCount(), before) << "an idle loop presents nothing";
  Type("t");
  Pump();
  const auto rects = Backend->LastPresented(Form);
  ASSERT_FALSE(rects.empty());
  const TPoint o = InForm(name, TPoint{0, 0});
  const TRect frame = Bounds(o.X - 2, o.Y - 2, name->Width(), name->Height());   // the edit's window, frame included
  for (const TRect& r : rects) {
    EXPECT_GE(r.Left, frame.Left);
    EXPECT_GE(r.Top, frame.Top);
    EXPECT_LE(r.Right, frame.Right + 1);
    EXPECT_LE(r.Bottom, frame.Bottom + 1);
  }
}

TEST_F(WindowTest, TheCaretBlinksFromATimerAndTypingShowsItAgain) {
  OpenProducts();
  auto* name = Get<TWinControl>("NameEdit");
  auto snapshot = [&] {
    std::vector<TColor> px;
    for (int x = 0; x < name->ClientWidth(); ++x)
      for (int y = 0; y < name->ClientHeight(); ++y) px.push_back(Pixel(InForm(name, TPoint{x, y})));
    return px;
  };
  Pump();
  ASSERT_TRUE(CaretShown());
  const auto shown = snapshot();
  Ticks.AdvanceMs(TWindowBackend::CaretBlinkMs);
  Pump();
  EXPECT_FALSE(CaretShown());
  const auto hidden = snapshot();
  EXPECT_NE(shown, hidden);
  Ticks.AdvanceMs(TWindowBackend::CaretBlinkMs);
  Pump();
  EXPECT_TRUE(CaretShown());
  EXPECT_EQ(snapshot(), shown);
  Ticks.AdvanceMs(TWindowBackend::CaretBlinkMs);
  Pump();
  ASSERT_FALSE(CaretShown());
  Key(SDLK_HOME);
  Pump();
  EXPECT_TRUE(CaretShown()) << "a key shows the caret at once";
}

TEST_F(WindowTest, CopyAndPasteGoThroughTheWindowSystemsClipboard) {
  OpenProducts();
  auto* name = Get<TCustomEdit>("NameEdit");
  Key(SDLK_HOME);
  Key(SDLK_END, KMOD_LSHIFT);
  Key(SDLK_c, KMOD_LCTRL);
  Pump();
  char* text = SDL_GetClipboardText();
  EXPECT_STREQ(text, "Anvil");
  SDL_free(text);
  SDL_SetClipboardText("Hammer");
  Key(SDLK_HOME);
  Key(SDLK_END, KMOD_LSHIFT);
  Key(SDLK_v, KMOD_LCTRL);
  Pump();
  EXPECT_EQ(name->Text(), "Hammer");
}

TEST_F(WindowTest, MouseMovesHoverAndLeavingTheWindowEndsTheHover) {
  OpenProducts();
  auto* stock = Get<TControl>("StockEdit");
  PushMotion(CenterInForm(stock));
  Pump();
  EXPECT_EQ(MouseControl(), stock);
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  Pump();
  EXPECT_NE(MouseControl(), stock);
}

// Adds up the wheel deltas it receives.
class TWheelEdit : public TEdit {
public:
  using TEdit::TEdit;
  int Delta = 0;
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_MOUSEWHEEL) Delta += static_cast<int16_t>((M.WParam >> 16) & 0xFFFF);
    TEdit::WndProc(M);
  }
};

TEST_F(WindowTest, ADoubleClickAndTheWheelArriveAsTheirMessages) {
  auto* form = new TForm(nullptr);
  Root = form;
  form->SetName("ClickForm");
  auto* edit = new TWheelEdit(form);
  edit->SetName("Edit");
  edit->SetParent(form);
  int doubles = 0;
  edit->SetOnDblClick([&](TObject*) { ++doubles; });
  ShowForm(form);
  const TPoint p = CenterInForm(edit);
  PushButton(p, true, 1);
  PushButton(p, false, 1);
  PushButton(p, true, 2);
  PushButton(p, false, 2);
  Pump();
  EXPECT_EQ(doubles, 1);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = Window();
  e.wheel.y = -2;   // two notches towards the user
  SDL_PushEvent(&e);
  Pump();
  EXPECT_EQ(edit->Delta, -240);
}

TEST_F(WindowTest, AMessageBoxIsARealFormInItsOwnWindowAndEnterClosesIt) {
  OpenProducts();
  String seen = "<none>";
  SDL_Window* seenWindow = nullptr;
  TTimer probe(nullptr);
  probe.SetInterval(10);
  probe.SetOnTimer([&](TObject*) {
    probe.SetEnabled(false);
    TCustomForm* m = ModalForm();
    seen = m ? m->Caption() : "<no modal form>";
    seenWindow = m ? Backend->WindowOf(m) : nullptr;
    Key(SDLK_RETURN);
  });
  Ticks.AdvanceMs(10);
  DialogDriver().ShowMessage(mtWarning, "Stock is low");
  EXPECT_EQ(seen, "Warning");
  EXPECT_NE(seenWindow, nullptr);
  EXPECT_EQ(ModalForm(), nullptr);
  Pump();
  EXPECT_EQ(Screen->FormCount(), 1) << "the message form is gone";
}

TEST_F(WindowTest, TheCalendarIsARealPopupInItsOwnWindowDrivenByKeys) {
  OpenProducts();
  String title = "<none>";
  SDL_Window* seenWindow = nullptr;
  int left = -1, top = -1;
  TTimer probe(nullptr);
  probe.SetInterval(10);
  probe.SetOnTimer([&](TObject*) {
    probe.SetEnabled(false);
    auto* cal = dynamic_cast<qor::TQORCalendarForm*>(ModalForm());
    if (cal) {
      title = cal->TitleLabel()->Caption();
      seenWindow = Backend->WindowOf(cal);
      left = cal->Left();
      top = cal->Top();
    }
    Key(SDLK_RIGHT);
    Key(SDLK_DOWN);
    Key(SDLK_RETURN);
  });
  Ticks.AdvanceMs(10);
  TDateTime d = EncodeDate(2026, 12, 24);
  EXPECT_TRUE(qor::DisplayCalendarPos("Ship on", d, 40, 50));
  EXPECT_EQ(title, "Ship on");
  EXPECT_NE(seenWindow, nullptr);
  EXPECT_EQ(left, 40);
  EXPECT_EQ(top, 50);
  EXPECT_EQ(DateTimeToISO(d, true, false), "2027-01-01");
  EXPECT_EQ(ModalForm(), nullptr);
  Pump();
  EXPECT_EQ(Screen->FormCount(), 1) << "the calendar form is gone";
}

TEST_F(WindowTest, TheCalendarEditsButtonOpensTheCalendarAndAClickOnADayIsTheValue) {
  auto* form = new TForm(nullptr);
  Root = form;
  form->SetBounds(0, 0, 300, 200);
  auto* data = new TMemDataSet(form);
  data->FieldDefs()->Add("day", ftDate);
  data->LoadFromCSVText("day\n2026-12-24\n");
  auto* source = new TDataSource(form);
  source->SetDataSet(data);
  auto* edit = new qor::TQORDbCalEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 100, 21);
  edit->SetDataSource(source);
  edit->SetDataField("day");
  data->Open();
  ShowForm(form);
  bool hadWindow = false;
  TTimer probe(nullptr);
  probe.SetInterval(10);
  probe.SetOnTimer([&](TObject*) {
    probe.SetEnabled(false);
    auto* cal = dynamic_cast<qor::TQORCalendarForm*>(ModalForm());
    ASSERT_NE(cal, nullptr);
    hadWindow = Backend->WindowOf(cal) != nullptr;
    // In the calendar's window: a week on with the keyboard, then a click on the 3rd of December.
    TCustomForm* below = Form;
    Form = cal;
    Key(SDLK_DOWN);
    int row = -1, col = -1;
    ASSERT_TRUE(cal->Calendar()->CellOf(EncodeDate(2026, 12, 3), row, col));
    const TRect r = cal->Calendar()->CellRect(row, col);
    const TPoint at = InForm(cal->Calendar(), TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    PushButton(at, true);
    PushButton(at, false);
    Form = below;
  });
  Ticks.AdvanceMs(10);
  Click(edit->Button());
  Pump();
  EXPECT_TRUE(hadWindow);
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(DateTimeToISO(edit->Value(), true, false), "2026-12-03");
  EXPECT_EQ(data->State(), dsEdit);
}

TEST_F(WindowTest, APopupRunsInItsOwnWindowAndAPressOnTheFormBelowCancelsIt) {
  OpenProducts();
  auto* name = Get<TWinControl>("NameEdit");
  auto* stock = Get<TWinControl>("StockEdit");
  auto* popup = new TPopupForm(nullptr);
  popup->SetBounds(0, 0, 120, 60);
  bool hadWindow = false;
  TTimer probe(nullptr);
  probe.SetInterval(10);
  probe.SetOnTimer([&](TObject*) {
    probe.SetEnabled(false);
    hadWindow = Backend->WindowOf(popup) != nullptr;
    // A press and release on another edit of the form below.
    PushButton(CenterInForm(stock), true);
    PushButton(CenterInForm(stock), false);
  });
  Ticks.AdvanceMs(10);
  EXPECT_EQ(popup->Popup(name, name->ClientToScreen(TPoint{0, name->Height()})), mrCancel);
  EXPECT_TRUE(hadWindow);
  Pump();
  EXPECT_TRUE(name->Focused()) << "the press that closed the pop-up reached no control";
  EXPECT_EQ(Backend->WindowOf(popup), nullptr);
  popup->Free();
  Click(stock);
  Pump();
  EXPECT_TRUE(stock->Focused());
}

TEST_F(WindowTest, AtScaleTwoTheWindowHasTwiceTheDevicePixelsAndClicksLandOnTheLogicalPoint) {
  Backend.reset();
  Backend = std::make_unique<TRecordingBackend>(2.0);
  auto* form = new TForm(nullptr);
  Root = form;
  form->SetName("DenseForm");
  form->SetClientWidth(200);
  form->SetClientHeight(100);
  auto* a = new TEdit(form);
  a->SetName("A");
  a->SetParent(form);
  a->SetBounds(8, 8, 100, 21);
  auto* b = new TEdit(form);
  b->SetName("B");
  b->SetParent(form);
  b->SetBounds(8, 50, 100, 21);
  ShowForm(form);
  int w = 0, h = 0;
  SDL_GetWindowSize(Backend->WindowOf(form), &w, &h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 200);
  ASSERT_TRUE(a->Focused());
  Click(b);   // the helper pushes device coordinates: twice the logical point
  Pump();
  EXPECT_TRUE(b->Focused());
  EXPECT_EQ(Pixel(TPoint{190, 95}), ColorToRGB(clBtnFace));
  EXPECT_EQ(Pixel(InForm(b, TPoint{b->ClientWidth() - 3, b->ClientHeight() / 2})), ColorToRGB(b->Color()));
}

// A control whose painting fails while Broken is set.
class TBrokenPaint : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  bool Broken = true;
  int Painted = 0;

protected:
  void Paint() override {
    if (Broken) throw EInvalidOperation("Cannot paint the gauge");
    ++Painted;
    TCustomControl::Paint();
  }
};

TEST_F(WindowTest, APaintHandlerThatRaisesIsReportedOnceAndTheRestOfTheWindowShows) {
  auto* form = new TForm(nullptr);
  Root = form;
  form->SetName("PaintForm");
  auto* gauge = new TBrokenPaint(form);
  gauge->SetName("Gauge");
  gauge->SetParent(form);
  gauge->SetBounds(10, 10, 50, 20);
  Backend->AnswerWithEnter = true;
  ShowForm(form);
  gauge->Invalidate();
  Pump();
  ASSERT_EQ(Backend->Shown.size(), 1u);
  EXPECT_EQ(Backend->Shown[0], "Cannot paint the gauge");
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(Pixel(TPoint{form->ClientWidth() - 3, form->ClientHeight() - 3}), ColorToRGB(clBtnFace));
  gauge->Broken = false;
  gauge->Invalidate();
  Pump();
  EXPECT_GT(gauge->Painted, 0);
  EXPECT_EQ(Backend->Shown.size(), 1u);
}

TEST_F(WindowTest, ADropDownListClosesWhenTheWindowLosesTheFocus) {
  OpenProducts();
  auto* name = Get<TWinControl>("NameEdit");
  auto* host = new TDropDownHost(name);
  auto* list = new TPanel(name);
  list->SetBounds(0, 0, 100, 60);
  bool accepted = true;
  int closed = 0;
  host->OnCloseUp = [&](TDropDownHost*, bool A) {
    accepted = A;
    ++closed;
  };
  host->DropDown(list, name->ClientToScreen(TPoint{0, name->Height()}));
  Pump();
  ASSERT_TRUE(host->DroppedDown());
  EXPECT_EQ(closed, 0);
  EXPECT_NE(Backend->WindowOf(host->Form()), nullptr) << "the list has a window of its own";
  EXPECT_TRUE(name->Focused());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Pump();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(Backend->WindowOf(host->Form()), nullptr);
}

TEST_F(WindowTest, TheCalculatorOpensFromTheEditsButtonInItsOwnWindowAndTakesKeys) {
  auto* form = new TForm(nullptr);
  Root = form;
  form->SetBounds(0, 0, 300, 200);
  auto* data = new TMemDataSet(form);
  data->FieldDefs()->Add("v", ftFloat);
  data->LoadFromCSVText("v\n12.5\n");
  auto* source = new TDataSource(form);
  source->SetDataSet(data);
  auto* edit = new qor::TQORDBCalcEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 92, 21);
  edit->SetDataSource(source);
  edit->SetDataField("v");
  data->Open();
  ShowForm(form);
  bool hadWindow = false;
  TTimer probe(nullptr);
  probe.SetInterval(10);
  probe.SetOnTimer([&](TObject*) {
    probe.SetEnabled(false);
    TCustomForm* calc = ModalForm();
    ASSERT_NE(calc, nullptr);
    hadWindow = Backend->WindowOf(calc) != nullptr;
    // The keys go to the calculator's window: "*2", then Enter.
    TCustomForm* below = Form;
    Form = calc;
    Type("*2");
    Key(SDLK_RETURN);
    Form = below;
  });
  Ticks.AdvanceMs(10);
  Click(edit->Controls(1));
  Pump();
  EXPECT_TRUE(hadWindow);
  EXPECT_EQ(ModalForm(), nullptr);
  EXPECT_EQ(edit->Value(), 25);
  EXPECT_EQ(data->State(), dsEdit);
}

} // namespace
