// The listing of a loaded form that qorform prints: each component as "Name: Class" and its stored
// properties as "Property = value", indented two spaces per level of nesting.
#pragma once

#include "platform/classes/Classes.h"

#include <ostream>

namespace qorform {

/// Writes the listing of Root and the components it streams.
void ListForm(const vcl::TComponent* Root, std::ostream& Out);

} // namespace qorform
