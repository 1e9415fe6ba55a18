// TRegistryIniFile: per-user settings stored under a registry-style key, kept in an INI file.
//
// A key such as "\Software\Tellquist" maps to the file
//   <SettingsDirectory()>/qorlib/Software/Tellquist.ini
// (SettingsDirectory is $XDG_CONFIG_HOME, else ~/.config; tests point it elsewhere). Sections are
// the key's sub-keys ("QORLIB"), values are "name=value" lines. Booleans are written as 1 and 0
// and read leniently (1/0, true/false, yes/no, on/off, any case).
//
// Reading never fails: a missing file is empty, a damaged line is skipped, and an unreadable file
// reads as empty with a line in Warnings(), so settings can always fall back to their defaults.
// Every write rewrites the file atomically (a temporary file beside it, fsync, rename), so a crash
// never leaves half a file; a write that cannot be done raises EWriteError naming the file.
// Key components "." and ".." and empty components are refused (EInvalidOperation): a key names a
// file inside the settings folder and nothing else.
#pragma once

#include "platform/rtl/String.h"

#include <vector>

namespace vcl {

class TRegistryIniFile {
public:
  /// Opens the store of a key ("\Software\Maker"); reads the file if it exists.
  explicit TRegistryIniFile(const String& Key);

  /// The file behind the key.
  const String& FileName() const { return FFileName; }
  /// Problems met while reading (the file could not be read), one line each.
  const std::vector<String>& Warnings() const { return FWarnings; }

  bool SectionExists(const String& Section) const;
  bool ValueExists(const String& Section, const String& Name) const;
  String ReadString(const String& Section, const String& Name, const String& Default) const;
  int ReadInteger(const String& Section, const String& Name, int Default) const;
  bool ReadBool(const String& Section, const String& Name, bool Default) const;
  void WriteString(const String& Section, const String& Name, const String& Value);
  void WriteInteger(const String& Section, const String& Name, int Value);
  void WriteBool(const String& Section, const String& Name, bool Value);
  void DeleteKey(const String& Section, const String& Name);
  void EraseSection(const String& Section);
  /// The section names, and the value names of one section, in file order.
  std::vector<String> ReadSections() const;
  std::vector<String> ReadSection(const String& Section) const;

private:
  struct TEntry {
    String Name, Value;
  };
  struct TSection {
    String Name;
    std::vector<TEntry> Entries;
  };
  const TSection* Find(const String& Section) const;
  const TEntry* Find(const String& Section, const String& Name) const;
  void Load();
  void Save() const;
  String FFileName;
  std::vector<TSection> FSections;
  std::vector<String> FWarnings;
};

} // namespace vcl
