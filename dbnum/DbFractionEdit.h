// The data-aware fraction edit.
//
// TQORDbFractEdit keeps one value in three forms in step: an Extended, a mixed fraction and the
// fraction's text (the expression). The user types a mixed fraction ("1 3/4", "-7/8") or a decimal
// number; the control shows the expression or, with FractionDisplay fdDecimal, the decimal form.
// It binds to a float field (the float is stored) or, with DataFieldExpr, to a string field (the
// expression is stored), and offers exact fraction arithmetic. Text the control rendered itself
// converts back to the same value without being parsed again, so tabbing through never rewrites
// the field with a rounded value; a stored value it cannot show (a text that is no fraction, a
// float too large for one) is shown as the field holds it and left alone unless the user types.
//
//   auto* f = new qor::TQORDbFractEdit(Form);
//   f->SetDataSource(Source); f->SetDataField("length");
//   f->Add(qor::MakeMixedFraction(1, 2));
#pragma once

#include "base/QORFractions.h"
#include "dbedit/DbEdit.h"
#include "dbnum/NumEditing.h"

#include <cstdint>

namespace qor {

class TQORDbFractEdit : public TQORDbBaseEdit {
  VCL_CLASS(TQORDbFractEdit, TQORDbBaseEdit)
  friend struct TQORNumEditing;

public:
  explicit TQORDbFractEdit(vcl::TComponent* AOwner);

  // ---- value (the getters convert the shown text first) -------------------------------------------
  long double GetFloatValue();
  void SetFloatValue(long double X);
  String GetExpression();
  /// EConvertError (or EMathError) for a text that is no fraction; nothing changes then.
  void SetExpression(const String& S);
  TQORMixedFraction GetFraction();
  void SetFraction(const TQORMixedFraction& F);

  // ---- arithmetic on the fraction -------------------------------------------------------------------
  void Add(const TQORMixedFraction& F);
  void Subtract(const TQORMixedFraction& F);
  void Multiply(const TQORMixedFraction& F);
  /// EMathError for a zero divisor; nothing changes then.
  void Divide(const TQORMixedFraction& F);
  void Invert();
  void Reduce();

  // ---- options ----------------------------------------------------------------------------------
  TQORFractionDisplay FractionDisplay() const { return FDisplay; }
  void SetFractionDisplay(TQORFractionDisplay V);
  uint8_t DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(uint8_t V);
  uint8_t DecimalsFract() const { return FDecimalsFract; }
  void SetDecimalsFract(uint8_t V);
  bool TrimTrailingZeroes() const { return FTrimTrailingZeroes; }
  void SetTrimTrailingZeroes(bool V);
  bool FullAccuracy() const { return FFullAccuracy; }
  void SetFullAccuracy(bool V);
  /// Bound to a string field holding the expression instead of a float field.
  bool DataFieldExpr() const { return FDataFieldExpr; }
  void SetDataFieldExpr(bool V);
  bool BlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool V);
  long double BoundLower() const { return FBoundLower; }
  void SetBoundLower(long double V) { FBoundLower = V; }
  long double BoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(long double V) { FBoundUpper = V; }

  void SetDataField(const String& Value) override;
  void ActiveChange(vcl::TObject* Sender) override;
  void DataChange(vcl::TObject* Sender) override;
  void UpdateData(vcl::TObject* Sender) override;
  void Convert2Value() override;
  void DisplayText() override;
  void DoBoundsValidation() override;

private:
  /// The three forms from one of them; each computes before it stores (all or nothing).
  void ConvertFloat();
  void ConvertFraction();
  void ConvertExpression();
  /// Marks the link (before storing), clears Null and shows the new value.
  void Written();
  bool FieldTest(const String& Name) const;
  void Redisplay();

  long double FFloat = 0;
  TQORMixedFraction FFraction;
  String FExpression = "0";
  TQORFractionDisplay FDisplay = fdFraction;
  uint8_t FDecimalPlaces = 4;
  uint8_t FDecimalsFract = 9;
  bool FTrimTrailingZeroes = false;
  bool FFullAccuracy = true;
  bool FDataFieldExpr = false;
  bool FBlankWhenZero = false;
  long double FBoundLower = 0;
  long double FBoundUpper = 0;
  bool FRaw = false;            // the stored value is shown as the field's text
  TQORConvertMemo FMemo;
};

} // namespace qor
