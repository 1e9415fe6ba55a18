// TQORDBCalcEdit: the float calculator edit's published members.
#include "dbcomposite/DbCalcEdit.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDBCalcEdit, TQORFloatCalcBase)
void TQORDBCalcEdit::DeclareProperties(TPropertyTable<TQORDBCalcEdit>& P) {
  using C = TQORDBCalcEdit;
  DeclareCalcProperties(P);
  P.Add("CustomSeparators", &C::CustomSeparators, &C::SetCustomSeparators).Default(false);
  P.Add("CustomThousands", &C::CustomThousands, &C::SetCustomThousands).Stored(&C::IsCustomSepStored);
  P.Add("CustomDecimal", &C::CustomDecimal, &C::SetCustomDecimal).Stored(&C::IsCustomSepStored);
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(4));
  P.Add("FullAccuracy", &C::FullAccuracy, &C::SetFullAccuracy).Default(false);
  P.Add("ThousandSeparators", &C::ThousandSeparators, &C::SetThousandSeparators).Default(ssNone);
  P.Add("ShowThousandSeparators", &C::ShowThousandSeparators, &C::SetShowThousandSeparators).Stored(false);
  P.Add("ZeroPad", &C::ZeroPad, &C::SetZeroPad).Default(false);
}

TQORDBCalcEdit::TQORDBCalcEdit(TComponent* AOwner) : TQORFloatCalcBase(AOwner) {}

} // namespace qor
