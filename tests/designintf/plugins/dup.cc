// A design package bringing a class named like qor_test_good's: the first one loaded keeps the
// name, this one is reported and left off the palette.
#include "TestPlugins.h"

namespace {

class TTestWidget : public vcl::TEdit {
  VCL_CLASS(TTestWidget, vcl::TEdit)
public:
  using vcl::TEdit::TEdit;
};
VCL_IMPLEMENT_CLASS(TTestWidget, vcl::TEdit)
VCL_NO_PROPERTIES(TTestWidget)

} // namespace

QOR_TEST_EXPORT int qor_design_abi_version() { return 1; }
QOR_TEST_EXPORT void Register() { vcl::RegisterComponents("Dup", {&TTestWidget::StaticClass(), &vcl::TLabel::StaticClass()}); }
