// The data-aware memo: TQORDbMemo, a multi-line editor bound to one field (usually a memo blob).
//
// The protocol is TQORDbMemoLink over the platform memo (DbMemoLink.h). The memo adds its copy
// painting: while csPaintCopy is set (a replicating grid paints the memo for another record), a
// paint message renders that record's text (the blob's text with normalised line breaks, "(label)"
// without AutoDisplay, or a non-blob field's display text) into the given device context with the
// memo's font, bounds, alignment and wrapping, with no window of its own.
#pragma once

#include "dbother/DbMemoLink.h"

namespace qor {

using TQORDbMemoBase = TQORDbMemoLink<vcl::TCustomMemo>;
extern template class TQORDbEditLink<vcl::TCustomMemo>;
extern template class TQORDbMemoLink<vcl::TCustomMemo>;

class TQORDbMemo : public TQORDbMemoBase {
  VCL_CLASS(TQORDbMemo, TQORDbMemoBase)
public:
  explicit TQORDbMemo(vcl::TComponent* AOwner);
  /// The text the copy painting shows for the current record.
  String PaintCopyText() const;

protected:
  void WMPaint(TMessage& Message) override;
};

} // namespace qor
