// A design package built for another ABI.
#include "TestPlugins.h"
QOR_TEST_EXPORT int qor_design_abi_version() { return 99; }
QOR_TEST_EXPORT void Register() {}
