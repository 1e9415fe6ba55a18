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
                                                 QOR_SHELL_CLASSES(QOR_SHELL_ROW)};
#undef QOR_SHELL_ROW
  return rows;
}

} // namespace qor
