// The year and date edits through the keyboard and their value methods: two-digit completion, an
// emptied year, typed dates written at exit, refused dates, formats, parts and arithmetic that
// change all or nothing, the file-time blank, bounds, and display settings that never edit.
#include "base/QORResStrings.h"
#include "tests/dbdate/DateFixture.h"

namespace datetest {
namespace {

// ---- year -----------------------------------------------------------------------------------------

struct YearCase {
  const char* Name;
  TQOR2DigitYr Rule;
  Word Cutoff;
  const char* Stored;
  const char* Shown;
};

class StoredTwoDigitYear : public DateEditTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(StoredTwoDigitYear, IsShownCompletedByTheRule) {
  const YearCase& c = GetParam();
  Record("y", c.Stored);
  auto* e = Make<TQORDbYearEdit>("y", [&](TQORDbYearEdit* x) {
    x->SetYearDigitType(c.Rule);
    x->SetYearCutoff(c.Cutoff);
  });
  EXPECT_EQ(e->Text(), c.Shown);
  EXPECT_EQ(DS->State(), dsBrowse) << "showing a completed year does not edit";
}

const YearCase kYears[] = {
    {"CutOffBelow", dyCutOff, 1950, "49", "2049"},
    {"CutOffAt", dyCutOff, 1950, "50", "1950"},
    {"RelativeThisYear", dyRelative, 1969, "26", "2026"},
    {"RelativeNextYearIsLastCentury", dyRelative, 1969, "27", "1927"},
    {"NoRuleKeepsIt", dyNone, 1969, "49", "49"},
    {"FourDigitsUntouched", dyCutOff, 1950, "1849", "1849"},
};
INSTANTIATE_TEST_SUITE_P(Table, StoredTwoDigitYear, ::testing::ValuesIn(kYears),
                         [](const auto& I) { return std::string(I.param.Name); });

struct TypedYearCase {
  const char* Name;
  bool BlankWhenZero;
  const char* Typed;
  const char* Shown;
  int Written;
};

class TypedYear : public DateEditTest, public ::testing::WithParamInterface<TypedYearCase> {};

TEST_P(TypedYear, IsShownAndWrittenAtExit) {
  const TypedYearCase& c = GetParam();
  Record("y", "1990");
  auto* e = Make<TQORDbYearEdit>("y", [&](TQORDbYearEdit* x) { x->SetBlankWhenZero(c.BlankWhenZero); });
  Retype(c.Typed);
  if (std::string(c.Typed).empty()) F.Press(VK_BACK);
  Leave();
  EXPECT_EQ(e->Text(), c.Shown);
  EXPECT_EQ(F.FocusedName(), "Other");
  DS->Post();
  EXPECT_FALSE(Fld("y")->IsNull());
  EXPECT_EQ(Fld("y")->AsInteger(), c.Written);
}

const TypedYearCase kTypedYears[] = {
    {"FourDigits", false, "1987", "1987", 1987},
    {"ZeroIsTheYear2000", false, "0", "2000", 2000},
    {"DoubleZeroIsTheYear2000", false, "00", "2000", 2000},
    {"SixtyEightStaysInThisCentury", false, "68", "2068", 2068},
    {"EmptiedIsZeroNotCompleted", false, "", "0", 0},
    {"EmptiedShowsBlankWithBlankWhenZero", true, "", "", 0},
};
INSTANTIATE_TEST_SUITE_P(Table, TypedYear, ::testing::ValuesIn(kTypedYears),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateEditTest, YearBoundsReportTheViolatedBound) {
  Record("y", "2000");
  auto* e = Make<TQORDbYearEdit>("y", [](TQORDbYearEdit* x) {
    x->SetBoundLowerYear(1990);
    x->SetBoundUpperYear(2010);
    x->SetBoundsEnabledProp(true);
  });
  Retype("2011");
  Leave();
  EXPECT_EQ(F.MessagesShown(), rsUpperBound() + "2010");
  EXPECT_EQ(e->BoundsState(), 2);
  EXPECT_EQ(F.FocusedName(), "E");
}

// ---- date: typing -----------------------------------------------------------------------------------

TEST_F(DateEditTest, ATypedDateIsWrittenWhenTheControlIsLeft) {
  Record("d", "2024-02-28");
  auto* e = Make<TQORDbDateEdit>("d");
  EXPECT_EQ(e->Text(), "28/02/2024");
  Retype("29/02/2024");
  EXPECT_EQ(DS->State(), dsEdit);
  Leave();
  EXPECT_EQ(F.FocusedName(), "Other");
  EXPECT_EQ(Fld("d")->AsDateTime(), Day(2024, 2, 29));
  EXPECT_EQ(e->GetDayValue(), 29);
  EXPECT_EQ(e->GetMonthValue(), 2);
  EXPECT_EQ(e->GetYearValue(), 2024);
}

TEST_F(DateEditTest, BrowsingRecordsDoesNotEditTheDataset) {
  Records("d", {"2024-02-28", "", "1999-12-31"});
  auto* e = Make<TQORDbDateEdit>("d");
  DS->Next();
  EXPECT_EQ(e->Text(), QORNullStr);
  DS->Next();
  EXPECT_EQ(e->Text(), "31/12/1999");
  EXPECT_EQ(DS->State(), dsBrowse);
}

struct RefusedDateCase {
  const char* Name;
  const char* Typed;
};

class RefusedDate : public DateEditTest, public ::testing::WithParamInterface<RefusedDateCase> {};

TEST_P(RefusedDate, KeepsTheFocusAndIsNeverWritten) {
  Record("d", "2023-02-01");
  auto* e = Make<TQORDbDateEdit>("d");
  Retype(GetParam().Typed);
  Leave();
  EXPECT_NE(F.MessagesShown(), "") << "the exit reports the text";
  EXPECT_EQ(F.FocusedName(), "E");
  EXPECT_EQ(e->Text(), GetParam().Typed);
  EXPECT_EQ(DS->State(), dsEdit) << "the typing's edit state, nothing more";
  EXPECT_THROW(DS->Post(), Exception);
  EXPECT_EQ(Fld("d")->AsDateTime(), Day(2023, 2, 1));
}

const RefusedDateCase kRefusedDates[] = {
    {"TheThirtyFirstOfFebruary", "31/02/2023"},
    {"NinesEverywhere", "99/99/9999"},
    {"Letters", "soon"},
    {"AMonthThirteen", "01/13/2023"},
};
INSTANTIATE_TEST_SUITE_P(Table, RefusedDate, ::testing::ValuesIn(kRefusedDates),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateEditTest, ATypedTwoDigitYearFollowsTheControlsOwnCutOff) {
  Record("d", "2023-02-01");
  auto* e = Make<TQORDbDateEdit>("d", [](TQORDbDateEdit* x) { x->SetYearCutoff(1950); });
  Retype("01/03/49");
  Leave();
  EXPECT_EQ(Fld("d")->AsDateTime(), Day(2049, 3, 1));
  EXPECT_EQ(e->Text(), "01/03/2049");
  EXPECT_EQ(QOR2DigitCutOff, 1969) << "the global is restored";
}

TEST_F(DateEditTest, AFormatWithoutYearKeepsTheStoredYearWhenTabbedThrough) {
  Record("d", "1990-05-06");
  auto* e = Make<TQORDbDateEdit>("d", [](TQORDbDateEdit* x) {
    x->SetFormatType(dfCustom);
    x->SetFormat("d mmmm");
  });
  EXPECT_EQ(e->Text(), "6 May");
  F.Focus("E");
  Leave();
  EXPECT_EQ(e->GetYearValue(), 1990);
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_EQ(Fld("d")->AsDateTime(), Day(1990, 5, 6));
}

TEST_F(DateEditTest, TheLongFormatRefusesTypingWithABeep) {
  Record("d", "2024-03-01");
  auto* e = Make<TQORDbDateEdit>("d", [](TQORDbDateEdit* x) { x->SetFormatType(dfLong); });
  EXPECT_EQ(e->Text(), "Friday 1 March 2024");
  F.Focus("E");
  F.Type("7");
  EXPECT_EQ(F.Beeps(), 1);
  EXPECT_EQ(e->Text(), "Friday 1 March 2024");
  EXPECT_EQ(DS->State(), dsBrowse);
}

TEST_F(DateEditTest, OnBeforeConvertRewritesTheTypedText) {
  Record("d", "2024-03-01");
  auto* e = Make<TQORDbDateEdit>("d", [](TQORDbDateEdit* x) {
    x->SetOnBeforeConvert([](TObject*, String& S) {
      if (S == "t") S = "15/07/2026";
    });
  });
  Retype("t");
  Leave();
  EXPECT_EQ(Fld("d")->AsDateTime(), Day(2026, 7, 15));
  EXPECT_EQ(e->Text(), "15/07/2026");
}

TEST_F(DateEditTest, ClearingTheTextWithTheFileTimeBlankStoresTheEpoch) {
  Record("d", "2024-03-01");
  auto* e = Make<TQORDbDateEdit>("d", [](TQORDbDateEdit* x) { x->SetBlankWhenFileTimeIsZero(true); });
  Retype("x");
  F.Press(VK_BACK);
  Leave();
  EXPECT_EQ(e->Text(), "");
  EXPECT_EQ(Fld("d")->AsDateTime(), Day(1601, 1, 1));
  EXPECT_EQ(e->GetYearValue(), 1601);
  EXPECT_EQ(e->GetFileTime(), 0);
}

TEST_F(DateEditTest, TheTwoBlanksAndTheTwoBoundKindsExcludeEachOther) {
  auto* e = F.Add<TQORDbDateEdit>("E");
  e->SetBlankWhenZero(true);
  e->SetBlankWhenFileTimeIsZero(true);
  EXPECT_FALSE(e->BlankWhenZero());
  e->SetBlankWhenZero(true);
  EXPECT_FALSE(e->BlankWhenFileTimeIsZero());
  e->SetBoundsEnabledProp(true);
  e->SetYearValidation(true);
  EXPECT_FALSE(e->BoundsEnabled());
  e->SetBoundsEnabledProp(true);
  EXPECT_FALSE(e->YearValidation());
}

struct DateBoundCase {
  const char* Name;
  bool YearOnly;
  const char* Typed;
  std::function<String()> Message;  // empty result: in bounds
};

class DateBounds : public DateEditTest, public ::testing::WithParamInterface<DateBoundCase> {};

TEST_P(DateBounds, AreCheckedAtExit) {
  Record("d", "2024-03-01");
  Make<TQORDbDateEdit>("d", [&](TQORDbDateEdit* x) {
    x->SetBoundLower(Day(2024, 1, 1));
    x->SetBoundUpper(Day(2024, 12, 31));
    x->SetBoundLowerYear(2020);
    x->SetBoundUpperYear(2030);
    if (GetParam().YearOnly)
      x->SetYearValidation(true);
    else
      x->SetBoundsEnabledProp(true);
  });
  Retype(GetParam().Typed);
  Leave();
  EXPECT_EQ(F.MessagesShown(), GetParam().Message());
}

const DateBoundCase kDateBounds[] = {
    {"BelowTheDate", false, "31/12/2023", [] { return rsLowerBound() + "01/01/2024"; }},
    {"AboveTheDate", false, "01/01/2025", [] { return rsUpperBound() + "31/12/2024"; }},
    {"InsideTheDates", false, "31/12/2024", [] { return String(); }},
    {"YearOnlyAcceptsAnotherYearInside", true, "01/01/2025", [] { return String(); }},
    {"YearOnlyAboveTheYear", true, "01/01/2031", [] { return rsUpperBound() + "2030"; }},
};
INSTANTIATE_TEST_SUITE_P(Table, DateBounds, ::testing::ValuesIn(kDateBounds),
                         [](const auto& I) { return std::string(I.param.Name); });

// ---- date: value methods ------------------------------------------------------------------------

TEST_F(DateEditTest, AValueSetInCodeWhileBrowsingIsWritten) {
  Record("d", "2024-03-01");
  auto* e = Make<TQORDbDateEdit>("d");
  e->SetDateValue(Day(2025, 4, 5));
  EXPECT_EQ(DS->State(), dsEdit);
  DS->Post();
  EXPECT_EQ(Fld("d")->AsDateTime(), Day(2025, 4, 5));
  EXPECT_EQ(e->Text(), "05/04/2025");
}

TEST_F(DateEditTest, SetDTValueKeepsOnlyTheDay) {
  Record("d", "2024-03-01");
  auto* e = Make<TQORDbDateEdit>("d");
  e->SetDTValue(Day(2025, 4, 5) + 0.75);
  EXPECT_EQ(e->GetDateValue(), Day(2025, 4, 5));
}

struct ArithmeticCase {
  const char* Name;
  const char* Stored;
  std::function<void(TQORDbDateEdit*)> Step;
  TDateTime Expected;
  Word Month, DayOfMonth;
};

class DateArithmetic : public DateEditTest, public ::testing::WithParamInterface<ArithmeticCase> {};

TEST_P(DateArithmetic, MovesTheDateAndItsParts) {
  Record("d", GetParam().Stored);
  auto* e = Make<TQORDbDateEdit>("d", [](TQORDbDateEdit* x) { x->SetFormatType(dfLong); });
  GetParam().Step(e);
  EXPECT_EQ(e->GetDateValue(), GetParam().Expected);
  EXPECT_EQ(e->GetMonthValue(), GetParam().Month);
  EXPECT_EQ(e->GetDayValue(), GetParam().DayOfMonth);
  DS->Post();
  EXPECT_EQ(Fld("d")->AsDateTime(), GetParam().Expected);
}

const ArithmeticCase kArithmetic[] = {
    {"MonthEndIntoLeapFebruary", "2024-01-31", [](TQORDbDateEdit* x) { x->AddMonths(1); }, Day(2024, 2, 29), 2, 29},
    {"QuarterBack", "2024-05-31", [](TQORDbDateEdit* x) { x->SubtractQuarters(1); }, Day(2024, 2, 29), 2, 29},
    {"WeeksOverTheYear", "2024-12-30", [](TQORDbDateEdit* x) { x->AddWeeks(1); }, Day(2025, 1, 6), 1, 6},
    {"SemesterForward", "2024-08-31", [](TQORDbDateEdit* x) { x->AddSemesters(1); }, Day(2025, 2, 28), 2, 28},
    {"YearsFromALeapDay", "2024-02-29", [](TQORDbDateEdit* x) { x->AddYears(1); }, Day(2025, 2, 28), 2, 28},
    {"DaysBack", "2024-03-01", [](TQORDbDateEdit* x) { x->SubtractDays(1); }, Day(2024, 2, 29), 2, 29},
};
INSTANTIATE_TEST_SUITE_P(Table, DateArithmetic, ::testing::ValuesIn(kArithmetic),
                         [](const auto& I) { return std::string(I.param.Name); });

struct RefusedStepCase {
  const char* Name;
  std::function<void(TQORDbDateEdit*)> Step;
};

class RefusedDateStep : public DateEditTest, public ::testing::WithParamInterface<RefusedStepCase> {};

TEST_P(RefusedDateStep, RaisesAndChangesNothing) {
  Record("d", "2024-02-10");
  auto* e = Make<TQORDbDateEdit>("d");
  EXPECT_THROW(GetParam().Step(e), EConvertError);
  EXPECT_EQ(e->GetDateValue(), Day(2024, 2, 10));
  EXPECT_EQ(e->GetYearValue(), 2024);
  EXPECT_EQ(e->GetMonthValue(), 2);
  EXPECT_EQ(e->GetDayValue(), 10);
  EXPECT_EQ(e->Text(), "10/02/2024");
  EXPECT_EQ(DS->State(), dsBrowse);
}

const RefusedStepCase kRefusedSteps[] = {
    {"NineThousandYears", [](TQORDbDateEdit* x) { x->AddYears(9000); }},
    {"BeforeYearOne", [](TQORDbDateEdit* x) { x->SubtractYears(2024); }},
    {"DaysBeyond9999", [](TQORDbDateEdit* x) { x->AddDays(3000000); }},
    {"WeeksBeforeYearOne", [](TQORDbDateEdit* x) { x->SubtractWeeks(200000); }},
    {"TheThirtiethOfFebruary", [](TQORDbDateEdit* x) { x->SetDayValue(30); }},
    {"MonthThirteen", [](TQORDbDateEdit* x) { x->SetMonthValue(13); }},
    {"YearZero", [](TQORDbDateEdit* x) { x->SetYearValue(0); }},
    {"ADateValueOutOfRange", [](TQORDbDateEdit* x) { x->SetDateValue(1e300); }},
};
INSTANTIATE_TEST_SUITE_P(Table, RefusedDateStep, ::testing::ValuesIn(kRefusedSteps),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateEditTest, ReadOutsNameTheDayAndMonth) {
  Record("d", "2024-03-03");
  auto* e = Make<TQORDbDateEdit>("d");
  EXPECT_EQ(e->GetDOW(), 1);
  EXPECT_EQ(e->GetISO_DOW(), 7);
  EXPECT_EQ(e->GetLongMonth(), "March");
  EXPECT_EQ(e->GetShortDOW(), "Sun");
}

struct DisplaySetterCase {
  const char* Name;
  std::function<void(TQORDbDateEdit*)> Set;
  const char* Shown;
};

class DateDisplaySetter : public DateEditTest, public ::testing::WithParamInterface<DisplaySetterCase> {};

TEST_P(DateDisplaySetter, ReRendersWithoutEditingTheDataset) {
  Record("d", "2024-03-01");
  auto* e = Make<TQORDbDateEdit>("d");
  GetParam().Set(e);
  EXPECT_EQ(e->Text(), GetParam().Shown);
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_FALSE(e->DataLink()->IsModified());
}

const DisplaySetterCase kDisplaySetters[] = {
    {"LongFormat", [](TQORDbDateEdit* x) { x->SetFormatType(dfLong); }, "Friday 1 March 2024"},
    {"CustomFormat",
     [](TQORDbDateEdit* x) {
       x->SetFormatType(dfCustom);
       x->SetFormat("yyyy-mm-dd");
     },
     "2024-03-01"},
    {"EmptyCustomFormatIsTheShortOne",
     [](TQORDbDateEdit* x) {
       x->SetFormatType(dfCustom);
       x->SetFormat("yyyy");
       x->SetFormat("");
     },
     "01/03/2024"},
};
INSTANTIATE_TEST_SUITE_P(Table, DateDisplaySetter, ::testing::ValuesIn(kDisplaySetters),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DateEditTest, AFormatSetOutsideTheCustomTypeIsIgnoredAtRunTime) {
  auto* e = F.Add<TQORDbDateEdit>("E");
  e->SetFormat("yyyy");
  EXPECT_EQ(e->Format(), "dd/mm/yyyy");
  EXPECT_EQ(F.MessagesShown(), "");
}

TEST_F(DateEditTest, OnExitStartSwitchingValidationOffSkipsTheBoundsButNeverWritesABadText) {
  Record("d", "2024-03-01");
  auto* e = Make<TQORDbDateEdit>("d", [](TQORDbDateEdit* x) {
    x->SetBoundLower(Day(2024, 1, 1));
    x->SetBoundUpper(Day(2024, 12, 31));
    x->SetBoundsEnabledProp(true);
    x->SetOnExitStart([](TObject*, String&, bool& Validate) { Validate = false; });
  });
  Retype("01/01/2030");
  Leave();
  EXPECT_EQ(F.MessagesShown(), "") << "no bounds message";
  EXPECT_EQ(Fld("d")->AsDateTime(), Day(2030, 1, 1));
  Retype("31/02/2030");
  Leave();
  EXPECT_NE(F.MessagesShown(), "") << "the write still refuses a text that is no date";
  EXPECT_EQ(F.FocusedName(), "E");
  EXPECT_EQ(Fld("d")->AsDateTime(), Day(2030, 1, 1));
  EXPECT_EQ(e->Text(), "31/02/2030");
}

TEST_F(DateEditTest, CtrlNMakesTheDateNull) {
  Record("d", "2024-03-01");
  auto* e = Make<TQORDbDateEdit>("d");
  F.Focus("E");
  F.Press('N', {ssCtrl});
  Leave();
  DS->Post();
  EXPECT_TRUE(Fld("d")->IsNull());
  EXPECT_EQ(e->Text(), QORNullStr);
}

} // namespace
} // namespace datetest
