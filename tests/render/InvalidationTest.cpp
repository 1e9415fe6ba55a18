// Invalidation on the recording device: what a key stroke, a label change, hiding a window and a
// destroyed control leave to repaint, and that the repaint paints exactly that and nothing else.
#include "dbedit/DbEdit.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace vcl;
using qortest::TFormFixture;

namespace {

std::set<std::string> Targets(const TRecordingDevice& D) {
  std::set<std::string> out;
  for (const auto& op : D.Ops()) out.insert(op.Target);
  return out;
}

class Invalidation : public ::testing::Test {
protected:
  void SetUp() override {
    Label = F.Add<TLabel>("NameLabel");
    Label->SetCaption("Name");
    Edit = F.Add<TEdit>("NameEdit");
    Other = F.Add<TEdit>("OtherEdit");
    Panel = F.Add<TPanel>("Panel");
    F.Show();
    F.Focus("NameEdit");
    F.Form()->Render();
    F.ClearPaint();
  }
  TFormFixture F;
  TLabel* Label = nullptr;
  TEdit* Edit = nullptr;
  TEdit* Other = nullptr;
  TPanel* Panel = nullptr;
};

TEST_F(Invalidation, OneTypedKeyRepaintsOnlyTheEditsRectangle) {
  EXPECT_TRUE(InvalidRects(F.Form()).empty()) << "a full render leaves nothing invalid";
  F.Type("x");
  const std::vector<TRect> painted = UpdateInvalidRects(F.Form());
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0], ControlRectInForm(Edit));
  EXPECT_EQ(Targets(F.Paint()), std::set<std::string>{"NameEdit"});
  bool sawText = false;
  for (const auto& op : F.Paint().Ops()) {
    EXPECT_EQ(op.Clip, IntersectRects(op.Clip, painted[0])) << "every DC clips to the rectangle";
    if (op.Kind == TPaintOpKind::Text && op.Text == "x") sawText = true;
  }
  EXPECT_TRUE(sawText) << "the new text is painted";
  EXPECT_TRUE(InvalidRects(F.Form()).empty());
  F.ClearPaint();
  EXPECT_TRUE(UpdateInvalidRects(F.Form()).empty());
  EXPECT_TRUE(F.Paint().Ops().empty()) << "nothing invalid, nothing painted";
}

TEST_F(Invalidation, ALabelIsRepaintedByItsParentWithinItsBounds) {
  Label->SetCaption("Full name");
  const std::vector<TRect> painted = UpdateInvalidRects(F.Form());
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0], ControlRectInForm(Label));
  EXPECT_EQ(Targets(F.Paint()), (std::set<std::string>{"Form1", "NameLabel"}));
  for (const auto& op : F.Paint().Ops())
    EXPECT_TRUE(IntersectRects(op.Clip, painted[0]) == op.Clip) << op.Target;
}

TEST_F(Invalidation, AHiddenWindowLeavesItsAreaToTheParent) {
  Panel->SetVisible(false);
  const std::vector<TRect> painted = UpdateInvalidRects(F.Form());
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.back(), ControlRectInForm(Panel));
  EXPECT_EQ(Targets(F.Paint()).count("Panel"), 0u) << "the hidden panel does not paint";
  EXPECT_EQ(Targets(F.Paint()).count("Form1"), 1u);
}

TEST_F(Invalidation, AnInvalidWindowInsideAnotherIsPaintedOnce) {
  Edit->Invalidate();
  F.Form()->Invalidate();
  Other->Invalidate();
  const std::vector<TRect> painted = UpdateInvalidRects(F.Form());
  ASSERT_EQ(painted.size(), 1u) << "the form's rectangle covers the edits'";
  EXPECT_EQ(painted[0], ControlRectInForm(F.Form()));
  int editPaints = 0;
  for (const auto& op : F.Paint().Ops())
    if (op.Target == "OtherEdit" && op.Kind == TPaintOpKind::FillRect) ++editPaints;
  EXPECT_EQ(editPaints, 1);
}

// Invalidating a control that is recorded already is skipped without a search; each case here
// must record it again.
TEST_F(Invalidation, AControlRecordedBeforeIsRecordedAgainWhenThatNoLongerCoversIt) {
  Edit->Invalidate();
  Edit->Invalidate();
  ASSERT_EQ(InvalidRects(F.Form()), std::vector<TRect>{ControlRectInForm(Edit)});

  UpdateInvalidRects(F.Form());
  Edit->Invalidate();
  EXPECT_EQ(InvalidRects(F.Form()), std::vector<TRect>{ControlRectInForm(Edit)}) << "after a repaint";

  ValidateWindow(F.Form());
  Edit->Invalidate();
  EXPECT_EQ(InvalidRects(F.Form()), std::vector<TRect>{ControlRectInForm(Edit)}) << "after a validation";

  ValidateWindow(F.Form());
  Edit->Invalidate();
  Edit->SetLeft(Edit->Left() + 40);
  Edit->Invalidate();
  EXPECT_EQ(InvalidRects(F.Form()).back(), ControlRectInForm(Edit)) << "after a move";

  ValidateWindow(F.Form());
  Label->Invalidate();
  Label->SetParent(Panel);
  ValidateWindow(F.Form());
  Label->Invalidate();
  EXPECT_EQ(InvalidRects(F.Form()), std::vector<TRect>{ControlRectInForm(Label)}) << "after a new parent";

  ValidateWindow(F.Form());
  Panel->Invalidate();
  Panel->SetVisible(false);
  UpdateInvalidRects(F.Form());
  F.ClearPaint();
  Panel->Invalidate();
  UpdateInvalidRects(F.Form());
  EXPECT_EQ(Targets(F.Paint()).count("Form1"), 1u) << "a hidden window leaves its area to the parent";
}

TEST_F(Invalidation, ADestroyedControlIsForgotten) {
  Other->Invalidate();
  delete Other;
  Other = nullptr;
  UpdateInvalidRects(F.Form());
  EXPECT_EQ(Targets(F.Paint()).count("OtherEdit"), 0u);
}

TEST_F(Invalidation, WindowDcsClipToTheVisiblePartOfTheWindow) {
  // An edit sticking out of its panel paints only inside the panel's client area.
  auto* inner = F.Add<TEdit>("Inner", Panel);
  Panel->SetBounds(10, 200, 100, 40);
  inner->SetBounds(60, 5, 100, 21);
  F.ClearPaint();
  RenderWindow(F.Form());
  const TRect panelClient = VisibleWindowClip(Panel, true);
  bool sawInner = false;
  for (const auto& op : F.Paint().Ops())
    if (op.Target == "Inner") {
      sawInner = true;
      EXPECT_LE(op.Clip.Right, panelClient.Right);
      EXPECT_EQ(IntersectRects(op.Clip, panelClient), op.Clip);
    }
  EXPECT_TRUE(sawInner);
}

} // namespace

namespace {

// Hovering a flat data-aware edit repaints its border at once and leaves it invalid, so a window
// that presents only repainted areas shows the hot border.
TEST(FlatEditHover, LeavesTheEditInvalid) {
  TFormFixture f;
  auto* e = f.Add<qor::TQORLIBDbEdit>("FlatEdit");
  e->SetFlat(true);
  f.Add<TEdit>("Other");
  f.Show();
  f.Form()->Render();
  f.Focus("Other");
  UpdateInvalidRects(f.Form());
  f.Hover("FlatEdit");
  const std::vector<TRect> invalid = InvalidRects(f.Form());
  ASSERT_EQ(invalid.size(), 1u);
  EXPECT_EQ(invalid[0], ControlRectInForm(e));
}

} // namespace
