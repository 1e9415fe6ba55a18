// Time zones and RFC 822 date-time texts, from the system's tz database.
//
// The zone is the one the platform's time-zone service names (vcl::TimeZone(): the TZ syntax, a
// zone name such as "Europe/Berlin" or ":Europe/Berlin", an absolute file, or a POSIX rule such
// as "UTC0", "<+0530>-5:30" or "EST5EDT,M3.2.0,M11.1.0"), read from the TZif files of its folder
// (versions 1 to 3: transition times, types, abbreviations, and the footer rule for every time
// after the last transition). A name that is neither a readable TZif file nor a valid rule means
// UTC, as the C library does.
//
// The bias is in minutes with the platform's sign: bias = UTC - local, so Berlin in winter has
// -60 and New York in winter 300. The four RFC 822 forms take a local TDateTime and the bias in
// force for it:
//   RFC822DateTime2Str          "24 Dec 26 01:11:32 GMT"            the UTC time, RFC 822 short form
//   RFC822DateTime2LongStr      "Thu, 24 Dec 2026 01:11:32 GMT"     the UTC time, with day and 4-digit year
//   LocalRFC822DateTime2Str     "24 Dec 26 02:11:32 +0100"          the local time and its difference
//   LocalRFC822DateTime2LongStr "Thu, 24 Dec 2026 02:11:32 +0100"   the same with day and 4-digit year
// Day and month names are the English ones RFC 822 prescribes, whatever the locale settings.
//
// The name lists come from the zones of the database (the "Z" lines of tzdata.zi, else the
// zone.tab files): key names are zone identifiers, standard and daylight names the
// abbreviations of each zone's current rule, and display names "(UTC+01:00) Europe/Berlin".
#pragma once

#include "base/QORTypes.h"
#include "platform/classes/Strings.h"

#include <cstdint>
#include <vector>

namespace qor {

/// The local time zone's bias now (minutes, UTC - local), for the clock service's "now".
int GetLocalTZBias();
/// The bias in force at a local date and time. In the hour that repeats when clocks go back the
/// earlier (daylight) bias applies; in the hour skipped when they go forward, the bias before it.
int GetLocalTZBiasAt(vcl::TDateTime Local);
/// The bias in force at a UTC date and time.
int GetTZBiasAtUTC(vcl::TDateTime UTC);
/// The local zone's abbreviation in force at a UTC date and time ("CET", "EDT", "-03").
String GetTZAbbreviationAtUTC(vcl::TDateTime UTC);

/// The local zone difference now in RFC 822 form: "+0100", "-0500", "+0530".
String GetRFC822Difference();
/// The RFC 822 zone difference of a bias: -60 gives "+0100", 300 gives "-0500".
String GetRFC822Difference(int Bias);

/// The UTC time of a local date and time with the bias, RFC 822 short form ("... GMT").
String RFC822DateTime2Str(vcl::TDateTime DT, int Bias);
/// The UTC time with day name and four-digit year (the RFC 1123 form).
String RFC822DateTime2LongStr(vcl::TDateTime DT, int Bias);
/// The local time with its zone difference, RFC 822 short form.
String LocalRFC822DateTime2Str(vcl::TDateTime DT, int Bias);
/// The local time with its zone difference, with day name and four-digit year.
String LocalRFC822DateTime2LongStr(vcl::TDateTime DT, int Bias);

/// One zone of the database as the zone name lists show it.
struct TQORTimeZoneRec {
  String KeyName;        ///< the zone identifier ("Europe/Berlin")
  String DisplayName;    ///< "(UTC+01:00) Europe/Berlin", from the standard offset
  String StandardName;   ///< the abbreviation of standard time ("CET")
  String DaylightName;   ///< the abbreviation of daylight time ("CEST"), empty without one
  int Bias = 0;          ///< the standard bias in minutes (UTC - local)
  int DaylightBias = 0;  ///< the daylight bias in minutes, equal to Bias without daylight time
};

/// Every zone of the database, ordered by standard UTC offset (west first), then by key name.
std::vector<TQORTimeZoneRec> GetTimeZoneArray();
/// Clears List and fills it with every zone identifier, sorted.
void GetTimeZoneStrings(vcl::TStrings& List);
/// Clears List and fills it with every distinct standard-time abbreviation, sorted.
void GetTimeZoneStandardStrings(vcl::TStrings& List);
/// Clears List and fills it with every distinct daylight-time abbreviation, sorted.
void GetTimeZoneDaylightStrings(vcl::TStrings& List);
/// Clears List and fills it with the display names of Zones, in the array's order.
void GetTimeZoneDisplayStrings(const std::vector<TQORTimeZoneRec>& Zones, vcl::TStrings& List);

} // namespace qor
