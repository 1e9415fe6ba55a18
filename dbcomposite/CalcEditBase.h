// The calculator edit design, written once for the four calculator edits: a numeric inner edit
// with a calculator button on its right.
//
// The button, or Alt+Down in the edit, opens a calculator preloaded with the edit's value: the
// application's OnPopupCalc handler when assigned, else the linked calculator component
// (CalculatorControl), else the library's standard (or scientific) calculator dialog. It opens
// centred with CalcCenter, otherwise just below the edit (above it when the screen ends below,
// moved left when it ends on the right), never at a negative screen coordinate. What comes back
// is written through the inner edit, and so into the field:
//   - nothing is written when the edit was null and the value came back unchanged;
//   - a cancelled dialog writes nothing; a linked calculator's value is written whatever the user
//     did (the component keeps the value to use);
//   - a result that is not finite or beyond what the edit can store raises EConvertError and
//     writes nothing.
// While the calculator is shown the button and the inner edit are disabled (the focus stays) and,
// for the edits that swap them, the process-wide separators are the edit's custom ones when
// CustomSeparators is set; both are put back on every path, also when a handler changed
// CustomSeparators meanwhile, when something raised, and when the edit was destroyed while the
// calculator was open (then nothing of the edit is touched and nothing is written). On a bound
// edit whose link cannot modify the field the button only beeps.
//
//   class TMyCalc : public TQORCalcEditBase<TQORDbFloatEdit, TQORCalculator> { ... };
#pragma once

#include "base/QORCalculator.h"
#include "base/QORDialogs.h"
#include "base/QORGlyphs.h"
#include "base/QORResStrings.h"
#include "dbcomposite/CompositeEdit.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"

#include <cfloat>
#include <cmath>

namespace qor {

template <class E, class C> class TQORCalcEditBase : public TQORCompositeEdit<E> {
  using Composite = TQORCompositeEdit<E>;

public:
  explicit TQORCalcEditBase(vcl::TComponent* AOwner) : Composite(AOwner) {
    FButton = this->AddButton(new vcl::TSpeedButton(this));
    FButton->SetFlat(true);
    FButton->SetBounds(71, 0, 21, this->Edit()->Height());
    FButton->SetOnClick([this](vcl::TObject* S) { CalcClick(S); });
    this->Edit()->SetAlignment(vcl::taRightJustify);
    this->SetAlignment(vcl::taRightJustify);
    this->SetBounds(this->Left(), this->Top(), 92, FHeightField);
    FCalcTitle = rsCalculator();
    RedrawGlyph();
  }

  ~TQORCalcEditBase() override {
    FDestroying = true;
    if (FCalculatorControl) {
      FCalculatorControl->RemoveFromNotifyGlyphChanges(this);
      FCalculatorControl->RemoveFreeNotification(this);
      FCalculatorControl = nullptr;
    }
  }

  // ---- the value ----------------------------------------------------------------------------------
  virtual long double GetValue() = 0;
  virtual void SetValue(long double V) = 0;
  long double Value() { return GetValue(); }

  // ---- the calculator -----------------------------------------------------------------------------
  C* CalculatorControl() const { return FCalculatorControl; }
  void SetCalculatorControl(C* V) {
    if (V == FCalculatorControl) return;
    if (FCalculatorControl) {
      FCalculatorControl->RemoveFromNotifyGlyphChanges(this);
      FCalculatorControl->RemoveFreeNotification(this);
    }
    FCalculatorControl = V;
    if (V) {
      V->FreeNotification(this);
      V->AddToNotifyGlyphChanges(this);
    }
    RedrawGlyph();
  }
  bool CalcCenter() const { return FCalcCenter; }
  void SetCalcCenter(bool V) { FCalcCenter = V; }
  const String& CalcTitle() const { return FCalcTitle; }
  void SetCalcTitle(const String& V) { FCalcTitle = V; }
  /// Written only when it differs from the calculator caption as loaded now.
  bool IsCalcTitleStored() const { return FCalcTitle != rsCalculator(); }
  TQORCalcGlyphType CalcGlyphType() const { return FCalcGlyphType; }
  void SetCalcGlyphType(TQORCalcGlyphType V) {
    if (V == FCalcGlyphType) return;
    FCalcGlyphType = V;
    LoadBuiltInGlyph();
  }
  bool FlatCalc() const { return FFlatCalc; }
  void SetFlatCalc(bool V) { FFlatCalc = V; }
  bool FlatCalcBtn() const { return FButton->Flat(); }
  void SetFlatCalcBtn(bool V) { FButton->SetFlat(V); }
  bool AutoSize() const { return this->Edit()->AutoSize(); }
  void SetAutoSize(bool V) {
    this->Edit()->SetAutoSize(V);
    DoFontChange();
  }
  int MaxLength() const { return this->Edit()->MaxLengthProp(); }
  void SetMaxLength(int V) { this->Edit()->SetMaxLength(V); }
  bool BlankWhenZero() const { return this->Edit()->BlankWhenZero(); }
  void SetBlankWhenZero(bool V) { this->Edit()->SetBlankWhenZero(V); }
  vcl::TColor GetColorFontNeg() override { return this->Edit()->ColorFontNeg(); }
  vcl::TColor GetColorFontPos() override { return this->Edit()->ColorFontPos(); }
  void SetColorFontNeg(vcl::TColor V) override { this->Edit()->SetColorFontNeg(V); }
  void SetColorFontPos(vcl::TColor V) override { this->Edit()->SetColorFontPos(V); }
  vcl::TColor ColorFontNeg() const { return this->Edit()->ColorFontNeg(); }
  vcl::TColor ColorFontPos() const { return this->Edit()->ColorFontPos(); }

  const vcl::TNotifyEvent& OnCalcClick() const { return FOnCalcClick; }
  void SetOnCalcClick(const vcl::TNotifyEvent& V) { FOnCalcClick = V; }
  const TQORCalcEvent& OnPopupCalc() const { return FOnPopupCalc; }
  void SetOnPopupCalc(const TQORCalcEvent& V) { FOnPopupCalc = V; }

  /// The button's OnClick and Alt+Down: opens the calculator and writes back what it gives.
  void CalcClick(vcl::TObject* Sender);

  /// The button shows the linked calculator's glyph when it offers one, else the built-in one.
  void RedrawGlyph() override {
    if (FDestroying || !FButton) return;
    if (FCalculatorControl && FCalculatorControl->UseGlyph()) {
      const vcl::TBitmap* g = FCalculatorControl->Glyph();
      // A glyph without width or height falls back to the built-in one (UseGlyph says so too).
      if (g->Width() > 0 && g->Height() > 0) {
        FButton->SetGlyph(const_cast<vcl::TBitmap*>(g));
        FButton->SetNumGlyphs(std::max(1, g->Width() / g->Height()));
        return;
      }
    }
    LoadBuiltInGlyph();
    FButton->SetNumGlyphs(1);
  }

  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override {
    Composite::Notification(AComponent, Operation);
    if (Operation == vcl::opRemove && AComponent && AComponent == static_cast<vcl::TComponent*>(FCalculatorControl)) {
      FCalculatorControl = nullptr;
      RedrawGlyph();
    }
  }

  /// The published members of every calculator edit (D: the concrete class).
  template <class D> static void DeclareCalcProperties(vcl::TPropertyTable<D>& P) {
    using T = TQORCalcEditBase;
    Composite::DeclareCompositeProperties(P, vcl::taRightJustify, 92);
    P.Add("Height", &vcl::TControl::Height, &vcl::TControl::SetHeight).Default(21);
    P.Add("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(true);
    P.Add("CalculatorControl", &T::CalculatorControl, &T::SetCalculatorControl);
    P.Add("CalcCenter", &T::CalcCenter, &T::SetCalcCenter).Default(false);
    P.Add("CalcTitle", &T::CalcTitle, &T::SetCalcTitle).Stored(&T::IsCalcTitleStored);
    P.Add("CalcGlyphType", &T::CalcGlyphType, &T::SetCalcGlyphType).Default(cgCalc1);
    P.Add("FlatCalc", &T::FlatCalc, &T::SetFlatCalc).Default(false);
    P.Add("FlatCalcBtn", &T::FlatCalcBtn, &T::SetFlatCalcBtn).Default(true);
    P.Add("Flat", &T::FlatEdit, &T::SetFlatEdit).Default(false).Stored(false);
    P.Add("BlankWhenZero", &T::BlankWhenZero, &T::SetBlankWhenZero).Default(false);
    P.Add("MaxLength", &T::MaxLength, &T::SetMaxLength).Default(0);
    P.Add("ColorFontNeg", &T::ColorFontNeg, &T::SetColorFontNeg).Default(vcl::clWindowText);
    P.Add("ColorFontPos", &T::ColorFontPos, &T::SetColorFontPos).Default(vcl::clWindowText);
    P.Add("OnCalcClick", &T::OnCalcClick, &T::SetOnCalcClick);
    P.Add("OnPopupCalc", &T::OnPopupCalc, &T::SetOnPopupCalc);
  }

  /// The screen point the positioned calculator opens at (exposed for the placement rules).
  vcl::TPoint PopupPoint() const {
    vcl::TPoint p{this->Left(), this->Top() + FHeightField};
    if (vcl::TWinControl* parent = this->Parent())
      p = parent->ClientToScreen(p);
    else if (auto* owner = dynamic_cast<vcl::TControl*>(this->Owner()))
      p = owner->ClientToScreen(p);
    if (vcl::Screen->Height() < p.Y + kPopupHeight) p.Y -= FHeightField + kPopupHeight;
    if (vcl::Screen->Width() < p.X + PopupWidth()) p.X = vcl::Screen->Width() - PopupWidth();
    p.X = std::max(0, p.X);
    p.Y = std::max(0, p.Y);
    return p;
  }

protected:
  static constexpr int kPopupHeight = 280;

  /// The width the positioned pop-up is taken to have.
  virtual int PopupWidth() const { return 210; }
  /// Whether the focus goes into the inner edit before its value is read.
  virtual bool FocusFirst() const { return false; }
  /// Whether the process-wide separators are swapped for the custom ones while it is shown.
  virtual bool SwapsSeparators() const { return false; }
  virtual bool UsesCustomSeparators() const { return false; }
  virtual vcl::Char CustomThousandsChar() const { return vcl::ThousandSeparator; }
  virtual vcl::Char CustomDecimalChar() const { return vcl::DecimalSeparator; }
  /// The largest magnitude the inner edit can store (0: any finite double).
  virtual long double ValueLimit() const { return 0; }
  virtual uint8_t Decimals() const = 0;
  /// Hands the edit's settings to a linked calculator before it opens.
  virtual void PrepareCalculator(C* Calc) {
    if (!Calc->KeepDecimals()) Calc->SetDecimalPlaces(Decimals());
  }
  /// The library's dialog (standard or scientific), centred or at P.
  virtual bool ShowDialog(long double& V, bool Centred, vcl::TPoint P, const TQORCalcOptions& O) {
    return Centred ? DisplayCalc(FCalcTitle, V, Decimals(), FFlatCalc, O)
                   : DisplayCalcPos(FCalcTitle, V, P.X, P.Y, Decimals(), FFlatCalc, O);
  }

  void MemberKeyDown(vcl::Word& Key, vcl::TShiftState Shift) override {
    if (Key == vcl::VK_DOWN && Shift.Contains(vcl::ssAlt)) CalcClick(this->Edit());
  }
  void ReadOnlyChanged() override { FButton->SetEnabled(this->Edit()->Enabled() && !this->ReadOnly()); }
  bool ButtonEnabledWhenReadOnly() const override { return !this->ReadOnly(); }
  void DoFontChange() override {
    Composite::DoFontChange();
    Resize();
  }
  void Resize() override {
    if (!this->Edit() || !FButton) return;
    FHeightField = this->Height();
    const int w = this->Clamp(this->ClientWidth() - FButton->Width());
    const int h = this->Clamp(this->ClientHeight());
    this->Edit()->SetBounds(0, 0, w, h);
    FButton->SetBounds(w, 0, FButton->Width(), h);
    Composite::Resize();
  }

  vcl::TSpeedButton* FButton = nullptr;

private:
  void LoadBuiltInGlyph() {
    if (FCalcGlyphType == cgCalc1)
      LoadCalc1Btn(FButton->Glyph());
    else if (FCalcGlyphType == cgCalc2)
      LoadCalc2Btn(FButton->Glyph());
    FButton->Invalidate();
  }
  /// The value as it will be written: refused (EConvertError) when the edit cannot hold it.
  void CheckResult(long double V) const {
    const long double limit = ValueLimit() > 0 ? ValueLimit() : static_cast<long double>(DBL_MAX);
    if (!std::isfinite(V) || std::fabs(V) > limit)
      throw vcl::EConvertError("The calculator's result is out of the range of this field");
  }
  /// Writes V unless the edit was null and V is what it started from.
  void WriteBack(long double V, long double Start, bool WasNull) {
    if (WasNull && V == Start) return;
    CheckResult(V);
    SetValue(V);
  }

  C* FCalculatorControl = nullptr;
  bool FCalcCenter = false;
  String FCalcTitle;
  TQORCalcGlyphType FCalcGlyphType = cgCalc1;
  bool FFlatCalc = false;
  int FHeightField = 21;
  bool FDestroying = false;
  vcl::TNotifyEvent FOnCalcClick;
  TQORCalcEvent FOnPopupCalc;
};

template <class E, class C> void TQORCalcEditBase<E, C>::CalcClick(vcl::TObject* Sender) {
  using namespace vcl;
  if (this->ReadOnly()) return;
  auto* edit = this->Edit();
  // A bound edit whose link cannot change the field does not pretend.
  if (edit->Field() && !edit->DataLink()->CanModify()) {
    MessageBeep(0);
    return;
  }
  if (FOnCalcClick) FOnCalcClick(Sender);
  if (!TControl::IsAlive(this)) return;
  if (FocusFirst() && edit->CanFocus() && !edit->Focused()) edit->SetFocus();
  long double v = GetValue();
  const long double start = v;
  const bool wasNull = edit->Null();

  TControl* self = this;
  TSpeedButton* button = FButton;
  button->SetEnabled(false);
  edit->SetEnabled(false);
  // Put back on every path, from saved values, whatever CustomSeparators says by then.
  const bool swap = SwapsSeparators();
  const Char savedThousands = ThousandSeparator, savedDecimal = DecimalSeparator;
  auto cleanUp = [&] {
    if (swap) {
      ThousandSeparator = savedThousands;
      DecimalSeparator = savedDecimal;
    }
    if (TControl::IsAlive(self)) {
      edit->SetEnabled(true);
      button->SetEnabled(!this->ReadOnly());
    }
  };
  try {
    if (swap && UsesCustomSeparators()) {
      ThousandSeparator = CustomThousandsChar();
      DecimalSeparator = CustomDecimalChar();
    }
    const TPoint at = FCalcCenter ? TPoint{0, 0} : PopupPoint();
    if (FOnPopupCalc) {
      FOnPopupCalc(Sender, v);
      if (TControl::IsAlive(self)) WriteBack(v, start, wasNull);
    } else if (C* calc = FCalculatorControl) {
      calc->SetValue(v);
      PrepareCalculator(calc);
      calc->SetLimit(ValueLimit());
      calc->ExecuteFor(this, !FCalcCenter, at.X, at.Y);
      // The edit or the calculator may be gone: a destroyed calculator is a cancel.
      if (TControl::IsAlive(self) && FCalculatorControl == calc) WriteBack(calc->Value(), start, wasNull);
    } else {
      TQORCalcOptions o;
      o.Caller = this;
      o.Limit = ValueLimit();
      const bool ok = ShowDialog(v, FCalcCenter, at, o);
      if (ok && TControl::IsAlive(self)) WriteBack(v, start, wasNull);
    }
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
  if (TControl::IsAlive(self) && edit->CanFocus()) edit->SetFocus();
}

} // namespace qor
