// Fuzzes the mask engine with random masks and random edit sequences: no operation may crash, and
// while the mask is not suspended the shown text always fits it (one character per position, every
// literal in place, every other position blank or holding a character it accepts), the caret stays
// inside the text, and Text assigned back reproduces itself.
//
// Input: the mask up to the first zero byte (or the whole input when there is none, with no edits),
// then edit records of three bytes: an operation, a position byte and a character byte.
#include "platform/controls/MaskEngine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(const vcl::TMaskEngine& M, int Caret) {
  if (Caret < 0 || Caret > static_cast<int>(M.EditChars().size())) std::abort();
  if (!M.IsMasked() || M.Suspended()) return;
  const std::u32string& s = M.EditChars();
  if (static_cast<int>(s.size()) != M.MaskLength()) std::abort();
  for (int i = 0; i < M.MaskLength(); ++i) {
    const vcl::TMaskEngine::TPosition& p = M.Position(i);
    const vcl::Char c = s[static_cast<size_t>(i)];
    if (p.Kind == vcl::TMaskEngine::mkLiteral) {
      if (c != p.Literal) std::abort();
    } else if (c != M.BlankChar() && !M.Accepts(i, c)) {
      std::abort();
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  size_t cut = 0;
  while (cut < Size && Data[cut] != 0) ++cut;
  const std::string mask(reinterpret_cast<const char*>(Data), cut);
  vcl::TMaskEngine m;
  m.SetEditMask(mask);
  int caret = 0;
  Check(m, caret);
  const char32_t Chars[] = {U'0', U'7', U'a', U'Z', U' ', U'-', U'+', U'(', U')', U'_', U'/', U':',
                            U'\\', U';', U'\u00E9', U'\u20AC', U'\u0416', U'.', U'#', U'x'};
  for (size_t i = cut + 1; i + 2 < Size; i += 3) {
    const uint8_t op = Data[i];
    const int n = static_cast<int>(m.EditChars().size());
    const int start = n ? Data[i + 1] % (n + 1) : 0;
    const int len = (op >> 4) % 4 == 0 && n ? Data[i + 2] % (n - start + 1) : 0;
    const char32_t ch = Chars[Data[i + 2] % (sizeof(Chars) / sizeof(Chars[0]))];
    bool refused = false;
    switch (op % 7) {
      case 0: m.Type(ch, start, len, caret, refused); break;
      case 1: m.Backspace(start, len, caret); break;
      case 2: m.Delete(start, len, caret); break;
      case 3: {
        std::u32string pasted;
        for (int k = 0; k < (Data[i + 1] % 8); ++k) pasted += Chars[(Data[i + 2] + k * 7) % 20];
        m.Paste(vcl::FromUtf32(pasted), start, len, caret, refused);
        break;
      }
      case 4:
        m.Clear(start, len);
        caret = std::min(start, static_cast<int>(m.EditChars().size()));
        break;
      case 5: {
        // Text round trip: the value the mask delivers places back into the same value.
        const vcl::String t = m.Text();
        const bool suspended = m.Suspended();
        m.SetText(t);
        if (!suspended && m.Text() != t) std::abort();
        caret = 0;
        break;
      }
      default: {
        std::u32string verbatim;
        for (int k = 0; k < (Data[i + 1] % 16); ++k) verbatim += Chars[(Data[i + 2] + k) % 20];
        m.SetEditText(vcl::FromUtf32(verbatim));
        caret = 0;
        break;
      }
    }
    if (caret > static_cast<int>(m.EditChars().size())) std::abort();
    Check(m, caret);
  }
  return 0;
}
