// The rich edit: TCustomRichEdit/TRichEdit, the memo with runs of character attributes and
// paragraph alignment.
//
// The text lives in the memo engine; the runs follow every edit (typed text takes the attributes
// of the character before it, or those set with SetSelAttributes while nothing is selected). Text
// is the plain text. Lines->SetText (and so Lines.Assign of a blob field) reads rich text when the
// bytes start with "{\rtf" and PlainText is off, and takes any other bytes as plain text, kept as
// they are (bytes that are not UTF-8 show as U+FFFD); RichText() writes the content as RTF. An
// assignment above the capacity raises EOutOfResources. The events: OnSelectionChange after every
// caret, selection or text change; OnResizeRequest when the height the content needs changes;
// OnSaveClipboard when the control goes away while the clipboard holds what it copied (answering
// False clears the clipboard); the mouse-wheel events before the control scrolls (Handled stops
// it); OnProtectChange exists for forms that assign it (no text is protected in this subset).
#pragma once

#include "platform/controls/Memo.h"
#include "platform/controls/RichText.h"

namespace vcl {

using TRichEditProtectChange = std::function<void(TObject* Sender, int StartPos, int EndPos, bool& AllowChange)>;
using TRichEditResizeEvent = std::function<void(TObject* Sender, TRect Rect)>;
using TRichEditSaveClipboard = std::function<void(TObject* Sender, int NumObjects, int NumChars, bool& SaveClipboard)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

class TCustomRichEdit;

/// The rich edit's lines: SetText reads rich text (unless PlainText); Text is the plain text.
class TRichEditStrings : public TMemoStrings {
  VCL_CLASS(TRichEditStrings, TMemoStrings)
public:
  explicit TRichEditStrings(TCustomRichEdit* Edit);
  void SetText(const String& Value) override;

private:
  TCustomRichEdit* FRich;
};

class TCustomRichEdit : public TCustomMemo {
  VCL_CLASS(TCustomRichEdit, TCustomMemo)
public:
  explicit TCustomRichEdit(TComponent* AOwner);
  ~TCustomRichEdit() override;

  /// Off: Lines loads and RichText writes rich text. On: both are the plain text.
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool V) { FPlainText = V; }
  /// The inner margin in pixels (kept and streamed for forms that set it).
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int V) { FBorderWidth = V < 0 ? 0 : V; Invalidate(); }
  bool HideScrollBars() const { return FHideScrollBars; }
  void SetHideScrollBars(bool V) { FHideScrollBars = V; }

  /// The text with its runs.
  TRichDocument Document() const;
  /// Replaces the content (an assignment; raises EOutOfResources above the capacity).
  void SetDocument(const TRichDocument& Doc);
  const std::vector<TRichRun>& Runs() const { return FRuns; }
  /// Loads stored bytes as Lines->SetText does.
  void LoadFromBytes(const String& Bytes);
  /// The content as stored: RTF, or the plain text when PlainText.
  String SaveToBytes() const;
  String RichText() const;

  /// The attributes where a plain text has none: the control's font.
  TCharAttributes DefAttributes() const { return TCharAttributes::Of(*Font()); }
  /// The attributes at the selection's start (of the next typed character when nothing is selected).
  TCharAttributes SelAttributes() const;
  /// Formats the selection, or the next typed characters when nothing is selected.
  void SetSelAttributes(const TCharAttributes& A);
  /// The alignment of the caret's paragraph; setting it aligns every paragraph of the selection.
  TAlignment ParagraphAlignment() const;
  void SetParagraphAlignment(TAlignment A);

  const TRichEditProtectChange& OnProtectChange() const { return FOnProtectChange; }
  void SetOnProtectChange(const TRichEditProtectChange& V) { FOnProtectChange = V; }
  const TRichEditResizeEvent& OnResizeRequest() const { return FOnResizeRequest; }
  void SetOnResizeRequest(const TRichEditResizeEvent& V) { FOnResizeRequest = V; }
  const TRichEditSaveClipboard& OnSaveClipboard() const { return FOnSaveClipboard; }
  void SetOnSaveClipboard(const TRichEditSaveClipboard& V) { FOnSaveClipboard = V; }
  const TNotifyEvent& OnSelectionChange() const { return FOnSelectionChange; }
  void SetOnSelectionChange(const TNotifyEvent& V) { FOnSelectionChange = V; }
  const TMouseWheelEvent& OnMouseWheel() const { return FOnMouseWheel; }
  void SetOnMouseWheel(const TMouseWheelEvent& V) { FOnMouseWheel = V; }
  const TMouseWheelUpDownEvent& OnMouseWheelDown() const { return FOnMouseWheelDown; }
  void SetOnMouseWheelDown(const TMouseWheelUpDownEvent& V) { FOnMouseWheelDown = V; }
  const TMouseWheelUpDownEvent& OnMouseWheelUp() const { return FOnMouseWheelUp; }
  void SetOnMouseWheelUp(const TMouseWheelUpDownEvent& V) { FOnMouseWheelUp = V; }

protected:
  /// Fires the wheel events; True when a handler took the wheel.
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  void Change() override;
  void SelectionChanged() override;
  [[noreturn]] void CapacityError() override;
  bool AssignText(const String& Value) override;
  void PaintRow(TCanvas& Canvas, int Start, int End, int X, int Y) override;
  int RowWidth(int Start, int End) override;
  TAlignment RowAlignment(int Start) override;
  void WMCopy(TMessage& Message) override;
  void WMCut(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

private:
  void Replaced(int Start, int Removed, int Inserted);
  size_t SplitAt(int Pos);
  const TRichRun* RunAt(int Pos) const;
  void Formatted();
  void NoteClipboard();

  std::vector<TRichRun> FRuns;
  bool FPlainText = false;
  bool FHideScrollBars = true;
  int FBorderWidth = 0;
  bool FHasInsertAttr = false;
  TCharAttributes FInsertAttr;
  bool FAssigning = false;
  bool FOwnsClipboard = false;
  String FClipboardText;
  int FRequestedHeight = -1;
  TRichEditProtectChange FOnProtectChange;
  TRichEditResizeEvent FOnResizeRequest;
  TRichEditSaveClipboard FOnSaveClipboard;
  TNotifyEvent FOnSelectionChange;
  TMouseWheelEvent FOnMouseWheel;
  TMouseWheelUpDownEvent FOnMouseWheelDown, FOnMouseWheelUp;
};

class TRichEdit : public TCustomRichEdit {
  VCL_CLASS(TRichEdit, TCustomRichEdit)
public:
  explicit TRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {}
};

} // namespace vcl
