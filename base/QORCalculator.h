// The calculators: the pop-up forms of our own controls and the non-visual components that show
// them.
//
// TQORCalcForm is a borderless pop-up (at most 210 x 280; the scientific one 235 x 280) with a
// display and speed buttons for the digits, the decimal separator in force, + - x / % = and
// +/-, Backspace, CE and C, OK and Cancel; the scientific form adds the square root, x^2, x^y,
// 1/x, ln, log, e^x, 10^x, sin, cos, tan and their inverses (degrees), pi and EE. The keyboard
// works as the buttons: digits, the decimal separator (and the numeric pad's), + - * / % ^ =,
// "e" for EE on the scientific form, Backspace, F9 for +/-, Enter evaluates and accepts, Esc and
// Delete clear the entry and then cancel. A result in the error state (division by zero, a
// result beyond the caller's range, not a number) is never accepted. The arithmetic is
// TQORCalcEngine's (QORCalcEngine.h).
//
// The library installs RunCalculatorForm as the platform's calculator dialog when it loads, so
// DisplayCalc and friends show these forms in a window and, headless, when a test asks the
// driver for the real dialog (RunRealCalculator).
//
// TQORCalculator and TQORSciCalculator are the components a form holds: Execute shows the
// calculator centred, ExecutePos(X, Y) at a screen point; both change Value only when the user
// accepted. Their Glyph (with UseGlyph) is what a linked calculator edit shows on its button;
// the edits register in the glyph-change list and are told to redraw when the glyph changes.
//
//   auto* c = new qor::TQORCalculator(Form);
//   c->SetValue(12.5); if (c->Execute()) use(c->Value());
#pragma once

#include "base/QORCalcEngine.h"
#include "base/QORCustomBtnPanel.h"
#include "base/QORDialogs.h"
#include "base/QORGlyphNotifyList.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Popups.h"
#include "platform/rtl/Services.h"

#include <memory>
#include <vector>

namespace qor {

// ---- the forms ----------------------------------------------------------------------------------

class TQORCalcForm : public vcl::TPopupForm {
  VCL_CLASS(TQORCalcForm, vcl::TPopupForm)
public:
  /// Builds the standard or the scientific form for a request (its value, decimals, flat buttons,
  /// range and display window).
  TQORCalcForm(vcl::TComponent* AOwner, const vcl::TCalculatorRequest& Request);
  explicit TQORCalcForm(vcl::TComponent* AOwner);

  /// Shows the form at its place (the request's point, or centred on the screen) and runs it;
  /// true when the user accepted (Result then holds the rounded value).
  bool Run(vcl::TControl* Caller);
  long double Result() const { return FResult; }
  TQORCalcEngine& Engine() { return FEngine; }
  /// The display's text.
  String DisplayText() const;

  /// Enter: evaluates and closes accepting, unless the result is an error (then it beeps).
  void AcceptResult();
  /// Esc: clears the entry, then whatever is pending, then cancels.
  void Escape();

protected:
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void KeyPress(vcl::Char& Key) override;

private:
  void Build(const vcl::TCalculatorRequest& Request);
  void AddButton(const char* Name, const char* Caption, int Col, int Row, int Span, std::function<void()> Action,
                 int Left0, int Top0, int W, int H, int Gap, bool Flat);
  void Refresh();

  TQORCalcEngine FEngine;
  vcl::TPanel* FDisplay = nullptr;
  int FDecimals = 2;
  bool FScientific = false;
  long double FResult = 0;
  vcl::Word FLastKey = 0;
  bool FCentred = true;
  int FX = 0, FY = 0;
};

/// The dialog the library installs with vcl::SetCalculatorDialog: builds the form for the
/// request, runs it and frees it.
bool RunCalculatorForm(vcl::TCalculatorRequest& Request);
/// Installs RunCalculatorForm (the library does it when it loads; tests that uninstalled it call
/// this again).
void InstallCalculatorDialog();
/// Cancels the innermost calculator form that is open (no effect when none is).
void CancelOpenCalculator();

// ---- the components ---------------------------------------------------------------------------

class TQORCalculator : public vcl::TComponent {
  VCL_CLASS(TQORCalculator, vcl::TComponent)
public:
  explicit TQORCalculator(vcl::TComponent* AOwner);
  ~TQORCalculator() override;

  long double Value() const { return FValue; }
  void SetValue(long double V) { FValue = V; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& V) { FTitle = V; }
  /// Written to a form file only when it differs from the calculator caption as loaded now.
  bool IsTitleStored() const;
  uint8_t DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(uint8_t V) { FDecimalPlaces = V; }
  /// Keeps DecimalPlaces when a calculator edit opens the calculator (else the edit's are used).
  bool KeepDecimals() const { return FKeepDecimals; }
  void SetKeepDecimals(bool V) { FKeepDecimals = V; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool V) { FFlat = V; }
  vcl::TBitmap* Glyph() const { return &FGlyph; }
  /// Copies the picture and tells the registered edits.
  void SetGlyph(vcl::TBitmap* V);
  bool IsGlyphStored() const { return !FGlyph.Empty(); }
  bool UseGlyphProp() const { return FUseGlyph; }
  void SetUseGlyph(bool V);
  /// True when a linked edit should show Glyph: UseGlyph is set and the glyph is not empty.
  bool UseGlyph() const { return FUseGlyph && !FGlyph.Empty(); }
  String Version() const;
  void SetVersion(const String&) {}

  /// Shows the calculator centred; true (Value then holds the result) when accepted.
  bool Execute();
  /// Shows the calculator with its top left at a screen point.
  bool ExecutePos(int X, int Y);
  /// As Execute / ExecutePos for a control that opened it: its destruction cancels the
  /// calculator. Also returns false when this component was destroyed meanwhile (touch nothing).
  virtual bool ExecuteFor(vcl::TControl* Caller, bool Positioned, int X, int Y);
  /// The largest magnitude an accepted value may have (0: any finite double).
  void SetLimit(long double V) { FLimit = V; }

  /// The edits told when the glyph changes (RedrawGlyph). A panel may leave the list while it is
  /// being told; it is never told after it left.
  void AddToNotifyGlyphChanges(TQORCustomBtnPanel* Panel);
  void RemoveFromNotifyGlyphChanges(TQORCustomBtnPanel* Panel);
  bool IsNotified(const TQORCustomBtnPanel* Panel) const;

  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

protected:
  void NotifyGlyphChanges();
  /// The options of the request this calculator makes.
  virtual TQORCalcOptions Options(vcl::TControl* Caller) const;
  virtual bool Scientific() const { return false; }

private:
  long double FValue = 0;
  String FTitle;
  uint8_t FDecimalPlaces = 2;
  bool FKeepDecimals = false;
  bool FFlat = false;
  mutable vcl::TBitmap FGlyph;
  bool FUseGlyph = false;
  long double FLimit = 0;
  TQORGlyphNotifyList FNotify;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  int FExecuting = 0;
};

class TQORSciCalculator : public TQORCalculator {
  VCL_CLASS(TQORSciCalculator, TQORCalculator)
public:
  explicit TQORSciCalculator(vcl::TComponent* AOwner);

  /// Keeps SciRange, SciMin and SciMax when a scientific calculator edit opens it.
  bool KeepRange() const { return FKeepRange; }
  void SetKeepRange(bool V) { FKeepRange = V; }
  bool SciRange() const { return FSciRange; }
  void SetSciRange(bool V) { FSciRange = V; }
  long double SciMin() const { return FSciMin; }
  void SetSciMin(long double V) { FSciMin = V; }
  long double SciMax() const { return FSciMax; }
  void SetSciMax(long double V) { FSciMax = V; }

protected:
  TQORCalcOptions Options(vcl::TControl* Caller) const override;
  bool Scientific() const override { return true; }

private:
  bool FKeepRange = false;
  bool FSciRange = false;
  long double FSciMin = 0.0001L;
  long double FSciMax = 1000000.0L;
};

} // namespace qor
