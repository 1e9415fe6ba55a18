// TRegistryIniFile: an INI file per key under the settings folder, written atomically.
#include "platform/registry/Registry.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Services.h"
#include "platform/rtl/SysUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

namespace {

String KeyToPath(const String& Key) {
  String path = SettingsDirectory() + "/qorlib";
  String part;
  std::vector<String> parts;
  for (char c : Key + "\\") {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (parts.empty()) throw EInvalidOperation("A settings key needs a name: '" + Key + "'");
  for (const String& p : parts) {
    if (p == "." || p == "..") throw EInvalidOperation("A settings key may not contain '" + p + "': '" + Key + "'");
  }
  for (size_t i = 0; i < parts.size(); ++i) path += "/" + parts[i];
  return path + ".ini";
}

/// Creates every folder above Path.
void MakeParents(const String& Path) {
  for (size_t i = 1; i < Path.size(); ++i) {
    if (Path[i] != '/') continue;
    const String dir = Path.substr(0, i);
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
      throw EWriteError("Cannot create the settings folder " + dir + ": " + std::strerror(errno));
  }
}

bool ParseBool(const String& Text, bool Default) {
  const String t = Trim(Text);
  if (t == "1" || SameText(t, "true") || SameText(t, "yes") || SameText(t, "on")) return true;
  if (t == "0" || SameText(t, "false") || SameText(t, "no") || SameText(t, "off")) return false;
  int v = 0;
  if (TryStrToInt(t, v)) return v != 0;
  return Default;
}

} // namespace

TRegistryIniFile::TRegistryIniFile(const String& Key) : FFileName(KeyToPath(Key)) { Load(); }

void TRegistryIniFile::Load() {
  struct stat st {};
  if (stat(FFileName.c_str(), &st) != 0) {
    if (errno != ENOENT) FWarnings.push_back("Cannot read the settings file " + FFileName + ": " + std::strerror(errno));
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    FWarnings.push_back("The settings file " + FFileName + " is not a regular file; defaults are used");
    return;
  }
  std::ifstream in(FFileName, std::ios::binary);
  if (!in) {
    FWarnings.push_back("Cannot read the settings file " + FFileName + ": " + std::strerror(errno));
    return;
  }
  std::string line;
  TSection* current = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const String t = Trim(SanitizeUtf8(line));
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[') {
      if (t.back() != ']') continue;   // damaged header: skipped
      const String name = Trim(t.substr(1, t.size() - 2));
      current = nullptr;
      for (auto& s : FSections)
        if (SameText(s.Name, name)) current = &s;
      if (!current) {
        FSections.push_back({name, {}});
        current = &FSections.back();
      }
      continue;
    }
    const size_t eq = t.find('=');
    if (!current || eq == String::npos || eq == 0) continue;   // damaged line: skipped
    const String name = Trim(t.substr(0, eq));
    const String value = Trim(t.substr(eq + 1));
    bool replaced = false;
    for (auto& e : current->Entries)
      if (SameText(e.Name, name)) {
        e.Value = value;
        replaced = true;
      }
    if (!replaced) current->Entries.push_back({name, value});
  }
}

void TRegistryIniFile::Save() const {
  MakeParents(FFileName);
  std::ostringstream out;
  for (const auto& s : FSections) {
    out << '[' << s.Name << "]\n";
    for (const auto& e : s.Entries) out << e.Name << '=' << e.Value << '\n';
    out << '\n';
  }
  const std::string text = out.str();
  const String temp = FFileName + ".tmp." + IntToStr(getpid());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw EWriteError("Cannot write the settings file " + FFileName + ": " + std::strerror(errno));
  size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  const int err = errno;
  if (ok && fsync(fd) != 0) ok = false;
  close(fd);
  if (!ok || rename(temp.c_str(), FFileName.c_str()) != 0) {
    const int e = ok ? errno : err;
    unlink(temp.c_str());
    throw EWriteError("Cannot write the settings file " + FFileName + ": " + std::strerror(e));
  }
}

const TRegistryIniFile::TSection* TRegistryIniFile::Find(const String& Section) const {
  for (const auto& s : FSections)
    if (SameText(s.Name, Section)) return &s;
  return nullptr;
}

const TRegistryIniFile::TEntry* TRegistryIniFile::Find(const String& Section, const String& Name) const {
  const TSection* s = Find(Section);
  if (!s) return nullptr;
  for (const auto& e : s->Entries)
    if (SameText(e.Name, Name)) return &e;
  return nullptr;
}

bool TRegistryIniFile::SectionExists(const String& Section) const { return Find(Section) != nullptr; }
bool TRegistryIniFile::ValueExists(const String& Section, const String& Name) const { return Find(Section, Name) != nullptr; }

String TRegistryIniFile::ReadString(const String& Section, const String& Name, const String& Default) const {
  const TEntry* e = Find(Section, Name);
  return e ? e->Value : Default;
}

int TRegistryIniFile::ReadInteger(const String& Section, const String& Name, int Default) const {
  const TEntry* e = Find(Section, Name);
  int v = 0;
  return e && TryStrToInt(Trim(e->Value), v) ? v : Default;
}

bool TRegistryIniFile::ReadBool(const String& Section, const String& Name, bool Default) const {
  const TEntry* e = Find(Section, Name);
  return e ? ParseBool(e->Value, Default) : Default;
}

void TRegistryIniFile::WriteString(const String& Section, const String& Name, const String& Value) {
  for (const String& s : {Section, Name, Value})
    for (char c : s)
      if (c == '\n' || c == '\r' || c == '\0') throw EWriteError("A settings value cannot hold a line break");
  if (Trim(Name).empty() || Name.find('=') != String::npos || Name.front() == '[')
    throw EWriteError("'" + Name + "' cannot be a settings value name");
  TSection* sec = const_cast<TSection*>(Find(Section));
  if (!sec) {
    FSections.push_back({Section, {}});
    sec = &FSections.back();
  }
  TEntry* e = const_cast<TEntry*>(Find(Section, Name));
  if (e) e->Value = Value;
  else sec->Entries.push_back({Name, Value});
  Save();
}

void TRegistryIniFile::WriteInteger(const String& Section, const String& Name, int Value) {
  WriteString(Section, Name, IntToStr(Value));
}

void TRegistryIniFile::WriteBool(const String& Section, const String& Name, bool Value) {
  WriteString(Section, Name, Value ? "1" : "0");
}

void TRegistryIniFile::DeleteKey(const String& Section, const String& Name) {
  for (auto& s : FSections) {
    if (!SameText(s.Name, Section)) continue;
    for (auto it = s.Entries.begin(); it != s.Entries.end(); ++it)
      if (SameText(it->Name, Name)) {
        s.Entries.erase(it);
        Save();
        return;
      }
  }
}

void TRegistryIniFile::EraseSection(const String& Section) {
  for (auto it = FSections.begin(); it != FSections.end(); ++it)
    if (SameText(it->Name, Section)) {
      FSections.erase(it);
      Save();
      return;
    }
}

std::vector<String> TRegistryIniFile::ReadSections() const {
  std::vector<String> out;
  for (const auto& s : FSections) out.push_back(s.Name);
  return out;
}

std::vector<String> TRegistryIniFile::ReadSection(const String& Section) const {
  std::vector<String> out;
  if (const TSection* s = Find(Section))
    for (const auto& e : s->Entries) out.push_back(e.Name);
  return out;
}

} // namespace vcl
