// The arithmetic of the calculators, apart from any form: a number being typed, a pending
// operation, left-to-right evaluation and an error state.
//
// Keys arrive as calls (Digit, Decimal, Operator, Equals, ...). Evaluation runs left to right
// (2 + 3 x 4 = 20); a % b is a*b/100; "=" pressed again repeats the last operation with the
// same right operand (5 + 3 = = gives 11); the arithmetic is long double throughout. A result
// that is not a number, infinite or larger in magnitude than the limit (by default the largest
// double, so that every accepted value fits a float field) puts the engine into its error state:
// the display shows "Error", Accept refuses, and only the clear keys and a new number leave it.
// The scientific functions take and give angles in degrees.
//
//   TQORCalcEngine e; e.SetValue(12);
//   e.Operator(coMul); e.Digit(3); e.Equals();      // Display() == "36"
//   long double v; bool ok = e.Accept(2, v);         // v == 36, ok
#pragma once

#include "platform/rtl/String.h"

namespace qor {

using vcl::String;

/// The binary operations.
enum TQORCalcOp { coNone, coAdd, coSub, coMul, coDiv, coPercent, coPower };

/// The one-operand functions of the scientific calculator.
enum TQORCalcFunc { cfSqrt, cfSquare, cfReciprocal, cfLn, cfLog, cfExp, cfExp10, cfSin, cfCos, cfTan,
                    cfArcSin, cfArcCos, cfArcTan };

/// How results are shown: plain (fixed up to 15 significant digits, scientific beyond), or as the
/// scientific edit shows them (scientific, or fixed inside the magnitude window with SciRange).
struct TQORCalcDisplayStyle {
  bool Scientific = false;
  bool SciRange = false;
  long double SciMin = 0.0001L;
  long double SciMax = 1000000.0L;
};

class TQORCalcEngine {
public:
  TQORCalcEngine();

  /// Starts over with a value shown (not being typed).
  void SetValue(long double V);
  /// The largest magnitude a result may have (0 restores the double range).
  void SetLimit(long double Limit);
  long double Limit() const { return FLimit; }
  void SetStyle(const TQORCalcDisplayStyle& Style) { FStyle = Style; }

  // ---- keys ---------------------------------------------------------------------------------------
  void Digit(int D);
  void Decimal();
  /// Toggles the sign of the number (of its exponent while one is typed).
  void Negate();
  void Backspace();
  /// Enters an exponent ("EE"): 1.5 EE 3 is 1500.
  void Exponent();
  void Operator(TQORCalcOp Op);
  void Equals();
  void Function(TQORCalcFunc F);
  void Pi();
  /// Clears the number shown (the pending operation stays).
  void ClearEntry();
  /// Clears everything.
  void Clear();

  // ---- state --------------------------------------------------------------------------------------
  /// The display text with Decimal as the decimal separator.
  String Display(vcl::Char DecimalSep = U'.') const;
  bool Error() const { return FError; }
  /// True when the shown number is 0 and nothing is typed (Esc then cancels).
  bool EntryClear() const;
  /// The shown number (the typed one converted).
  long double Current() const;
  TQORCalcOp Pending() const { return FPending; }
  /// Evaluates what is pending and rounds the result to Decimals (in the mantissa for a
  /// scientific style); false, with the engine in its error state, when it is out of range.
  bool Accept(int Decimals, long double& Result);

private:
  long double Apply(TQORCalcOp Op, long double A, long double B) const;
  /// Stores a result or enters the error state.
  void SetResult(long double V);
  void StartEntry();
  bool InRange(long double V) const;

  String FEntry;            // digits typed: "-12.5e-3" style, '.' as separator
  bool FEntering = false;
  long double FValue = 0;   // the shown value when not entering
  long double FAcc = 0;     // left operand of the pending operation
  TQORCalcOp FPending = coNone;
  bool FOperandTyped = false;   // a number was typed or set after the operator
  TQORCalcOp FLastOp = coNone;  // for a repeated "="
  long double FLastOperand = 0;
  bool FError = false;
  long double FLimit;
  TQORCalcDisplayStyle FStyle;
};

/// Rounds V to Decimals places (half away from zero); with Scientific, Decimals of the mantissa.
long double QORCalcRound(long double V, int Decimals, bool Scientific);

} // namespace qor
