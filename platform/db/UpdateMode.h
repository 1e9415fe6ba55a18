// How an SQL dataset's UPDATE and DELETE recognise the row they change, beyond its key.
#pragma once

#include "platform/classes/TypInfo.h"

#include <cstddef>
#include <vector>

namespace vcl {

/// upWhereAll: every column must still hold the value read; upWhereChanged: the columns the post
/// changes must; upWhereKeyOnly: the key alone (the last writer wins).
enum TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };

/// The message of an UPDATE or DELETE that found no row (or more than one) to change.
inline constexpr const char* SRecordChangedByAnotherUser = "the record was changed by another user";

/// The columns whose values read an UPDATE compares besides the key: the changed ones, every one
/// of ColumnCount, or none.
inline std::vector<size_t> UpdateCompareColumns(TUpdateMode Mode, const std::vector<size_t>& Changed,
                                                size_t ColumnCount) {
  std::vector<size_t> out;
  if (Mode == upWhereChanged) out = Changed;
  if (Mode == upWhereAll)
    for (size_t i = 0; i < ColumnCount; ++i) out.push_back(i);
  return out;
}

/// The same for a DELETE, which changes no column: every column under upWhereAll, else none.
inline std::vector<size_t> DeleteCompareColumns(TUpdateMode Mode, size_t ColumnCount) {
  return UpdateCompareColumns(Mode == upWhereAll ? upWhereAll : upWhereKeyOnly, {}, ColumnCount);
}

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TUpdateMode, "upWhereAll", "upWhereChanged", "upWhereKeyOnly")
