// The library's modal dialogs: messages, the calculators and the calendar.
//
// Every call goes through the platform's dialog driver (vcl::DialogDriver()), so the window
// backend shows real dialogs and tests answer them from a script; a question nobody scripted
// raises EInvalidOperation from the headless driver instead of being silently cancelled. The
// calculator and calendar routines change Value / Date only when the user accepted. The real
// calculator forms (QORCalculator.h) are installed with the platform when the library loads.
#pragma once

#include "base/QORTypes.h"
#include "platform/classes/Classes.h"

namespace qor {

/// What a calculator caller may add to a request: the control that opened it (its destruction
/// cancels the dialog), the largest magnitude it can store (0: any finite double), and the
/// scientific calculator's display window.
struct TQORCalcOptions {
  vcl::TObject* Caller = nullptr;
  long double Limit = 0;
  bool SciRange = false;
  long double SciMin = 0.0001L;
  long double SciMax = 1000000.0L;
};

/// Shows an error message and returns when the user acknowledged it.
void ErrorMsg(const String& Msg);
/// Shows a warning message and returns when the user acknowledged it.
void WarningMsg(const String& Msg);

/// The standard calculator, centred; True when accepted (Value then holds the result).
bool DisplayCalc(const String& Title, long double& Value, int Decimals = 2, bool Flat = false,
                 const TQORCalcOptions& Options = {});
/// The standard calculator with its top left corner at screen position (X, Y).
bool DisplayCalcPos(const String& Title, long double& Value, int X, int Y, int Decimals = 2, bool Flat = false,
                    const TQORCalcOptions& Options = {});
/// The scientific calculator, centred.
bool DisplaySciCalc(const String& Title, long double& Value, int Decimals = 2, bool Flat = false,
                    const TQORCalcOptions& Options = {});
/// The scientific calculator at screen position (X, Y).
bool DisplaySciCalcPos(const String& Title, long double& Value, int X, int Y, int Decimals = 2, bool Flat = false,
                       const TQORCalcOptions& Options = {});
/// The calendar, centred; True when a date was chosen (Date then holds it).
/// Caller, when given, is the component that asks: destroying it while the calendar is open closes
/// the calendar as cancelled.
bool DisplayCalendar(const String& Title, vcl::TDateTime& Date, vcl::TComponent* Caller = nullptr);
/// The calendar at screen position (X, Y).
bool DisplayCalendarPos(const String& Title, vcl::TDateTime& Date, int X, int Y, vcl::TComponent* Caller = nullptr);

} // namespace qor
