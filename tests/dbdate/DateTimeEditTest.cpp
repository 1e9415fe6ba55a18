// The two-part date-time edit bound to a date-time field: loading without editing, each part
// read when it is left, refused text keeping the focus in its part, writes on leaving a part
// (and the retry that gives the focus back), Ctrl+N and required fields, a dataset that refuses
// to edit, and the field type.
#include "base/QORResStrings.h"
#include "dbdate/DbDateTimeEdit.h"
#include "platform/classes/Streaming.h"
#include "tests/dbdate/DateFixture.h"

namespace datetest {
namespace {

class DateTimeEditTest : public DateEditTest {
protected:
  TQORDbDateTimeEdit* MakeDT(const std::string& Stored) {
    Record("dt", Stored);
    auto* e = F.Add<TQORDbDateTimeEdit>("E");
    e->SetDataSource(Src);
    e->SetDataField("dt");
    F.Add<TEdit>("Other");
    F.Show();
    return e;
  }
  /// Focuses a part, selects its text and types over it.
  void RetypePart(TCustomEdit* Part, const std::string& Text) {
    Part->SetFocus();
    F.Press('A', {ssCtrl});
    F.Type(Text);
  }
  bool PartFocused(TCustomEdit* Part) const { return Part->Focused(); }
};

TEST_F(DateTimeEditTest, ShowsBothPartsAndBrowsingDoesNotEdit) {
  auto* e = MakeDT("2024-03-01T09:30:00");
  EXPECT_EQ(e->DatePart()->Text(), "01/03/2024");
  EXPECT_EQ(e->TimePart()->Text(), "09:30:00");
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_FALSE(e->DataLink()->IsModified());
}

TEST_F(DateTimeEditTest, AChangedTimePartIsWrittenWhenItIsLeftForTheDatePart) {
  auto* e = MakeDT("2024-03-01T09:30:00");
  RetypePart(e->TimePart(), "17:05:00");
  EXPECT_EQ(DS->State(), dsEdit);
  F.ShiftTab();
  EXPECT_TRUE(PartFocused(e->DatePart()));
  EXPECT_DOUBLE_EQ(Fld("dt")->AsDateTime(), Day(2024, 3, 1) + At(17, 5));
  RetypePart(e->DatePart(), "02/04/2025");
  F.Tab();
  EXPECT_TRUE(PartFocused(e->TimePart())) << "Tab moves from the date part to the time part";
  DS->Post();
  EXPECT_DOUBLE_EQ(Fld("dt")->AsDateTime(), Day(2025, 4, 2) + At(17, 5));
}

struct RefusedPartCase {
  const char* Name;
  bool DatePart;
  const char* Typed;
};

class RefusedPart : public DateTimeEditTest, public ::testing::WithParamInterface<RefusedPartCase> {};

TEST_P(RefusedPart, KeepsTheFocusInThatPartAndIsNeverWritten) {
  auto* e = MakeDT("2024-03-01T09:30:00");
  TCustomEdit* part = GetParam().DatePart ? e->DatePart() : e->TimePart();
  RetypePart(part, GetParam().Typed);
  F.Tab();
  EXPECT_NE(F.MessagesShown(), "");
  EXPECT_TRUE(PartFocused(part));
  EXPECT_EQ(part->Text(), GetParam().Typed);
  EXPECT_THROW(DS->Post(), Exception);
  EXPECT_DOUBLE_EQ(Fld("dt")->AsDateTime(), Day(2024, 3, 1) + At(9, 30));
}

const RefusedPartCase kRefusedParts[] = {
    {"TheThirtyFirstOfFebruary", true, "31/02/2023"},
    {"NinesEverywhere", true, "99/99/9999"},
    {"HourTwentyFive", false, "25:61"},
    {"TwentyFourHundred", false, "24:00"},
    {"ANegativeHour", false, "-1:00"},
};
INSTANTIATE_TEST_SUITE_P(Table, RefusedPart, ::testing::ValuesIn(kRefusedParts),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateTimeEditTest, AFailingWriteGivesTheFocusBackToThePartWithItsTextSelected) {
  auto* e = MakeDT("2024-03-01T09:30:00");
  Fld("dt")->SetOnValidate([](TField*) { throw EDatabaseError("closed for the day"); });
  RetypePart(e->TimePart(), "18:00:00");
  F.ShiftTab();
  EXPECT_NE(F.MessagesShown().find("closed for the day"), std::string::npos);
  EXPECT_TRUE(PartFocused(e->TimePart()));
  EXPECT_EQ(e->TimePart()->SelLength(), 8);
}

TEST_F(DateTimeEditTest, CtrlNClearsTheFieldAndBothPartsShowTheNullText) {
  auto* e = MakeDT("2024-03-01T09:30:00");
  e->TimePart()->SetFocus();
  F.Press('N', {ssCtrl});
  EXPECT_TRUE(Fld("dt")->IsNull());
  EXPECT_EQ(e->DatePart()->Text(), QORNullStr);
  EXPECT_EQ(e->TimePart()->Text(), QORNullStr);
  // Typing into a null part starts a fresh value from the typed text.
  RetypePart(e->DatePart(), "05/06/2027");
  F.Tab();
  DS->Post();
  EXPECT_DOUBLE_EQ(Fld("dt")->AsDateTime(), Day(2027, 6, 5));
}

TEST_F(DateTimeEditTest, ARequiredFieldNeverBecomesNull) {
  auto* e = MakeDT("2024-03-01T09:30:00");
  Fld("dt")->SetRequired(true);
  e->SetNull(true);
  EXPECT_FALSE(e->Null());
  EXPECT_FALSE(Fld("dt")->IsNull());
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(DateTimeEditTest, AFieldThatRefusesTheClearRaisesWithNothingChanged) {
  auto* e = MakeDT("2024-03-01T09:30:00");
  Fld("dt")->SetOnValidate([](TField* F) {
    if (F->IsNull()) throw EDatabaseError("a stamp is needed");
  });
  EXPECT_THROW(e->SetNull(true), EDatabaseError);
  EXPECT_FALSE(e->Null());
  EXPECT_EQ(e->DatePart()->Text(), "01/03/2024");
}

TEST_F(DateTimeEditTest, AReadOnlyDatasetBeepsAndKeepsTheText) {
  auto* e = MakeDT("2024-03-01T09:30:00");
  DS->Close();
  DS->SetReadOnly(true);
  DS->Open();
  e->DatePart()->SetFocus();
  F.Type("7");
  F.Press('N', {ssCtrl});
  EXPECT_GE(F.Beeps(), 2);
  EXPECT_EQ(e->DatePart()->Text(), "01/03/2024");
  EXPECT_FALSE(e->Null());
  EXPECT_FALSE(e->DataLink()->IsModified());
}

TEST_F(DateTimeEditTest, OnlyDateTimeFieldsAreAccepted) {
  Record("d", "2024-03-01");
  auto* e = F.Add<TQORDbDateTimeEdit>("E");
  e->SetDataSource(Src);
  e->SetDataField("dt");
  try {
    e->SetDataField("d");
    FAIL();
  } catch (const EInvalidFieldType& x) {
    EXPECT_EQ(x.Message(), rsDateTimeOnly());
  }
  EXPECT_EQ(e->DataField(), "dt");
  DS->Close();
  e->SetDataField("t");
  EXPECT_THROW(DS->Open(), EInvalidFieldType);
}

TEST_F(DateTimeEditTest, AStoredValueItCannotShowIsLeftAlone) {
  auto* e = MakeDT("");
  DS->Edit();
  Fld("dt")->SetAsFloat(1e300);
  DS->Post();
  EXPECT_EQ(e->DatePart()->Text(), "1E300");
  e->DatePart()->SetFocus();
  F.Tab(2);
  EXPECT_EQ(F.MessagesShown(), "");
  DS->Edit();
  DS->Post();
  EXPECT_EQ(Fld("dt")->Value().AsString(), "1E300");
}

TEST_F(DateTimeEditTest, ComesBackFromItsFormTextWithoutItsParts) {
  auto* e = F.Add<TQORDbDateTimeEdit>("E");
  e->SetDataSource(Src);
  e->SetDataField("dt");
  const String text = WriteComponentText(F.Form());
  EXPECT_NE(text.find("DataField = 'dt'"), String::npos) << text;
  EXPECT_EQ(text.find("Version"), String::npos) << text;
  EXPECT_EQ(text.find("Color"), String::npos) << text;
  TComponent* root = ReadComponentText(text, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), std::string(text));
  root->Free();
}

} // namespace
} // namespace datetest
