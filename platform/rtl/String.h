// Text: String (UTF-8 in a std::string), Char (one Unicode code point) and TCharSet.
//
// Every position and length here counts characters, never bytes, and positions are 1-based like
// the platform's own string routines (Copy, Pos, Insert, Delete). Invalid UTF-8 never crashes:
// each byte that does not start a valid sequence reads as one U+FFFD character, so Length,
// CharAt and Copy stay consistent with each other on any input, and SanitizeUtf8 turns such
// text into valid UTF-8 for display or storage.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

using String = std::string;
using Char = char32_t;

constexpr Char ReplacementChar = 0xFFFD;

// ---- UTF-8 --------------------------------------------------------------------------------------

/// Appends the UTF-8 form of C to Out (surrogates and values above U+10FFFF become U+FFFD).
void AppendUtf8(String& Out, Char C);
/// The UTF-8 form of one character.
String CharToString(Char C);
/// Decodes the character at byte offset Pos and advances Pos past it.
Char DecodeUtf8(std::string_view S, size_t& Pos);
/// True when S is well-formed UTF-8.
bool IsValidUtf8(std::string_view S);
/// S with every invalid byte replaced by U+FFFD.
String SanitizeUtf8(std::string_view S);
/// Code points of S.
std::u32string ToUtf32(std::string_view S);
String FromUtf32(std::u32string_view S);

/// A value as error messages echo it: in single quotes, at most 80 characters of it followed by
/// "…" when there is more, control characters and NUL written as escapes (\0 \t \n \r, \xNN,
/// \u0085 for the C1 controls) and each byte that is not valid UTF-8 as \xNN.
String QuotedValue(std::string_view Value);

/// Number of characters in S.
size_t Length(std::string_view S);
/// Byte offset of the character with 0-based index CharIndex (S.size() when past the end).
size_t ByteOffset(std::string_view S, size_t CharIndex);
/// Character at 1-based Index; 0 when Index is out of range.
Char CharAt(std::string_view S, size_t Index);
/// Count characters from 1-based Index (clamped like the platform's Copy).
String Copy(std::string_view S, long long Index, long long Count);
/// 1-based position of the first Sub in S, 0 when absent.
size_t Pos(std::string_view Sub, std::string_view S);
/// 1-based position of the first C in S, 0 when absent.
size_t PosChar(Char C, std::string_view S);
/// Inserts Source into S before 1-based Index (appends when Index is past the end).
void Insert(std::string_view Source, String& S, long long Index);
/// Deletes Count characters of S from 1-based Index.
void Delete(String& S, long long Index, long long Count);
/// Replaces the character at 1-based Index.
void SetCharAt(String& S, size_t Index, Char C);
/// A string of Count copies of C.
String StringOfChar(Char C, size_t Count);

// ---- trimming and case --------------------------------------------------------------------------

/// Removes the characters up to the space (#0..#32) from both ends.
String Trim(std::string_view S);
String TrimLeft(std::string_view S);
String TrimRight(std::string_view S);
/// Unicode-aware case mapping (independent of the process locale).
String AnsiUpperCase(std::string_view S);
String AnsiLowerCase(std::string_view S);
Char UpCase(Char C);
Char LowCase(Char C);
/// Case-insensitive comparison (<0, 0, >0) using AnsiLowerCase folding.
int AnsiCompareText(std::string_view A, std::string_view B);
bool SameText(std::string_view A, std::string_view B);
/// Converts every line break (CR, LF, CR LF) to Style ("\r\n" by default).
String AdjustLineBreaks(std::string_view S, std::string_view Style = "\r\n");
String StringReplaceAll(std::string_view S, std::string_view From, std::string_view To);

// ---- TCharSet -----------------------------------------------------------------------------------

/// A set of characters: a bitmap for #0..#255, a short list of single characters above #255 and
/// one flag meaning "and every character above #255".
class TCharSet {
public:
  TCharSet() = default;
  TCharSet(std::initializer_list<Char> Chars);
  /// Every character from Lo to Hi inclusive. Hi above #255 with Lo <= #256 sets the high flag.
  static TCharSet Range(Char Lo, Char Hi);
  /// The characters of a UTF-8 string.
  static TCharSet Of(std::string_view Chars);
  /// The set the platform spells #32..#255: every character from the space up.
  static TCharSet Printable();

  bool Contains(Char C) const;
  TCharSet& Include(Char C);
  TCharSet& Exclude(Char C);
  TCharSet& IncludeRange(Char Lo, Char Hi);
  TCharSet operator+(const TCharSet& Other) const;
  TCharSet operator-(const TCharSet& Other) const;
  TCharSet& operator+=(const TCharSet& Other);
  TCharSet& operator-=(const TCharSet& Other);
  bool operator==(const TCharSet& Other) const;
  bool Empty() const;
  bool AllAbove255() const { return FAllHigh; }

private:
  uint64_t FLow[4] = {0, 0, 0, 0};
  std::vector<Char> FHigh;     // sorted; with FAllHigh set it lists the exclusions instead
  bool FAllHigh = false;
};

// ---- Format -------------------------------------------------------------------------------------

/// One argument of Format.
struct TFormatArg {
  enum Kind { kInt, kUInt, kFloat, kString, kChar, kPointer } K;
  long long I = 0;
  unsigned long long U = 0;
  long double F = 0;
  String S;
  TFormatArg(int V) : K(kInt), I(V) {}
  TFormatArg(long V) : K(kInt), I(V) {}
  TFormatArg(long long V) : K(kInt), I(V) {}
  TFormatArg(unsigned V) : K(kUInt), U(V) {}
  TFormatArg(unsigned long V) : K(kUInt), U(V) {}
  TFormatArg(unsigned long long V) : K(kUInt), U(V) {}
  TFormatArg(double V) : K(kFloat), F(V) {}
  TFormatArg(long double V) : K(kFloat), F(V) {}
  TFormatArg(const char* V) : K(kString), S(V ? V : "") {}
  TFormatArg(std::string_view V) : K(kString), S(V) {}
  TFormatArg(const String& V) : K(kString), S(V) {}
  TFormatArg(char32_t V) : K(kChar) { AppendUtf8(S, V); }
};

/// The platform's Format: %s %d %u %x %X %f %e %g %c %% with the usual flags, width and
/// precision. A directive that does not fit its argument, or a missing argument, raises
/// EConvertError naming the directive.
String FormatV(std::string_view Fmt, const std::vector<TFormatArg>& Args);
template <typename... A> String Format(std::string_view Fmt, A&&... Args) {
  return FormatV(Fmt, std::vector<TFormatArg>{TFormatArg(std::forward<A>(Args))...});
}

} // namespace vcl
