// A design package without its Register entry.
#include "TestPlugins.h"
QOR_TEST_EXPORT int qor_design_abi_version() { return 1; }
