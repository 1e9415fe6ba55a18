// TQORDbComplexEdit: one complex number kept in two numeric fields of a record, shown as two
// float edits between brackets, "(re, im)".
//
// The control keeps the number as a complex value of its own beside the fields, offers it in
// rectangular and polar terms and does complex arithmetic on it in place (Add, Subtract,
// Multiply, Divide, Conjugate; a division by 0 + 0i raises the base library's EMathError and
// changes nothing). The value is taken from an element edit when that edit is left, and
// refreshed from both edits whenever they load a record. Bound element edits always show and
// write the rectangular parts: the polar display (ComplexDisplay ctPolar) shows the modulus and
// the argument only while the control is unbound, and converts them back when an edit is left.
//
//   auto* c = new qor::TQORDbComplexEdit(Form);
//   c->SetDataSource(Source); c->SetDataFieldReal("re"); c->SetDataFieldImaginary("im");
//   c->Multiply({0, 1});
#pragma once

#include "base/QORComplex.h"
#include "base/QORCustomPanel.h"
#include "dbnum/DbNumEdit.h"
#include "platform/controls/StdCtrls.h"

#include <functional>

namespace qor {

/// An element edit of the complex edit: a float edit that reports each record it loads.
class TQORComplexElement : public TQORDbFloatEdit {
public:
  explicit TQORComplexElement(vcl::TComponent* AOwner) : TQORDbFloatEdit(AOwner) {}
  void DataChange(vcl::TObject* Sender) override {
    TQORDbFloatEdit::DataChange(Sender);
    if (OnLoaded) OnLoaded();
  }
  std::function<void()> OnLoaded;
};

class TQORDbComplexEdit : public TQORCustomPanel {
  VCL_CLASS(TQORDbComplexEdit, TQORCustomPanel)
public:
  explicit TQORDbComplexEdit(vcl::TComponent* AOwner);
  ~TQORDbComplexEdit() override;

  // ---- the value --------------------------------------------------------------------------------
  const TQORComplex& Complex() const { return FComplex; }
  void SetComplex(const TQORComplex& C);
  long double RealPortion() const { return FComplex.Real; }
  void SetRealPortion(long double X);
  long double ImaginaryPortion() const { return FComplex.Imaginary; }
  void SetImaginaryPortion(long double X);
  long double AbsValue() const { return ComplexAbs(FComplex); }
  void SetAbsValue(long double X);
  long double Amplitude() const { return ComplexAmp(FComplex); }
  void SetAmplitude(long double X);
  void Add(const TQORComplex& Z);
  void Subtract(const TQORComplex& Z);
  void Multiply(const TQORComplex& Z);
  void Divide(const TQORComplex& Z);
  void Conjugate();
  String XYStr() const { return Complex2XYStr(FComplex, FDecimalPlaces); }
  String PairStr() const { return Complex2PairStr(FComplex, FDecimalPlaces); }
  String PolarPairStr() const { return Complex2PolarStr(FComplex, FDecimalPlaces); }
  /// Shows the complex value in the element edits.
  void UpdateEditFields();

  // ---- binding ----------------------------------------------------------------------------------
  vcl::TDataSource* DataSource() const { return FReal->DataSource(); }
  void SetDataSource(vcl::TDataSource* V);
  const String& DataFieldReal() const { return FReal->DataField(); }
  virtual void SetRealDataField(const String& V) { FReal->SetDataField(V); }
  void SetDataFieldReal(const String& V) { SetRealDataField(V); }
  const String& DataFieldImaginary() const { return FImag->DataField(); }
  virtual void SetImaginaryDataField(const String& V) { FImag->SetDataField(V); }
  void SetDataFieldImaginary(const String& V) { SetImaginaryDataField(V); }
  vcl::TField* RealField() const { return FReal->Field(); }
  vcl::TField* ImaginaryField() const { return FImag->Field(); }

  // ---- display ----------------------------------------------------------------------------------
  TQORComplexType ComplexDisplay() const { return FDisplay; }
  void SetComplexDisplay(TQORComplexType V);
  bool ShowBrackets() const { return FShowBrackets; }
  void SetShowBrackets(bool V);
  uint8_t DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(uint8_t V);
  bool FullAccuracy() const { return FReal->FullAccuracy(); }
  void SetFullAccuracy(bool V) { Both([&](TQORDbFloatEdit* E) { E->SetFullAccuracy(V); }); }
  bool Flat() const { return FFlat; }
  void SetFlat(bool V);
  bool LineEdit() const { return FReal->LineEdit(); }
  void SetLineEdit(bool V);
  int FlatBorder() const { return FReal->FlatBorder(); }
  void SetFlatBorder(int V) { Both([&](TQORDbFloatEdit* E) { E->SetFlatBorder(V); }); }
  vcl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment V);
  bool AllowKbdNull() const { return FReal->AllowKbdNull(); }
  void SetAllowKbdNull(bool V) { Both([&](TQORDbFloatEdit* E) { E->SetAllowKbdNull(V); }); }
  bool BlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool V);
  bool BlankWhenNull() const { return FBlankWhenNull; }
  void SetBlankWhenNull(bool V);
  const String& NullStr() const { return FNullStr; }
  void SetNullStr(const String& V);
  bool IsNullStrStored() const { return FNullStr != QORNullStr && !FBlankWhenNull; }
  bool Null() const { return FNull; }
  void SetNull(bool V);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool V);
  bool EditTabStop() const { return FTabStopMirror; }
  void SetEditTabStop(bool V);
  vcl::TColor ColorFocus() const { return FReal->ColorFocus(); }
  void SetColorFocus(vcl::TColor V) { Both([&](TQORDbFloatEdit* E) { E->SetColorFocus(V); }); }
  vcl::TColor ColorRO() const { return FReal->ColorRO(); }
  void SetColorRO(vcl::TColor V) { Both([&](TQORDbFloatEdit* E) { E->SetColorRO(V); }); }
  vcl::TColor ColorRW() const { return FReal->ColorRW(); }
  void SetColorRW(vcl::TColor V) { Both([&](TQORDbFloatEdit* E) { E->SetColorRW(V); }); }
  vcl::TColor ColorBorderFocus() const { return FReal->ColorBorderFocus(); }
  void SetColorBorderFocus(vcl::TColor V) { Both([&](TQORDbFloatEdit* E) { E->SetColorBorderFocus(V); }); }
  vcl::TColor ColorBorderUnfocus() const { return FReal->ColorBorderUnfocus(); }
  void SetColorBorderUnfocus(vcl::TColor V) { Both([&](TQORDbFloatEdit* E) { E->SetColorBorderUnfocus(V); }); }
  vcl::TColor ColorDisabled() const { return FReal->ColorDisabled(); }
  void SetColorDisabled(vcl::TColor V) { Both([&](TQORDbFloatEdit* E) { E->SetColorDisabled(V); }); }

  // ---- events -----------------------------------------------------------------------------------
  const TQORChangeEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TQORChangeEvent& V) { FOnChange = V; }
  const vcl::TNotifyEvent& OnNull() const { return FOnNull; }
  void SetOnNull(const vcl::TNotifyEvent& V) { FOnNull = V; }
  /// OnClick is the element edits' and the labels' (read from the real-part edit).
  const vcl::TNotifyEvent& ElementOnClick() const { return FReal->OnClick(); }
  void SetElementOnClick(const vcl::TNotifyEvent& V);

  // ---- handlers ---------------------------------------------------------------------------------
  /// An element edit was left: its part of the value follows it (unless it is null).
  void ElementExit(vcl::TObject* Sender);
  /// An element edit changed: OnChange with the element flag (True: the imaginary part).
  void DoChange(vcl::TObject* Sender);
  virtual bool ExecuteActionReal(vcl::TBasicAction* A) { return FReal->ExecuteAction(A); }
  virtual bool UpdateActionReal(vcl::TBasicAction* A) { return FReal->UpdateAction(A); }
  virtual bool ExecuteActionImaginary(vcl::TBasicAction* A) { return FImag->ExecuteAction(A); }
  virtual bool UpdateActionImaginary(vcl::TBasicAction* A) { return FImag->UpdateAction(A); }

  /// Focusing the control focuses the real-part edit.
  void SetFocus() override {
    if (FReal && FReal->CanFocus())
      FReal->SetFocus();
    else
      TQORCustomPanel::SetFocus();
  }
  bool GetEnabled() const override { return FReal ? FReal->Enabled() : TQORCustomPanel::GetEnabled(); }
  void SetEnabled(bool V) override;
  bool UseRightToLeftAlignment() const override {
    return FReal && FImag && FReal->UseRightToLeftAlignment() && FImag->UseRightToLeftAlignment();
  }

protected:
  void Resize() override;
  void Loaded() override;
  /// The focus given to the panel goes on to the real-part edit.
  void DoEnter() override;

private:
  template <class Fn> void Both(Fn&& F) {
    F(FReal);
    F(FImag);
  }
  /// Polar terms are shown only while unbound (bound edits write rectangular parts).
  bool ShowsPolar() const;
  /// The element edits loaded a record: the value follows them.
  void RefreshFromEdits();

  vcl::TLabel* FLeft = nullptr;
  TQORComplexElement* FReal = nullptr;
  vcl::TLabel* FComma = nullptr;
  TQORComplexElement* FImag = nullptr;
  vcl::TLabel* FRight = nullptr;
  TQORComplex FComplex;
  TQORComplexType FDisplay = ctRectangular;
  bool FShowBrackets = true;
  uint8_t FDecimalPlaces = 4;
  bool FFlat = false;
  vcl::TAlignment FAlignment = vcl::taRightJustify;
  bool FBlankWhenZero = false;
  bool FBlankWhenNull = false;
  String FNullStr;
  bool FNull = false;
  bool FReadOnly = false;
  bool FTabStopMirror = true;
  bool FUpdating = false;
  TQORChangeEvent FOnChange;
  vcl::TNotifyEvent FOnNull;
};

} // namespace qor
