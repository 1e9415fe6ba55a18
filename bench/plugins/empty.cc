// A design package that registers nothing: the cost of loading any package, for comparison.
extern "C" __attribute__((visibility("default"))) int qor_design_abi_version() { return 1; }
extern "C" __attribute__((visibility("default"))) void Register() {}
