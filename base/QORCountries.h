// The country table of the country combo box: ISO 3166-1 alpha-2 codes and display names.
//
// The table comes from the iso-codes package's ISO 3166-1 data
// (/usr/share/iso-codes/json/iso_3166-1.json), read once at first use. The display name is the
// entry's common name where it has one ("Bolivia", "Taiwan"), else its short name ("France").
// The table is sorted by display name in the platform's case-insensitive order, the order the
// combo box shows, and no entry is kept out of the list. Both look-ups ignore case.
#pragma once

#include "base/QORTypes.h"

#include <string_view>
#include <vector>

namespace qor {

/// A country table: the type of QORCountryList().
using TQORCountryList = std::vector<TQORCountryRec>;

/// The country table, loaded at first use. Raises vcl::EReadError naming the file when the data
/// file is missing or cannot be read (a later call tries again).
const TQORCountryList& QORCountryList();

/// The position of the record whose display name equals Name (ignoring case), -1 when none.
int CountryName2Pos(const TQORCountryList& List, std::string_view Name);
/// The position of the record whose ISO code equals Code (ignoring case), -1 when none.
int CountryISO2Pos(const TQORCountryList& List, std::string_view Code);

/// The ISO 3166-1 data file read by QORCountryList (default: the iso-codes package's file).
String CountryDataFile();
/// Reads the table from another file from the next QORCountryList() on (empty restores the
/// default); drops the loaded table. Meant for tests and for systems that keep the data elsewhere.
void SetCountryDataFile(const String& Path);

/// Parses ISO 3166-1 JSON text of the iso-codes shape into a sorted table; raises
/// vcl::EReadError naming Source and the offset of the first malformed or missing element.
TQORCountryList ParseCountryData(std::string_view Json, const String& Source);

} // namespace qor
