// The data-aware rich edit: TQORDbRichEdit, formatted text stored in a blob field.
//
// The protocol is TQORDbMemoLink over the platform rich edit (dbother/DbMemoLink.h): a blob field
// holds the control's whole content as rich text (a blob that is not rich text loads as plain text
// and is written back as rich text once the user changed it); a non-blob field is edited as plain
// text. Editing keys and clipboard messages start editing through BeginEditing, which calls the
// link's Edit only while the dataset is not editing yet. It adds no copy painting and is not
// replicatable. Compiled into qorlib_db_rt so that applications and qorform load it.
#pragma once

#include "dbother/DbMemoLink.h"

namespace qor {

using TQORDbRichEditBase = TQORDbMemoLink<vcl::TCustomRichEdit>;
extern template class TQORDbEditLink<vcl::TCustomRichEdit>;
extern template class TQORDbMemoLink<vcl::TCustomRichEdit>;

class TQORDbRichEdit : public TQORDbRichEditBase {
  VCL_CLASS(TQORDbRichEdit, TQORDbRichEditBase)
public:
  explicit TQORDbRichEdit(vcl::TComponent* AOwner);
  /// Sets the link's data source, also while loading a fixed one.
  void SetDataSource(vcl::TDataSource* Value);
};

} // namespace qor
