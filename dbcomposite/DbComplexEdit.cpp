// TQORDbComplexEdit: the two element edits, the bracket and comma labels, the complex value
// beside the fields and its arithmetic.
#include "dbcomposite/DbComplexEdit.h"

#include "base/QORSettings.h"
#include "dbcomposite/PanelProperties.h"

#include <algorithm>

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbComplexEdit, TQORCustomPanel)
void TQORDbComplexEdit::DeclareProperties(TPropertyTable<TQORDbComplexEdit>& P) {
  using C = TQORDbComplexEdit;
  P.Add("DataSource", &C::DataSource, &C::SetDataSource);
  P.Add("DataFieldReal", &C::DataFieldReal, &C::SetDataFieldReal);
  P.Add("DataFieldImaginary", &C::DataFieldImaginary, &C::SetDataFieldImaginary);
  P.Add("ComplexDisplay", &C::ComplexDisplay, &C::SetComplexDisplay).Default(ctRectangular);
  P.Add("ShowBrackets", &C::ShowBrackets, &C::SetShowBrackets).Default(true);
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(4));
  P.Add("FullAccuracy", &C::FullAccuracy, &C::SetFullAccuracy).Default(false);
  P.Add("Flat", &C::Flat, &C::SetFlat).Default(false);
  P.Add("LineEdit", &C::LineEdit, &C::SetLineEdit).Default(false);
  P.Add("FlatBorder", &C::FlatBorder, &C::SetFlatBorder).Default(2);
  P.Add("Alignment", &C::Alignment, &C::SetAlignment).Default(taRightJustify);
  P.Add("AllowKbdNull", &C::AllowKbdNull, &C::SetAllowKbdNull).Default(true);
  P.Add("BlankWhenZero", &C::BlankWhenZero, &C::SetBlankWhenZero).Default(false);
  P.Add("BlankWhenNull", &C::BlankWhenNull, &C::SetBlankWhenNull).Default(false);
  P.Add("NullStr", &C::NullStr, &C::SetNullStr).Stored(&C::IsNullStrStored);
  P.Add("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  P.Add("TabStop", &C::EditTabStop, &C::SetEditTabStop).Default(true);
  P.Add("ColorFocus", &C::ColorFocus, &C::SetColorFocus).Default(clWindow);
  P.Add("ColorRO", &C::ColorRO, &C::SetColorRO).Default(static_cast<TColor>(0xCCBDB5));
  P.Add("ColorRW", &C::ColorRW, &C::SetColorRW).Default(clWindow);
  P.Add("ColorBorderFocus", &C::ColorBorderFocus, &C::SetColorBorderFocus).Default(clWindowFrame);
  P.Add("ColorBorderUnfocus", &C::ColorBorderUnfocus, &C::SetColorBorderUnfocus).Default(clWindow);
  P.Add("ColorDisabled", &C::ColorDisabled, &C::SetColorDisabled).Default(clBtnFace);
  P.Add("OnChange", &C::OnChange, &C::SetOnChange);
  P.Add("OnNull", &C::OnNull, &C::SetOnNull);
  P.Add("OnClick", &C::ElementOnClick, &C::SetElementOnClick);
  PublishPanelCommon(P);
  P.Add("OnResize", &TControl::OnResize, &TControl::SetOnResize);
  P.Add("Height", &TControl::Height, &TControl::SetHeight).Default(21);
  P.Add("Width", &TControl::Width, &TControl::SetWidth).Default(121);
}

namespace {

TLabel* MakeLabel(TQORDbComplexEdit* Owner, const char* Caption, int L, int T, int W, int H) {
  auto* l = new TLabel(Owner);
  l->SetParent(Owner);
  l->SetAutoSize(false);
  l->SetCaption(Caption);
  l->Font()->SetHeight(-21);
  l->SetBounds(L, T, W, H);
  return l;
}

} // namespace

TQORDbComplexEdit::TQORDbComplexEdit(TComponent* AOwner) : TQORCustomPanel(AOwner) {
  FNullStr = QORNullStr;
  FLeft = MakeLabel(this, "(", 0, -4, 7, 25);
  auto element = [this](int L, int Order) {
    auto* e = new TQORComplexElement(this);
    e->SetParent(this);
    e->SetBounds(L, 0, 51, 21);
    e->SetAlignment(taRightJustify);
    e->SetTabOrder(Order);
    e->SetTabStop(true);
    e->SetOnChange([this](TObject* S) { DoChange(S); });
    e->SetOnExit([this](TObject* S) { ElementExit(S); });
    e->SetOnNull([this](TObject*) {
      if (FOnNull) FOnNull(this);
    });
    e->OnLoaded = [this] { RefreshFromEdits(); };
    return e;
  };
  FReal = element(7, 0);
  FComma = MakeLabel(this, ",", 58, 0, 5, 21);
  FImag = element(63, 1);
  FRight = MakeLabel(this, ")", 114, -4, 7, 25);
  SetBounds(Left(), Top(), 121, 21);
  SetTabStop(false);
}

TQORDbComplexEdit::~TQORDbComplexEdit() {
  for (TQORComplexElement* e : {FReal, FImag}) {
    e->SetOnChange(nullptr);
    e->SetOnExit(nullptr);
    e->SetOnNull(nullptr);
    e->OnLoaded = nullptr;
  }
  TQORComplexElement* real = FReal;
  FReal = nullptr;
  delete FImag;
  FImag = nullptr;
  delete FComma;
  delete FRight;
  delete FLeft;
  delete real;
  FComma = FRight = FLeft = nullptr;
}

// ---- the value ------------------------------------------------------------------------------------

bool TQORDbComplexEdit::ShowsPolar() const { return FDisplay == ctPolar && !FReal->Field() && !FImag->Field(); }

void TQORDbComplexEdit::UpdateEditFields() {
  if (FDisplay != ctRectangular && FDisplay != ctPolar) return;
  const bool polar = ShowsPolar();
  const long double first = polar ? ComplexAbs(FComplex) : FComplex.Real;
  const long double second = polar ? ComplexAmp(FComplex) : FComplex.Imaginary;
  FUpdating = true;
  try {
    if (FReal->Null() || FReal->AsFloat() != first) FReal->SetAsFloat(first);
    if (FImag->Null() || FImag->AsFloat() != second) FImag->SetAsFloat(second);
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TQORDbComplexEdit::RefreshFromEdits() {
  if (FUpdating || !FReal || !FImag) return;
  if (!FReal->Field() && !FImag->Field()) return;
  if (FReal->Field() && !FReal->Null()) FComplex.Real = FReal->AsFloat();
  if (FImag->Field() && !FImag->Null()) FComplex.Imaginary = FImag->AsFloat();
}

void TQORDbComplexEdit::SetComplex(const TQORComplex& C) {
  if (ComplexEqual(FComplex, C) && !FNull) return;
  SetNull(false);
  FComplex = C;
  UpdateEditFields();
}

void TQORDbComplexEdit::SetRealPortion(long double X) {
  if (X == FComplex.Real && !FNull) return;
  SetNull(false);
  FComplex.Real = X;
  UpdateEditFields();
}

void TQORDbComplexEdit::SetImaginaryPortion(long double X) {
  if (X == FComplex.Imaginary && !FNull) return;
  SetNull(false);
  FComplex.Imaginary = X;
  UpdateEditFields();
}

void TQORDbComplexEdit::SetAbsValue(long double X) {
  if (X == ComplexAbs(FComplex) && !FNull) return;
  SetNull(false);
  FComplex = Polar2Complex(X, ComplexAmp(FComplex));
  UpdateEditFields();
}

void TQORDbComplexEdit::SetAmplitude(long double X) {
  if (X == ComplexAmp(FComplex) && !FNull) return;
  SetNull(false);
  FComplex = Polar2Complex(ComplexAbs(FComplex), X);
  UpdateEditFields();
}

// Each operation computes first: a raising routine (a division by 0 + 0i) changes nothing.
void TQORDbComplexEdit::Add(const TQORComplex& Z) {
  FComplex = ComplexAdd(FComplex, Z);
  UpdateEditFields();
}
void TQORDbComplexEdit::Subtract(const TQORComplex& Z) {
  FComplex = ComplexSubtract(FComplex, Z);
  UpdateEditFields();
}
void TQORDbComplexEdit::Multiply(const TQORComplex& Z) {
  FComplex = ComplexMultiply(FComplex, Z);
  UpdateEditFields();
}
void TQORDbComplexEdit::Divide(const TQORComplex& Z) {
  FComplex = ComplexDivide(FComplex, Z);
  UpdateEditFields();
}
void TQORDbComplexEdit::Conjugate() {
  FComplex = ComplexConjugate(FComplex);
  UpdateEditFields();
}

// ---- handlers -------------------------------------------------------------------------------------

void TQORDbComplexEdit::ElementExit(TObject* Sender) {
  if (ShowsPolar()) {
    // Unbound polar display: the edits hold the modulus and the argument.
    const long double modulus = FReal->Null() ? ComplexAbs(FComplex) : FReal->AsFloat();
    const long double argument = FImag->Null() ? ComplexAmp(FComplex) : FImag->AsFloat();
    FComplex = Polar2Complex(modulus, argument);
    return;
  }
  if (Sender == FReal && !FReal->Null()) FComplex.Real = FReal->AsFloat();
  if (Sender == FImag && !FImag->Null()) FComplex.Imaginary = FImag->AsFloat();
}

void TQORDbComplexEdit::DoChange(TObject* Sender) {
  if (FOnChange) FOnChange(this, Sender != FReal);
}

void TQORDbComplexEdit::SetElementOnClick(const TNotifyEvent& V) {
  FReal->SetOnClick(V);
  FImag->SetOnClick(V);
  for (TLabel* l : {FLeft, FComma, FRight}) l->SetOnClick(V);
}

// ---- settings -------------------------------------------------------------------------------------

void TQORDbComplexEdit::SetDataSource(TDataSource* V) {
  Both([&](TQORDbFloatEdit* E) { E->SetDataSource(V); });
}

void TQORDbComplexEdit::SetComplexDisplay(TQORComplexType V) {
  if (V == FDisplay) return;
  FDisplay = V;
  if (!ComponentState().Contains(csLoading)) UpdateEditFields();
}

void TQORDbComplexEdit::SetShowBrackets(bool V) {
  if (V == FShowBrackets) return;
  FShowBrackets = V;
  FLeft->SetVisible(V);
  FRight->SetVisible(V);
  Resize();
}

void TQORDbComplexEdit::SetDecimalPlaces(uint8_t V) {
  if (V == FDecimalPlaces) return;
  FDecimalPlaces = V;
  Both([&](TQORDbFloatEdit* E) { E->SetDecimalPlaces(V); });
}

void TQORDbComplexEdit::SetFlat(bool V) {
  if (V == FFlat) return;
  FFlat = V;
  Both([&](TQORDbFloatEdit* E) { E->SetFlat(V); });
}

void TQORDbComplexEdit::SetLineEdit(bool V) {
  Both([&](TQORDbFloatEdit* E) { E->SetLineEdit(V); });
  if (V) FFlat = true;
}

void TQORDbComplexEdit::SetAlignment(TAlignment V) {
  if (V == FAlignment) return;
  FAlignment = V;
  Both([&](TQORDbFloatEdit* E) { E->SetAlignment(V); });
}

void TQORDbComplexEdit::SetBlankWhenZero(bool V) {
  if (V == FBlankWhenZero) return;
  FBlankWhenZero = V;
  Both([&](TQORDbFloatEdit* E) { E->SetBlankWhenZero(V); });
}

void TQORDbComplexEdit::SetBlankWhenNull(bool V) {
  if (V == FBlankWhenNull) return;
  FBlankWhenNull = V;
  Both([&](TQORDbFloatEdit* E) { E->SetBlankWhenNull(V); });
}

void TQORDbComplexEdit::SetNullStr(const String& V) {
  if (V == FNullStr) return;
  FNullStr = V;
  Both([&](TQORDbFloatEdit* E) { E->SetNullStr(V); });
}

void TQORDbComplexEdit::SetNull(bool V) {
  if (V == FNull) return;
  FNull = V;
  Both([&](TQORDbFloatEdit* E) { E->SetNull(V); });
}

void TQORDbComplexEdit::SetReadOnly(bool V) {
  if (V == FReadOnly) return;
  FReadOnly = V;
  Both([&](TQORDbFloatEdit* E) { E->SetReadOnly(V); });
}

void TQORDbComplexEdit::SetEditTabStop(bool V) {
  if (V == FTabStopMirror) return;
  FTabStopMirror = V;
  Both([&](TQORDbFloatEdit* E) { E->SetTabStop(V); });
}

void TQORDbComplexEdit::SetEnabled(bool V) {
  if (!FReal) return;
  Both([&](TQORDbFloatEdit* E) { E->SetEnabled(V); });
  for (TLabel* l : {FLeft, FComma, FRight}) l->SetEnabled(V);
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

// ---- layout ---------------------------------------------------------------------------------------

void TQORDbComplexEdit::Resize() {
  if (!FReal || !FImag || !FRight) return;
  int w;
  if (FShowBrackets) {
    FReal->SetLeft(FLeft->Width());
    w = (ClientWidth() - (FComma->Width() + FLeft->Width() + FRight->Width())) / 2;
  } else {
    FReal->SetLeft(0);
    w = (ClientWidth() - FComma->Width()) / 2;
  }
  w = std::max(0, w);
  const int h = std::max(0, ClientHeight());
  FReal->SetBounds(FReal->Left(), 0, w, h);
  FComma->SetLeft(FReal->Left() + FReal->Width());
  FImag->SetBounds(FComma->Left() + FComma->Width(), 0, FReal->Width(), FReal->Height());
  if (FShowBrackets) FRight->SetLeft(FImag->Left() + FImag->Width());
  TQORCustomPanel::Resize();
}

void TQORDbComplexEdit::DoEnter() {
  if (FReal && FImag && !FReal->Focused() && !FImag->Focused() && FReal->CanFocus()) FReal->SetFocus();
  TQORCustomPanel::DoEnter();
}

void TQORDbComplexEdit::Loaded() {
  TQORCustomPanel::Loaded();
  Resize();
}

} // namespace qor
