// Mouse input (focus on press, speed buttons never focused, double click, hover enter/leave, check
// box toggling) and painting (WM_NCPAINT before WM_PAINT, parents first; frame widths; every DC and
// brush released).
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qortest::TEventLog;
using qortest::TFormFixture;

namespace {

// Logs hover and paint messages as "<Name>.<Message>".
template <typename Base> class TLogged : public Base {
public:
  using Base::Base;
  TEventLog* Log = nullptr;

protected:
  void CMMouseEnter(TMessage& M) override {
    Note("MouseEnter");
    Base::CMMouseEnter(M);
  }
  void CMMouseLeave(TMessage& M) override {
    Note("MouseLeave");
    Base::CMMouseLeave(M);
  }
  void WMNCPaint(TMessage& M) override {
    Note("NCPaint");
    Base::WMNCPaint(M);
  }
  void WMPaint(TMessage& M) override {
    Note("Paint");
    Base::WMPaint(M);
  }

private:
  void Note(const char* What) {
    if (Log) Log->Add(this->Name() + "." + What);
  }
};

class MouseTest : public ::testing::Test {
protected:
  void SetUp() override {
    Edit1 = F.Add<TLogged<TEdit>>("Edit1");
    Edit2 = F.Add<TLogged<TEdit>>("Edit2");
    Speed = F.Add<TLogged<TSpeedButton>>("Speed");
    Edit1->Log = Edit2->Log = Speed->Log = &Log;
    Log.WatchClicks(Speed);
    Log.WatchClicks(Edit2);
    F.Show();
    Log.Clear();
  }
  TFormFixture F;
  TEventLog Log;
  TLogged<TEdit>* Edit1 = nullptr;
  TLogged<TEdit>* Edit2 = nullptr;
  TLogged<TSpeedButton>* Speed = nullptr;
};

TEST_F(MouseTest, PressingAWindowedControlFocusesItAndAClickFollows) {
  F.Click("Edit2");
  EXPECT_EQ(F.FocusedName(), "Edit2");
  EXPECT_EQ(Log.Joined(), "Edit2.MouseEnter, Edit2.Click");
}

TEST_F(MouseTest, ASpeedButtonClicksWithoutTakingTheFocus) {
  F.Click("Speed");
  EXPECT_EQ(F.FocusedName(), "Edit1");
  EXPECT_EQ(Log.Joined(), "Speed.MouseEnter, Speed.Click");
}

TEST_F(MouseTest, ADoubleClickRunsClickThenDblClickAndNoSecondClick) {
  F.DoubleClick("Speed");
  EXPECT_EQ(Log.Joined(), "Speed.MouseEnter, Speed.Click, Speed.DblClick");
}

TEST_F(MouseTest, MovingBetweenControlsSendsLeaveToTheOldThenEnterToTheNew) {
  F.Hover("Edit1");
  F.Hover("Edit1");
  F.Hover("Speed");
  F.HoverNothing();
  EXPECT_EQ(Log.Joined(), "Edit1.MouseEnter, Edit1.MouseLeave, Speed.MouseEnter, Speed.MouseLeave");
}

TEST_F(MouseTest, ADisabledControlGetsNoMouseAndNoFocus) {
  Edit2->SetEnabled(false);
  F.Click("Edit2");
  EXPECT_EQ(F.FocusedName(), "Edit1");
  EXPECT_EQ(Log.Joined(), "");
}

TEST_F(MouseTest, ASpeedButtonHeldDownRepeatsOnlyWhilePressed) {
  int repeats = 0;
  Speed->OnRepeat = [&](TObject*) { ++repeats; };
  Speed->RepeatTick();
  MouseDown(F.Form(), CenterInForm(Speed));
  EXPECT_TRUE(Speed->Pressed());
  Speed->RepeatTick();
  Speed->RepeatTick();
  MouseUp(F.Form(), CenterInForm(Speed));
  Speed->RepeatTick();
  EXPECT_EQ(repeats, 2);
  EXPECT_FALSE(Speed->Pressed());
}

TEST(CheckBoxTest, ClicksAndSpaceCycleTheStateAndFireOnClick) {
  TFormFixture f;
  auto* c = f.Add<TCheckBox>("Check");
  TEventLog log;
  log.WatchClicks(c);
  f.Show();
  f.Click("Check");
  EXPECT_EQ(c->State(), cbChecked);
  f.Press(VK_SPACE);
  EXPECT_EQ(c->State(), cbUnchecked);
  c->SetAllowGrayed(true);
  f.Click("Check");
  f.Click("Check");
  EXPECT_EQ(c->State(), cbGrayed);
  EXPECT_FALSE(c->Checked());
  EXPECT_EQ(log.Items().size(), 4u);
  c->Perform(BM_SETCHECK, cbChecked);
  EXPECT_TRUE(c->Checked());
  EXPECT_EQ(log.Items().size(), 4u);   // the message sets the state without a click
  EXPECT_EQ(c->Perform(BM_GETCHECK), cbChecked);
}

TEST(LabelTest, ALabelIsNotFocusableButFiresOnClickAndSizesToItsCaption) {
  TFormFixture f;
  f.Add<TEdit>("Edit1");
  auto* l = f.Add<TLabel>("Lbl");
  l->SetCaption("&Name");
  EXPECT_EQ(l->DisplayCaption(), "Name");
  EXPECT_EQ(l->Width(), 24);
  EXPECT_EQ(l->Height(), 13);
  TEventLog log;
  log.WatchClicks(l);
  f.Show();
  f.Click("Lbl");
  EXPECT_EQ(log.Joined(), "Lbl.Click");
  EXPECT_EQ(f.FocusedName(), "Edit1");
}

// ---- painting -----------------------------------------------------------------------------------------

TEST(PaintTest, RenderingSendsNcPaintThenPaintToEachWindowParentsFirst) {
  TFormFixture f;
  TEventLog log;
  auto* panel = f.Add<TLogged<TPanel>>("Panel");
  auto* inner = f.Add<TLogged<TEdit>>("Inner", panel);
  auto* after = f.Add<TLogged<TEdit>>("After");
  panel->Log = inner->Log = after->Log = &log;
  f.Show();
  f.Form()->Render();
  EXPECT_EQ(log.Joined(), "Panel.NCPaint, Panel.Paint, Inner.NCPaint, Inner.Paint, After.NCPaint, After.Paint");
}

struct FrameCase {
  const char* Name;
  bool Ctl3D;
  TBorderStyle Border;
  int Rings;
  int ClientWidth;
};

class EditFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(EditFrameTest, TheFrameHasTheWidthOfTheBorderAndReleasesItsObjects) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  e->SetWidth(100);
  e->SetCtl3D(GetParam().Ctl3D);
  e->SetBorderStyle(GetParam().Border);
  f.Show();
  const int brushes = LiveBrushCount(), pens = LivePenCount(), dcs = LiveDCCount();
  f.ClearPaint();
  e->Perform(WM_NCPAINT);
  int rings = 0;
  for (const auto& op : f.Paint().OpsFor("E"))
    if (op.Kind == TPaintOpKind::FrameRect) ++rings;
  EXPECT_EQ(rings, GetParam().Rings);
  EXPECT_EQ(e->ClientWidth(), GetParam().ClientWidth);
  EXPECT_EQ(LiveBrushCount(), brushes);
  EXPECT_EQ(LivePenCount(), pens);
  EXPECT_EQ(LiveDCCount(), dcs);
}

INSTANTIATE_TEST_SUITE_P(Frames, EditFrameTest,
                         ::testing::Values(FrameCase{"Sunken3D", true, bsSingle, 2, 96},
                                           FrameCase{"FlatLine", false, bsSingle, 1, 98},
                                           FrameCase{"NoBorder", true, bsNone, 0, 100}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST(PaintTest, AWindowDcStartsAtTheOuterCornerOfTheControl) {
  TFormFixture f;
  auto* panel = f.Add<TPanel>("P");
  panel->SetBounds(10, 20, 150, 60);
  auto* e = f.Add<TEdit>("E", panel);
  e->SetBounds(5, 7, 80, 21);
  f.Show();
  f.ClearPaint();
  HDC dc = GetWindowDC(e);
  HBRUSH b = CreateSolidBrush(clRed);
  TRect r;
  GetWindowRect(e, &r);
  OffsetRect(r, -r.Left, -r.Top);
  FrameRect(dc, r, b);
  DeleteObject(b);
  ReleaseDC(e, dc);
  ASSERT_EQ(f.Paint().Ops().size(), 1u);
  const TPaintOp& op = f.Paint().Ops()[0];
  EXPECT_EQ(op.Rect, Rect(0, 0, 80, 21));
  const TRect frame = f.Form()->FrameWidths();
  EXPECT_EQ(op.Origin, Point(frame.Left + 10 + 5, frame.Top + 20 + 7));
  EXPECT_EQ(op.Color.Value, clRed.Value);
}

TEST(PaintTest, TheFocusedEditPaintsItsSelectionInHighlightColours) {
  TFormFixture f;
  auto* e = f.Add<TEdit>("E");
  f.Show();
  e->SetText("abcd");
  e->SetSelStart(1);
  e->SetSelLength(2);
  f.ClearPaint();
  f.Form()->Render();
  bool sawSelection = false;
  for (const auto& op : f.Paint().OpsFor("E"))
    if (op.Kind == TPaintOpKind::Text && op.Text == "bc") {
      sawSelection = true;
      EXPECT_EQ(op.Color.Value, ColorToRGB(clHighlightText).Value);
      EXPECT_EQ(op.BackColor.Value, ColorToRGB(clHighlight).Value);
    }
  EXPECT_TRUE(sawSelection);
}

} // namespace
