// A design package that needs qor_test_good registered first.
#include "TestPlugins.h"

QOR_TEST_EXPORT int qor_design_abi_version() { return 1; }
QOR_TEST_EXPORT const char* qor_design_requires() { return "qor_test_good"; }
QOR_TEST_EXPORT void Register() {
  // Runs after qor_test_good: the page it made exists and keeps its order.
  if (!vcl::DesignRegistry().FindPage("Test")) throw vcl::EInvalidOperation("registered before its requirement");
  vcl::RegisterComponents("Second", {&vcl::TButton::StaticClass()});
}
