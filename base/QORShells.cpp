// The palette classes without behaviour of their own: one table, one implementation each.
#include "base/QORShells.h"

namespace qor {

VCL_IMPLEMENT_CLASS(TQORCustomEdit, vcl::TEdit)
void TQORCustomEdit::DeclareProperties(vcl::TPropertyTable<TQORCustomEdit>& P) { QOR_PUBLISH_VERSION(P); }

VCL_IMPLEMENT_CLASS(TQORBaseConvertor, vcl::TComponent)
void TQORBaseConvertor::DeclareProperties(vcl::TPropertyTable<TQORBaseConvertor>& P) { QOR_PUBLISH_VERSION(P); }

VCL_IMPLEMENT_CLASS(TQORGlobalSettings, vcl::TComponent)
void TQORGlobalSettings::DeclareProperties(vcl::TPropertyTable<TQORGlobalSettings>& P) { QOR_PUBLISH_VERSION(P); }

VCL_IMPLEMENT_CLASS(TQORDescStats, vcl::TComponent)
void TQORDescStats::DeclareProperties(vcl::TPropertyTable<TQORDescStats>& P) { QOR_PUBLISH_VERSION(P); }

VCL_IMPLEMENT_CLASS(TQORCustomMaskEdit, vcl::TMaskEdit)
void TQORCustomMaskEdit::DeclareProperties(vcl::TPropertyTable<TQORCustomMaskEdit>& P) { QOR_PUBLISH_VERSION(P); }

VCL_IMPLEMENT_CLASS(TQORCustomMemo, vcl::TMemo)
void TQORCustomMemo::DeclareProperties(vcl::TPropertyTable<TQORCustomMemo>& P) { QOR_PUBLISH_VERSION(P); }

VCL_IMPLEMENT_CLASS(TQORRadioBtn, vcl::TRadioButton)
void TQORRadioBtn::DeclareProperties(vcl::TPropertyTable<TQORRadioBtn>& P) { QOR_PUBLISH_VERSION(P); }

VCL_IMPLEMENT_CLASS(TQORTimeStatusLabel, TQORLIBLabel)
void TQORTimeStatusLabel::DeclareProperties(vcl::TPropertyTable<TQORTimeStatusLabel>& P) {
  P.Add("KeyName", &TQORTimeStatusLabel::KeyName, &TQORTimeStatusLabel::SetKeyName);
  P.Add("DisplayName", &TQORTimeStatusLabel::DisplayName, &TQORTimeStatusLabel::SetDisplayName);
}

VCL_IMPLEMENT_CLASS(TQORCurrencyEdit, TQORCustomEdit)
void TQORCurrencyEdit::DeclareProperties(vcl::TPropertyTable<TQORCurrencyEdit>& P) {
  P.AddCustom<int64_t>(
       "Value", [](const TQORCurrencyEdit* E) { return E->Value().Raw(); },
       [](TQORCurrencyEdit* E, const int64_t& V) { E->SetValue(vcl::Currency::FromRaw(V)); })
      .Type(vcl::tiCurrency())
      .Default(0);
}

VCL_IMPLEMENT_CLASS(TQORCurrEdit, TQORCustomEdit)
void TQORCurrEdit::DeclareProperties(vcl::TPropertyTable<TQORCurrEdit>& P) {
  P.Add("Value", &TQORCurrEdit::Value, &TQORCurrEdit::SetValue).Default(TQORCurrency(0));
}

#define QOR_IMPLEMENT_SHELL(Name, Base)                                                            \
  VCL_IMPLEMENT_CLASS(Name, Base)                                                                  \
  VCL_NO_PROPERTIES(Name)
QOR_SHELL_CLASSES(QOR_IMPLEMENT_SHELL)
#undef QOR_IMPLEMENT_SHELL

const std::vector<TQORShellRow>& QORShellClasses() {
#define QOR_SHELL_ROW(Name, Base) {&Name::StaticClass(), &Base::StaticClass()},
  static const std::vector<TQORShellRow> rows = {{&TQORCurrEdit::StaticClass(), &TQORCustomEdit::StaticClass()},
                                                 {&TQORGlobalSettings::StaticClass(), &vcl::TComponent::StaticClass()},
                                                 {&TQORDescStats::StaticClass(), &vcl::TComponent::StaticClass()},
                                                 {&TQORCurrencyEdit::StaticClass(), &TQORCustomEdit::StaticClass()},
                                                 {&TQORRadioBtn::StaticClass(), &vcl::TRadioButton::StaticClass()},
                                                 {&TQORTimeStatusLabel::StaticClass(), &TQORLIBLabel::StaticClass()},
                                                 QOR_SHELL_CLASSES(QOR_SHELL_ROW)};
#undef QOR_SHELL_ROW
  return rows;
}

} // namespace qor
