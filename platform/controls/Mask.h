// The masked edit: TCustomMaskEdit and TMaskEdit.
//
// A TCustomEdit whose keys go through a TMaskEngine (MaskEngine.h) while EditMask has positions:
// typing overwrites the position at the caret and moves the caret past the literals, a refused
// character beeps, Delete and Backspace put blanks back, a paste is typed character by character,
// cutting and clearing blank the selection. EditText is the shown text; Text is the value the mask
// delivers (GetText), and assigning Text (WM_SETTEXT) places a value into the mask. A text that does
// not fit is shown verbatim with the mask suspended until the next user edit. Before any change the
// virtual EditCanModify() is asked (a data-aware descendant puts its dataset into edit state
// there); a refusal beeps. Leaving the edit with a partly filled mask that has required positions
// raises EConvertError ("incomplete input") from ValidateEdit and keeps the focus. With an empty
// mask the control is the plain edit.
#pragma once

#include "platform/controls/MaskEngine.h"
#include "platform/controls/StdCtrls.h"

namespace vcl {

class TCustomMaskEdit : public TCustomEdit {
  VCL_CLASS(TCustomMaskEdit, TCustomEdit)
public:
  explicit TCustomMaskEdit(TComponent* AOwner);

  const String& EditMask() const { return FMask.EditMask(); }
  /// Sets the mask; the current Text is placed into the new mask.
  void SetEditMask(const String& Value);
  /// True while the mask has positions.
  bool IsMasked() const { return FMask.IsMasked(); }
  /// The shown text, literals and blanks included.
  String EditText() const { return Engine().Text(); }
  /// Shows Value as it stands when it fits the mask, else verbatim with the mask suspended.
  void SetEditText(const String& Value);
  /// The engine with the parsed mask (read-only view for descendants and tests).
  const TMaskEngine& MaskEngine() const { return FMask; }
  /// Raises EConvertError when required positions are empty in a text that is not all blank.
  virtual void ValidateEdit();

protected:
  /// Asked before every change the user makes; refused changes beep. Here: not read-only.
  virtual bool EditCanModify() { return !EditReadOnly(); }
  String GetText() const override;
  void KeyAction(Word Key, TShiftState Shift) override;
  void CharAction(Char Key) override;
  void DefaultHandler(TMessage& Message) override;
  void CMExit(TMessage& Message) override;

private:
  /// Mirrors a span the mask engine changed into the edit engine and runs Change once.
  void Apply(TMaskEngine::TSpan Span, int Caret, bool Typing);
  /// Takes the edit engine's text back into the mask engine (after undo or a replacement by code).
  void Resync();
  /// EditCanModify, with the beep of a refusal.
  bool MayModify();

  TMaskEngine FMask;
};

class TMaskEdit : public TCustomMaskEdit {
  VCL_CLASS(TMaskEdit, TCustomMaskEdit)
public:
  explicit TMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
};

} // namespace vcl
