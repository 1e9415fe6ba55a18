// The modal dialogs, as requests to the platform's dialog driver.
#include "base/QORDialogs.h"

#include "platform/rtl/Services.h"

namespace qor {

namespace {

bool RunCalc(const String& Title, long double& Value, int Decimals, bool Flat, bool Scientific, bool Positioned,
             int X, int Y, const TQORCalcOptions& Options) {
  vcl::TCalculatorRequest r;
  r.Title = Title;
  r.Value = Value;
  r.Decimals = Decimals;
  r.Flat = Flat;
  r.Scientific = Scientific;
  r.Positioned = Positioned;
  r.X = X;
  r.Y = Y;
  r.Limit = Options.Limit;
  r.SciRange = Options.SciRange;
  r.SciMin = Options.SciMin;
  r.SciMax = Options.SciMax;
  r.Caller = Options.Caller;
  if (!vcl::DialogDriver().RunCalculator(r)) return false;
  Value = r.Value;
  return true;
}

bool RunCalendar(const String& Title, vcl::TDateTime& Date, bool Positioned, int X, int Y, vcl::TComponent* Caller) {
  vcl::TCalendarRequest r;
  r.Caller = Caller;
  r.Title = Title;
  r.Date = Date;
  r.Positioned = Positioned;
  r.X = X;
  r.Y = Y;
  if (!vcl::DialogDriver().RunCalendar(r)) return false;
  Date = r.Date;
  return true;
}

} // namespace

void ErrorMsg(const String& Msg) { vcl::DialogDriver().ShowMessage(vcl::mtError, Msg); }

void WarningMsg(const String& Msg) { vcl::DialogDriver().ShowMessage(vcl::mtWarning, Msg); }

bool DisplayCalc(const String& Title, long double& Value, int Decimals, bool Flat, const TQORCalcOptions& Options) {
  return RunCalc(Title, Value, Decimals, Flat, false, false, 0, 0, Options);
}

bool DisplayCalcPos(const String& Title, long double& Value, int X, int Y, int Decimals, bool Flat,
                    const TQORCalcOptions& Options) {
  return RunCalc(Title, Value, Decimals, Flat, false, true, X, Y, Options);
}

bool DisplaySciCalc(const String& Title, long double& Value, int Decimals, bool Flat, const TQORCalcOptions& Options) {
  return RunCalc(Title, Value, Decimals, Flat, true, false, 0, 0, Options);
}

bool DisplaySciCalcPos(const String& Title, long double& Value, int X, int Y, int Decimals, bool Flat,
                       const TQORCalcOptions& Options) {
  return RunCalc(Title, Value, Decimals, Flat, true, true, X, Y, Options);
}

bool DisplayCalendar(const String& Title, vcl::TDateTime& Date, vcl::TComponent* Caller) {
  return RunCalendar(Title, Date, false, 0, 0, Caller);
}

bool DisplayCalendarPos(const String& Title, vcl::TDateTime& Date, int X, int Y, vcl::TComponent* Caller) {
  return RunCalendar(Title, Date, true, X, Y, Caller);
}

} // namespace qor
