// Time-zone name property editors over the base library's zone lists.
#include "design/DesignTZ.h"

#include "base/QORTimeZones.h"
#include "platform/classes/Strings.h"

namespace qor {

namespace {

vcl::TPropertyAttributes ListAttributes() {
  return vcl::TPropertyAttributes{vcl::paValueList, vcl::paMultiSelect, vcl::paAutoUpdate};
}

void Offer(const vcl::TStrings& List, const std::function<void(const vcl::String&)>& Proc) {
  for (int i = 0; i < List.Count(); ++i) Proc(List.Strings(i));
}

} // namespace

vcl::TPropertyAttributes TTZKeyNameProperty::GetAttributes() { return ListAttributes(); }
void TTZKeyNameProperty::GetValues(const std::function<void(const vcl::String&)>& Proc) {
  vcl::TStringList list;
  GetTimeZoneStrings(list);
  Offer(list, Proc);
}

vcl::TPropertyAttributes TTZDisplayNameProperty::GetAttributes() { return ListAttributes(); }
void TTZDisplayNameProperty::GetValues(const std::function<void(const vcl::String&)>& Proc) {
  vcl::TStringList list;
  GetTimeZoneDisplayStrings(GetTimeZoneArray(), list);
  Offer(list, Proc);
}

vcl::TPropertyAttributes TTZStandardNameProperty::GetAttributes() { return ListAttributes(); }
void TTZStandardNameProperty::GetValues(const std::function<void(const vcl::String&)>& Proc) {
  vcl::TStringList list;
  GetTimeZoneStandardStrings(list);
  Offer(list, Proc);
}

vcl::TPropertyAttributes TTZDaylightNameProperty::GetAttributes() { return ListAttributes(); }
void TTZDaylightNameProperty::GetValues(const std::function<void(const vcl::String&)>& Proc) {
  vcl::TStringList list;
  GetTimeZoneDaylightStrings(list);
  Offer(list, Proc);
}

} // namespace qor
