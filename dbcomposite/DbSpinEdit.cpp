// The spin edits: stepping, bounds, the keys, the buttons' auto-repeat and the QORArrowsAsTab
// switch while the inner edit has the focus.
#include "dbcomposite/DbSpinEdit.h"

#include "platform/rtl/Services.h"

#include <cmath>
#include <limits>

namespace qor {

using namespace vcl;

namespace {

/// Whether a float value can be stepped (integers always can).
template <class V> bool Steppable(V Value) {
  if constexpr (std::is_floating_point_v<V>)
    return std::isfinite(Value);
  else
    return true;
}

/// W clamped into the range of V.
template <class V, class W> V Narrow(W Value) {
  if constexpr (std::is_integral_v<V>) {
    if (Value > static_cast<W>(std::numeric_limits<V>::max())) return std::numeric_limits<V>::max();
    if (Value < static_cast<W>(std::numeric_limits<V>::min())) return std::numeric_limits<V>::min();
  }
  return static_cast<V>(Value);
}

} // namespace

template <class E, class V, class W>
TQORSpinEdit<E, V, W>::TQORSpinEdit(TComponent* AOwner) : Composite(AOwner) {
  auto* edit = this->Edit();
  edit->SetAlignment(taRightJustify);
  edit->SetOnEnter([this](TObject* S) { EditEnter(S); });
  edit->SetOnExit([this](TObject* S) { EditExit(S); });
  FUp = this->AddButton(new TQORSpeedBtn(this));
  FDown = this->AddButton(new TQORSpeedBtn(this));
  InitSpinButtons(FUp, FDown, 71, FInterval);
  FUp->SetOnClick([this](TObject* S) { UpClick(S); });
  FDown->SetOnClick([this](TObject* S) { DownClick(S); });
  this->SetBounds(this->Left(), this->Top(), 87, FHeightField);
  this->SetAlignment(taRightJustify);
  FMin = V(0);
  FMax = V(100);
  FPageStep = V(10);
  FStep = V(1);
}

template <class E, class V, class W> TQORSpinEdit<E, V, W>::~TQORSpinEdit() { FArrowsSwitch.Restore(); }

template <class E, class V, class W> bool TQORSpinEdit<E, V, W>::MayCorrect() const {
  if (this->ComponentState().Contains(csLoading)) return false;
  const auto* edit = this->Edit();
  return !edit->Field() || edit->DataLink()->Editing();
}

template <class E, class V, class W> V TQORSpinEdit<E, V, W>::InnerValue() const {
  auto* edit = this->Edit();
  if constexpr (std::is_integral_v<V>)
    return Narrow<V>(static_cast<W>(edit->GetInt64Value()));
  else
    return edit->GetFloatValue();
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::SetInnerValue(W Value) {
  auto* edit = this->Edit();
  if constexpr (std::is_integral_v<V>)
    edit->SetInt64Value(static_cast<int64_t>(Narrow<V>(Value)));
  else
    edit->SetFloatValue(Value);
}

template <class E, class V, class W> V TQORSpinEdit<E, V, W>::GetValue() {
  const V v = InnerValue();
  if (v == V(0) || !Steppable(v)) return v;
  V bound = v;
  if (v < FMin)
    bound = FMin;
  else if (v > FMax)
    bound = FMax;
  if (bound != v && MayCorrect()) SetInnerValue(bound);
  return bound;
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::SetValue(V Value) {
  // A value in a form file is for an unbound control; a bound one shows its field (D37).
  if (this->ComponentState().Contains(csLoading) && !this->DataField().empty()) return;
  if (Value > FMax)
    Value = FMax;
  else if (Value < FMin)
    Value = FMin;
  if (InnerValue() != Value || this->Edit()->Null()) SetInnerValue(Value);
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::SetMax(V Value) {
  if (Value == FMax) return;
  FMax = Value;
  // Outside Loaded a value above the new bound follows it; a form file never writes (D37).
  if (!this->ComponentState().Contains(csLoading) && InnerValue() > FMax && MayCorrect()) SetInnerValue(FMax);
  if (Value < FMin) SetMin(Value);
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::SetMin(V Value) {
  if (Value == FMin) return;
  FMin = Value;
  if (!this->ComponentState().Contains(csLoading) && InnerValue() < FMin && MayCorrect()) SetInnerValue(FMin);
  if (Value > FMax) SetMax(Value);
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::SetInterval(unsigned Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  FUp->SetRepeatInterval(Value);
  FDown->SetRepeatInterval(Value);
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::Step(bool Up, W Amount, bool Buttons) {
  auto* edit = this->Edit();
  if (Buttons) {
    if (edit->CanFocus() && !edit->Focused()) edit->SetFocus();
    if (!Steppable(InnerValue())) {
      MessageBeep(0);
      return;
    }
    // The dataset's own Edit: on a read-only or closed dataset its error leaves here, before the
    // handler and before anything changed.
    if (TDataSet* ds = edit->DataLink()->DataSet()) ds->Edit();
    const TNotifyEvent& handler = Up ? FOnUpClick : FOnDownClick;
    if (handler) handler(Up ? static_cast<TObject*>(FUp) : static_cast<TObject*>(FDown));
  }
  const V v = GetValue();
  if (!Steppable(v)) {
    MessageBeep(0);
    return;
  }
  const W wide = static_cast<W>(v);
  if (Up) {
    const W n = wide + Amount;
    if (n <= static_cast<W>(FMax))
      SetInnerValue(n);
    else
      SetInnerValue(FWrap && v == FMax ? FMin : FMax);
  } else {
    const W n = wide - Amount;
    if (n >= static_cast<W>(FMin))
      SetInnerValue(n);
    else
      SetInnerValue(FWrap && v == FMin ? FMax : FMin);
  }
  if (Buttons && ChangeAfterStep()) edit->FireChange();
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::UpClick(TObject*) {
  if (this->ReadOnly()) return;
  Step(true, static_cast<W>(FStep), true);
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::DownClick(TObject*) {
  if (this->ReadOnly()) return;
  Step(false, static_cast<W>(FStep), true);
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::MemberKeyDown(Word& Key, TShiftState Shift) {
  if (Shift.Contains(ssCtrl)) {
    if (Key == VK_PRIOR)
      SetInnerValue(FMax);
    else if (Key == VK_NEXT)
      SetInnerValue(FMin);
    return;
  }
  switch (Key) {
    case VK_PRIOR: Step(true, static_cast<W>(FPageStep), false); break;
    case VK_NEXT: Step(false, static_cast<W>(FPageStep), false); break;
    case VK_UP: FUp->Click(); break;
    case VK_DOWN: FDown->Click(); break;
    default: break;
  }
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::EditEnter(TObject*) {
  if (FArrows) FArrowsSwitch.Enter();
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::EditExit(TObject*) {
  FArrowsSwitch.RestoreAfter([this] { GetValue(); });
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  this->Edit()->SetAutoSize(Value);
  DoFontChange();
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::SetPanelHeight(int Value) {
  if (Value == this->Height()) return;
  FHeightField = Value;
  this->SetHeight(Value);
  Resize();
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::DoFontChange() {
  Composite::DoFontChange();
  Resize();
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::Resize() {
  if (LayoutSpinOnce(this, this->Edit(), FUp, FDown, FAutoSize, FHeightField, FInResize))
    Composite::Resize();
}

template <class E, class V, class W> void TQORSpinEdit<E, V, W>::Loaded() {
  Composite::Loaded();
  if constexpr (std::is_integral_v<V>) GetValue();
}

template <class E, class V, class W>
template <class C>
void TQORSpinEdit<E, V, W>::DeclareSpinProperties(TPropertyTable<C>& P, bool AlwaysStoreBounds) {
  using T = TQORSpinEdit;
  Composite::DeclareCompositeProperties(P, taRightJustify, 87);
  if (AlwaysStoreBounds) {
    P.Add("Min", &T::Min, &T::SetMin);
    P.Add("Max", &T::Max, &T::SetMax);
    P.Add("Step", &T::Step, &T::SetStep);
    P.Add("PageStep", &T::PageStep, &T::SetPageStep);
  } else {
    P.Add("Min", &T::Min, &T::SetMin).Default(V(0));
    P.Add("Max", &T::Max, &T::SetMax).Default(V(100));
    P.Add("Step", &T::Step, &T::SetStep).Default(V(1));
    P.Add("PageStep", &T::PageStep, &T::SetPageStep).Default(V(10));
  }
  P.Add("Wrap", &T::Wrap, &T::SetWrap).Default(false);
  P.Add("Arrows", &T::Arrows, &T::SetArrows).Default(true);
  P.Add("Interval", &T::Interval, &T::SetInterval).Default(400u);
  P.Add("FlatSpinBtns", &T::FlatSpinBtns, &T::SetFlatSpinBtns).Default(false);
  P.Add("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(true);
  P.Add("Height", &TControl::Height, &T::SetPanelHeight).Default(21);
  P.Add("BlankWhenZero", &T::BlankWhenZero, &T::SetBlankWhenZero).Default(false);
  P.Add("MaxLength", &T::MaxLength, &T::SetMaxLength);
  P.Add("ZeroPad", &T::ZeroPad, &T::SetZeroPad).Default(false);
  P.Add("OnUpClick", &T::OnUpClick, &T::SetOnUpClick);
  P.Add("OnDownClick", &T::OnDownClick, &T::SetOnDownClick);
}

template class TQORSpinEdit<TQORDbIntEdit, int32_t, int64_t>;
template class TQORSpinEdit<TQORDbFloatEdit, long double, long double>;

// ---- TQORDBBaseSpinEdit / TQORDBIntSpinEdit ---------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDBBaseSpinEdit, TQORIntSpinBase)
void TQORDBBaseSpinEdit::DeclareProperties(TPropertyTable<TQORDBBaseSpinEdit>& P) {
  DeclareSpinProperties(P, false);
}

TQORDBBaseSpinEdit::TQORDBBaseSpinEdit(TComponent* AOwner) : TQORIntSpinBase(AOwner) {}

VCL_IMPLEMENT_CLASS(TQORDBIntSpinEdit, TQORDBBaseSpinEdit)
void TQORDBIntSpinEdit::DeclareProperties(TPropertyTable<TQORDBIntSpinEdit>& P) {
  using C = TQORDBIntSpinEdit;
  P.Add("Value", &C::ValueProp, &C::SetValue);
  P.Add("ColorFontNeg", &C::ColorFontNeg, &C::SetColorFontNeg).Default(clWindowText);
  P.Add("ColorFontPos", &C::ColorFontPos, &C::SetColorFontPos).Default(clWindowText);
  P.Add("ThousandSeparators", &C::ThousandSeparators, &C::SetThousandSeparators).Default(ssNone);
  P.Add("ShowThousandSeparators", &C::ShowThousandSeparators, &C::SetShowThousandSeparators).Stored(false);
}

// ---- TQORDBFloatSpinEdit ---------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TQORDBFloatSpinEdit, TQORFloatSpinBase)
void TQORDBFloatSpinEdit::DeclareProperties(TPropertyTable<TQORDBFloatSpinEdit>& P) {
  using C = TQORDBFloatSpinEdit;
  DeclareSpinProperties(P, true);
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(4));
  P.Add("FullAccuracy", &C::FullAccuracy, &C::SetFullAccuracy).Default(false);
  P.Add("ColorFontNeg", &C::ColorFontNeg, &C::SetColorFontNeg).Default(clWindowText);
  P.Add("ColorFontPos", &C::ColorFontPos, &C::SetColorFontPos).Default(clWindowText);
  P.Add("ThousandSeparators", &C::ThousandSeparators, &C::SetThousandSeparators).Default(ssNone);
}

TQORDBFloatSpinEdit::TQORDBFloatSpinEdit(TComponent* AOwner) : TQORFloatSpinBase(AOwner) {}

} // namespace qor
