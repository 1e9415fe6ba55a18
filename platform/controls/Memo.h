// The multi-line edit: TCustomMemo/TMemo on the memo engine, its Lines view, and copy painting.
//
// The memo's DefaultHandler is its window procedure, as for the single-line edit: WM_KEYDOWN moves
// the caret by character, word (Ctrl), row, page, row start and end (Ctrl: text start and end),
// extends the selection with Shift and deletes; WM_CHAR types (#13 inserts the text's own line
// break when WantReturns, #9 a tab when WantTabs; #8 deletes backwards; #3, #22, #24 and #26 become
// WM_COPY, WM_PASTE, WM_CUT and WM_UNDO); the clipboard messages keep line breaks; WM_SETTEXT
// refuses a text above the capacity (MaxLength when above 0, else MemoCapacity()) with
// EInvalidOperation; a double click selects a word; WM_PAINT paints the visible rows only.
// Without WantReturns Enter goes to the form's default button; without WantTabs Tab moves the
// focus. Typing or pasting past the capacity is refused with a beep.
//
// Lines is a view of the text, not a copy: it reads the lines from the engine, and its Text is the
// text byte for byte (line breaks as stored, no break added at the end).
#pragma once

#include "platform/controls/MemoEngine.h"
#include "platform/classes/Strings.h"
#include "platform/controls/StdCtrls.h"

namespace vcl {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo;

/// The lines of a memo, read from and written to its text.
class TMemoStrings : public TStrings {
  VCL_CLASS(TMemoStrings, TStrings)
public:
  explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo) {}
  int Count() const override;
  String Get(int Index) const override;
  void Put(int Index, const String& S) override;
  void Insert(int Index, const String& S) override;
  void Delete(int Index) override;
  void Clear() override;
  /// The memo's text as stored.
  String Text() const override;
  /// Assigns the memo's text (raises when it is above the capacity).
  void SetText(const String& Value) override;

protected:
  TCustomMemo* FMemo;
};

/// Paints Text into a device context as a memo with this font, alignment and wrapping shows it
/// inside Bounds (the copy painting of replicated controls; no window is involved).
void PaintMemoCopy(HDC DC, const TRect& Bounds, const TFont& Font, TColor Color, const String& Text,
                   TAlignment Alignment, bool WordWrap);

class TCustomMemo : public TWinControl {
  VCL_CLASS(TCustomMemo, TWinControl)
public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  TMemoEngine& Engine() { return FEngine; }
  const TMemoEngine& Engine() const { return FEngine; }
  /// The lines (a view of the text).
  virtual TStrings* Lines() const { return FLines; }
  void SetLines(TStrings* Value);

  int MaxLength() const { return FEngine.MaxLength(); }
  void SetMaxLength(int V) { FEngine.SetMaxLength(V); }
  /// The most characters the memo holds (MaxLength when above 0, else MemoCapacity()).
  int Capacity() const { return FEngine.Capacity(); }
  /// The window-level read-only state: user edits are refused, key events still fire.
  bool EditReadOnly() const { return FEngine.ReadOnly(); }
  void SetEditReadOnly(bool V);
  bool ReadOnly() const { return EditReadOnly(); }
  void SetReadOnly(bool V) { SetEditReadOnly(V); }
  TEditCharCase CharCase() const { return static_cast<TEditCharCase>(FEngine.CharCase()); }
  /// Converts typed and pasted text; the stored text is never rewritten.
  void SetCharCase(TEditCharCase V) { FEngine.SetCharCase(static_cast<int>(V)); }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment V);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle V);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool V) { FWantReturns = V; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool V) { FWantTabs = V; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool V);
  /// Entering the control selects everything (off by default for multi-line text).
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool V) { FAutoSelect = V; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool V) { FHideSelection = V; Invalidate(); }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle V);
  bool Modified() const { return FEngine.Modified(); }
  void SetModified(bool V) { FEngine.SetModified(V); }

  int SelStart() const { return FEngine.SelStart(); }
  void SetSelStart(int V);
  int SelLength() const { return FEngine.SelLength(); }
  void SetSelLength(int V);
  String SelText() const { return FEngine.SelText(); }
  /// Replaces the selection (an assignment: MaxLength does not apply); runs Change.
  void SetSelText(const String& V);
  void SelectAll();
  void ClearSelection() { Perform(WM_CLEAR); }
  void Clear() { SetText(String()); }
  void CopyToClipboard() { Perform(WM_COPY); }
  void CutToClipboard() { Perform(WM_CUT); }
  void PasteFromClipboard() { Perform(WM_PASTE); }
  void Undo() { Perform(EM_UNDO); }
  bool CanUndo() const { return FEngine.CanUndo(); }
  void ClearUndo() { FEngine.ClearUndo(); }
  /// The caret as column (X) and line (Y).
  TPoint CaretPos() const;

  /// The first visible row and the horizontal scroll offset in pixels.
  int TopRow() const { return FTopRow; }
  int ScrollX() const { return FScrollX; }
  /// Rows that fit in the client area (at least 1).
  int VisibleRows() const;
  /// Scrolls so that the caret is visible.
  void ScrollCaret();

  TRect FrameWidths() const override;
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& V) { FOnChange = V; }
  void Loaded() override;

protected:
  String GetText() const override { return FEngine.Text(); }
  /// Runs after every real change of the text; fires OnChange.
  virtual void Change();
  /// Runs after the caret or the selection moved (the rich edit tells OnSelectionChange).
  virtual void SelectionChanged() {}
  /// Raises the capacity error of an assignment above the capacity.
  [[noreturn]] virtual void CapacityError();
  /// Assigns the stored text (WM_SETTEXT's work, after the capacity check).
  virtual bool AssignText(const String& Value) { return FEngine.SetText(Value); }
  /// Paints one row's text at (X, Y); the rich edit paints its runs.
  virtual void PaintRow(TCanvas& Canvas, int Start, int End, int X, int Y);
  /// Width in pixels of the characters [Start, End) as painted.
  virtual int RowWidth(int Start, int End);
  /// The alignment of the row starting at Start (the rich edit's paragraphs have their own).
  virtual TAlignment RowAlignment(int Start) { (void)Start; return FAlignment; }
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Resize() override;
  void CMFontChanged(TMessage& Message) override;
  void WMChar(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  /// Assigns a text without the capacity check (a message shown in place of a content too large).
  void AssignUnlimited(const String& Value) { Changed(AssignText(Value)); }
  /// Re-lays the rows out (font, width or WordWrap changed).
  void Relayout();
  void Changed(bool TextChanged);

private:
  friend class TMemoStrings;
  void KeyAction(Word Key, TShiftState Shift);
  void CharAction(Char Key);
  void Moved();
  void PaintClient(HDC DC);
  int PositionAt(TPoint P);
  int RowX(int Start, int End);

  TMemoEngine FEngine;
  TStrings* FLines = nullptr;
  TAlignment FAlignment = taLeftJustify;
  TScrollStyle FScrollBars = ssNone;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FWordWrap = true;
  bool FHideSelection = true;
  bool FAutoSelect = false;
  TBorderStyle FBorderStyle = bsSingle;
  Char FPendingChar = 0;
  int FTopRow = 0;
  int FScrollX = 0;
  TNotifyEvent FOnChange;

protected:
  /// Replaces the lines view (the rich edit installs its own).
  void SetLinesView(TStrings* View);
};

class TMemo : public TCustomMemo {
  VCL_CLASS(TMemo, TCustomMemo)
public:
  explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")
