// TQORDataFieldProperty.
#include "design_db/DataFieldProperty.h"

#include "platform/db/DB.h"

namespace qor {

vcl::TPropertyAttributes TQORDataFieldProperty::GetAttributes() {
  return vcl::TPropertyAttributes{vcl::paValueList, vcl::paMultiSelect, vcl::paSortList};
}

void TQORDataFieldProperty::GetValues(const std::function<void(const vcl::String&)>& Proc) {
  vcl::TStringList list;   // freed on every path
  FillFieldNames(list);
  for (int i = 0; i < list.Count(); ++i) Proc(list.Strings(i));
}

void TQORDataFieldProperty::FillFieldNames(vcl::TStrings& List) {
  vcl::TPersistent* component = GetComponent(0);
  const vcl::TPropInfo* prop = vcl::GetPropInfo(component, "DataSource");
  if (!prop || !prop->Get || prop->PropType->Kind != vcl::TTypeKind::tkClass) return;
  vcl::TObject* obj = vcl::PropValueAsObject(prop->Get(component), prop->Name);
  auto* persistent = vcl::As<vcl::TPersistent>(obj);
  auto* source = vcl::As<vcl::TDataSource>(persistent);
  if (source && source->DataSet()) source->DataSet()->GetFieldNames(&List);
}

} // namespace qor
