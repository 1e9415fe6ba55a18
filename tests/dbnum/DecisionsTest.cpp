// Behaviours settled for the numeric edits that the other files do not pin down on their own:
// tabbing through never rewrites a value, a text that does not convert is never written, bound
// messages show a zero bound as "0", and making a read-only bound value null from code only beeps.
#include "tests/dbnum/NumFixture.h"

#include <functional>
#include <string>

namespace numtest {
namespace {

// ---- tabbing through --------------------------------------------------------------------------------

struct TabThroughCase {
  const char* Name;
  std::function<TQORDbBaseEdit*(NumEditTest&)> Make;
  const char* Shown;
};

class TabThrough : public NumEditTest, public ::testing::WithParamInterface<TabThroughCase> {
public:
  template <class T> T* MakeEdit(std::function<void(T*)> Setup) { return Make<T>("f", Setup); }
};

template <class T> std::function<TQORDbBaseEdit*(NumEditTest&)> FullAccuracyEdit() {
  return [](NumEditTest& Test) -> TQORDbBaseEdit* {
    return static_cast<TabThrough&>(Test).MakeEdit<T>([](T* x) { x->SetFullAccuracy(true); });
  };
}

// The value shown rounded is left alone when the user only passes through, also while the record
// is being edited elsewhere.
TEST_P(TabThrough, LeavingAnUntouchedRoundedValueWritesNothing) {
  Record("f", "1.234567891");
  TQORDbBaseEdit* e = GetParam().Make(*this);
  EXPECT_EQ(e->Text(), GetParam().Shown);
  Enter();
  Leave();
  EXPECT_EQ(F.FocusedName(), "Other");
  EXPECT_EQ(DS->State(), dsBrowse);
  DS->Edit();
  Fld("s")->SetAsString("touched");
  Enter();
  Leave();
  DS->Post();
  EXPECT_EQ(Fld("f")->AsFloat(), 1.234567891);
}

const TabThroughCase kTabThrough[] = {
    {"FloatEdit", FullAccuracyEdit<TQORDbFloatEdit>(), "1.2346"},
    {"ScientificEdit", FullAccuracyEdit<TQORDbSciFloatEdit>(), "1.2346E+00"},
};
INSTANTIATE_TEST_SUITE_P(Table, TabThrough, ::testing::ValuesIn(kTabThrough),
                         [](const auto& I) { return std::string(I.param.Name); });

// ---- a text that does not convert ---------------------------------------------------------------

TEST_F(NumEditTest, APostWithATextThatDoesNotConvertRaisesAndKeepsTheLinkMarked) {
  Record("f", "2");
  auto* e = Make<TQORDbSciFloatEdit>("f");
  Enter();
  F.Press('A', {ssCtrl});
  F.Type("1.5E");
  EXPECT_THROW(DS->Post(), EConvertError);
  EXPECT_TRUE(e->DataLink()->IsModified());
  EXPECT_EQ(DS->State(), dsEdit);
  EXPECT_EQ(Fld("f")->AsFloat(), 2);
  F.Type("2");
  DS->Post();
  EXPECT_EQ(Fld("f")->AsFloat(), 150);
}

// ---- bound messages ---------------------------------------------------------------------------------

TEST_F(NumEditTest, ABoundOfZeroReadsZeroWhateverTheFormattingSwitches) {
  QORBlankWhenZero = true;
  QORNumPosSign = true;
  Record("i", "");
  Make<TQORDbIntEdit>("i", [](TQORDbIntEdit* x) {
    x->SetBoundLower(0);
    x->SetBoundUpper(10);
    x->SetBoundsEnabledProp(true);
  });
  Enter();
  F.Type("-1");
  Leave();
  EXPECT_EQ(F.MessagesShown(), "The value must not be less than 0");
  EXPECT_EQ(F.FocusedName(), "E");
}

// ---- null from code on a read-only link ---------------------------------------------------------

TEST_F(NumEditTest, SettingNullFromCodeOnAReadOnlyDatasetOnlyBeeps) {
  Record("i", "5");
  DS->Close();
  DS->SetReadOnly(true);
  DS->Open();
  auto* e = Make<TQORDbIntEdit>("i");
  const int beeps = F.Beeps();
  e->SetNull(true);
  EXPECT_EQ(F.Beeps() - beeps, 1);
  EXPECT_FALSE(e->Null());
  EXPECT_EQ(e->Text(), "5");
  EXPECT_FALSE(Fld("i")->IsNull());
  EXPECT_EQ(DS->State(), dsBrowse);
}

} // namespace
} // namespace numtest
