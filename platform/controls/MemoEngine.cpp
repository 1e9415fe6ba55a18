// The multi-line edit engine: gap buffer, incremental line index, selection, undo and movement.
#include "platform/controls/MemoEngine.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <cstdint>

namespace vcl {

// ---- prefix sums ---------------------------------------------------------------------------------

void TPrefixSums::Build(const std::vector<int64_t>& Values) {
  // From the running sums: node i holds the sum of the lowbit(i) values ending at i.
  FSize = static_cast<int>(Values.size());
  std::vector<int64_t> prefix(Values.size() + 1);
  prefix[0] = 0;
  for (int i = 1; i <= FSize; ++i) prefix[i] = prefix[i - 1] + Values[i - 1];
  FTree.resize(Values.size() + 1);
  FTree[0] = 0;
  for (int i = 1; i <= FSize; ++i) FTree[i] = prefix[i] - prefix[i - (i & -i)];
}

void TPrefixSums::Add(int Index, int64_t Delta) {
  for (int i = Index + 1; i <= FSize; i += i & -i) FTree[i] += Delta;
}

int64_t TPrefixSums::Prefix(int Count) const {
  int64_t s = 0;
  for (int i = std::min(Count, FSize); i > 0; i -= i & -i) s += FTree[i];
  return s;
}

int TPrefixSums::Find(int64_t Value) const {
  int pos = 0;
  int step = 1;
  while (step * 2 <= FSize) step *= 2;
  for (; step > 0; step /= 2) {
    if (pos + step <= FSize && FTree[pos + step] <= Value) {
      pos += step;
      Value -= FTree[pos];
    }
  }
  return pos;
}

// ---- capacity ------------------------------------------------------------------------------------

namespace {

constexpr int DefaultCapacity = 16 * 1024 * 1024;
int GCapacity = DefaultCapacity;

// 0 whitespace, 1 word character, 2 anything else.
int CharClass(Char C) {
  if (C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == 0) return 0;
  if (C >= 0x80 || C == '_' || std::iswalnum(static_cast<wint_t>(C))) return 1;
  return 2;
}

/// Characters of a line's content, and whether it is valid UTF-8 (invalid bytes count as one).
int CountChars(std::string_view S, bool& Valid) {
  int n = 0;
  size_t p = 0;
  Valid = true;
  while (p < S.size()) {
    if (static_cast<unsigned char>(S[p]) < 0x80) {
      ++p;
    } else {
      const size_t start = p;
      const Char c = DecodeUtf8(S, p);
      if (c == ReplacementChar && !(p - start == 3 && S.substr(start, 3) == "\xEF\xBF\xBD")) Valid = false;
    }
    ++n;
  }
  return n;
}

} // namespace

int MemoCapacity() { return GCapacity; }
void SetMemoCapacity(int Value) { GCapacity = Value > 0 ? Value : DefaultCapacity; }
TMemoCapacityOverride::TMemoCapacityOverride(int Value) : FSaved(GCapacity) { SetMemoCapacity(Value); }
TMemoCapacityOverride::~TMemoCapacityOverride() { GCapacity = FSaved; }

// ---- gap buffer ----------------------------------------------------------------------------------

TMemoEngine::TMemoEngine() { SetText(""); }

String TMemoEngine::Bytes(size_t From, size_t To) const {
  String s;
  if (To <= From) return s;
  s.resize(To - From);
  size_t o = 0;
  if (From < FGapStart) {
    const size_t n = std::min(To, FGapStart) - From;
    std::memcpy(s.data(), FBuf.data() + From, n);
    o = n;
    From += n;
  }
  if (From < To) std::memcpy(s.data() + o, FBuf.data() + From + (FGapEnd - FGapStart), To - From);
  return s;
}

String TMemoEngine::Text() const { return Bytes(0, ByteLength()); }

bool TMemoEngine::Equals(std::string_view Value) const {
  if (Value.size() != ByteLength()) return false;
  if (Value.empty()) return true;
  const size_t head = FGapStart;
  return std::memcmp(FBuf.data(), Value.data(), head) == 0 &&
         std::memcmp(FBuf.data() + FGapEnd, Value.data() + head, Value.size() - head) == 0;
}

void TMemoEngine::MoveGap(size_t To) {
  if (To < FGapStart) {
    const size_t n = FGapStart - To;
    std::memmove(FBuf.data() + FGapEnd - n, FBuf.data() + To, n);
    FGapStart -= n;
    FGapEnd -= n;
  } else if (To > FGapStart) {
    const size_t n = To - FGapStart;
    std::memmove(FBuf.data() + FGapStart, FBuf.data() + FGapEnd, n);
    FGapStart += n;
    FGapEnd += n;
  }
}

void TMemoEngine::ReplaceBytes(size_t From, size_t To, std::string_view With) {
  MoveGap(From);
  FGapEnd += To - From;
  if (FGapEnd - FGapStart < With.size()) {
    // Grows by doubling, so a run of typed characters costs amortised constant time.
    const size_t used = ByteLength();
    const size_t cap = std::max(FBuf.size() * 2, used + With.size() + 256);
    TBytes grown(cap);
    std::memcpy(grown.data(), FBuf.data(), FGapStart);
    const size_t tail = FBuf.size() - FGapEnd;
    std::memcpy(grown.data() + cap - tail, FBuf.data() + FGapEnd, tail);
    FGapEnd = cap - tail;
    FBuf.swap(grown);
  }
  if (!With.empty()) std::memcpy(FBuf.data() + FGapStart, With.data(), With.size());
  FGapStart += With.size();
}

// ---- line index ----------------------------------------------------------------------------------

#if defined(__SSE2__)
namespace {

inline int Popcount64(uint64_t X) {
  X = X - ((X >> 1) & 0x5555555555555555ull);
  X = (X & 0x3333333333333333ull) + ((X >> 2) & 0x3333333333333333ull);
  X = (X + (X >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((X * 0x0101010101010101ull) >> 56);
}

// The positions of the LFs of S[0, N), sixty-four bytes at a time and without a branch per line
// (four positions are written whatever the count; the count moves by the number found). Returns
// the count, or SIZE_MAX at the first CR or byte above 0x7F. Ends holds N + 72 positions.
#define QOR_MEMO_FIND_LFS(MASKS, POPCOUNT)                                                       \
  size_t i = 0, count = 0;                                                                     \
  for (; i + 64 <= N; i += 64) {                                                               \
    uint64_t lfs, bad;                                                                         \
    MASKS(S + i, lfs, bad);                                                                    \
    if (bad) return SIZE_MAX;                                                                  \
    const int found = POPCOUNT(lfs);                                                           \
    uint32_t* out = Ends + count;                                                              \
    for (int k = 0; k < 4; ++k) {                                                              \
      out[k] = static_cast<uint32_t>(i) + static_cast<uint32_t>(__builtin_ctzll(lfs | (uint64_t(1) << 63))); \
      lfs &= lfs - 1;                                                                          \
    }                                                                                          \
    for (int k = 4; k < found; ++k) {                                                          \
      out[k] = static_cast<uint32_t>(i) + static_cast<uint32_t>(__builtin_ctzll(lfs));        \
      lfs &= lfs - 1;                                                                          \
    }                                                                                          \
    count += static_cast<size_t>(found);                                                       \
  }                                                                                            \
  for (; i < N; ++i) {                                                                         \
    const auto c = static_cast<unsigned char>(S[i]);                                           \
    if (c == '\r' || c >= 0x80) return SIZE_MAX;                                               \
    if (c == '\n') Ends[count++] = static_cast<uint32_t>(i);                                   \
  }                                                                                            \
  return count;

inline void MasksSse2(const char* P, uint64_t& Lfs, uint64_t& Bad) {
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  Lfs = Bad = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 16 * k));
    Lfs |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << (16 * k);
    Bad |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(v, _mm_cmpeq_epi8(v, cr))))) << (16 * k);
  }
}

size_t FindLfsSse2(const char* S, size_t N, uint32_t* Ends) { QOR_MEMO_FIND_LFS(MasksSse2, Popcount64) }

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define QOR_MEMO_AVX2 1
__attribute__((target("avx2,popcnt,bmi"))) inline void MasksAvx2(const char* P, uint64_t& Lfs, uint64_t& Bad) {
  const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P + 32));
  Lfs = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, lf))) |
        static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, lf)))) << 32;
  Bad = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(a, _mm256_cmpeq_epi8(a, cr)))) |
        static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(b, _mm256_cmpeq_epi8(b, cr))))) << 32;
}
__attribute__((target("avx2,popcnt,bmi"))) inline int PopcountHw(uint64_t X) { return __builtin_popcountll(X); }
__attribute__((target("avx2,popcnt,bmi"))) size_t FindLfsAvx2(const char* S, size_t N, uint32_t* Ends) {
  QOR_MEMO_FIND_LFS(MasksAvx2, PopcountHw)
}
#endif
#undef QOR_MEMO_FIND_LFS

} // namespace

/// The common text: ASCII with LF breaks only. False (Out untouched) for any other text.
bool TMemoEngine::ScanAsciiLf(std::string_view S, bool Last, std::vector<TLine>& Out) {
  const size_t n = S.size();
  std::unique_ptr<uint32_t[]> ends(new uint32_t[n + 72]);  // only the used part is touched
#ifdef QOR_MEMO_AVX2
  static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
  const size_t count = avx2 ? FindLfsAvx2(S.data(), n, ends.get()) : FindLfsSse2(S.data(), n, ends.get());
#else
  const size_t count = FindLfsSse2(S.data(), n, ends.get());
#endif
  if (count == SIZE_MAX) return false;
  const size_t base = Out.size();
  Out.resize(base + count + 1);
  size_t start = 0;
  for (size_t k = 0; k < count; ++k) {
    TLine& l = Out[base + k];
    l.Bytes = l.Chars = static_cast<int>(ends[k] + 1 - start);
    l.BreakBytes = 1;
    start = ends[k] + 1;
  }
  if (Last || start < n) {
    TLine& l = Out[base + count];
    l.Bytes = l.Chars = static_cast<int>(n - start);
  } else {
    Out.pop_back();
  }
  return true;
}
#endif

void TMemoEngine::Scan(std::string_view S, bool Last, std::vector<TLine>& Out) const {
#if defined(__SSE2__)
  if (S.size() >= 256 && S.size() < (size_t(1) << 32) && ScanAsciiLf(S, Last, Out)) return;
#endif
  const size_t n = S.size();
  size_t i = 0, start = 0;
  bool ascii = true;
  auto lineEnd = [&](size_t Pos) {
    const int brk = (S[Pos] == '\r' && Pos + 1 < n && S[Pos + 1] == '\n') ? 2 : 1;
    TLine l;
    l.Bytes = static_cast<int>(Pos + brk - start);
    l.BreakBytes = static_cast<uint8_t>(brk);
    l.Ascii = ascii;
    if (ascii) {
      l.Chars = l.Bytes;
    } else {
      bool valid;
      l.Chars = CountChars(S.substr(start, Pos - start), valid) + brk;
      l.Invalid = !valid;
    }
    Out.push_back(l);
    start = Pos + brk;
    ascii = true;
  };
#if defined(__SSE2__)
  // Sixteen bytes at a time: one mask of the breaks and the bytes above 0x7F, visited in order.
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S.data() + i));
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
    unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)))) | high;
    while (bits) {
      const unsigned k = static_cast<unsigned>(__builtin_ctz(bits));
      bits &= bits - 1;
      const size_t pos = i + k;
      if (pos < start) continue;  // the LF of a CR LF already taken
      if ((high >> k) & 1u) ascii = false;
      else lineEnd(pos);
    }
  }
#endif
  for (; i < n; ++i) {
    if (i < start) continue;
    const auto c = static_cast<unsigned char>(S[i]);
    if (c == '\n' || c == '\r') lineEnd(i);
    else if (c >= 0x80) ascii = false;
  }
  if (Last || start < n) {
    TLine l;
    l.Bytes = static_cast<int>(n - start);
    l.Ascii = ascii;
    if (ascii) {
      l.Chars = l.Bytes;
    } else {
      bool valid;
      l.Chars = CountChars(S.substr(start), valid);
      l.Invalid = !valid;
    }
    Out.push_back(l);
  }
}

void TMemoEngine::RebuildSums() {
  std::vector<int64_t> v(FLines.size());
  bool same = true;  // one byte per character everywhere: the character sums are the byte sums
  for (size_t i = 0; i < FLines.size(); ++i) {
    v[i] = FLines[i].Bytes;
    same &= FLines[i].Chars == FLines[i].Bytes;
  }
  FBytes.Build(v);
  if (same) {
    FChars = FBytes;
  } else {
    for (size_t i = 0; i < FLines.size(); ++i) v[i] = FLines[i].Chars;
    FChars.Build(v);
  }
  if (FWrapWidth > 0) {
    for (size_t i = 0; i < FLines.size(); ++i) v[i] = FRowCounts[i];
    FRows.Build(v);
  }
}

bool TMemoEngine::SetText(std::string_view Value) {
  const bool changed = !Equals(Value);
  const size_t cap = Value.size() + 256;
  if (FBuf.size() < cap || FBuf.size() > 2 * cap) FBuf = TBytes(cap);
  if (!Value.empty()) std::memcpy(FBuf.data(), Value.data(), Value.size());
  FGapStart = Value.size();
  FGapEnd = FBuf.size();
  FLines.clear();
  Scan(Value, true, FLines);
  FInvalidLines = 0;
  for (const TLine& l : FLines) FInvalidLines += l.Invalid ? 1 : 0;
  if (FWrapWidth > 0) {
    // Row counts need the byte sums first.
    FRowCounts.assign(FLines.size(), 1);
    RebuildSums();
    for (int i = 0; i < LineCount(); ++i) FRowCounts[i] = RowsOf(i);
  }
  RebuildSums();
  FCacheLine = -1;
  FAnchor = FCaret = 0;
  FDesiredX = -1;
  FModified = false;
  ClearUndo();
  return changed;
}

int TMemoEngine::LineFromChar(int Pos) const {
  const int i = FChars.Find(std::max(0, Pos));
  return std::min(i, LineCount() - 1);
}

int TMemoEngine::LineLength(int Index) const {
  const TLine& l = FLines[static_cast<size_t>(Index)];
  return l.Chars - (l.BreakBytes == 2 ? 2 : l.BreakBytes);
}

String TMemoEngine::Line(int Index) const {
  if (Index < 0 || Index >= LineCount()) return String();
  const size_t s = LineStartByte(Index);
  const TLine& l = FLines[static_cast<size_t>(Index)];
  return Bytes(s, s + static_cast<size_t>(l.Bytes - l.BreakBytes));
}

String TMemoEngine::LineBreak(int Index) const {
  if (Index < 0 || Index >= LineCount()) return String();
  const size_t s = LineStartByte(Index);
  const TLine& l = FLines[static_cast<size_t>(Index)];
  return Bytes(s + static_cast<size_t>(l.Bytes - l.BreakBytes), s + static_cast<size_t>(l.Bytes));
}

String TMemoEngine::DefaultBreak() const {
  for (int i = 0; i < LineCount(); ++i)
    if (FLines[static_cast<size_t>(i)].BreakBytes > 0) return LineBreak(i);
  return "\n";
}

size_t TMemoEngine::CharToByte(int Pos) const {
  Pos = std::clamp(Pos, 0, Length());
  const int line = LineFromChar(Pos);
  const size_t lb = LineStartByte(line);
  const int lc = LineStart(line);
  const TLine& l = FLines[static_cast<size_t>(line)];
  if (l.Ascii) return lb + static_cast<size_t>(Pos - lc);
  const int content = l.Chars - (l.BreakBytes == 2 ? 2 : l.BreakBytes);
  const size_t contentEnd = lb + static_cast<size_t>(l.Bytes - l.BreakBytes);
  int c = lc;
  size_t b = lb;
  if (FCacheLine == line && FCacheChar <= Pos) {
    c = FCacheChar;
    b = FCacheByte;
  }
  const int target = std::min(Pos, lc + content);
  while (c < target) {
    char w[4];
    const size_t n = std::min<size_t>(4, contentEnd - b);
    for (size_t k = 0; k < n; ++k) w[k] = ByteAt(b + k);
    size_t p = 0;
    DecodeUtf8(std::string_view(w, n), p);
    b += p;
    ++c;
  }
  FCacheLine = line;
  FCacheChar = c;
  FCacheByte = b;
  return b + static_cast<size_t>(Pos - c);  // inside the break: one byte per character
}

String TMemoEngine::Range(int Start, int Count) const {
  Start = std::clamp(Start, 0, Length());
  Count = std::clamp(Count, 0, Length() - Start);
  if (Count == 0) return String();
  const size_t a = CharToByte(Start);
  return Bytes(a, CharToByte(Start + Count));
}

Char TMemoEngine::CharAt(int Pos) const {
  if (Pos < 0 || Pos >= Length()) return 0;
  const size_t b = CharToByte(Pos);
  const int line = LineFromChar(Pos);
  const TLine& l = FLines[static_cast<size_t>(line)];
  const size_t contentEnd = LineStartByte(line) + static_cast<size_t>(l.Bytes - l.BreakBytes);
  if (b >= contentEnd) return static_cast<unsigned char>(ByteAt(b));
  char w[4];
  const size_t n = std::min<size_t>(4, contentEnd - b);
  for (size_t k = 0; k < n; ++k) w[k] = ByteAt(b + k);
  size_t p = 0;
  return DecodeUtf8(std::string_view(w, n), p);
}

// ---- the edit primitive --------------------------------------------------------------------------

void TMemoEngine::Replace(int Start, int Count, std::string_view With) {
  const int before = Length();
  Start = std::clamp(Start, 0, before);
  Count = std::clamp(Count, 0, before - Start);
  const size_t b0 = CharToByte(Start), b1 = CharToByte(Start + Count);
  // The touched lines, widened by one on each side: a CR and an LF meeting across the edit join.
  int first = LineFromChar(Start);
  if (first > 0) --first;
  int last = LineFromChar(Start + Count);
  if (last + 1 < LineCount()) ++last;
  const bool isLast = last == LineCount() - 1;
  const size_t spanStart = LineStartByte(first);
  const size_t spanEnd = LineStartByte(last) + static_cast<size_t>(FLines[static_cast<size_t>(last)].Bytes);
  ReplaceBytes(b0, b1, With);
  const size_t newEnd = spanEnd - (b1 - b0) + With.size();
  std::vector<TLine> fresh;
  Scan(Bytes(spanStart, newEnd), isLast, fresh);
  for (int i = first; i <= last; ++i) FInvalidLines -= FLines[static_cast<size_t>(i)].Invalid ? 1 : 0;
  for (const TLine& l : fresh) FInvalidLines += l.Invalid ? 1 : 0;
  const size_t oldCount = static_cast<size_t>(last - first + 1);
  if (fresh.size() == oldCount) {
    for (size_t k = 0; k < fresh.size(); ++k) {
      const int i = first + static_cast<int>(k);
      FBytes.Add(i, fresh[k].Bytes - FLines[static_cast<size_t>(i)].Bytes);
      FChars.Add(i, fresh[k].Chars - FLines[static_cast<size_t>(i)].Chars);
      FLines[static_cast<size_t>(i)] = fresh[k];
    }
    if (FWrapWidth > 0) {
      for (size_t k = 0; k < fresh.size(); ++k) {
        const int i = first + static_cast<int>(k);
        const int rows = RowsOf(i);
        FRows.Add(i, rows - FRowCounts[static_cast<size_t>(i)]);
        FRowCounts[static_cast<size_t>(i)] = rows;
      }
    }
  } else {
    FLines.erase(FLines.begin() + first, FLines.begin() + last + 1);
    FLines.insert(FLines.begin() + first, fresh.begin(), fresh.end());
    if (FWrapWidth > 0) {
      FRowCounts.erase(FRowCounts.begin() + first, FRowCounts.begin() + last + 1);
      FRowCounts.insert(FRowCounts.begin() + first, fresh.size(), 1);
    }
    RebuildSums();
    if (FWrapWidth > 0) {
      for (size_t k = 0; k < fresh.size(); ++k) {
        const int i = first + static_cast<int>(k);
        FRowCounts[static_cast<size_t>(i)] = RowsOf(i);
      }
      RebuildSums();
    }
  }
  FCacheLine = -1;
  FDesiredX = -1;
  if (OnReplace) OnReplace(Start, Count, Length() - before + Count);
}

// ---- selection -----------------------------------------------------------------------------------

int TMemoEngine::Snap(int Pos) const {
  Pos = std::clamp(Pos, 0, Length());
  if (Pos > 0 && Pos < Length() && CharAt(Pos - 1) == '\r' && CharAt(Pos) == '\n') --Pos;
  return Pos;
}

void TMemoEngine::SetSelection(int Anchor, int Caret) {
  FAnchor = Snap(Anchor);
  FCaret = Snap(Caret);
  FDesiredX = -1;
  FUndo.Typing = false;
}

void TMemoEngine::SetSelLength(int Value) {
  const int s = SelStart();
  SetSelection(s, s + std::max(0, Value));
}

int TMemoEngine::WordLeft(int From) const {
  int p = From;
  while (p > 0 && CharClass(CharAt(p - 1)) == 0) --p;
  if (p == 0) return 0;
  const int c = CharClass(CharAt(p - 1));
  while (p > 0 && CharClass(CharAt(p - 1)) == c) --p;
  return p;
}

int TMemoEngine::WordRight(int From) const {
  const int n = Length();
  int p = From;
  const int c = CharClass(CharAt(p));
  if (c != 0)
    while (p < n && CharClass(CharAt(p)) == c) ++p;
  while (p < n && CharClass(CharAt(p)) == 0) {
    const Char ch = CharAt(p);
    ++p;
    if (ch == '\n' || (ch == '\r' && CharAt(p) != '\n')) break;  // stop at the start of the next line
  }
  return p;
}

void TMemoEngine::SelectWordAt(int Pos) {
  const int n = Length();
  Pos = std::clamp(Pos, 0, n);
  if (n == 0) return;
  int p = Pos;
  if (p == n || CharClass(CharAt(p)) == 0) {
    if (p > 0 && CharClass(CharAt(p - 1)) != 0) --p;
  }
  const int c = CharClass(CharAt(p));
  if (c == 0) {
    SetSelection(Pos, Pos);
    return;
  }
  int a = p, b = p;
  while (a > 0 && CharClass(CharAt(a - 1)) == c) --a;
  while (b < n && CharClass(CharAt(b)) == c) ++b;
  SetSelection(a, b);
}

// ---- edits ---------------------------------------------------------------------------------------

String TMemoEngine::Convert(std::string_view S) const {
  if (FCharCase == 1) return AnsiUpperCase(S);
  if (FCharCase == 2) return AnsiLowerCase(S);
  return String(S);
}

bool TMemoEngine::ReplaceSelection(std::string_view Value) {
  const int s = SelStart(), l = SelLength();
  if (l == 0 && Value.empty()) return false;
  const int before = Length();
  Replace(s, l, Value);
  const int caret = s + Length() - before + l;
  FAnchor = FCaret = caret;
  FModified = true;
  ClearUndo();
  return true;
}

bool TMemoEngine::UserReplace(std::string_view With, bool Typing) {
  FRefusedForLimit = false;
  if (FReadOnly) return false;
  const int s = SelStart(), l = SelLength();
  if (l == 0 && With.empty()) return false;
  const int added = static_cast<int>(vcl::Length(With));
  if (added > 0 && static_cast<long long>(Length()) - l + added > Capacity()) {
    FRefusedForLimit = true;
    return false;
  }
  const bool extend = Typing && l == 0 && FUndo.Valid && FUndo.Typing && FUndo.Pos + FUndo.Anchor == s;
  if (extend) {
    FUndo.Inserted += With;
    FUndo.Anchor += added;  // while typing, Anchor counts the inserted characters
  } else {
    FUndo = TUndo{};
    FUndo.Valid = true;
    FUndo.Typing = Typing;
    FUndo.Pos = s;
    FUndo.Removed = SelText();
    FUndo.Inserted = String(With);
    FUndo.Anchor = added;
    FUndo.Caret = 0;
  }
  const int before = Length();
  Replace(s, l, With);
  FAnchor = FCaret = s + Length() - before + l;
  FModified = true;
  FUndo.Typing = Typing;
  return true;
}

bool TMemoEngine::Type(Char C) {
  if (C == '\r' || C == '\n') return UserReplace(DefaultBreak(), true);
  return UserReplace(Convert(CharToString(C)), true);
}

bool TMemoEngine::Paste(std::string_view Value) { return UserReplace(Convert(Value), false); }

bool TMemoEngine::CutSelection() {
  if (SelLength() == 0) return false;
  return UserReplace("", false);
}

bool TMemoEngine::DeleteBack(bool Word) {
  if (FReadOnly) return false;
  if (SelLength() > 0) return UserReplace("", false);
  if (FCaret == 0) return false;
  int from;
  if (Word) from = WordLeft(FCaret);
  else from = (FCaret >= 2 && CharAt(FCaret - 1) == '\n' && CharAt(FCaret - 2) == '\r') ? FCaret - 2 : FCaret - 1;
  const int caret = FCaret;
  FAnchor = from;
  FCaret = caret;
  return UserReplace("", false);
}

bool TMemoEngine::DeleteForward(bool Word) {
  if (FReadOnly) return false;
  if (SelLength() > 0) return UserReplace("", false);
  if (FCaret >= Length()) return false;
  int to;
  if (Word) to = WordRight(FCaret);
  else to = (CharAt(FCaret) == '\r' && CharAt(FCaret + 1) == '\n') ? FCaret + 2 : FCaret + 1;
  FAnchor = to;
  return UserReplace("", false);
}

bool TMemoEngine::Undo() {
  if (!FUndo.Valid || FReadOnly) return false;
  const TUndo r = FUndo;
  const int insertedChars = static_cast<int>(vcl::Length(r.Inserted));
  Replace(r.Pos, insertedChars, r.Removed);
  const int restored = static_cast<int>(vcl::Length(r.Removed));
  FUndo = TUndo{};
  FUndo.Valid = true;
  FUndo.Pos = r.Pos;
  FUndo.Removed = r.Inserted;
  FUndo.Inserted = r.Removed;
  FUndo.Anchor = restored;
  FAnchor = r.Pos;
  FCaret = r.Pos + restored;
  FModified = true;
  return true;
}

// ---- movement ------------------------------------------------------------------------------------

void TMemoEngine::MoveLeft(bool Extend, bool Word) {
  int p;
  if (!Extend && SelLength() > 0 && !Word) {
    p = SelStart();
  } else if (Word) {
    p = WordLeft(FCaret);
  } else {
    p = FCaret;
    if (p > 0) p = (p >= 2 && CharAt(p - 1) == '\n' && CharAt(p - 2) == '\r') ? p - 2 : p - 1;
  }
  FCaret = p;
  if (!Extend) FAnchor = p;
  FDesiredX = -1;
  FUndo.Typing = false;
}

void TMemoEngine::MoveRight(bool Extend, bool Word) {
  int p;
  if (!Extend && SelLength() > 0 && !Word) {
    p = SelStart() + SelLength();
  } else if (Word) {
    p = WordRight(FCaret);
  } else {
    p = FCaret;
    if (p < Length()) p = (CharAt(p) == '\r' && CharAt(p + 1) == '\n') ? p + 2 : p + 1;
  }
  FCaret = p;
  if (!Extend) FAnchor = p;
  FDesiredX = -1;
  FUndo.Typing = false;
}

void TMemoEngine::MoveRows(int Delta, bool Extend) {
  int x = 0;
  const int row = RowOfChar(FCaret, &x);
  if (FDesiredX < 0) FDesiredX = x;
  const int target = std::clamp(row + Delta, 0, RowCount() - 1);
  const int desired = FDesiredX;
  const int p = target == row ? FCaret : CharAtRowX(target, desired);
  FCaret = p;
  if (!Extend) FAnchor = p;
  FDesiredX = desired;
  FUndo.Typing = false;
}

void TMemoEngine::MoveHome(bool Extend, bool Text) {
  int p = 0;
  if (!Text) {
    int line, s, e;
    RowRange(RowOfChar(FCaret), line, s, e);
    p = s;
  }
  FCaret = p;
  if (!Extend) FAnchor = p;
  FDesiredX = -1;
  FUndo.Typing = false;
}

void TMemoEngine::MoveEnd(bool Extend, bool Text) {
  int p = Length();
  if (!Text) {
    int line, s, e;
    const int row = RowOfChar(FCaret);
    RowRange(row, line, s, e);
    p = e;
    // The end of a wrapped row (not the line's last) stays on that row: before its last character.
    if (row + 1 < RowCount() && RowOfLine(line) + static_cast<int>(RowStarts(line).size()) - 1 > row && e > s) p = e - 1;
  }
  FCaret = p;
  if (!Extend) FAnchor = p;
  FDesiredX = -1;
  FUndo.Typing = false;
}

// ---- layout --------------------------------------------------------------------------------------

void TMemoEngine::SetLayout(std::function<int(std::string_view)> Measure, int WrapWidth) {
  FMeasure = std::move(Measure);
  FWrapWidth = std::max(0, WrapWidth);
  if (FWrapWidth > 0) {
    FRowCounts.assign(FLines.size(), 1);
    for (int i = 0; i < LineCount(); ++i) FRowCounts[static_cast<size_t>(i)] = RowsOf(i);
  } else {
    FRowCounts.clear();
  }
  RebuildSums();
}

std::vector<int> TMemoEngine::RowStarts(int LineIndex) const {
  std::vector<int> starts{0};
  if (FWrapWidth <= 0 || LineIndex < 0 || LineIndex >= LineCount()) return starts;
  const String s = Line(LineIndex);
  std::vector<int> widths;
  size_t p = 0;
  int rowStart = 0, rowWidth = 0, lastSpace = -1, i = 0;
  while (p < s.size()) {
    const size_t q = p;
    const Char c = DecodeUtf8(s, p);
    const int w = Measure(std::string_view(s).substr(q, p - q));
    widths.push_back(w);
    if (c == ' ') {
      rowWidth += w;
      lastSpace = i + 1;
    } else if (rowWidth + w > FWrapWidth && i > rowStart) {
      const int at = lastSpace > rowStart ? lastSpace : i;
      starts.push_back(at);
      rowStart = at;
      lastSpace = -1;
      rowWidth = 0;
      for (int k = at; k <= i; ++k) rowWidth += widths[static_cast<size_t>(k)];
    } else {
      rowWidth += w;
    }
    ++i;
  }
  return starts;
}

int TMemoEngine::RowsOf(int LineIndex) const { return static_cast<int>(RowStarts(LineIndex).size()); }

int TMemoEngine::RowOfChar(int Pos, int* X) const {
  Pos = std::clamp(Pos, 0, Length());
  const int line = LineFromChar(Pos);
  const int off = Pos - LineStart(line);
  int r = 0;
  int rowStart = 0;
  if (FWrapWidth > 0) {
    const std::vector<int> starts = RowStarts(line);
    for (size_t k = 0; k < starts.size(); ++k)
      if (starts[k] <= off) {
        r = static_cast<int>(k);
        rowStart = starts[k];
      }
  }
  if (X) *X = Measure(Range(LineStart(line) + rowStart, std::min(off, LineLength(line)) - rowStart));
  return RowOfLine(line) + r;
}

void TMemoEngine::RowRange(int Row, int& LineOut, int& Start, int& End) const {
  Row = std::clamp(Row, 0, RowCount() - 1);
  const int line = FWrapWidth > 0 ? std::min(FRows.Find(Row), LineCount() - 1) : Row;
  const std::vector<int> starts = RowStarts(line);
  const int r = std::clamp(Row - RowOfLine(line), 0, static_cast<int>(starts.size()) - 1);
  const int ls = LineStart(line);
  LineOut = line;
  Start = ls + starts[static_cast<size_t>(r)];
  End = static_cast<size_t>(r) + 1 < starts.size() ? ls + starts[static_cast<size_t>(r) + 1] : ls + LineLength(line);
}

int TMemoEngine::CharAtRowX(int Row, int X) const {
  int line, s, e;
  RowRange(Row, line, s, e);
  const bool wrappedEnd = RowOfLine(line) + static_cast<int>(RowStarts(line).size()) - 1 > Row;
  const int last = wrappedEnd && e > s ? e - 1 : e;
  const String text = Range(s, last - s);
  int best = s, bestDist = X < 0 ? -X : X;
  size_t p = 0;
  int pos = s, x = 0;
  while (p < text.size()) {
    const size_t q = p;
    DecodeUtf8(text, p);
    x += Measure(std::string_view(text).substr(q, p - q));
    ++pos;
    const int d = x > X ? x - X : X - x;
    if (d < bestDist) {
      bestDist = d;
      best = pos;
    }
    if (x > X) break;
  }
  return best;
}

} // namespace vcl
