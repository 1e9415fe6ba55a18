// TQORCustomBtnPanel: the panel the button composites (spin, calculator and button edits) stand
// on, and the virtual interface they override to reach their inner edit.
//
// The panel itself owns nothing; each composite owns its inner edit and buttons and overrides the
// operations below to reach them (dbcomposite/CompositeEdit.h does that once for all of them).
// The slots are declared in this order: selection (GetSelLength, GetSelStart, SetSelLength,
// SetSelStart, GetSelText, SetSelText), GetModified, SetModified, the text (GetEditText,
// SetEditText), SetLineEdit, GetLineEdit, SetFlatBorder, GetFlatBorder, the colour getters and
// setters (font negative and positive, focus, read-only, read-write, focused and unfocused border,
// disabled), RedrawGlyph, and the editing operations (Clear, ClearSelection, CopyToClipboard,
// CutToClipboard, PasteFromClipboard, Undo, ClearUndo, GetSelTextBuf, SelectAll, SetSelTextBuf).
// The text slots are named GetEditText/SetEditText because the platform's GetText is the
// panel's own caption.
//
// Here the font colours are kept on the panel and RedrawGlyph does nothing; every other slot does
// nothing or returns an empty value until a composite overrides it.
#pragma once

#include "base/QORCustomPanel.h"

namespace qor {

class TQORCustomBtnPanel : public TQORCustomPanel {
  VCL_CLASS(TQORCustomBtnPanel, TQORCustomPanel)
public:
  explicit TQORCustomBtnPanel(vcl::TComponent* AOwner);

  virtual int GetSelLength() { return 0; }
  virtual int GetSelStart() { return 0; }
  virtual void SetSelLength(int) {}
  virtual void SetSelStart(int) {}
  virtual String GetSelText() { return String(); }
  virtual void SetSelText(const String&) {}
  virtual bool GetModified() { return false; }
  virtual void SetModified(bool) {}
  virtual String GetEditText() { return String(); }
  virtual void SetEditText(const String&) {}
  virtual void SetLineEdit(bool) {}
  virtual bool GetLineEdit() { return false; }
  virtual void SetFlatBorder(int) {}
  virtual int GetFlatBorder() { return 0; }
  virtual vcl::TColor GetColorFontNeg() { return FColorFontNeg; }
  virtual vcl::TColor GetColorFontPos() { return FColorFontPos; }
  virtual vcl::TColor GetColorFocus() { return vcl::clWindow; }
  virtual vcl::TColor GetColorRO() { return vcl::clWindow; }
  virtual vcl::TColor GetColorRW() { return vcl::clWindow; }
  virtual vcl::TColor GetColorBorderFocus() { return vcl::clWindowFrame; }
  virtual vcl::TColor GetColorBorderUnfocus() { return vcl::clWindow; }
  virtual vcl::TColor GetColorDisabled() { return vcl::clBtnFace; }
  virtual void SetColorFontNeg(vcl::TColor V) { FColorFontNeg = V; }
  virtual void SetColorFontPos(vcl::TColor V) { FColorFontPos = V; }
  virtual void SetColorFocus(vcl::TColor) {}
  virtual void SetColorRO(vcl::TColor) {}
  virtual void SetColorRW(vcl::TColor) {}
  virtual void SetColorBorderFocus(vcl::TColor) {}
  virtual void SetColorBorderUnfocus(vcl::TColor) {}
  virtual void SetColorDisabled(vcl::TColor) {}
  virtual void RedrawGlyph() {}
  virtual void Clear() {}
  virtual void ClearSelection() {}
  virtual void CopyToClipboard() {}
  virtual void CutToClipboard() {}
  virtual void PasteFromClipboard() {}
  virtual void Undo() {}
  virtual void ClearUndo() {}
  virtual int GetSelTextBuf(char* Buffer, int BufSize) {
    if (Buffer && BufSize > 0) Buffer[0] = '\0';
    return 0;
  }
  virtual void SelectAll() {}
  virtual void SetSelTextBuf(const char*) {}

  // Properties over the slots.
  int SelStart() { return GetSelStart(); }
  int SelLength() { return GetSelLength(); }
  String SelText() { return GetSelText(); }
  bool Modified() { return GetModified(); }
  String EditText() { return GetEditText(); }

private:
  vcl::TColor FColorFontNeg = vcl::clWindowText;
  vcl::TColor FColorFontPos = vcl::clWindowText;
};

} // namespace qor
