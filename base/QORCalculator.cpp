// The calculator forms, the dialog the library installs with the platform, and the calculator
// components with their glyph-change lists.
#include "base/QORCalculator.h"

#include "base/QORResStrings.h"
#include "platform/controls/Input.h"
#include "platform/rtl/Locale.h"

#include <algorithm>

namespace qor {

using namespace vcl;

namespace {

/// The calculator forms open now, innermost last (a component going away cancels its own).
std::vector<TQORCalcForm*>& OpenForms() {
  static std::vector<TQORCalcForm*> forms;
  return forms;
}

// Grid metrics: the standard form has 4 columns of 46 x 30 buttons, the scientific one 5 columns
// of 42 x 26, both with 4 pixels between buttons and round the edges.
constexpr int kGap = 4;
constexpr int kStdW = 46, kStdH = 30, kStdCols = 4, kStdRows = 6, kStdTop = 40;
constexpr int kSciW = 42, kSciH = 26, kSciCols = 5, kSciRows = 8, kSciTop = 36;

} // namespace

// ---- TQORCalcForm ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORCalcForm, TPopupForm)
VCL_NO_PROPERTIES(TQORCalcForm)

TQORCalcForm::TQORCalcForm(TComponent* AOwner) : TQORCalcForm(AOwner, TCalculatorRequest{}) {}

TQORCalcForm::TQORCalcForm(TComponent* AOwner, const TCalculatorRequest& Request) : TPopupForm(AOwner) {
  SetName(Request.Scientific ? "SciCalculator" : "Calculator");
  SetCaption(Request.Title);
  FScientific = Request.Scientific;
  FDecimals = Request.Decimals;
  FCentred = !Request.Positioned;
  FX = Request.X;
  FY = Request.Y;
  TQORCalcDisplayStyle style;
  style.Scientific = Request.Scientific;
  style.SciRange = Request.SciRange;
  style.SciMin = Request.SciMin;
  style.SciMax = Request.SciMax;
  FEngine.SetStyle(style);
  FEngine.SetLimit(Request.Limit);
  FEngine.SetValue(Request.Value);
  Build(Request);
  Refresh();
}

void TQORCalcForm::AddButton(const char* Name, const char* Caption, int Col, int Row, int Span,
                             std::function<void()> Action, int Left0, int Top0, int W, int H, int Gap, bool Flat) {
  auto* b = new TSpeedButton(this);
  b->SetName(Name);
  b->SetParent(this);
  b->SetCaption(Caption);
  b->SetFlat(Flat);
  b->SetBounds(Left0 + Col * (W + Gap), Top0 + Row * (H + Gap), Span * W + (Span - 1) * Gap, H);
  b->SetOnClick([this, Action = std::move(Action)](TObject*) {
    Action();
    Refresh();
  });
}

void TQORCalcForm::Build(const TCalculatorRequest& Request) {
  const bool sci = Request.Scientific;
  const int w = sci ? kSciW : kStdW, h = sci ? kSciH : kStdH, cols = sci ? kSciCols : kStdCols;
  const int rows = sci ? kSciRows : kStdRows, top = sci ? kSciTop : kStdTop;
  const int width = kGap + cols * (w + kGap);
  SetBounds(0, 0, width, top + rows * (h + kGap));
  SetColor(clBtnFace);

  FDisplay = new TPanel(this);
  FDisplay->SetName("Display");
  FDisplay->SetParent(this);
  FDisplay->SetBevelOuter(bvLowered);
  FDisplay->SetAlignment(taRightJustify);
  FDisplay->SetColor(clWindow);
  FDisplay->SetBounds(kGap, kGap, width - 2 * kGap, top - 2 * kGap);

  String sep;
  AppendUtf8(sep, DecimalSeparator);
  const bool flat = Request.Flat;
  TQORCalcEngine& e = FEngine;
  auto add = [&](const char* name, const char* caption, int col, int row, std::function<void()> action, int span = 1) {
    AddButton(name, caption, col, row, span, std::move(action), kGap, top, w, h, kGap, flat);
  };
  auto digit = [&](int d, int col, int row) {
    static const char* const names[] = {"Btn0", "Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7", "Btn8", "Btn9"};
    static const char* const captions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    add(names[d], captions[d], col, row, [&e, d] { e.Digit(d); });
  };
  // The rows of the number block start at R0; the scientific form has its functions above.
  const int r0 = sci ? 3 : 0;
  if (sci) {
    add("BtnSin", "sin", 0, 0, [&e] { e.Function(cfSin); });
    add("BtnCos", "cos", 1, 0, [&e] { e.Function(cfCos); });
    add("BtnTan", "tan", 2, 0, [&e] { e.Function(cfTan); });
    add("BtnPi", "\xcf\x80", 3, 0, [&e] { e.Pi(); });
    add("BtnEE", "EE", 4, 0, [&e] { e.Exponent(); });
    add("BtnArcSin", "asin", 0, 1, [&e] { e.Function(cfArcSin); });
    add("BtnArcCos", "acos", 1, 1, [&e] { e.Function(cfArcCos); });
    add("BtnArcTan", "atan", 2, 1, [&e] { e.Function(cfArcTan); });
    add("BtnLn", "ln", 3, 1, [&e] { e.Function(cfLn); });
    add("BtnLog", "log", 4, 1, [&e] { e.Function(cfLog); });
    add("BtnSqrt", "\xe2\x88\x9a", 0, 2, [&e] { e.Function(cfSqrt); });
    add("BtnSquare", "x\xc2\xb2", 1, 2, [&e] { e.Function(cfSquare); });
    add("BtnPower", "x^y", 2, 2, [&e] { e.Operator(coPower); });
    add("BtnExp", "e^x", 3, 2, [&e] { e.Function(cfExp); });
    add("BtnExp10", "10^x", 4, 2, [&e] { e.Function(cfExp10); });
    add("BtnReciprocal", "1/x", 0, 3, [&e] { e.Function(cfReciprocal); });
  }
  // The clear row: on the standard form columns 0..3, on the scientific one 1..4.
  const int c0 = sci ? 1 : 0;
  add("BtnBack", "\xe2\x86\x90", c0, r0, [&e] { e.Backspace(); });
  add("BtnClearEntry", "CE", c0 + 1, r0, [&e] { e.ClearEntry(); });
  add("BtnClear", "C", c0 + 2, r0, [&e] { e.Clear(); });
  add("BtnSign", "\xc2\xb1", c0 + 3, r0, [&e] { e.Negate(); });
  digit(7, 0, r0 + 1);
  digit(8, 1, r0 + 1);
  digit(9, 2, r0 + 1);
  add("BtnDiv", "\xc3\xb7", 3, r0 + 1, [&e] { e.Operator(coDiv); });
  digit(4, 0, r0 + 2);
  digit(5, 1, r0 + 2);
  digit(6, 2, r0 + 2);
  add("BtnMul", "\xc3\x97", 3, r0 + 2, [&e] { e.Operator(coMul); });
  digit(1, 0, r0 + 3);
  digit(2, 1, r0 + 3);
  digit(3, 2, r0 + 3);
  add("BtnSub", "\xe2\x88\x92", 3, r0 + 3, [&e] { e.Operator(coSub); });
  digit(0, 0, r0 + 4);
  AddButton("BtnDecimal", sep.c_str(), 1, r0 + 4, 1, [&e] { e.Decimal(); }, kGap, top, w, h, kGap, flat);
  add("BtnAdd", "+", 3, r0 + 4, [&e] { e.Operator(coAdd); });
  if (sci) {
    add("BtnEquals", "=", 2, r0 + 4, [&e] { e.Equals(); });
    add("BtnPercent", "%", 4, r0 + 1, [&e] { e.Operator(coPercent); });
    add("BtnOK", "OK", 4, r0 + 2, [this] { AcceptResult(); });
    add("BtnCancel", "Cancel", 4, r0 + 3, [this] { SetModalResult(mrCancel); });
  } else {
    add("BtnPercent", "%", 2, r0 + 4, [&e] { e.Operator(coPercent); });
    add("BtnEquals", "=", 0, r0 + 5, [&e] { e.Equals(); }, 2);
    add("BtnOK", "OK", 2, r0 + 5, [this] { AcceptResult(); });
    add("BtnCancel", "Cancel", 3, r0 + 5, [this] { SetModalResult(mrCancel); });
  }
}

void TQORCalcForm::Refresh() {
  if (FDisplay) FDisplay->SetCaption(FEngine.Display(DecimalSeparator));
}

String TQORCalcForm::DisplayText() const { return FDisplay ? FDisplay->Caption() : String(); }

void TQORCalcForm::AcceptResult() {
  long double v = 0;
  if (FEngine.Accept(FDecimals, v)) {
    FResult = v;
    SetModalResult(mrOk);
  } else {
    MessageBeep(0);
  }
  Refresh();
}

void TQORCalcForm::Escape() {
  if (FEngine.Error() || !FEngine.EntryClear())
    FEngine.ClearEntry();
  else if (FEngine.Pending() != coNone)
    FEngine.Clear();
  else
    SetModalResult(mrCancel);
  Refresh();
}

void TQORCalcForm::KeyDown(Word& Key, TShiftState Shift) {
  TPopupForm::KeyDown(Key, Shift);
  FLastKey = Key;
  switch (Key) {
    case VK_DELETE: Escape(); Key = 0; break;
    case VK_F9: FEngine.Negate(); Refresh(); Key = 0; break;
    default: break;
  }
}

void TQORCalcForm::KeyPress(Char& Key) {
  TPopupForm::KeyPress(Key);
  const Char k = Key;
  if (k == 0) return;
  Key = 0;
  if (k >= U'0' && k <= U'9') {
    FEngine.Digit(static_cast<int>(k - U'0'));
  } else if (k == DecimalSeparator || (k == U'.' && FLastKey == VK_DECIMAL)) {
    FEngine.Decimal();
  } else {
    switch (k) {
      case U'+': FEngine.Operator(coAdd); break;
      case U'-': FEngine.Operator(coSub); break;
      case U'*': case U'x': case U'X': FEngine.Operator(coMul); break;
      case U'/': FEngine.Operator(coDiv); break;
      case U'%': FEngine.Operator(coPercent); break;
      case U'=': FEngine.Equals(); break;
      case 8: FEngine.Backspace(); break;
      case 13: AcceptResult(); return;
      case 27: Escape(); return;
      case U'^':
        if (FScientific) FEngine.Operator(coPower);
        break;
      case U'e': case U'E':
        if (FScientific) FEngine.Exponent();
        break;
      default: MessageBeep(0); return;
    }
  }
  Refresh();
}

bool TQORCalcForm::Run(TControl* Caller) {
  TPoint at{FX, FY};
  if (FCentred) at = TPoint{(Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2};
  OpenForms().push_back(this);
  TQORCalcForm* self = this;
  TModalResult r = mrCancel;
  try {
    r = Popup(Caller, at);
  } catch (...) {
    auto& f = OpenForms();
    f.erase(std::remove(f.begin(), f.end(), self), f.end());
    throw;
  }
  auto& f = OpenForms();
  f.erase(std::remove(f.begin(), f.end(), self), f.end());
  return r == mrOk;
}

bool RunCalculatorForm(TCalculatorRequest& Request) {
  auto* form = new TQORCalcForm(nullptr, Request);
  bool accepted = false;
  try {
    accepted = form->Run(dynamic_cast<TControl*>(Request.Caller));
  } catch (...) {
    if (TControl::IsAlive(form)) form->Free();
    throw;
  }
  if (!TControl::IsAlive(form)) return false;
  if (accepted) Request.Value = form->Result();
  form->Free();
  return accepted;
}

void InstallCalculatorDialog() { SetCalculatorDialog(&RunCalculatorForm); }

void CancelOpenCalculator() {
  auto& f = OpenForms();
  if (!f.empty() && TControl::IsAlive(f.back())) f.back()->SetModalResult(mrCancel);
}

namespace {
// The library's calculator dialog is there as soon as the library is loaded.
[[maybe_unused]] const bool CalculatorInstalled = (InstallCalculatorDialog(), true);
} // namespace

// ---- TQORCalculator ---------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORCalculator, TComponent)
void TQORCalculator::DeclareProperties(TPropertyTable<TQORCalculator>& P) {
  using C = TQORCalculator;
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(2));
  P.Add("Flat", &C::Flat, &C::SetFlat).Default(false);
  P.Add("Glyph", &C::Glyph, &C::SetGlyph).Stored(&C::IsGlyphStored);
  P.Add("KeepDecimals", &C::KeepDecimals, &C::SetKeepDecimals).Default(false);
  P.Add("Title", &C::Title, &C::SetTitle).Stored(&C::IsTitleStored);
  P.Add("UseGlyph", &C::UseGlyphProp, &C::SetUseGlyph).Default(false);
  P.Add("Value", &C::Value, &C::SetValue).Default(0.0L);
  P.Add("Version", &C::Version, &C::SetVersion).Stored(false);
}

TQORCalculator::TQORCalculator(TComponent* AOwner) : TComponent(AOwner), FTitle(rsCalculator()) {}

TQORCalculator::~TQORCalculator() {
  *FAlive = false;
  // A calculator shown for this component ends with a cancel; nothing of this object is touched
  // after the modal call returns.
  if (FExecuting > 0) CancelOpenCalculator();
  FNotify.Clear();
}

bool TQORCalculator::IsTitleStored() const { return FTitle != rsCalculator(); }

String TQORCalculator::Version() const { return QORVersion; }

void TQORCalculator::SetGlyph(TBitmap* V) {
  if (V)
    FGlyph.Assign(V);
  else
    FGlyph.SetSize(0, 0);
  NotifyGlyphChanges();
}

void TQORCalculator::SetUseGlyph(bool V) {
  if (V == FUseGlyph) return;
  FUseGlyph = V;
  NotifyGlyphChanges();
}

void TQORCalculator::AddToNotifyGlyphChanges(TQORCustomBtnPanel* Panel) {
  if (!Panel || FNotify.Contains(Panel)) return;
  FNotify.Add(Panel);
  Panel->FreeNotification(this);
}

void TQORCalculator::RemoveFromNotifyGlyphChanges(TQORCustomBtnPanel* Panel) {
  // The free notification stays: the panel may hold its own on this component.
  FNotify.Remove(Panel);
}

bool TQORCalculator::IsNotified(const TQORCustomBtnPanel* Panel) const {
  return FNotify.Contains(Panel);
}

void TQORCalculator::NotifyGlyphChanges() {
  FNotify.Notify();   // a panel that leaves (or is freed) while another is told is skipped
}

void TQORCalculator::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  FNotify.Forget(AComponent);
}

TQORCalcOptions TQORCalculator::Options(TControl* Caller) const {
  TQORCalcOptions o;
  o.Caller = Caller;
  o.Limit = FLimit;
  return o;
}

bool TQORCalculator::Execute() { return ExecuteFor(nullptr, false, 0, 0); }

bool TQORCalculator::ExecutePos(int X, int Y) { return ExecuteFor(nullptr, true, X, Y); }

bool TQORCalculator::ExecuteFor(TControl* Caller, bool Positioned, int X, int Y) {
  const std::shared_ptr<bool> alive = FAlive;
  long double v = FValue;
  const TQORCalcOptions o = Options(Caller);
  bool ok = false;
  ++FExecuting;
  try {
    if (Scientific())
      ok = Positioned ? DisplaySciCalcPos(FTitle, v, X, Y, FDecimalPlaces, FFlat, o)
                      : DisplaySciCalc(FTitle, v, FDecimalPlaces, FFlat, o);
    else
      ok = Positioned ? DisplayCalcPos(FTitle, v, X, Y, FDecimalPlaces, FFlat, o)
                      : DisplayCalc(FTitle, v, FDecimalPlaces, FFlat, o);
  } catch (...) {
    if (*alive) --FExecuting;
    throw;
  }
  if (!*alive) return false;   // freed while it was shown
  --FExecuting;
  if (ok) FValue = v;
  return ok;
}

// ---- TQORSciCalculator ----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORSciCalculator, TQORCalculator)
void TQORSciCalculator::DeclareProperties(TPropertyTable<TQORSciCalculator>& P) {
  using C = TQORSciCalculator;
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(4));
  P.Add("KeepRange", &C::KeepRange, &C::SetKeepRange).Default(false);
  P.Add("SciRange", &C::SciRange, &C::SetSciRange).Default(false);
  P.Add("SciMin", &C::SciMin, &C::SetSciMin);
  P.Add("SciMax", &C::SciMax, &C::SetSciMax);
}

TQORSciCalculator::TQORSciCalculator(TComponent* AOwner) : TQORCalculator(AOwner) { SetDecimalPlaces(4); }

TQORCalcOptions TQORSciCalculator::Options(TControl* Caller) const {
  TQORCalcOptions o = TQORCalculator::Options(Caller);
  o.SciRange = FSciRange;
  o.SciMin = FSciMin;
  o.SciMax = FSciMax;
  return o;
}

} // namespace qor
