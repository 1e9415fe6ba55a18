// What the year, date, time, month and weekday edits share, written once beside the number edits'
// helpers (dbnum/NumEditing.h), which they reuse for marking the link, the data-change guard,
// showing a rendered text and reporting bounds.
//
// Two rules are the date edits' own. A text the control rendered from its value converts back to
// that value without being parsed again (TQORConvertMemo keyed on the text and the value): a
// custom format without a year, or a two-digit year, must not move the date when the user only
// tabs through. And a stored value the control cannot show (NaN, infinity, a date outside years
// 1 to 9999, a text that is no date, a month 13) is shown as the field's own text and left alone:
// loading never raises, nothing is written unless the user edits that text, and the exit reports
// a conversion error only for what the user typed.
#pragma once

#include "base/QORDates.h"
#include "base/QORSettings.h"
#include "dbnum/NumEditing.h"
#include "platform/db/DB.h"

#include <algorithm>
#include <cmath>

namespace qor {

/// The first and last day the date routines handle (1 January 1 and 31 December 9999).
inline constexpr double kQORFirstDay = -693593.0;
inline constexpr double kQORLastDay = 2958465.0;

/// True for a value of years 1 to 9999 (the time of day may follow the day).
inline bool QORDateInRange(double D) { return std::isfinite(D) && D > kQORFirstDay - 1 && D < kQORLastDay + 1; }

/// Raises EConvertError unless D lies in years 1 to 9999; What names the operation.
void QORCheckDateRange(double D, const String& What);

/// The whole-day part of a value (toward zero) and its time of day in [0, 1).
inline double QORDayPart(double D) { return std::trunc(D); }
inline double QORTimeOfDay(double D) {
  double t = std::fabs(D - std::trunc(D));
  return t >= 1 ? 0 : t;
}
/// A day and a time of day as one value (before the origin the time counts after the minus).
inline double QORJoinDay(double Day, double TimeOfDay) { return Day < 0 ? Day - TimeOfDay : Day + TimeOfDay; }
/// A value as a point on the continuous day line (before the origin the fraction counts after
/// the minus sign in a TDateTime: -1.25 is the line's -0.75).
inline double QORToLine(double D) {
  if (D >= 0) return D;
  const double day = std::trunc(D);
  return day - (D - day);
}
/// The time of day of a time-arithmetic result, wrapped into [0, 1): 25:00 is 01:00, -00:20 is
/// 23:40, 24:00 is 00:00.
inline double QORWrapTime(double T) {
  if (!std::isfinite(T)) return 0;
  const double line = QORToLine(T);
  const double w = line - std::floor(line);
  return w >= 1 ? 0 : w;
}

/// The text a control last rendered and the value it rendered it from: converting that same text
/// again would give that value, so it is not parsed again.
struct TQORShownMemo {
  bool Matches(const String& Text, double Value, uint32_t Tag = 0) const {
    return FValid && Value == FValue && Tag == FTag && Text == FText;
  }
  void Remember(const String& Text, double Value, uint32_t Tag = 0) {
    FText = Text;
    FValue = Value;
    FTag = Tag;
    FValid = true;
  }

private:
  String FText;
  double FValue = 0;
  uint32_t FTag = 0;
  bool FValid = false;
};

/// The date routines' switches for one format or parse call, restored on every path: the blank
/// zero and the error switch, and for parsing the two-digit-year rule.
class TQORDateSwitches {
public:
  TQORDateSwitches(bool BlankWhenZero, bool RaiseDateError)
      : FBlank(QORBlankWhenZero, BlankWhenZero), FPosSign(QORNumPosSign, false),
        FRaise(QORRaiseDateError, RaiseDateError), FRule(QOR2DigitYr), FCutOff(QOR2DigitCutOff) {}
  TQORDateSwitches(TQOR2DigitYr Rule, vcl::Word CutOff, bool RaiseDateError)
      : FBlank(QORBlankWhenZero), FPosSign(QORNumPosSign), FRaise(QORRaiseDateError, RaiseDateError),
        FRule(QOR2DigitYr, Rule), FCutOff(QOR2DigitCutOff, CutOff) {}

private:
  TQORValueSaver<bool> FBlank, FPosSign, FRaise;
  TQORValueSaver<TQOR2DigitYr> FRule;
  TQORValueSaver<vcl::Word> FCutOff;
};

/// A whole number as the year, month and weekday edits show it, with their blank-when-zero switch.
String QORNumberText(int64_t V, bool BlankWhenZero);
/// A stored integer, or -1 when the field does not hold one.
int64_t QORStoredNumber(const vcl::TField* F);

/// True when F holds a date-time of years 1 to 9999, stored in V; false for a stored text that is
/// no date or a value beyond the calendar.
bool QORReadDateField(const vcl::TField* F, double& V);

/// The field's own text for a value the control cannot show; never raises.
String QORFieldShownText(const vcl::TField* F);

/// The format types of one edit: which stands for the locale's short and long format and which for
/// the control's own.
template <class K> struct TQORFormatKinds {
  K Short, Long, Custom;
  const String& ShortFormat;
  const String& LongFormat;
};

/// Warns the designer that a format is set only with the custom format type.
void QORWarnCustomFormat();

/// The shared steps of the date and time edits. E is the edit class (a friend of this struct and
/// of TQORNumEditing); it has FMemo (TQORShownMemo), FRaw and FRawText (the stored value is not shown
/// converted).
struct TQORDateEditing {
  /// Shows T rendered from Value: the next conversion of that same text keeps Value.
  template <class E> static void ShowValue(E& Edit, const String& T, double Value, uint32_t Tag = 0) {
    Edit.FRaw = false;
    Edit.FMemo.Remember(T, Value, Tag);
    TQORNumEditing::ShowRendered(Edit, T);
  }
  /// Shows the field's own text for a stored value the control cannot show.
  template <class E> static void ShowRaw(E& Edit, const vcl::TField* F, double Value) {
    const String t = QORFieldShownText(F);
    Edit.FRaw = true;
    Edit.FRawText = t;
    Edit.FMemo.Remember(t, Value);
    TQORNumEditing::ShowRendered(Edit, t);
  }
  /// True when Text is what the control rendered for Value (nothing to convert).
  template <class E> static bool Unchanged(const E& Edit, const String& Text, double Value, uint32_t Tag = 0) {
    return Edit.FMemo.Matches(Text, Value, Tag);
  }
  /// The texts every date edit shows before its own rendering: the designer's value (Designed sets
  /// it), the unbound text, the null text, and a stored value shown as the field's own text. True
  /// when one of them was shown.
  template <class E, class D> static bool ShowPlain(E& Edit, D&& Designed) {
    if (Edit.Designing()) {
      Designed();
    } else if (TQORNumEditing::ShowUnbound(Edit)) {
      return true;
    }
    if (Edit.FNull) {
      Edit.TQORDbBaseEdit::DisplayText();
      return true;
    }
    if (Edit.FRaw) {
      TQORNumEditing::ShowRendered(Edit, Edit.FRawText);
      return true;
    }
    return false;
  }
  /// Writes the value to the field by Store, clears it for null, and leaves a stored value the
  /// control cannot show as it is.
  template <class E, class S> static void WriteField(E& Edit, S&& Store) {
    vcl::TField* f = Edit.Field();
    if (!f) return;
    if (Edit.FNull)
      f->Clear();
    else if (!Edit.FRaw)
      Store(f);
  }
  /// Gives the focus back to the control whose text did not convert, where it can take it.
  template <class E> static void KeepFocus(E& Edit) {
    if (Edit.CanFocus()) Edit.SetFocus();
  }
  /// A typed text that is no date or time must not pass for a value. While typing it is kept as
  /// typed (the value stays the last good one); the exit conversion with validation gives the
  /// focus back and raises: Strict's message for this text, else that it is not a valid What.
  template <class E, class S> static void RefuseText(E& Edit, const String& Text, const char* What, S&& Strict) {
    if (!Edit.FExitValidation) {
      Edit.FUnread = true;
      return;
    }
    KeepFocus(Edit);
    Strict();
    throw vcl::EConvertError("'" + Text + "' is not a valid " + What);
  }
  /// Forgets the last rendering, so that the shown text is read again.
  template <class E> static void Forget(E& Edit) { Edit.FMemo = TQORShownMemo(); }
  /// Re-renders for a display setting: the dataset keeps its state and the link stays unmarked.
  template <class E> static void Redisplay(E& Edit) {
    auto guard = TQORNumEditing::Guard(Edit);
    Edit.DisplayText();
  }
  /// A display setting := Value, re-rendered when it changes.
  template <class E, class V> static void SetOption(E& Edit, V& Slot, const V& Value) {
    if (Value == Slot) return;
    Slot = Value;
    Redisplay(Edit);
  }
  /// On opening or binding: the plain edit's steps, then the field's type checked by Test.
  template <class E>
  static void CheckActive(E& Edit, vcl::TObject* Sender, bool (TQORDbBaseEdit::*Test)(const String&) const,
                          const String& Message) {
    Edit.TQORDbBaseEdit::ActiveChange(Sender);
    Edit.CheckFieldType(Test, Message);
  }

  // ---- the format kinds of the date and time edits (FFormatType, FFormat) --------------------------
  /// The format type := V; the short and long types take the locale's format.
  template <class E, class K> static void SetFormatType(E& Edit, K V, const TQORFormatKinds<K>& Kinds) {
    if (V == Edit.FFormatType) return;
    Edit.FFormatType = V;
    TakeLocaleFormat(Edit, Kinds);
    Redisplay(Edit);
  }
  /// The short format, the long format or the control's own, by the format type.
  template <class K> static String Format(K Type, const String& Own, const TQORFormatKinds<K>& Kinds) {
    if (Type == Kinds.Short) return Kinds.ShortFormat;
    if (Type == Kinds.Long) return Kinds.LongFormat;
    return Own;
  }
  /// The control's own format := S (the short format when empty). While a form is read the type
  /// may not be known yet; Loaded settles it.
  template <class E, class K> static void SetFormat(E& Edit, const String& S, const TQORFormatKinds<K>& Kinds) {
    const String f = S.empty() ? Kinds.ShortFormat : S;
    if (f == Edit.FFormat) return;
    if (Edit.FFormatType == Kinds.Custom || Edit.LoadingState()) {
      Edit.FFormat = f;
      Redisplay(Edit);
    } else if (Edit.Designing()) {
      QORWarnCustomFormat();
    }
  }
  /// After a form is read: the short and long types take the locale's format, and it is shown.
  template <class E, class K> static void Settle(E& Edit, const TQORFormatKinds<K>& Kinds) {
    TakeLocaleFormat(Edit, Kinds);
    Redisplay(Edit);
  }

  // ---- the small numbers of the year, month and weekday edits --------------------------------------
  /// Slot := V (ignored above Max), marking the link first; a stored value shown as the field's
  /// text is replaced even by the same number.
  template <class E, class T> static void SetNumber(E& Edit, T& Slot, vcl::Word V, vcl::Word Max) {
    if (V > Max || (V == Slot && !Edit.FNull && !Edit.FRaw)) return;
    TQORNumEditing::MarkEdited(Edit);
    Slot = static_cast<T>(V);
    Edit.FRaw = false;
    Edit.SetNull(false);
    Edit.DisplayText();
  }
  /// Reads the typed text into Slot: a number clamped to Max (before it is narrowed, so that 257
  /// is Max and not a wrapped day), else the number Named gives for a name.
  template <class E, class T, class N> static void ReadNumber(E& Edit, T& Slot, vcl::Word Max, N&& Named) {
    if (Edit.FNull) {
      Slot = 0;
      return;
    }
    const String text = Edit.GetStrValue();
    if (Unchanged(Edit, text, Slot)) return;
    Edit.FRaw = false;
    vcl::Word v = std::min<vcl::Word>(Str2Word(text), Max);
    if (v == 0) v = Named(text);
    Slot = static_cast<T>(v);
  }
  /// Loads Slot from the field; a stored number outside 0..Max is shown as the field holds it.
  template <class E, class T> static void LoadNumber(E& Edit, T& Slot, int64_t Max) {
    auto guard = TQORNumEditing::Guard(Edit);
    Edit.FRaw = false;
    vcl::TField* f = Edit.Field();
    Edit.FNull = f && f->IsNull();
    Slot = 0;
    if (f && !Edit.FNull) {
      const int64_t v = QORStoredNumber(f);
      if (v < 0 || v > Max) {
        ShowRaw(Edit, f, Slot);
        return;
      }
      Slot = static_cast<T>(v);
    }
    Edit.DisplayText();
  }
  /// Reports V outside Lower..Upper, the bound shown as a plain number.
  template <class E> static void NumberBounds(E& Edit, vcl::Word V, vcl::Word Lower, vcl::Word Upper) {
    const uint8_t state = V < Lower ? 1 : (V > Upper ? 2 : 0);
    TQORNumEditing::ReportBounds(Edit, state,
                                 [Lower, Upper](uint8_t S) { return QORNumberText(S == 1 ? Lower : Upper, false); });
  }

private:
  template <class E, class K> static void TakeLocaleFormat(E& Edit, const TQORFormatKinds<K>& Kinds) {
    if (Edit.FFormatType == Kinds.Short) Edit.FFormat = Kinds.ShortFormat;
    if (Edit.FFormatType == Kinds.Long) Edit.FFormat = Kinds.LongFormat;
  }
};

} // namespace qor
