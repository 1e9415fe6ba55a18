// Fuzzes the rich text reader: no input may crash it or make it hang, every run it returns has a
// length and the runs cover the text exactly, and what it accepts writes out and reads back to the
// same text and the same runs (and writing that again gives the same bytes).
#include "platform/controls/RichText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view input(reinterpret_cast<const char*>(Data), Size);
  vcl::TCharAttributes def;
  def.Name = "Sans";
  def.Size = 10;
  const vcl::TRichDocument doc = vcl::ReadRtf(input, def);
  long long covered = 0;
  for (const vcl::TRichRun& r : doc.Runs) {
    if (r.Length <= 0 || r.Attr.Size < 1) std::abort();
    covered += r.Length;
  }
  if (covered != static_cast<long long>(vcl::Length(doc.Text))) std::abort();
  const vcl::String written = vcl::WriteRtf(doc, def);
  const vcl::TRichDocument back = vcl::ReadRtf(written, def);
  if (back.Text != doc.Text || !(back.Runs == doc.Runs)) std::abort();
  if (vcl::WriteRtf(back, def) != written) std::abort();
  return 0;
}
