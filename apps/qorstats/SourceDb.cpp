// qorstats: the SQLite source (see Source.h).
#include "Source.h"

namespace qorstats {

void TSource::OpenDb(const TOptions&) {
  throw EUsage("--db is not available in this build yet; use --csv");
}

} // namespace qorstats
