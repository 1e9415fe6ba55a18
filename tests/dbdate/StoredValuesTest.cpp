// Stored values the controls cannot show: the record loads without an error and shows the
// field's own text, tabbing through writes nothing, and only a value the user types replaces it.
// Also the field-type checks of every date-family edit.
#include "base/QORResStrings.h"
#include "tests/dbdate/DateFixture.h"


namespace datetest {
namespace {

struct StoredCase {
  const char* Name;
  const char* Field;
  std::function<TQORDbBaseEdit*(qortest::TFormFixture&)> Make;
  std::function<void(TField*)> Store;  // puts the odd value into the field
  const char* Shown;                   // what the control shows for it
  const char* Typed;                   // a good value typed over it afterwards
  std::function<bool(TField*)> Written;
};

template <class T> std::function<TQORDbBaseEdit*(qortest::TFormFixture&)> Edit() {
  return [](qortest::TFormFixture& F) -> TQORDbBaseEdit* { return F.Add<T>("E"); };
}
std::function<void(TField*)> Float(double V) {
  return [V](TField* F) { F->SetAsFloat(V); };
}
std::function<void(TField*)> Integer(int64_t V) {
  return [V](TField* F) { F->SetAsLargeInt(V); };
}

class StoredValue : public DateEditTest, public ::testing::WithParamInterface<StoredCase> {
protected:
  TQORDbBaseEdit* Load() {
    Record(GetParam().Field, "");
    DS->Edit();
    GetParam().Store(Fld(GetParam().Field));
    DS->Post();
    Before = Fld(GetParam().Field)->Value().AsString();
    TQORDbBaseEdit* e = GetParam().Make(F);
    e->SetDataSource(Src);
    e->SetDataField(GetParam().Field);
    F.Add<TEdit>("Other");
    F.Show();
    return e;
  }
  String Before;
};

TEST_P(StoredValue, IsShownAsTheFieldHoldsItAndNeverRewritten) {
  TQORDbBaseEdit* e = Load();
  EXPECT_EQ(e->Text(), GetParam().Shown);
  F.Focus("E");
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "Other");
  DS->Edit();
  DS->Post();
  EXPECT_EQ(Fld(GetParam().Field)->Value().AsString(), Before);
}

TEST_P(StoredValue, IsReplacedByWhatTheUserTypes) {
  Load();
  Retype(GetParam().Typed);
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  DS->Post();
  EXPECT_TRUE(GetParam().Written(Fld(GetParam().Field)));
}

const StoredCase kStored[] = {
    {"HugeDate", "d", Edit<TQORDbDateEdit>(), Float(1e300), "1E300", "02/03/2024",
     [](TField* F) { return F->AsDateTime() == Day(2024, 3, 2); }},
    {"HugeTime", "dt", Edit<TQORDbTimeEdit>(), Float(1e300), "1E300", "10:15",
     [](TField* F) { return F->AsDateTime() == At(10, 15); }},
    {"MonthThirteen", "m", Edit<TQORDbMonthEdit>(), Integer(13), "13", "4", [](TField* F) { return F->AsInteger() == 4; }},
    {"MonthMinusOne", "m", Edit<TQORDbMonthEdit>(), Integer(-1), "-1", "Apr", [](TField* F) { return F->AsInteger() == 4; }},
    {"MonthAtTheTopOfTheRange", "m", Edit<TQORDbMonthEdit>(), Integer(2147483647), "2147483647", "12",
     [](TField* F) { return F->AsInteger() == 12; }},
    {"Weekday257", "w", Edit<TQORDbDOWEdit>(), Integer(257), "257", "2", [](TField* F) { return F->AsInteger() == 2; }},
    {"NegativeYear", "y", Edit<TQORDbYearEdit>(), Integer(-5), "-5", "1999",
     [](TField* F) { return F->AsInteger() == 1999; }},
};
INSTANTIATE_TEST_SUITE_P(Table, StoredValue, ::testing::ValuesIn(kStored),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateEditTest, AMonthOutOfRangeShowsNoNameAndTheNextRecordItsOwn) {
  Records("m", {"13", "7"});
  auto* e = Make<TQORDbMonthEdit>("m", [](TQORDbMonthEdit* x) { x->SetMonthFormat(mfLongName); });
  EXPECT_EQ(e->Text(), "13");
  EXPECT_EQ(e->MonthLong(), "");
  DS->Next();
  EXPECT_EQ(e->Text(), "July");
  EXPECT_EQ(DS->State(), dsBrowse);
}

struct TypeCase {
  const char* Name;
  std::function<TQORDbBaseEdit*(TComponent*)> Create;
  const char* Wrong;
  const char* Right;
  const String& (*Message)();
  const char* WrongType;  // the refused field's type with its article, as the message names it

  /// The refusal names the control, the field and its type after the general rule.
  String Expected() const { return Message() + ": Subject is bound to '" + Wrong + "', " + WrongType + " field"; }
};

class FieldTypes : public DateEditTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(FieldTypes, AreCheckedWhenTheFieldIsSetAndWhenTheDatasetOpens) {
  Record("y", "1");
  TQORDbBaseEdit* e = GetParam().Create(F.Form());
  e->SetName("Subject");
  e->SetDataSource(Src);
  e->SetDataField(GetParam().Right);
  try {
    e->SetDataField(GetParam().Wrong);
    FAIL() << "no error for " << GetParam().Wrong;
  } catch (const EInvalidFieldType& x) {
    EXPECT_EQ(x.Message(), GetParam().Expected());
  }
  EXPECT_EQ(e->DataField(), GetParam().Right);
  DS->Close();
  e->SetDataField(GetParam().Wrong);
  EXPECT_THROW(DS->Open(), EInvalidFieldType);
}

template <class T> TQORDbBaseEdit* Create(TComponent* O) { return new T(O); }

const TypeCase kTypes[] = {
    {"YearRefusesADate", Create<TQORDbYearEdit>, "d", "y", rsIntOnly, "a Date"},
    {"DateRefusesATime", Create<TQORDbDateEdit>, "t", "dt", rsDateOnly, "a Time"},
    {"DateRefusesAString", Create<TQORDbDateEdit>, "s", "d", rsDateOnly, "a String"},
    {"TimeRefusesADate", Create<TQORDbTimeEdit>, "d", "t", rsTimeOnly, "a Date"},
    {"TimeRefusesAFloat", Create<TQORDbTimeEdit>, "f", "dt", rsTimeOnly, "a Float"},
    {"MonthRefusesAFloat", Create<TQORDbMonthEdit>, "f", "m", rsIntOnly, "a Float"},
    {"WeekdayRefusesATime", Create<TQORDbDOWEdit>, "t", "w", rsIntOnly, "a Time"},
};
INSTANTIATE_TEST_SUITE_P(Table, FieldTypes, ::testing::ValuesIn(kTypes),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace datetest
