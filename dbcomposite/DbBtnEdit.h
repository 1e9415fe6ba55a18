// TQORDbBtnEdit: a data-aware text edit with one button on its right whose action the
// application supplies.
//
// The button, or Alt+Down in the edit, calls OnBtnClick (to open a lookup dialog, a file chooser
// and the like) and then puts the focus back into the edit. ReadOnly disables the button and
// refuses Alt+Down; Enabled True on a read-only button edit leaves the button disabled. The
// inner edit is the plain data-aware text edit, whose trimming and case options are published
// here; the button shows no glyph until Glyph is set.
//
//   auto* b = new qor::TQORDbBtnEdit(Form);
//   b->SetDataSource(Source); b->SetDataField("city");
//   b->SetOnBtnClick([](vcl::TObject*) { /* pick a city */ });
#pragma once

#include "dbcomposite/CompositeEdit.h"
#include "dbedit/DbEdit.h"
#include "platform/controls/Buttons.h"

namespace qor {

class TQORDbBtnEdit : public TQORCompositeEdit<TQORLIBDbEdit> {
  VCL_CLASS(TQORDbBtnEdit, TQORCompositeEdit<TQORLIBDbEdit>)
public:
  explicit TQORDbBtnEdit(vcl::TComponent* AOwner);

  vcl::TBitmap* Glyph() const { return FButton->Glyph(); }
  void SetGlyph(vcl::TBitmap* V) { FButton->SetGlyph(V); }
  bool IsGlyphStored() const { return FButton->IsGlyphStored(); }
  int NumGlyphs() const { return FButton->NumGlyphs(); }
  void SetNumGlyphs(int V) { FButton->SetNumGlyphs(V); }
  bool FlatBtn() const { return FButton->Flat(); }
  void SetFlatBtn(bool V) { FButton->SetFlat(V); }
  bool TrimTrailing() const { return Edit()->TrimTrailing(); }
  void SetTrimTrailing(bool V) { Edit()->SetTrimTrailing(V); }
  bool TrimLeading() const { return Edit()->TrimLeading(); }
  void SetTrimLeading(bool V) { Edit()->SetTrimLeading(V); }
  bool ProperAdjust() const { return Edit()->ProperAdjust(); }
  void SetProperAdjust(bool V) { Edit()->SetProperAdjust(V); }
  vcl::TEditCharCase CharCase() const { return Edit()->CharCase(); }
  void SetCharCase(vcl::TEditCharCase V) { Edit()->SetCharCase(V); }
  /// The inner edit's AutoSize; the panel keeps no copy.
  bool AutoSize() const { return Edit()->AutoSize(); }
  void SetAutoSize(bool V);
  int MaxLength() const { return Edit()->MaxLength(); }
  void SetMaxLength(int V) { Edit()->SetMaxLength(V); }

  String LowerText() { return Edit()->LowerText(); }
  String ProperText() { return Edit()->ProperText(); }
  String TrimmedText() { return Edit()->TrimmedText(); }
  String UpperText() { return Edit()->UpperText(); }

  const vcl::TNotifyEvent& OnBtnClick() const { return FOnBtnClick; }
  void SetOnBtnClick(const vcl::TNotifyEvent& V) { FOnBtnClick = V; }

  /// The button's OnClick: OnBtnClick unless read-only, then the focus into the edit.
  void BtnClick(vcl::TObject* Sender);

protected:
  void MemberKeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void ReadOnlyChanged() override;
  bool ButtonEnabledWhenReadOnly() const override { return !ReadOnly(); }
  void DoFontChange() override;
  void Resize() override;

private:
  vcl::TSpeedButton* FButton = nullptr;
  vcl::TNotifyEvent FOnBtnClick;
};

} // namespace qor
