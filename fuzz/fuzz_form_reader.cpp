// libFuzzer target for the form reader.
//
// Every input is read as a form text with the form-file tests' components (tests/classes/
// StreamingFixtures.h), which cover each kind of property (integers, enumerations, sets, strings,
// characters, floats, Currency, references, events, a nested persistent, a collection, a string
// list, a defined list and defined binary data, an integer type with identifiers). Malformed
// input must end in a vcl::Exception and nothing else; a form that reads must write out, read back
// and write out again byte for byte the same.
#include "classes/StreamingFixtures.h"

#include <cstdio>
#include <cstdlib>

using namespace vcl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  TComponent* form = nullptr;
  try {
    form = ReadComponentText(text);
  } catch (const vcl::Exception& e) {
    if (std::getenv("QOR_FUZZ_VERBOSE")) std::fprintf(stderr, "%s\n", e.what());
    return 0;
  }
  String first;
  try {
    first = WriteComponentText(form);
  } catch (const EWriteError&) {
    form->Free();
    return 0;  // a value the file format cannot hold (an unnamed reference, say)
  }
  if (std::getenv("QOR_FUZZ_VERBOSE")) std::fprintf(stderr, "%s", first.c_str());
  form->Free();
  TComponent* again = ReadComponentText(first);  // must read what was written
  const String second = WriteComponentText(again);
  again->Free();
  if (first != second) {
    std::fprintf(stderr, "Round trip differs:\n%s\n----\n%s\n", first.c_str(), second.c_str());
    std::abort();
  }
  return 0;
}
