// The shared pieces of the date and time edits: the date range check, the small numbers' text,
// the reading of a stored number or date, the designer's warning about a format without the
// custom type and the field's own text for a stored value the control cannot show.
#include "dbdate/DateEditing.h"

#include "base/QORDialogs.h"
#include "base/QORResStrings.h"
#include "platform/rtl/Exceptions.h"

namespace qor {

using namespace vcl;

void QORCheckDateRange(double D, const String& What) {
  if (!QORDateInRange(D)) throw EConvertError(What + " leaves the years 1 to 9999");
}

void QORWarnCustomFormat() { WarningMsg(rsCustomFormat()); }

String QORNumberText(int64_t V, bool BlankWhenZero) {
  TQORDateSwitches switches(BlankWhenZero, false);
  return Int2EStr(V);
}

int64_t QORStoredNumber(const TField* F) {
  try {
    return QORReadIntField(F);
  } catch (const Exception&) {
    return -1;
  }
}

bool QORReadDateField(const TField* F, double& V) {
  try {
    V = F->AsDateTime();
  } catch (const Exception&) {
    return false;
  }
  return QORDateInRange(V);
}

String QORFieldShownText(const TField* F) {
  if (!F) return String();
  try {
    return F->DisplayText();
  } catch (const Exception&) {
  }
  try {
    return F->AsString();
  } catch (const Exception&) {
  }
  try {
    return F->Value().AsString();  // a date beyond the calendar still has its number
  } catch (const Exception&) {
  }
  return String();
}

} // namespace qor
