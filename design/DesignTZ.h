// Time-zone name property editors: drop-down lists of the zones the system knows. The value
// stays free text; the list only offers the known names.
#pragma once

#include "platform/designintf/DesignIntf.h"

namespace qor {

/// Zone identifiers ("Europe/Berlin"), sorted.
class TTZKeyNameProperty : public vcl::TStringProperty {
public:
  using vcl::TStringProperty::TStringProperty;
  vcl::TPropertyAttributes GetAttributes() override;
  void GetValues(const std::function<void(const vcl::String&)>& Proc) override;
};

/// Display names ("(UTC+01:00) Europe/Berlin") in the system list's order.
class TTZDisplayNameProperty : public vcl::TStringProperty {
public:
  using vcl::TStringProperty::TStringProperty;
  vcl::TPropertyAttributes GetAttributes() override;
  void GetValues(const std::function<void(const vcl::String&)>& Proc) override;
};

/// Standard-time abbreviations, sorted.
class TTZStandardNameProperty : public vcl::TStringProperty {
public:
  using vcl::TStringProperty::TStringProperty;
  vcl::TPropertyAttributes GetAttributes() override;
  void GetValues(const std::function<void(const vcl::String&)>& Proc) override;
};

/// Daylight-time abbreviations, sorted.
class TTZDaylightNameProperty : public vcl::TStringProperty {
public:
  using vcl::TStringProperty::TStringProperty;
  vcl::TPropertyAttributes GetAttributes() override;
  void GetValues(const std::function<void(const vcl::String&)>& Proc) override;
};

} // namespace qor
