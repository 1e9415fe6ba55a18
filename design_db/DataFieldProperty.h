// TQORDataFieldProperty: a drop-down of the field names of the edited component's data source,
// for the field-name properties that are not called DataField.
#pragma once

#include "platform/classes/Strings.h"
#include "platform/designintf/DesignIntf.h"

namespace qor {

class TQORDataFieldProperty : public vcl::TStringProperty {
public:
  using vcl::TStringProperty::TStringProperty;
  vcl::TPropertyAttributes GetAttributes() override;
  void GetValues(const std::function<void(const vcl::String&)>& Proc) override;
  /// Appends the field names of the first selected component's "DataSource" to List: nothing when
  /// it has no such class-typed property, no data source or no dataset. EInvalidCast when the
  /// property holds an object that is not a data source.
  virtual void FillFieldNames(vcl::TStrings& List);
};

} // namespace qor
