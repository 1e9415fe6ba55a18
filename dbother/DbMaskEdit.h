// The data-aware mask edit: TQORDbCustomMaskEdit and TQORDbMaskEdit.
//
// The field data link protocol and the appearance of the single-line edits (TQORDbEditLink) over
// the platform's masked edit. The held text is the shown text (EditText, literals and blanks
// included); the field receives the mask's Text. Where the masked edit differs from the plain one:
// Esc always reloads the field (there is no undo of Esc), the mask edit asks EditCanModify before it
// changes the text and the control answers with the link's Edit (so a browsing dataset starts
// editing), a partly filled mask with required positions refuses to be left (EConvertError,
// "incomplete input") before the record is updated, and an all-blank mask is written as the empty
// string, or as null with BlankIsNull. A font change re-colours but does not re-render.
#pragma once

#include "dbedit/DbEditLink.h"
#include "platform/controls/Mask.h"

namespace qor {

using TQORDbCustomMaskEditBase = TQORDbEditLink<vcl::TCustomMaskEdit>;
extern template class TQORDbEditLink<vcl::TCustomMaskEdit>;

class TQORDbCustomMaskEdit : public TQORDbCustomMaskEditBase {
  VCL_CLASS(TQORDbCustomMaskEdit, TQORDbCustomMaskEditBase)
public:
  explicit TQORDbCustomMaskEdit(vcl::TComponent* AOwner);

  void DisplayText() override;
  void UpdateData(TObject* Sender) override;
  /// Validates the mask before the record is updated.
  void DoExitStart() override;

protected:
  String EditorText() const override { return EditText(); }
  void SetEditorText(const String& Value) override { SetEditText(Value); }
  bool EditCanModify() override;
  void KeyPress(Char& Key) override;
  void CMFontChanged(TMessage& Message) override;
};

class TQORDbMaskEdit : public TQORDbCustomMaskEdit {
  VCL_CLASS(TQORDbMaskEdit, TQORDbCustomMaskEdit)
public:
  explicit TQORDbMaskEdit(vcl::TComponent* AOwner);

  bool BlankIsNull() const { return FBlankIsNull; }
  void SetBlankIsNull(bool V) { FBlankIsNull = V; }
  /// Read-outs of the shown text (a shown null text and the literals are part of it).
  String TrimmedText() const;
  String LowerText() const;
  String UpperText() const;
  String ProperText() const;
};

} // namespace qor
