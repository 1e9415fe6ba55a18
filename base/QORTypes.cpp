// Type descriptors of the library's own value types.
#include "base/QORTypes.h"

#include <climits>

namespace qor {

const vcl::TTypeInfo* tiQORCurrency() {
  static const vcl::TTypeInfo* ti =
      vcl::MakeOrdinalTypeInfo("TQORCurrency", vcl::TTypeKind::tkInteger, INT32_MIN, INT32_MAX);
  return ti;
}

} // namespace qor
