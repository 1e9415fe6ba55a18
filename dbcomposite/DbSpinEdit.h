// The spin edits: a data-aware integer or float edit with small up and down buttons on its right.
//
// A click on a button, holding it down (the buttons repeat every Interval milliseconds after the
// first 400), Up and Down step the value by Step; Page Up and Page Down by PageStep; Ctrl+Page Up
// and Ctrl+Page Down go to Max and Min. A step past a bound stops on the bound; with Wrap, the
// next step from the bound goes to the other bound. While the inner edit has the focus and Arrows
// is on, the global QORArrowsAsTab is off (so Up and Down step instead of moving the focus); it is
// put back when the focus leaves, when the exit raises, and when the control is destroyed while
// focused. Stepping is computed wide (64-bit integers, long double), so bounds and steps at the
// limits of the type clamp instead of overflowing.
//
// Reading Value corrects a value outside Min..Max (0 is left alone) and writes the correction
// into the inner edit only while its link is editing, or when it is unbound; reading never puts a
// browsing dataset into edit state. A button click calls the dataset's Edit first, so on a
// read-only dataset its error propagates and nothing changes; with ReadOnly the buttons and keys
// do nothing. A NaN or infinite float value is shown as it is and the buttons only beep.
//
//   auto* s = new qor::TQORDBIntSpinEdit(Form);
//   s->SetDataSource(Source); s->SetDataField("qty"); s->SetMax(500); s->SetStep(5);
#pragma once

#include "base/QORSpeedBtn.h"
#include "dbcomposite/CompositeEdit.h"
#include "dbcomposite/SpinParts.h"
#include "dbnum/DbNumEdit.h"

#include <cstdint>

namespace qor {

/// The spin design over a numeric inner edit E holding values of type V, stepped in type W.
template <class E, class V, class W> class TQORSpinEdit : public TQORCompositeEdit<E> {
  using Composite = TQORCompositeEdit<E>;

public:
  using ValueType = V;

  explicit TQORSpinEdit(vcl::TComponent* AOwner);
  ~TQORSpinEdit() override;

  // ---- value and bounds ---------------------------------------------------------------------------
  /// The inner edit's value, corrected against Min..Max (0 is returned as it is).
  virtual V GetValue();
  void SetValue(V Value);
  V Value() { return GetValue(); }
  V ValueProp() const { return const_cast<TQORSpinEdit*>(this)->GetValue(); }
  V Min() const { return FMin; }
  void SetMin(V Value);
  V Max() const { return FMax; }
  void SetMax(V Value);
  V Step() const { return FStep; }
  void SetStep(V Value) { FStep = Value; }
  V PageStep() const { return FPageStep; }
  void SetPageStep(V Value) { FPageStep = Value; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool Value) { FWrap = Value; }
  bool Arrows() const { return FArrows; }
  void SetArrows(bool Value) { FArrows = Value; }
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned Value);
  bool FlatSpinBtns() const { return FUp->Flat(); }
  void SetFlatSpinBtns(bool Value) {
    FUp->SetFlat(Value);
    FDown->SetFlat(Value);
  }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  /// The panel height kept in the height field; the children follow at once.
  void SetPanelHeight(int Value);
  bool BlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool Value) {
    if (Value == FBlankWhenZero) return;
    FBlankWhenZero = Value;
    this->Edit()->SetBlankWhenZero(Value);
  }
  int MaxLength() const { return this->Edit()->MaxLengthProp(); }
  void SetMaxLength(int Value) { this->Edit()->SetMaxLength(Value); }
  bool ZeroPad() const { return this->Edit()->ZeroPad(); }
  void SetZeroPad(bool Value) { this->Edit()->SetZeroPad(Value); }
  vcl::TColor GetColorFontNeg() override { return this->Edit()->ColorFontNeg(); }
  vcl::TColor GetColorFontPos() override { return this->Edit()->ColorFontPos(); }
  void SetColorFontNeg(vcl::TColor C) override { this->Edit()->SetColorFontNeg(C); }
  void SetColorFontPos(vcl::TColor C) override { this->Edit()->SetColorFontPos(C); }
  vcl::TColor ColorFontNeg() const { return this->Edit()->ColorFontNeg(); }
  vcl::TColor ColorFontPos() const { return this->Edit()->ColorFontPos(); }
  TQORSeparatorStyle ThousandSeparators() const { return this->Edit()->ThousandSeparators(); }
  void SetThousandSeparators(TQORSeparatorStyle S) { this->Edit()->SetThousandSeparators(S); }
  bool ShowThousandSeparators() const { return this->Edit()->ShowThousandSeparators(); }
  void SetShowThousandSeparators(bool B) { this->Edit()->SetShowThousandSeparators(B); }

  const vcl::TNotifyEvent& OnUpClick() const { return FOnUpClick; }
  void SetOnUpClick(const vcl::TNotifyEvent& Ev) { FOnUpClick = Ev; }
  const vcl::TNotifyEvent& OnDownClick() const { return FOnDownClick; }
  void SetOnDownClick(const vcl::TNotifyEvent& Ev) { FOnDownClick = Ev; }

  /// The buttons' OnClick handlers.
  virtual void UpClick(vcl::TObject* Sender);
  virtual void DownClick(vcl::TObject* Sender);

  /// The spin edits' published members (C: the concrete class).
  template <class C> static void DeclareSpinProperties(vcl::TPropertyTable<C>& P, bool AlwaysStoreBounds);

protected:
  /// The inner edit gained or lost the focus.
  virtual void EditEnter(vcl::TObject* Sender);
  virtual void EditExit(vcl::TObject* Sender);
  void MemberKeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void DoFontChange() override;
  void Resize() override;
  void Loaded() override;

  /// Whether a correction read from the inner edit may be written back into it (D37).
  bool MayCorrect() const;
  V InnerValue() const;
  void SetInnerValue(W Value);
  /// Integer spin edits run the inner edit's change processing after a button step.
  virtual bool ChangeAfterStep() const { return true; }

  TQORSpeedBtn* FUp = nullptr;
  TQORSpeedBtn* FDown = nullptr;

private:
  void Step(bool Up, W Amount, bool Buttons);

  V FMin{};
  V FMax{};
  V FStep{};
  V FPageStep{};
  bool FWrap = false;
  bool FArrows = true;
  unsigned FInterval = 400;
  bool FAutoSize = true;
  int FHeightField = 21;
  bool FBlankWhenZero = false;
  TQORArrowsSwitch FArrowsSwitch;
  bool FInResize = false;
  vcl::TNotifyEvent FOnUpClick;
  vcl::TNotifyEvent FOnDownClick;
};

extern template class TQORSpinEdit<TQORDbIntEdit, int32_t, int64_t>;
extern template class TQORSpinEdit<TQORDbFloatEdit, long double, long double>;

using TQORIntSpinBase = TQORSpinEdit<TQORDbIntEdit, int32_t, int64_t>;
using TQORFloatSpinBase = TQORSpinEdit<TQORDbFloatEdit, long double, long double>;

/// The integer spin edit with its value and number format unpublished.
class TQORDBBaseSpinEdit : public TQORIntSpinBase {
  VCL_CLASS(TQORDBBaseSpinEdit, TQORIntSpinBase)
public:
  explicit TQORDBBaseSpinEdit(vcl::TComponent* AOwner);
};

/// The integer spin edit with Value and its number format published.
class TQORDBIntSpinEdit : public TQORDBBaseSpinEdit {
  VCL_CLASS(TQORDBIntSpinEdit, TQORDBBaseSpinEdit)
public:
  explicit TQORDBIntSpinEdit(vcl::TComponent* AOwner) : TQORDBBaseSpinEdit(AOwner) {}
};

/// The float spin edit (Extended bounds and steps, DecimalPlaces, FullAccuracy).
class TQORDBFloatSpinEdit : public TQORFloatSpinBase {
  VCL_CLASS(TQORDBFloatSpinEdit, TQORFloatSpinBase)
public:
  explicit TQORDBFloatSpinEdit(vcl::TComponent* AOwner);
  uint8_t DecimalPlaces() const { return Edit()->DecimalPlaces(); }
  void SetDecimalPlaces(uint8_t D) { Edit()->SetDecimalPlaces(D); }
  bool FullAccuracy() const { return Edit()->FullAccuracy(); }
  void SetFullAccuracy(bool B) { Edit()->SetFullAccuracy(B); }

protected:
  bool ChangeAfterStep() const override { return false; }
};

} // namespace qor
