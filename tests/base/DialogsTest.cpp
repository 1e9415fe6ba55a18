// The library's dialogs reach the platform's dialog driver with the caller's request, and only
// an accepted answer changes the caller's value.
#include "base/QORDialogs.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Services.h"

#include <gtest/gtest.h>

using namespace qor;

namespace {

class DialogsTest : public ::testing::Test {
protected:
  vcl::THeadlessDialogDriver Driver;
  vcl::TServiceOverride<vcl::TDialogDriver> Override{&Driver, &vcl::DialogDriver, &vcl::SetDialogDriver};
};

} // namespace

TEST_F(DialogsTest, MessagesAreShownWithTheirKind) {
  ErrorMsg("The value must not be less than 5");
  WarningMsg("Careful");
  ASSERT_EQ(Driver.Messages().size(), 2u);
  EXPECT_EQ(Driver.Messages()[0].Type, vcl::mtError);
  EXPECT_EQ(Driver.Messages()[0].Text, "The value must not be less than 5");
  EXPECT_EQ(Driver.Messages()[1].Type, vcl::mtWarning);
}

TEST_F(DialogsTest, CalculatorsPassTheRequestAndReturnTheAcceptedValue) {
  struct Row {
    const char* Name;
    bool (*Run)(long double&);
    bool Scientific, Positioned;
  } rows[] = {
      {"standard", [](long double& v) { return DisplayCalc("Calc", v, 3, true); }, false, false},
      {"standard at a position", [](long double& v) { return DisplayCalcPos("Calc", v, 10, 20, 3, true); }, false, true},
      {"scientific", [](long double& v) { return DisplaySciCalc("Calc", v, 3, true); }, true, false},
      {"scientific at a position", [](long double& v) { return DisplaySciCalcPos("Calc", v, 10, 20, 3, true); }, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    long double v = 1.5L;
    Driver.AnswerCalculator(42.25L);
    EXPECT_TRUE(r.Run(v));
    EXPECT_EQ(v, 42.25L);
    const vcl::TCalculatorRequest& req = Driver.CalculatorRequests().back();
    EXPECT_EQ(req.Title, "Calc");
    EXPECT_EQ(req.Value, 1.5L);
    EXPECT_EQ(req.Decimals, 3);
    EXPECT_TRUE(req.Flat);
    EXPECT_EQ(req.Scientific, r.Scientific);
    EXPECT_EQ(req.Positioned, r.Positioned);
    if (r.Positioned) {
      EXPECT_EQ(req.X, 10);
      EXPECT_EQ(req.Y, 20);
    }
    Driver.CancelCalculator();
    EXPECT_FALSE(r.Run(v));
    EXPECT_EQ(v, 42.25L);
    EXPECT_THROW(r.Run(v), vcl::EInvalidOperation);   // nobody answered
  }
}

TEST_F(DialogsTest, CalendarChangesTheDateOnlyWhenAccepted) {
  vcl::TDateTime d = 45000;
  Driver.AnswerCalendar(45123);
  EXPECT_TRUE(DisplayCalendarPos("Pick", d, 5, 6));
  EXPECT_EQ(d, 45123);
  EXPECT_TRUE(Driver.CalendarRequests().back().Positioned);
  EXPECT_EQ(Driver.CalendarRequests().back().Date, 45000);
  EXPECT_EQ(Driver.CalendarRequests().back().Title, "Pick");
  Driver.CancelCalendar();
  EXPECT_FALSE(DisplayCalendar("Pick", d));
  EXPECT_EQ(d, 45123);
  EXPECT_FALSE(Driver.CalendarRequests().back().Positioned);
  EXPECT_THROW(DisplayCalendar("Pick", d), vcl::EInvalidOperation);
}
