// URL launchers: hand one checked URL of a given scheme to the system's URL opener.
//
// The text usually comes from a database field, so it never decides what runs: the launcher
// trims it, refuses control characters and invalid UTF-8, adds the scheme the routine names when
// the text has none ("www.example.com" -> "http://www.example.com"), refuses a text that names a
// different scheme ("javascript:...", "file:..." for ExeHTTP), encodes blanks as %20, and passes
// the result as the single argument of `xdg-open` through the platform's launch service (an
// argument vector, never a shell). Because the URL always starts with its scheme it can never be
// taken for an option. "host:8080/path" counts as a host with a port, not as a scheme.
//
// ExeFileURL opens only a local file: URL (or an absolute path, which it turns into one) of an
// existing file or folder, and refuses anything the system could run as a program: a file with
// an execute permission bit, a file starting with "#!" or an ELF header, desktop entries, and
// the usual script, installer and binary suffixes.
//
// Each launcher returns True when the opener was started, False when the text was refused or
// the opener could not be started; a refused text raises nothing (a click on a bad link simply
// does nothing).
#pragma once

#include "base/QORTypes.h"

#include <vector>

namespace qor {

/// The program that opens URLs.
inline constexpr const char* QORURLOpener = "xdg-open";

/// The URL a launcher of that type would open, or '' when the text is refused.
String QORMakeURL(const String& Text, TQORUrlType Type);
/// The argument vector a launcher of that type would start (empty when refused).
std::vector<String> QORLaunchArgv(const String& Text, TQORUrlType Type);
/// Launches with the launcher of that type; an ordinal outside the type launches nothing.
bool ExeURL(const String& Text, TQORUrlType Type);

bool ExeHTTP(const String& URL);
bool ExeMailTo(const String& URL);
bool ExeFTP(const String& URL);
bool ExeHTTPS(const String& URL);
bool ExeNews(const String& URL);
bool ExeNNTP(const String& URL);
bool ExeTelnet(const String& URL);
bool ExeGopher(const String& URL);
bool ExeWAIS(const String& URL);
bool ExeFileURL(const String& URL);
bool ExeProspero(const String& URL);

} // namespace qor
