// The machinery the number, hex/IP and currency edits share, written once.
//
// TQORNumScope puts a control's own separators and formatting switches in force for one format or
// parse call and restores every process-wide setting on every path (also when the call raises or
// a handler changes the control meanwhile). TQORNumEditing holds the steps the edits repeat:
// marking the link when a value really changes, the data-change guard, the decimal-separator
// key, regrouping the digits while typing with the caret kept, leading zeroes, the sign colour,
// the bound messages and the field reads and writes that keep the field's range. Each edit class
// names TQORNumEditing a friend, so the helpers reach the protected state of the data-aware edit
// through that class only.
#pragma once

#include "base/QORConvert.h"
#include "base/QORDialogs.h"
#include "base/QORResStrings.h"
#include "base/QORSettings.h"
#include "dbedit/DbEdit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Services.h"

#include <cmath>
#include <cstdint>

namespace qor {

/// One format or parse call with a control's separators and switches in force.
class TQORNumScope {
public:
  /// Custom: use Thousands and Decimal instead of the process-wide separators.
  TQORNumScope(bool Custom, vcl::Char Thousands, vcl::Char Decimal) {
    if (Custom) FSaver.Separators(Thousands, Decimal);
  }
  /// As above, with the formatting switches of the "E" routines for this call.
  TQORNumScope(bool Custom, vcl::Char Thousands, vcl::Char Decimal, bool BlankWhenZero, bool PosSign)
      : TQORNumScope(Custom, Thousands, Decimal) {
    FSaver.BlankWhenZero(BlankWhenZero).NumPosSign(PosSign);
  }
  /// The whole saver, for the currency settings.
  TQORFormatSaver& Saver() { return FSaver; }

private:
  TQORFormatSaver FSaver;
};

/// Sets a flag for a scope and clears it on every path.
class TQORFlagScope {
public:
  explicit TQORFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~TQORFlagScope() { FFlag = false; }
  TQORFlagScope(const TQORFlagScope&) = delete;
  TQORFlagScope& operator=(const TQORFlagScope&) = delete;

private:
  bool& FFlag;
};

/// The last conversion of a float or currency edit: converting the same text again, for the same
/// value and with the same settings in force, gives the same result and is skipped. (A record
/// load renders the text and the edit reads it back twice, once for the text change and once
/// for the assignment; the second parse is this memo's.)
struct TQORConvertMemo {
  /// True when a conversion of Text with the current settings would change nothing.
  bool Matches(const String& Text, long double Value, long double Scale, uint32_t Options) const {
    return FValid && Text == FText && Value == FValue && Scale == FScale && Options == FOptions &&
           FThousands == vcl::ThousandSeparator && FDecimal == vcl::DecimalSeparator &&
           FCurrency == vcl::CurrencyString;
  }
  void Remember(const String& Text, long double Value, long double Scale, uint32_t Options) {
    FText = Text;
    FValue = Value;
    FScale = Scale;
    FOptions = Options;
    FThousands = vcl::ThousandSeparator;
    FDecimal = vcl::DecimalSeparator;
    FCurrency = vcl::CurrencyString;
    FValid = true;
  }

private:
  String FText, FCurrency;
  long double FValue = 0, FScale = 0;
  uint32_t FOptions = 0;
  vcl::Char FThousands = 0, FDecimal = 0;
  bool FValid = false;
};

/// Digits before the decimal separator regrouped with the separators in force; empty when the
/// text holds nothing but thousands separators.
String QORRegroupTyped(const String& S);
/// T with leading zeroes up to Width characters; the sign (Sign < 0 "-", Sign > 0 with PosSign
/// "+") stays in front and counts towards the width.
String QORZeroPadded(const String& T, int Sign, bool PosSign, int Width);
/// The bound message for State 1 (lower) or 2 (upper) with the bound as the control shows it.
String QORBoundMessage(uint8_t State, const String& BoundText);
/// An integer field's value (every integer type, 64 bits).
int64_t QORReadIntField(const vcl::TField* F);
/// Writes a signed value into an integer field; EConvertError naming the field and the value when
/// it does not fit the field's type (nothing wraps).
void QORWriteIntField(vcl::TField* F, int64_t V);
/// The 32 bits of an integer field as unsigned (a negative ftInteger is the high half of the range).
uint32_t QORReadLWordField(const vcl::TField* F);
/// Writes 32 unsigned bits: as the signed 32-bit value on ftInteger (so stored data round-trips),
/// zero-extended on ftLargeint, range-checked on the small types.
void QORWriteLWordField(vcl::TField* F, uint32_t V);
/// |X|, or 1 when that is zero: the scale rule of the float edits.
long double QORFloatScale(long double X);

/// The steps the typed number edits repeat. E is the edit class (a friend of this struct).
struct TQORNumEditing {
  /// True while a record is being loaded.
  template <class E> static bool Loading(const E& Edit) { return Edit.FDataChanging; }
  /// The data-change guard for a scope.
  template <class E> static TQORFlagScope Guard(E& Edit) { return TQORFlagScope(Edit.FDataChanging); }
  /// The display hold for a scope.
  template <class E> static TQORFlagScope Hold(E& Edit) { return TQORFlagScope(Edit.FDisplayHold); }

  /// Re-renders after a display property changed: from the held value, under the data-change
  /// guard, so the dataset keeps its state and nothing is marked or converted back.
  template <class E> static void Redisplay(E& Edit) {
    auto guard = Guard(Edit);
    Edit.DisplayText();
  }

  /// Puts the dataset into edit state and marks the link, unless read-only or loading a record.
  template <class E> static void MarkEdited(E& Edit) {
    if (Edit.ReadOnly() || Edit.FDataChanging) return;
    Edit.FDataLink->Edit();
    Edit.FDataLink->Modified();
  }

  /// The value writer of the number edits: nothing when the value is unchanged and not null;
  /// otherwise marks the link, stores, clears Null and (Display) re-renders. True when written.
  template <class E, class V> static bool Write(E& Edit, V& Slot, const V& NewValue, bool Display) {
    if (NewValue == Slot && !Edit.Null()) return false;
    MarkEdited(Edit);
    Slot = NewValue;
    Edit.SetNull(false);
    if (Display) Edit.DisplayText();
    return true;
  }

  /// Shows a text just rendered from the value: SetStrValue without the second rendering it would
  /// start (the value the text converts to renders to the same text).
  template <class E> static void ShowRendered(E& Edit, const String& T) {
    const bool saved = Edit.FDisplayHold;
    Edit.FDisplayHold = true;
    try {
      Edit.SetStrValue(T);
    } catch (...) {
      Edit.FDisplayHold = saved;
      throw;
    }
    Edit.FDisplayHold = saved;
  }

  /// Bound to a field of an open dataset (what the run-time display needs).
  template <class E> static bool BoundOpen(const E& Edit) {
    return Edit.FDataLink && Edit.Field() && Edit.FDataLink->Active();
  }
  /// Converts the shown text into the value, but only where the text shows the value: an unbound
  /// control at run time shows empty text, which must not replace a value set in code.
  template <class E> static void ConvertShown(E& Edit) {
    if (Edit.Designing() || BoundOpen(Edit)) Edit.Convert2Value();
  }
  /// The run-time display of a control that is not bound: empty text. True when it applied.
  template <class E> static bool ShowUnbound(E& Edit) {
    if (Edit.Designing() || BoundOpen(Edit)) return false;
    Edit.SetStrValue(String());
    return true;
  }

  /// A bound control whose dataset refuses to edit: beeps and drops the key (True).
  template <class E> static bool RefuseReadOnlyKey(E& Edit, vcl::Char& Key) {
    if (!Edit.Field() || Edit.FDataLink->Edit()) return false;
    Key = 0;
    vcl::MessageBeep(0);
    return true;
  }

  /// The numeric-pad decimal key types the decimal separator in force.
  template <class E> static void NumPadDecimal(E& Edit, vcl::Char& Key) {
    if (!Edit.FNumPadDecimalFlag) return;
    Key = vcl::DecimalSeparator;
    Edit.FNumPadDecimalFlag = false;
  }

  /// Replaces the null text, or the selection, before a sign or separator key works on the text.
  template <class E> static void ClearForKey(E& Edit) {
    if (Edit.Null()) {
      Edit.SetNull(false);
      Edit.Clear();
    } else {
      Edit.ClearSelection();
    }
  }

  /// The decimal separator key (Key is the separator in force and a valid character): a second
  /// separator is refused with a beep.
  template <class E> static void DecimalKey(E& Edit, vcl::Char& Key) {
    if (RefuseReadOnlyKey(Edit, Key)) return;
    ClearForKey(Edit);
    if (vcl::PosChar(vcl::DecimalSeparator, Edit.GetStrValue()) != 0) {
      Key = 0;
      vcl::MessageBeep(0);
    }
  }

  /// Regroups the typed digits (inside the control's separator scope) and keeps the caret where
  /// it was relative to the end of the text.
  template <class E> static void Regroup(E& Edit) {
    const String s = Edit.GetStrValue();
    const int sel = Edit.SelStart();
    const int len0 = static_cast<int>(vcl::Length(s));
    const String t = QORRegroupTyped(s);
    // Nothing to regroup: the caret and a selection (Ctrl+A, Shift+arrows) stay as they are.
    if (t.empty() || t == s) return;
    auto hold = Hold(Edit);
    try {
      Edit.SetStrValue(t);
    } catch (const vcl::Exception&) {
      // Typing never raises a conversion error: the value stays the last good one (the text is
      // shown regrouped all the same) and leaving the control reports it.
    }
    const int caret = sel + static_cast<int>(vcl::Length(t)) - len0;
    Edit.SetSelStart(caret < 0 ? 0 : caret);
    Edit.SetSelLength(0);
  }

  /// The font colour by the value's sign, invalidating only when it changes.
  template <class E> static void SignColour(E& Edit, bool Negative) {
    const vcl::TColor c = Negative ? Edit.ColorFontNeg() : Edit.ColorFontPos();
    if (Edit.Font()->Color() == c) return;
    Edit.Font()->SetColor(c);
    Edit.Invalidate();
  }

  /// Reports a bounds state other than 0: the control's OnBoundsError, or the message naming the
  /// bound (built by BoundText only when needed) with the focus given back.
  template <class E, class F> static void ReportBounds(E& Edit, uint8_t State, F BoundText) {
    Edit.FBoundsState = State;
    if (State == 0) return;
    if (Edit.OnBoundsError()) {
      Edit.OnBoundsError()(&Edit, Edit.GetStrValue(), State);
      return;
    }
    ErrorMsg(QORBoundMessage(State, BoundText(State)));
    Edit.SetFocus();
  }

  // ---- the float-valued edits (float and percent) -------------------------------------------------

  /// Loads the bound field's value times Factor into the edit's float value, under the
  /// data-change guard, and shows it; an unbound edit shows nothing.
  template <class E> static void LoadFloat(E& Edit, long double Factor) {
    auto guard = Guard(Edit);
    if (vcl::TField* f = Edit.Field()) {
      Edit.FNull = f->IsNull();
      Edit.FFloatValue = Edit.FNull ? 0 : static_cast<long double>(f->AsFloat()) * Factor;
      Edit.DisplayText();
    } else {
      Edit.SetStrValue(String());
    }
  }

  /// Writes the edit's float value divided by Factor to the bound field (null clears it).
  template <class E> static void StoreFloat(E& Edit, long double Factor) {
    vcl::TField* f = Edit.Field();
    if (!f) return;
    if (Edit.FNull)
      f->Clear();
    else
      f->SetAsFloat(static_cast<double>(Factor == 1 ? Edit.FFloatValue : Edit.FFloatValue / Factor));
  }

  /// Checks the float value against BoundLower/BoundUpper; a violation names the bound with the
  /// edit's decimals and separators.
  template <class E> static void FloatBounds(E& Edit) {
    if (!Edit.BoundsEnabled()) return;
    const long double v = Edit.FFloatValue;
    const uint8_t state = v < Edit.FBoundLower ? 1 : (!(v <= Edit.FBoundUpper) ? 2 : 0);
    ReportBounds(Edit, state, [&Edit](uint8_t S) {
      TQORNumScope scope(Edit.CustomSeparators(), Edit.CustomThousands(), Edit.CustomDecimal(), false, false);
      return Float2EStr(S == 1 ? Edit.FBoundLower : Edit.FBoundUpper, Edit.DecimalPlaces());
    });
  }

  /// DataField assignment with the field-type test of the edit (Test, Message).
  template <class E, class Base>
  static void SetCheckedField(E& Edit, const String& Value, bool (TQORDbBaseEdit::*Test)(const String&) const,
                              const String& Message) {
    if (Edit.FDataLink && Edit.FDataLink->Active() && !Value.empty() && !(Edit.*Test)(Value))
      throw EInvalidFieldType(Edit.WrongFieldTypeMessage(Message, Value));
    Edit.Base::SetDataField(Value);
  }
};

} // namespace qor
