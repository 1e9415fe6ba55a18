// Time zones from TZif files and POSIX rules, the RFC 822 texts and the zone name lists
// (see QORTimeZones.h).
//
// Workload: the bias is asked for every date-time label refresh, so the rules of the current
// zone are parsed once and kept until the time-zone service names another zone or folder. The
// name lists read every zone file of the database (a few hundred small files) on each call;
// they serve design-time drop-downs only.
#include "base/QORTimeZones.h"

#include "base/QORCivilDate.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Services.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace qor {

namespace {

// ---- POSIX TZ rules ------------------------------------------------------------------------------

/// One local time type: offset east of UTC in seconds, daylight flag, abbreviation.
struct TLocalType {
  int32_t UTOff = 0;
  bool IsDst = false;
  String Abbr;
};

/// A date rule of a POSIX TZ string: Jn, n or Mm.w.d, with the local time of day of the change.
struct TDateRule {
  enum Kind { Julian1, Julian0, MonthWeekDay } K = MonthWeekDay;
  int Day = 0, Month = 0, Week = 0;
  int32_t Time = 7200;   // seconds after local midnight; may be negative or beyond 24 h

  /// Seconds from 1970-01-01 00:00 local to the change in Year, in local wall time.
  int64_t LocalSeconds(int64_t Year) const {
    int64_t Days;
    if (K == Julian1) {
      // 1..365, 29 February never counted.
      Days = civil::DaysFromCivil(Year, 1, 1) + Day - 1;
      if (civil::IsLeap(Year) && Day >= 60) ++Days;
    } else if (K == Julian0) {
      Days = civil::DaysFromCivil(Year, 1, 1) + Day;
    } else {
      const int64_t First = civil::DaysFromCivil(Year, static_cast<unsigned>(Month), 1);
      int64_t D = First + ((Day - static_cast<int>(civil::WeekDay(First)) + 7) % 7) + 7 * (Week - 1);
      const int64_t Last = First + civil::DaysInMonth(Year, static_cast<unsigned>(Month)) - 1;
      while (D > Last) D -= 7;
      Days = D;
    }
    return (Days - civil::UnixEpochDays) * 86400 + Time;
  }
};

struct TPosixRule {
  TLocalType Std, Dst;
  bool HasDst = false;
  TDateRule Start, End;

  TLocalType At(int64_t UTC) const {
    if (!HasDst) return Std;
    // The rules of the instant's year in standard time. Southern rules (start after end in the
    // year) mark daylight time outside the [end, start) interval.
    int64_t Y;
    unsigned M, D;
    civil::CivilFromDays(civil::UnixEpochDays + civil::FloorDiv(UTC + Std.UTOff, 86400), Y, M, D);
    const int64_t S = Start.LocalSeconds(Y) - Std.UTOff;
    const int64_t E = End.LocalSeconds(Y) - Dst.UTOff;
    const bool InDst = S < E ? (UTC >= S && UTC < E) : !(UTC >= E && UTC < S);
    return InDst ? Dst : Std;
  }
};

class TPosixParser {
public:
  explicit TPosixParser(std::string_view S) : FS(S) {}

  std::optional<TPosixRule> Parse() {
    TPosixRule R;
    int32_t Off;
    if (!Name(R.Std.Abbr) || !Offset(Off, 24)) return std::nullopt;
    R.Std.UTOff = -Off;
    if (AtEnd()) return R;
    if (!Name(R.Dst.Abbr)) return std::nullopt;
    R.HasDst = true;
    R.Dst.IsDst = true;
    R.Dst.UTOff = R.Std.UTOff + 3600;
    if (!AtEnd() && FS[FP] != ',') {
      if (!Offset(Off, 24)) return std::nullopt;
      R.Dst.UTOff = -Off;
    }
    if (AtEnd()) {
      // No rule given: the United States rule, as the C library assumes.
      R.Start = {TDateRule::MonthWeekDay, 0, 3, 2, 7200};
      R.End = {TDateRule::MonthWeekDay, 0, 11, 1, 7200};
      return R;
    }
    if (!Accept(',') || !Date(R.Start) || !Accept(',') || !Date(R.End) || !AtEnd()) return std::nullopt;
    return R;
  }

private:
  bool AtEnd() const { return FP >= FS.size(); }
  bool Accept(char C) {
    if (AtEnd() || FS[FP] != C) return false;
    ++FP;
    return true;
  }
  static bool IsDigit(char C) { return C >= '0' && C <= '9'; }
  static bool IsAlpha(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

  bool Name(String& Out) {
    const size_t Start = FP;
    if (Accept('<')) {
      while (!AtEnd() && FS[FP] != '>') {
        const char C = FS[FP];
        if (!IsAlpha(C) && !IsDigit(C) && C != '+' && C != '-') return false;
        ++FP;
      }
      Out = String(FS.substr(Start + 1, FP - Start - 1));
      return Accept('>') && Out.size() >= 3;
    }
    while (!AtEnd() && IsAlpha(FS[FP])) ++FP;
    Out = String(FS.substr(Start, FP - Start));
    return Out.size() >= 3;
  }

  bool Number(int& V, int Max) {
    if (AtEnd() || !IsDigit(FS[FP])) return false;
    V = 0;
    while (!AtEnd() && IsDigit(FS[FP])) {
      V = V * 10 + (FS[FP++] - '0');
      if (V > Max) return false;
    }
    return true;
  }

  /// [+-]hh[:mm[:ss]] in seconds; MaxHours bounds the hours (24 for offsets, 167 for times).
  bool Offset(int32_t& Secs, int MaxHours) {
    int Sign = 1;
    if (Accept('-')) Sign = -1;
    else Accept('+');
    int H = 0, M = 0, S = 0;
    if (!Number(H, MaxHours)) return false;
    if (Accept(':')) {
      if (!Number(M, 59)) return false;
      if (Accept(':') && !Number(S, 59)) return false;
    }
    Secs = Sign * (H * 3600 + M * 60 + S);
    return true;
  }

  bool Date(TDateRule& R) {
    if (Accept('J')) {
      R.K = TDateRule::Julian1;
      if (!Number(R.Day, 365) || R.Day < 1) return false;
    } else if (Accept('M')) {
      R.K = TDateRule::MonthWeekDay;
      if (!Number(R.Month, 12) || R.Month < 1 || !Accept('.') || !Number(R.Week, 5) || R.Week < 1 || !Accept('.') ||
          !Number(R.Day, 6))
        return false;
    } else {
      R.K = TDateRule::Julian0;
      if (!Number(R.Day, 365)) return false;
    }
    R.Time = 7200;
    if (Accept('/')) return Offset(R.Time, 167);
    return true;
  }

  std::string_view FS;
  size_t FP = 0;
};

// ---- TZif files -------------------------------------------------------------------------------------

struct TZoneRules {
  std::vector<int64_t> Times;      // UTC seconds of each transition, ascending
  std::vector<uint8_t> Index;      // the type that starts at each transition
  std::vector<TLocalType> Types;
  std::optional<TPosixRule> Footer;

  /// The type before the first transition: the first standard-time type, else type 0.
  const TLocalType& FirstType() const {
    for (const TLocalType& T : Types)
      if (!T.IsDst) return T;
    return Types.front();
  }

  TLocalType At(int64_t UTC) const {
    if (Types.empty()) return Footer ? Footer->At(UTC) : TLocalType{0, false, "UTC"};
    if (Times.empty() || UTC < Times.front()) return Footer && Times.empty() ? Footer->At(UTC) : FirstType();
    if (UTC > Times.back() && Footer) return Footer->At(UTC);   // the footer covers times after the last transition
    const auto It = std::upper_bound(Times.begin(), Times.end(), UTC);
    return Types[Index[static_cast<size_t>(It - Times.begin()) - 1]];
  }
};

class TTZifReader {
public:
  explicit TTZifReader(std::string_view Data) : FD(Data) {}

  std::optional<TZoneRules> Read() {
    uint32_t Counts[6];
    char Version;
    if (!Header(Version, Counts)) return std::nullopt;
    if (Version == 0) return Block(Counts, 4);
    // Version 2 and later: skip the 32-bit block, read the 64-bit one and the footer.
    FP += BlockSize(Counts, 4);
    if (!Header(Version, Counts)) return std::nullopt;
    auto Rules = Block(Counts, 8);
    if (!Rules) return std::nullopt;
    if (FP < FD.size() && FD[FP] == '\n') {
      const size_t End = FD.find('\n', FP + 1);
      if (End != std::string_view::npos && End > FP + 1)
        Rules->Footer = TPosixParser(FD.substr(FP + 1, End - FP - 1)).Parse();
    }
    return Rules;
  }

private:
  static size_t BlockSize(const uint32_t C[6], size_t TimeSize) {
    // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
    return size_t(C[3]) * TimeSize + C[3] + size_t(C[4]) * 6 + C[5] + size_t(C[2]) * (TimeSize + 4) + C[1] + C[0];
  }

  bool Header(char& Version, uint32_t C[6]) {
    if (FD.size() < FP + 44 || FD.substr(FP, 4) != "TZif") return false;
    Version = FD[FP + 4];
    if (Version != 0 && Version != '2' && Version != '3' && Version != '4') return false;
    if (Version != 0) Version -= '0';
    FP += 20;
    for (int I = 0; I < 6; ++I) C[I] = static_cast<uint32_t>(BigEndian(4));
    return true;
  }

  int64_t BigEndian(size_t Size) {
    uint64_t V = 0;
    for (size_t I = 0; I < Size; ++I) V = (V << 8) | static_cast<unsigned char>(FD[FP++]);
    if (Size == 4) return static_cast<int32_t>(static_cast<uint32_t>(V));
    return static_cast<int64_t>(V);
  }

  std::optional<TZoneRules> Block(const uint32_t C[6], size_t TimeSize) {
    if (FD.size() - FP < BlockSize(C, TimeSize) || C[4] == 0) return std::nullopt;
    TZoneRules R;
    for (uint32_t I = 0; I < C[3]; ++I) R.Times.push_back(BigEndian(TimeSize));
    for (uint32_t I = 0; I < C[3]; ++I) {
      R.Index.push_back(static_cast<uint8_t>(FD[FP++]));
      if (R.Index.back() >= C[4]) return std::nullopt;
    }
    struct TRaw {
      int32_t Off;
      bool Dst;
      uint8_t AbbrIdx;
    };
    std::vector<TRaw> Raw;
    for (uint32_t I = 0; I < C[4]; ++I) {
      const auto Off = static_cast<int32_t>(BigEndian(4));
      const bool Dst = FD[FP++] != 0;
      Raw.push_back({Off, Dst, static_cast<uint8_t>(FD[FP++])});
    }
    const std::string_view Chars = FD.substr(FP, C[5]);
    for (const TRaw& T : Raw) {
      if (T.AbbrIdx >= Chars.size()) return std::nullopt;
      const std::string_view Rest = Chars.substr(T.AbbrIdx);
      R.Types.push_back({T.Off, T.Dst, String(Rest.substr(0, Rest.find('\0')))});
    }
    FP += C[5] + size_t(C[2]) * (TimeSize + 4) + C[1] + C[0];
    if (!std::is_sorted(R.Times.begin(), R.Times.end())) return std::nullopt;
    return R;
  }

  std::string_view FD;
  size_t FP = 0;
};

std::optional<String> ReadFile(const String& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) return std::nullopt;
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

std::optional<TZoneRules> LoadZoneFile(const String& Path) {
  const auto Data = ReadFile(Path);
  if (!Data) return std::nullopt;
  return TTZifReader(*Data).Read();
}

/// The rules of a TZ value: a zone file of the folder (or an absolute file), else a POSIX rule,
/// else UTC.
TZoneRules LoadZone(String Zone, const String& Dir) {
  if (!Zone.empty() && Zone[0] == ':') Zone.erase(0, 1);
  if (Zone.empty()) Zone = "UTC";
  const bool Absolute = Zone[0] == '/';
  // A relative name stays inside the folder.
  const bool Escapes = !Absolute && (Zone == ".." || Zone.rfind("../", 0) == 0 || Zone.find("/../") != String::npos ||
                                     (Zone.size() >= 3 && Zone.compare(Zone.size() - 3, 3, "/..") == 0));
  if (!Escapes)
    if (auto R = LoadZoneFile(Absolute ? Zone : Dir + "/" + Zone)) return *R;
  TZoneRules R;
  if (auto P = TPosixParser(Zone).Parse()) R.Footer = *P;
  return R;
}

struct TZoneCache {
  String Zone, Dir;
  std::unique_ptr<TZoneRules> Rules;
};

const TZoneRules& CurrentRules() {
  static TZoneCache Cache;
  vcl::TTimeZoneService& S = vcl::TimeZone();
  String Zone = S.Zone();
  String Dir = S.ZoneInfoDir();
  if (!Cache.Rules || Zone != Cache.Zone || Dir != Cache.Dir) {
    Cache.Rules = std::make_unique<TZoneRules>(LoadZone(Zone, Dir));
    Cache.Zone = std::move(Zone);
    Cache.Dir = std::move(Dir);
  }
  return *Cache.Rules;
}

int64_t DateTimeToUnixSeconds(vcl::TDateTime DT) {
  const int64_t MS = civil::DateTimeToMSecs(DT);
  return civil::FloorDiv(MS, 1000) - civil::UnixEpochDays * 86400;
}

int BiasOf(const TLocalType& T) { return static_cast<int>(civil::FloorDiv(-T.UTOff, 60)); }

/// The type in force at a local wall time given as Unix-style local seconds.
TLocalType TypeAtLocal(const TZoneRules& R, int64_t Local) {
  // The types a day before and after: offsets stay within a day and real zones never change
  // twice within two days. The first whose offset maps the wall time back onto itself wins, so a
  // repeated hour takes the earlier type and a skipped hour the type before the gap.
  const TLocalType Prev = R.At(Local - 86400);
  const TLocalType Next = R.At(Local + 86400);
  for (const TLocalType* C : {&Prev, &Next}) {
    TLocalType T = R.At(Local - C->UTOff);
    if (T.UTOff == C->UTOff) return T;
  }
  return Prev;
}

const char* const kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void Append2(String& S, unsigned V) {
  S += static_cast<char>('0' + V / 10 % 10);
  S += static_cast<char>('0' + V % 10);
}

/// "[Ddd, ]DD Mon YY[YY] hh:mm:ss " of a TDateTime (rounded to the second), zone appended by the caller.
String RFC822Body(vcl::TDateTime DT, bool Long) {
  const int64_t Secs = civil::FloorDiv(civil::DateTimeToMSecs(DT) + 500, 1000);
  const int64_t Days = civil::FloorDiv(Secs, 86400);
  const auto Tod = static_cast<unsigned>(Secs - Days * 86400);
  int64_t Y;
  unsigned M, D;
  civil::CivilFromDays(Days, Y, M, D);
  String S;
  if (Long) {
    S += kDayNames[civil::WeekDay(Days)];
    S += ", ";
  }
  Append2(S, D);
  S += ' ';
  S += kMonthNames[M - 1];
  S += ' ';
  if (Long) {
    const int64_t AY = Y < 0 ? -Y : Y;
    if (Y < 0) S += '-';
    String Digits = std::to_string(AY);
    if (Digits.size() < 4) Digits.insert(0, 4 - Digits.size(), '0');
    S += Digits;
  } else {
    Append2(S, static_cast<unsigned>(((Y % 100) + 100) % 100));
  }
  S += ' ';
  Append2(S, Tod / 3600);
  S += ':';
  Append2(S, Tod / 60 % 60);
  S += ':';
  Append2(S, Tod % 60);
  S += ' ';
  return S;
}

vcl::TDateTime ToUTC(vcl::TDateTime DT, int Bias) {
  return civil::MSecsToDateTime(civil::DateTimeToMSecs(DT) + int64_t(Bias) * 60000);
}

// ---- the zone database --------------------------------------------------------------------------

/// Zone identifiers of the database: the "Z" lines of tzdata.zi, else the zone.tab files.
std::vector<String> ZoneNames(const String& Dir) {
  std::set<String> Names;
  if (const auto Zi = ReadFile(Dir + "/tzdata.zi")) {
    std::istringstream In(*Zi);
    String Line;
    while (std::getline(In, Line))
      if (Line.size() > 2 && Line[0] == 'Z' && Line[1] == ' ') {
        const size_t End = Line.find(' ', 2);
        Names.insert(Line.substr(2, End == String::npos ? String::npos : End - 2));
      }
  }
  if (Names.empty()) {
    for (const char* Tab : {"/zone1970.tab", "/zone.tab"}) {
      const auto Text = ReadFile(Dir + Tab);
      if (!Text) continue;
      std::istringstream In(*Text);
      String Line;
      while (std::getline(In, Line)) {
        if (Line.empty() || Line[0] == '#') continue;
        // country codes, coordinates, zone, comment: tab separated
        size_t P = Line.find('\t');
        if (P == String::npos) continue;
        P = Line.find('\t', P + 1);
        if (P == String::npos) continue;
        const size_t E = Line.find('\t', P + 1);
        Names.insert(Line.substr(P + 1, E == String::npos ? String::npos : E - P - 1));
      }
    }
  }
  if (Names.empty())
    throw vcl::EReadError("The time-zone database in " + Dir + " lists no zones (tzdata.zi and zone.tab are missing)");
  return {Names.begin(), Names.end()};
}

String OffsetText(int Bias) {
  const int East = -Bias;
  String S = East < 0 ? "-" : "+";
  const int A = East < 0 ? -East : East;
  Append2(S, static_cast<unsigned>(A / 60));
  S += ':';
  Append2(S, static_cast<unsigned>(A % 60));
  return S;
}

void FillSorted(const std::set<String>& Items, vcl::TStrings& List) {
  List.BeginUpdate();
  try {
    List.Clear();
    for (const String& S : Items) List.Add(S);
  } catch (...) {
    List.EndUpdate();
    throw;
  }
  List.EndUpdate();
}

} // namespace

int GetLocalTZBias() { return GetLocalTZBiasAt(vcl::Clock().Now()); }

int GetLocalTZBiasAt(vcl::TDateTime Local) {
  return BiasOf(TypeAtLocal(CurrentRules(), DateTimeToUnixSeconds(Local)));
}

int GetTZBiasAtUTC(vcl::TDateTime UTC) { return BiasOf(CurrentRules().At(DateTimeToUnixSeconds(UTC))); }

String GetTZAbbreviationAtUTC(vcl::TDateTime UTC) { return CurrentRules().At(DateTimeToUnixSeconds(UTC)).Abbr; }

String GetRFC822Difference() { return GetRFC822Difference(GetLocalTZBias()); }

String GetRFC822Difference(int Bias) {
  String S = OffsetText(Bias);
  S.erase(3, 1);
  return S;
}

String RFC822DateTime2Str(vcl::TDateTime DT, int Bias) { return RFC822Body(ToUTC(DT, Bias), false) + "GMT"; }

String RFC822DateTime2LongStr(vcl::TDateTime DT, int Bias) { return RFC822Body(ToUTC(DT, Bias), true) + "GMT"; }

String LocalRFC822DateTime2Str(vcl::TDateTime DT, int Bias) {
  return RFC822Body(DT, false) + GetRFC822Difference(Bias);
}

String LocalRFC822DateTime2LongStr(vcl::TDateTime DT, int Bias) {
  return RFC822Body(DT, true) + GetRFC822Difference(Bias);
}

std::vector<TQORTimeZoneRec> GetTimeZoneArray() {
  const String Dir = vcl::TimeZone().ZoneInfoDir();
  std::vector<TQORTimeZoneRec> Zones;
  for (const String& Name : ZoneNames(Dir)) {
    const auto Rules = LoadZoneFile(Dir + "/" + Name);
    if (!Rules || Rules->Types.empty()) continue;
    TQORTimeZoneRec Z;
    Z.KeyName = Name;
    if (Rules->Footer) {
      Z.StandardName = Rules->Footer->Std.Abbr;
      Z.Bias = BiasOf(Rules->Footer->Std);
      Z.DaylightBias = Z.Bias;
      if (Rules->Footer->HasDst) {
        Z.DaylightName = Rules->Footer->Dst.Abbr;
        Z.DaylightBias = BiasOf(Rules->Footer->Dst);
      }
    } else {
      // A version 1 file: the last transition's type is the current one.
      const TLocalType& T = Rules->Index.empty() ? Rules->FirstType() : Rules->Types[Rules->Index.back()];
      Z.StandardName = T.Abbr;
      Z.Bias = Z.DaylightBias = BiasOf(T);
    }
    Z.DisplayName = "(UTC" + OffsetText(Z.Bias) + ") " + Name;
    Zones.push_back(std::move(Z));
  }
  std::stable_sort(Zones.begin(), Zones.end(), [](const TQORTimeZoneRec& A, const TQORTimeZoneRec& B) {
    return A.Bias != B.Bias ? A.Bias > B.Bias : A.KeyName < B.KeyName;
  });
  return Zones;
}

void GetTimeZoneStrings(vcl::TStrings& List) {
  const std::vector<String> Names = ZoneNames(vcl::TimeZone().ZoneInfoDir());
  FillSorted({Names.begin(), Names.end()}, List);
}

void GetTimeZoneStandardStrings(vcl::TStrings& List) {
  std::set<String> Names;
  for (const TQORTimeZoneRec& Z : GetTimeZoneArray()) Names.insert(Z.StandardName);
  FillSorted(Names, List);
}

void GetTimeZoneDaylightStrings(vcl::TStrings& List) {
  std::set<String> Names;
  for (const TQORTimeZoneRec& Z : GetTimeZoneArray())
    if (!Z.DaylightName.empty()) Names.insert(Z.DaylightName);
  FillSorted(Names, List);
}

void GetTimeZoneDisplayStrings(const std::vector<TQORTimeZoneRec>& Zones, vcl::TStrings& List) {
  List.BeginUpdate();
  try {
    List.Clear();
    for (const TQORTimeZoneRec& Z : Zones) List.Add(Z.DisplayName);
  } catch (...) {
    List.EndUpdate();
    throw;
  }
  List.EndUpdate();
}

} // namespace qor
