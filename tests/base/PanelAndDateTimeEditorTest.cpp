// The composites' panel base and the two-part date-time editor on it, unbound: a font change
// reaches DoFontChange and the children that follow it, the panel never keeps the focus, each
// part is read when it is left (a bad text keeps the focus there), Ctrl+N, and the hooks.
#include "base/QORCustomPanel.h"
#include "base/QORDateTimeEdit.h"
#include "base/QORSettings.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Locale.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

namespace {

class TCountingPanel : public TQORCustomPanel {
public:
  explicit TCountingPanel(TComponent* AOwner) : TQORCustomPanel(AOwner) {}
  void DoFontChange() override {
    ++FontChanges;
    TQORCustomPanel::DoFontChange();
  }
  int FontChanges = 0;
};

class TLoggingEditor : public TQORBaseDateTimeEdit {
public:
  explicit TLoggingEditor(TComponent* AOwner) : TQORBaseDateTimeEdit(AOwner) {}
  void DoChange(TObject* S) override {
    Log += "change;";
    TQORBaseDateTimeEdit::DoChange(S);
  }
  void DoDateExit(TObject*) override { Log += "date-exit;"; }
  void DoTimeExit(TObject*) override { Log += "time-exit;"; }
  std::string Log;
};

class PanelTest : public ::testing::Test {
protected:
  PanelTest() {
    ShortDateFormat = "dd/mm/yyyy";
    DateSeparator = U'/';
    LongTimeFormat = "hh:nn:ss";
  }
  TQORSettingsSaver Settings;
  TLocaleSettingsSaver Locale;
  qortest::TFormFixture F;
};

TEST_F(PanelTest, AFontChangeReachesDoFontChangeAndTheChildrenFollowingIt) {
  auto* p = F.Add<TCountingPanel>("P");
  auto* child = F.Add<TEdit>("Child", p);
  p->Font()->SetSize(14);
  EXPECT_GE(p->FontChanges, 1);
  EXPECT_EQ(child->Font()->Size(), 14);
  EXPECT_EQ(p->BevelOuter(), bvNone);
  EXPECT_TRUE(p->GetColor_Defaults());
  p->SetColor_Defaults(false);
  EXPECT_FALSE(p->Color_Defaults());
}

TEST_F(PanelTest, VersionIsReadButNeverStored) {
  auto* p = F.Add<TCountingPanel>("P");
  p->SetVersion("9.9");
  EXPECT_EQ(p->Version(), "2.3.2");
  EXPECT_EQ(std::string(WriteComponentText(F.Form())).find("Version"), std::string::npos);
}

class EditorTest : public PanelTest {
protected:
  TLoggingEditor* Make() {
    auto* e = F.Add<TLoggingEditor>("E");
    F.Add<TEdit>("Other");
    F.Show();
    e->SetDateTime(EncodeDate(2024, 3, 1) + EncodeTime(9, 30, 0, 0));
    e->Log.clear();
    return e;
  }
};

TEST_F(EditorTest, FocusOnThePanelGoesToTheDatePart) {
  auto* e = Make();
  F.Focus("E");
  EXPECT_TRUE(e->DatePart()->Focused());
  F.Tab();
  EXPECT_TRUE(e->TimePart()->Focused());
}

TEST_F(EditorTest, EachPartIsReadWhenItIsLeftAndReplacesOnlyItsHalf) {
  auto* e = Make();
  e->DatePart()->SetFocus();
  F.Press('A', {ssCtrl});
  F.Type("29/02/2028");
  EXPECT_EQ(e->Log.substr(0, 7), "change;");
  F.Tab();
  EXPECT_DOUBLE_EQ(e->GetDateTime(), EncodeDate(2028, 2, 29) + EncodeTime(9, 30, 0, 0));
  EXPECT_NE(e->Log.find("date-exit;"), std::string::npos);
  F.Press('A', {ssCtrl});
  F.Type("23:59:58");
  F.Tab();
  EXPECT_DOUBLE_EQ(e->GetDateTime(), EncodeDate(2028, 2, 29) + EncodeTime(23, 59, 58, 0));
  EXPECT_NE(e->Log.find("time-exit;"), std::string::npos);
}

TEST_F(EditorTest, ABadPartKeepsTheFocusAndTheValue) {
  auto* e = Make();
  F.PropagateExceptions(true);
  e->TimePart()->SetFocus();
  F.Press('A', {ssCtrl});
  F.Type("24:00");
  EXPECT_THROW(F.Tab(), EConvertError);
  EXPECT_TRUE(e->TimePart()->Focused());
  EXPECT_EQ(e->TimePart()->Text(), "24:00");
  EXPECT_THROW(e->GetDateTime(), EConvertError) << "a half-typed part is never taken for a value";
}

TEST_F(EditorTest, CtrlNShowsTheNullTextInBothPartsAndTypingStartsAfresh) {
  auto* e = Make();
  e->DatePart()->SetFocus();
  F.Press('N', {ssCtrl});
  EXPECT_TRUE(e->Null());
  EXPECT_EQ(e->DatePart()->Text(), QORNullStr);
  EXPECT_EQ(e->TimePart()->Text(), QORNullStr);
  F.Type("5");
  EXPECT_FALSE(e->Null());
  EXPECT_EQ(e->DatePart()->Text(), "5");
}

TEST_F(EditorTest, AReadOnlyEditorTakesNoKeys) {
  auto* e = Make();
  e->SetReadOnly(true);
  e->DatePart()->SetFocus();
  F.Type("7");
  EXPECT_EQ(e->DatePart()->Text(), "01/03/2024");
  EXPECT_EQ(e->Log, "");
}

} // namespace
