// Identifier maps for integer property types: colours stream as clRed or clWindow, cursors as
// crHandPoint, and any other integer value as a number.
//
// The graphics and controls layers register their identifier tables here (for tiColor() and the
// cursor type); the form reader and writer consult them without depending on those layers.
#pragma once

#include "platform/classes/TypInfo.h"

#include <optional>
#include <utility>
#include <vector>

namespace vcl {

/// Adds identifier/value pairs for an integer type (later registrations of a name or value win).
void RegisterIntegerIdents(const TTypeInfo* Type, const std::vector<std::pair<String, int64_t>>& Idents);
/// The value of an identifier of that type (case-insensitive), or nullopt.
std::optional<int64_t> IdentToInt(const TTypeInfo* Type, std::string_view Ident);
/// The identifier of a value of that type, or nullopt when the value has none.
std::optional<String> IntToIdent(const TTypeInfo* Type, int64_t Value);
/// The identifiers of a type with their values, in registration order.
std::vector<std::pair<String, int64_t>> IntegerIdents(const TTypeInfo* Type);
/// True when identifiers are registered for the type.
bool HasIntegerIdents(const TTypeInfo* Type);

} // namespace vcl
