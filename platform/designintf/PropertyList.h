// The published properties of a class as the designer shows them: name, type and declared
// default, read from the class's property table (ancestors first, in streaming order). One lister
// for every program that shows them (qorform --properties, the designer's property listing).
#pragma once

#include "platform/classes/Object.h"

#include <iosfwd>
#include <vector>

namespace vcl {

struct TPropertyRow {
  String Name;
  String TypeName;       ///< the type descriptor's name (Integer, TAlignment, TFont, ...)
  String Default;        ///< the declared default as a form file writes it; empty when none
  bool HasDefault = false;
  bool ReadOnly = false;
};

/// The published properties of Class, in streaming order.
std::vector<TPropertyRow> PublishedProperties(TClass Class);

/// The text a form file holds for a value of the property's type (identifiers for enumerations,
/// colours and references, [a, b] for sets, shortest round-trip floats, quoted strings).
String PropertyValueText(const TPropInfo& Prop, const TPropValue& Value);

/// Writes "Class (ancestor chain)" and then one line per property: name, type and default
/// separated by tabs ("-" when there is no default), read-only entries marked.
void WritePropertyList(TClass Class, std::ostream& Out);

} // namespace vcl
