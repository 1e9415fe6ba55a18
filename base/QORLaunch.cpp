// URL checking and launching through the platform's launch service.
#include "base/QORLaunch.h"

#include "platform/rtl/Services.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>

namespace qor {

namespace {

struct TScheme {
  const char* Name;     // lower case, without ':'
  const char* Prefix;   // what is put before a text without a scheme
};

constexpr std::array<TScheme, 11> Schemes = {{
    {"http", "http://"},
    {"mailto", "mailto:"},
    {"ftp", "ftp://"},
    {"https", "https://"},
    {"news", "news:"},
    {"nntp", "nntp://"},
    {"telnet", "telnet://"},
    {"gopher", "gopher://"},
    {"wais", "wais://"},
    {"file", "file://"},
    {"prospero", "prospero://"},
}};

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool HasControlChars(const String& S) {
  for (char32_t c : vcl::ToUtf32(S))
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  return false;
}

// The scheme of S in lower case, or '' when S has none. "host:8080" is a host with a port.
String SchemeOf(const String& S) {
  const size_t colon = S.find(':');
  if (colon == String::npos || colon < 2) return String();   // "C:" is a drive, not a scheme
  if (!IsAlpha(S[0])) return String();
  for (size_t i = 1; i < colon; ++i) {
    const char c = S[i];
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return String();
  }
  size_t p = colon + 1;
  while (p < S.size() && IsDigit(S[p])) ++p;
  if (p > colon + 1 && (p == S.size() || S[p] == '/' || S[p] == '?' || S[p] == '#')) return String();
  String scheme = S.substr(0, colon);
  for (char& c : scheme) c = Lower(c);
  return scheme;
}

String EncodeBlanks(const String& S) {
  String out;
  out.reserve(S.size());
  for (char c : S) {
    if (c == ' ') out += "%20";
    else out += c;
  }
  return out;
}

String PercentEncodePath(const String& Path) {
  static const char hex[] = "0123456789ABCDEF";
  String out;
  for (unsigned char c : Path) {
    if (IsAlpha(static_cast<char>(c)) || IsDigit(static_cast<char>(c)) || c == '/' || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes %XX escapes; false for a broken escape or a decoded control character.
bool PercentDecode(const String& S, String& Out) {
  Out.clear();
  for (size_t i = 0; i < S.size(); ++i) {
    if (S[i] != '%') {
      Out += S[i];
      continue;
    }
    if (i + 2 >= S.size()) return false;
    const int hi = HexValue(S[i + 1]), lo = HexValue(S[i + 2]);
    if (hi < 0 || lo < 0) return false;
    Out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return vcl::IsValidUtf8(Out) && !HasControlChars(Out);
}

bool EndsWithNoCase(const String& S, const char* Suffix) {
  const String suf = Suffix;
  if (S.size() < suf.size()) return false;
  for (size_t i = 0; i < suf.size(); ++i)
    if (Lower(S[S.size() - suf.size() + i]) != suf[i]) return false;
  return true;
}

// True when the system could run the file at Path as a program (or it is no file or folder).
bool RunnableOrMissing(const String& Path) {
  struct stat st {};
  if (::stat(Path.c_str(), &st) != 0) return true;
  if (S_ISDIR(st.st_mode)) return false;
  if (!S_ISREG(st.st_mode)) return true;
  if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return true;
  static const char* const suffixes[] = {".desktop", ".sh",   ".bash", ".csh",     ".zsh",     ".ksh",  ".fish",
                                         ".run",     ".bin",  ".appimage", ".exe", ".com",     ".bat",  ".cmd",
                                         ".msi",     ".jar",  ".jnlp", ".py",       ".pl",      ".rb",   ".php",
                                         ".deb",     ".rpm",  ".snap", ".flatpakref", ".ps1",   ".vbs",  ".apk"};
  for (const char* s : suffixes)
    if (EndsWithNoCase(Path, s)) return true;
  if (FILE* f = std::fopen(Path.c_str(), "rb")) {
    unsigned char head[4] = {0, 0, 0, 0};
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n >= 2 && head[0] == '#' && head[1] == '!') return true;
    if (n == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') return true;
  }
  return false;
}

String MakeFileURL(const String& Text, bool HasScheme) {
  String path;
  if (!HasScheme) {
    if (Text.empty() || Text[0] != '/') return String();   // a relative path has no base
    path = Text;
  } else {
    String rest = Text.substr(5);   // after "file:"
    if (rest.rfind("//", 0) == 0) {
      rest = rest.substr(2);
      const size_t slash = rest.find('/');
      if (slash == String::npos) return String();
      String host = rest.substr(0, slash);
      for (char& c : host) c = Lower(c);
      if (!host.empty() && host != "localhost") return String();   // only local files
      rest = rest.substr(slash);
    }
    if (rest.empty() || rest[0] != '/') return String();
    const size_t cut = rest.find_first_of("?#");
    if (!PercentDecode(rest.substr(0, cut), path)) return String();
  }
  if (RunnableOrMissing(path)) return String();
  return "file://" + PercentEncodePath(path);
}

} // namespace

String QORMakeURL(const String& Text, TQORUrlType Type) {
  if (static_cast<unsigned>(Type) >= Schemes.size()) return String();
  const String t = vcl::Trim(Text);
  if (t.empty() || !vcl::IsValidUtf8(t) || HasControlChars(t)) return String();
  const TScheme& want = Schemes[Type];
  const String scheme = SchemeOf(t);
  if (!scheme.empty() && scheme != want.Name) return String();
  if (Type == utFileURL) return MakeFileURL(t, !scheme.empty());
  if (!scheme.empty()) {
    String url = EncodeBlanks(t);
    for (size_t i = 0; i < scheme.size(); ++i) url[i] = scheme[i];   // "HTTP:" -> "http:"
    return url;
  }
  return want.Prefix + EncodeBlanks(t);
}

std::vector<String> QORLaunchArgv(const String& Text, TQORUrlType Type) {
  const String url = QORMakeURL(Text, Type);
  if (url.empty()) return {};
  return {QORURLOpener, url};
}

bool ExeURL(const String& Text, TQORUrlType Type) {
  const std::vector<String> argv = QORLaunchArgv(Text, Type);
  return !argv.empty() && vcl::Launcher().Launch(argv);
}

bool ExeHTTP(const String& URL) { return ExeURL(URL, utHTTP); }
bool ExeMailTo(const String& URL) { return ExeURL(URL, utMailTo); }
bool ExeFTP(const String& URL) { return ExeURL(URL, utFTP); }
bool ExeHTTPS(const String& URL) { return ExeURL(URL, utHTTPS); }
bool ExeNews(const String& URL) { return ExeURL(URL, utNews); }
bool ExeNNTP(const String& URL) { return ExeURL(URL, utNNTP); }
bool ExeTelnet(const String& URL) { return ExeURL(URL, utTelnet); }
bool ExeGopher(const String& URL) { return ExeURL(URL, utGopher); }
bool ExeWAIS(const String& URL) { return ExeURL(URL, utWAIS); }
bool ExeFileURL(const String& URL) { return ExeURL(URL, utFileURL); }
bool ExeProspero(const String& URL) { return ExeURL(URL, utProspero); }

} // namespace qor
