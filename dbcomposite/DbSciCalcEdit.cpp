// TQORDbSciCalcEdit: the scientific calculator edit's range hand-over and published members.
#include "dbcomposite/DbSciCalcEdit.h"

namespace qor {

using namespace vcl;

VCL_IMPLEMENT_CLASS(TQORDbSciCalcEdit, TQORSciCalcBase)
void TQORDbSciCalcEdit::DeclareProperties(TPropertyTable<TQORDbSciCalcEdit>& P) {
  using C = TQORDbSciCalcEdit;
  DeclareCalcProperties(P);
  P.Add("DecimalPlaces", &C::DecimalPlaces, &C::SetDecimalPlaces).Default(uint8_t(4));
  P.Add("FullAccuracy", &C::FullAccuracy, &C::SetFullAccuracy).Default(false);
  P.Add("SciRange", &C::SciRange, &C::SetSciRange).Default(false);
  P.Add("SciMin", &C::SciMin, &C::SetSciMin);
  P.Add("SciMax", &C::SciMax, &C::SetSciMax);
}

TQORDbSciCalcEdit::TQORDbSciCalcEdit(TComponent* AOwner) : TQORSciCalcBase(AOwner) {}

void TQORDbSciCalcEdit::PrepareCalculator(TQORSciCalculator* Calc) {
  TQORSciCalcBase::PrepareCalculator(Calc);
  if (Calc->KeepRange()) return;
  Calc->SetSciRange(SciRange());
  Calc->SetSciMax(SciMax());
  Calc->SetSciMin(SciMin());
}

bool TQORDbSciCalcEdit::ShowDialog(long double& V, bool Centred, TPoint P, const TQORCalcOptions& O) {
  TQORCalcOptions o = O;
  o.SciRange = SciRange();
  o.SciMin = SciMin();
  o.SciMax = SciMax();
  return Centred ? DisplaySciCalc(CalcTitle(), V, Decimals(), FlatCalc(), o)
                 : DisplaySciCalcPos(CalcTitle(), V, P.X, P.Y, Decimals(), FlatCalc(), o);
}

} // namespace qor
