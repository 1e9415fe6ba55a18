// The currency calculator edits' published members.
#include "dbcomposite/DbCurrCalcEdit.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbCurrCalcEdit, TQORCurrCalcEditBase)
void TQORDbCurrCalcEdit::DeclareProperties(TPropertyTable<TQORDbCurrCalcEdit>& P) {
  using C = TQORDbCurrCalcEdit;
  DeclareCurrCalcProperties(P);
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(2));
}

TQORDbCurrCalcEdit::TQORDbCurrCalcEdit(TComponent* AOwner) : TQORCurrCalcEditBase(AOwner) {}

VCL_IMPLEMENT_CLASS(TQORDbCurrencyCalcEdit, TQORCurrencyCalcEditBase)
void TQORDbCurrencyCalcEdit::DeclareProperties(TPropertyTable<TQORDbCurrencyCalcEdit>& P) {
  using C = TQORDbCurrencyCalcEdit;
  DeclareCurrCalcProperties(P);
  // UseFloat before DecimalPlaces: the decimals a form file holds are checked against it.
  P.Add("UseFloat", &C::UseFloat, &C::SetUseFloat).Default(false);
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(2));
  P.Add("FullAccuracy", &C::FullAccuracy, &C::SetFullAccuracy).Default(false);
}

TQORDbCurrencyCalcEdit::TQORDbCurrencyCalcEdit(TComponent* AOwner) : TQORCurrencyCalcEditBase(AOwner) {}

} // namespace qor
