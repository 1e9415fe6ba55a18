// libFuzzer target for the form reader.
//
// Every input is read as a form text with the form-file tests' components (tests/classes/
// StreamingFixtures.h), which cover each kind of property (integers, enumerations, sets, strings,
// characters, floats, Currency, references, events, a nested persistent, a collection, a string
// list, a defined list and defined binary data, an integer type with identifiers). Malformed
// input must end in a vcl::Exception and nothing else; a form that reads must write out, read back
// and write out again byte for byte the same. The input's first bytes, taken as the bits of a
// float, a double and an extended, must also come back as the same values through a form file, so
// floats of every magnitude (subnormal, whole numbers past the integer range, the largest) are
// covered whatever text the reader accepts.
#include "classes/StreamingFixtures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace vcl;
using streamtest::TStForm;
using streamtest::TStWidget;

namespace {

template <typename F> bool SameFloat(F A, F B) {
  if (std::isnan(A)) return std::isnan(B);
  return A == B && std::signbit(A) == std::signbit(B);
}

template <typename F> F FloatFrom(const uint8_t* Data, size_t Size, size_t Bytes) {
  F v{};
  std::memcpy(&v, Data, Size < Bytes ? Size : Bytes);
  return v;
}

void CheckFloatRoundTrip(const uint8_t* Data, size_t Size) {
  const float small = FloatFrom<float>(Data, Size, sizeof(float));
  const double ratio = FloatFrom<double>(Data, Size, sizeof(double));
  const long double big = FloatFrom<long double>(Data, Size, 10);   // the 80 significant bits
  TComponent* form = new TStForm(nullptr);
  auto* w = static_cast<TStWidget*>(form);
  w->SetSmall(small);
  w->SetRatio(ratio);
  w->SetBig(big);
  const String text = WriteComponentText(form);
  form->Free();
  TComponent* again = ReadComponentText(text);  // must read what was written
  auto* r = static_cast<TStWidget*>(again);
  const bool same = SameFloat(r->Small(), small) && SameFloat(r->Ratio(), ratio) && SameFloat(r->Big(), big);
  again->Free();
  if (!same) {
    std::fprintf(stderr, "Float round trip differs:\n%s\n", text.c_str());
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  CheckFloatRoundTrip(Data, Size);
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
