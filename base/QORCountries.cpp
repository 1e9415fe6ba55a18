// The country table (see QORCountries.h) and a JSON reader for the shape of its data file.
//
// The reader accepts standard JSON (objects, arrays, strings with every escape including
// surrogate pairs, numbers, true/false/null) but keeps only what the table needs: under the
// top-level key "3166-1" an array of objects with "alpha_2", "name" and optionally "common_name".
#include "base/QORCountries.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace qor {

namespace {

const char* const kDefaultCountryFile = "/usr/share/iso-codes/json/iso_3166-1.json";

/// The members of one JSON object whose values are strings; other values are skipped.
using TStringMembers = std::map<String, String>;

class TJsonReader {
public:
  TJsonReader(std::string_view Text, const String& Source) : FText(Text), FSource(Source) {}

  /// Reads the top-level object and returns the string members of each object in the array
  /// under Key.
  std::vector<TStringMembers> ReadArrayOfObjects(std::string_view Key) {
    std::optional<std::vector<TStringMembers>> Found;
    SkipSpace();
    Expect('{');
    if (!Peek('}')) {
      do {
        const String Name = ReadString();
        Expect(':');
        if (Name == Key) {
          Found.emplace();
          Expect('[');
          if (!Peek(']')) {
            do Found->push_back(ReadObjectStrings());
            while (Accept(','));
          }
          Expect(']');
        } else {
          SkipValue();
        }
      } while (Accept(','));
    }
    Expect('}');
    SkipSpace();
    if (FPos != FText.size()) Fail("text after the end of the data");
    if (!Found) Fail("no \"" + String(Key) + "\" array");
    return *Found;
  }

private:
  [[noreturn]] void Fail(const String& What) const {
    throw vcl::EReadError("The country data " + FSource + " is malformed at byte " + std::to_string(FPos) + ": " +
                          What);
  }

  void SkipSpace() {
    while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\n' || FText[FPos] == '\r' || FText[FPos] == '\t'))
      ++FPos;
  }
  bool Peek(char C) {
    SkipSpace();
    return FPos < FText.size() && FText[FPos] == C;
  }
  bool Accept(char C) {
    if (!Peek(C)) return false;
    ++FPos;
    return true;
  }
  void Expect(char C) {
    if (!Accept(C)) Fail(String("expected '") + C + "'");
  }

  TStringMembers ReadObjectStrings() {
    TStringMembers Members;
    Expect('{');
    if (!Peek('}')) {
      do {
        String Name = ReadString();
        Expect(':');
        if (Peek('"'))
          Members[std::move(Name)] = ReadString();
        else
          SkipValue();
      } while (Accept(','));
    }
    Expect('}');
    return Members;
  }

  unsigned ReadHex4() {
    if (FPos + 4 > FText.size()) Fail("truncated \\u escape");
    unsigned V = 0;
    for (int I = 0; I < 4; ++I) {
      const char C = FText[FPos++];
      V <<= 4;
      if (C >= '0' && C <= '9') V |= unsigned(C - '0');
      else if (C >= 'a' && C <= 'f') V |= unsigned(C - 'a' + 10);
      else if (C >= 'A' && C <= 'F') V |= unsigned(C - 'A' + 10);
      else Fail("bad \\u escape");
    }
    return V;
  }

  String ReadString() {
    SkipSpace();
    if (FPos >= FText.size() || FText[FPos] != '"') Fail("expected a string");
    ++FPos;
    String Out;
    for (;;) {
      if (FPos >= FText.size()) Fail("unterminated string");
      const char C = FText[FPos++];
      if (C == '"') return Out;
      if (static_cast<unsigned char>(C) < 0x20) Fail("control character in a string");
      if (C != '\\') {
        Out += C;
        continue;
      }
      if (FPos >= FText.size()) Fail("unterminated escape");
      switch (const char E = FText[FPos++]) {
      case '"': case '\\': case '/': Out += E; break;
      case 'b': Out += '\b'; break;
      case 'f': Out += '\f'; break;
      case 'n': Out += '\n'; break;
      case 'r': Out += '\r'; break;
      case 't': Out += '\t'; break;
      case 'u': {
        unsigned Code = ReadHex4();
        if (Code >= 0xD800 && Code < 0xDC00) {
          if (FPos + 2 > FText.size() || FText[FPos] != '\\' || FText[FPos + 1] != 'u') Fail("lone surrogate");
          FPos += 2;
          const unsigned Low = ReadHex4();
          if (Low < 0xDC00 || Low >= 0xE000) Fail("bad surrogate pair");
          Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
        } else if (Code >= 0xDC00 && Code < 0xE000) {
          Fail("lone surrogate");
        }
        vcl::AppendUtf8(Out, static_cast<vcl::Char>(Code));
        break;
      }
      default: Fail("unknown escape");
      }
    }
  }

  void SkipValue() {
    SkipSpace();
    if (FPos >= FText.size()) Fail("expected a value");
    const char C = FText[FPos];
    if (C == '"') {
      ReadString();
    } else if (C == '{' || C == '[') {
      const char Close = C == '{' ? '}' : ']';
      ++FPos;
      if (Accept(Close)) return;
      do {
        if (C == '{') {
          ReadString();
          Expect(':');
        }
        SkipValue();
      } while (Accept(','));
      Expect(Close);
    } else {
      // A number or a literal: the characters up to the next delimiter.
      const size_t Start = FPos;
      while (FPos < FText.size() && std::string_view(",}] \t\r\n").find(FText[FPos]) == std::string_view::npos) ++FPos;
      const std::string_view Word = FText.substr(Start, FPos - Start);
      const bool Literal = Word == "true" || Word == "false" || Word == "null";
      const bool Number = !Word.empty() && Word.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
      if (!Literal && !Number) Fail("expected a value");
    }
  }

  std::string_view FText;
  const String& FSource;
  size_t FPos = 0;
};

struct TCountryState {
  String File;     // empty: the default file
  std::unique_ptr<TQORCountryList> Table;
};

TCountryState& State() {
  static TCountryState S;
  return S;
}

int FindPos(const TQORCountryList& List, std::string_view Text, String TQORCountryRec::*Member) {
  for (size_t I = 0; I < List.size(); ++I)
    if (vcl::SameText(List[I].*Member, Text)) return static_cast<int>(I);
  return -1;
}

} // namespace

TQORCountryList ParseCountryData(std::string_view Json, const String& Source) {
  TJsonReader Reader(Json, Source);
  TQORCountryList List;
  for (const TStringMembers& Entry : Reader.ReadArrayOfObjects("3166-1")) {
    const auto Code = Entry.find("alpha_2");
    const auto Name = Entry.find("name");
    if (Code == Entry.end() || Name == Entry.end())
      throw vcl::EReadError("The country data " + Source + " has an entry without \"alpha_2\" or \"name\"");
    const auto Common = Entry.find("common_name");
    TQORCountryRec Rec;
    Rec.ISOCode = Code->second;
    Rec.Name = Common != Entry.end() ? Common->second : Name->second;
    List.push_back(std::move(Rec));
  }
  std::stable_sort(List.begin(), List.end(), [](const TQORCountryRec& A, const TQORCountryRec& B) {
    return vcl::AnsiCompareText(A.Name, B.Name) < 0;
  });
  return List;
}

const TQORCountryList& QORCountryList() {
  TCountryState& S = State();
  if (!S.Table) {
    const String Path = CountryDataFile();
    std::ifstream In(Path, std::ios::binary);
    if (!In)
      throw vcl::EReadError("The country table cannot be loaded: the ISO 3166-1 data file " + Path +
                            " cannot be opened (it comes with the iso-codes package)");
    std::ostringstream Text;
    Text << In.rdbuf();
    S.Table = std::make_unique<TQORCountryList>(ParseCountryData(Text.str(), Path));
  }
  return *S.Table;
}

int CountryName2Pos(const TQORCountryList& List, std::string_view Name) {
  return FindPos(List, Name, &TQORCountryRec::Name);
}

int CountryISO2Pos(const TQORCountryList& List, std::string_view Code) {
  return FindPos(List, Code, &TQORCountryRec::ISOCode);
}

String CountryDataFile() {
  const String& F = State().File;
  return F.empty() ? String(kDefaultCountryFile) : F;
}

void SetCountryDataFile(const String& Path) {
  State().File = Path;
  State().Table.reset();
}

} // namespace qor
