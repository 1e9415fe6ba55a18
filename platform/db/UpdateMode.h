// How an SQL dataset's UPDATE and DELETE recognise the row they change, beyond its key.
#pragma once

#include "platform/classes/TypInfo.h"

namespace vcl {

/// upWhereAll: every column must still hold the value read; upWhereChanged: the columns the post
/// changes must; upWhereKeyOnly: the key alone (the last writer wins).
enum TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };

/// The message of an UPDATE or DELETE that found no row (or more than one) to change.
inline constexpr const char* SRecordChangedByAnotherUser = "the record was changed by another user";

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TUpdateMode, "upWhereAll", "upWhereChanged", "upWhereKeyOnly")
