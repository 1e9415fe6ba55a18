// The control model: TControl, TWinControl, TGraphicControl and TCustomControl, message dispatch,
// focus, the keyboard and mouse handlers, and the window functions the appearance code uses.
//
// Owner and Parent are separate relations. The Owner (TComponent) frees the control and names it
// for streaming: controls on a form are owned by the form. The Parent (a TWinControl) is where the
// control is drawn and where its input arrives: a control on a panel is parented by the panel and
// still owned by the form. A TWinControl frees the controls it parents when it is destroyed (they
// leave their owner at once, so the owner never frees them a second time); a control that is freed
// leaves its parent first.
//
// Messages go through Perform(Msg, WParam, LParam), which runs WndProc synchronously; WndProc hands
// the message to Dispatch, which calls the named virtual handler (CMEnter, WMPaste, CNKeyDown ...).
// A handler that wants the inherited behaviour calls the base member; the last stop of every
// handler is DefaultHandler, the control's own "window procedure" (the edit's DefaultHandler types
// characters, moves the caret, pastes and paints).
//
// Input enters only through the entry points of Input.h; this file holds what they run.
#pragma once

#include "platform/controls/Menus.h"
#include "platform/controls/Messages.h"
#include "platform/graphics/Graphics.h"

#include <exception>
#include <functional>
#include <vector>

namespace vcl {

class TControl;
class TWinControl;
class TCustomForm;
using HWND = TWinControl*;

// ---- types ---------------------------------------------------------------------------------------

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
// TAlignment comes from Classes.h (fields use it too).
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
                imChinese, imSHanguel, imHanguel };
using TImeName = String;
/// Window borders; TBorderStyle (bsNone, bsSingle) is the same type.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

enum TControlStyleFlag { csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents,
                         csFramed, csSetCaption, csOpaque, csDoubleClicks, csFixedWidth,
                         csFixedHeight, csNoDesignVisible, csReplicatable, csNoStdEvents,
                         csDisplayDragImage, csReflector, csActionClient, csMenuEvents };
using TControlStyle = TSet<TControlStyleFlag>;
enum TControlStateFlag { csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded,
                         csFocusing, csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle,
                         csDocking };
using TControlState = TSet<TControlStateFlag>;

class TDragObject : public TObject {};
class TDragDockObject : public TDragObject {};

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
/// Same signature as TDragDropEvent (Target instead of Source), so both share one type descriptor.
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TStartDockEvent = std::function<void(TObject* Sender, TDragDockObject*& DragObject)>;
using TCanResizeEvent = std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent =
    std::function<void(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;

/// Size limits of a control (0: no limit).
class TSizeConstraints : public TPersistent {
  VCL_CLASS(TSizeConstraints, TPersistent)
public:
  TSizeConstraints() = default;
  void Assign(const TPersistent* Source) override;
  int MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int V) { SetValue(FMaxHeight, V); }
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int V) { SetValue(FMaxWidth, V); }
  int MinHeight() const { return FMinHeight; }
  void SetMinHeight(int V) { SetValue(FMinHeight, V); }
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int V) { SetValue(FMinWidth, V); }
  /// Applies the limits to a proposed size.
  void Constrain(int& Width, int& Height) const;
  TNotifyEvent OnChange;

private:
  void SetValue(int& Field, int V);
  int FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

/// The window attributes CreateParams fills in before a window handle is made.
struct TCreateParams {
  String Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  String WinClassName;
};

/// Packs a client point into a mouse message's LParam (X in the low 16 bits, Y in the high).
inline intptr_t PointToParam(int X, int Y) {
  return static_cast<intptr_t>((static_cast<uint32_t>(X) & 0xFFFFu) | ((static_cast<uint32_t>(Y) & 0xFFFFu) << 16));
}
inline TPoint ParamToPoint(intptr_t L) {
  return TPoint{static_cast<int16_t>(L & 0xFFFF), static_cast<int16_t>((L >> 16) & 0xFFFF)};
}

// ---- TControl -------------------------------------------------------------------------------------

/// Base of every visual control. Owner frees it; Parent (a TWinControl) shows it and routes its
/// input. Left and Top are relative to the parent's client area.
class TControl : public TComponent {
  VCL_CLASS(TControl, TComponent)
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  /// The windowed control that shows this one (nil: not shown anywhere).
  TWinControl* Parent() const { return FParent; }
  /// This control as a windowed control, nil when it is not one; a field read, for the paths
  /// that ask it on every invalidation.
  TWinControl* AsWinControl() const { return FAsWinControl; }
  /// Invalidation's note of the area it last found recorded for this control: while the note is
  /// current, invalidating the control again records nothing and needs no search.
  struct TInvalidNote {
    uint64_t Generation = 0;
    const TWinControl* Top = nullptr;
    const TWinControl* Wnd = nullptr;
    TRect R;
  };
  TInvalidNote& InvalidNote() const { return FInvalidNote; }
  /// Moves the control into another parent's child list (nil removes it).
  virtual void SetParent(TWinControl* AParent);
  /// The form reader's hook for nested objects: a TWinControl it is read inside becomes the parent.
  void SetParentComponent(TComponent* Value) override;
  /// The form writer nests a control inside its Parent.
  TComponent* GetParentComponent() const override;
  bool HasParent() const { return FParent != nullptr; }

  // Geometry.
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int V) { SetBounds(V, FTop, FWidth, FHeight); }
  void SetTop(int V) { SetBounds(FLeft, V, FWidth, FHeight); }
  void SetWidth(int V) { SetBounds(FLeft, FTop, V, FHeight); }
  void SetHeight(int V) { SetBounds(FLeft, FTop, FWidth, V); }
  /// Moves and sizes the control; a change of size ends in Resize (not while loading).
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  /// The client area in client coordinates (0, 0 at its top left).
  virtual TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  /// Sizes the control so that its client area gets the given size.
  void SetClientWidth(int V);
  void SetClientHeight(int V);
  /// Screen position of the client area's top left.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign V);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors V) { FAnchors = V; }
  TSizeConstraints* Constraints() const { return &FConstraints; }
  void SetConstraints(TSizeConstraints* V) { FConstraints.Assign(V); }

  // State.
  bool Visible() const { return FVisible; }
  void SetVisible(bool V);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  /// Visible here and in every parent up to the top.
  bool Showing() const;
  bool Enabled() const { return GetEnabled(); }
  void SetEnabledProp(bool V) { SetEnabled(V); }
  virtual bool GetEnabled() const { return FEnabled; }
  /// Stores the value and sends CM_ENABLEDCHANGED when it changed.
  virtual void SetEnabled(bool V);
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle V) { FControlStyle = V; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState V) { FControlState = V; }

  // Appearance.
  TColor Color() const { return FColor; }
  /// Setting a different colour clears ParentColor.
  void SetColor(TColor V);
  bool ParentColor() const { return FParentColor; }
  /// True takes the parent's colour at once and follows it.
  void SetParentColor(bool V);
  TFont* Font() const { return &FFont; }
  /// Copies the font; a different font clears ParentFont.
  void SetFont(TFont* V);
  bool ParentFont() const { return FParentFont; }
  /// True copies the parent's font now and follows its later changes.
  void SetParentFont(bool V);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor V);
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor V) { FDragCursor = V; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind V) { FDragKind = V; }
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode V) { FDragMode = V; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& V) { FHint = V; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool V);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool V);
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode V);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool V);
  /// Right-to-left alignment applies (a Middle-East locale and a right-to-left BiDiMode).
  virtual bool UseRightToLeftAlignment() const;
  virtual bool UseRightToLeftReading() const;
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* V);

  // Text.
  String Text() const { return GetText(); }
  /// Sends WM_SETTEXT and CM_TEXTCHANGED when the text differs.
  void SetText(const String& V);
  String Caption() const { return GetText(); }
  void SetCaption(const String& V) { SetText(V); }

  // Messages.
  /// Sends a message synchronously and returns its result.
  intptr_t Perform(unsigned Msg, intptr_t WParam = 0, intptr_t LParam = 0);
  /// First stop of every message; the default calls Dispatch.
  virtual void WndProc(TMessage& Message);
  /// Calls the named handler of the message, or DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  /// The control's own processing of a message nobody else took.
  virtual void DefaultHandler(TMessage& Message);

  // Painting and events.
  /// Marks the control for repainting (counted; RenderWindow paints).
  virtual void Invalidate();
  int InvalidateCount() const { return FInvalidateCount; }
  /// Paints the control now.
  virtual void Repaint();
  virtual void Click();
  virtual void DblClick();

  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& V) { FOnClick = V; }
  const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(const TNotifyEvent& V) { FOnDblClick = V; }
  const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
  void SetOnMouseDown(const TMouseEvent& V) { FOnMouseDown = V; }
  const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
  void SetOnMouseMove(const TMouseMoveEvent& V) { FOnMouseMove = V; }
  const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
  void SetOnMouseUp(const TMouseEvent& V) { FOnMouseUp = V; }
  const TNotifyEvent& OnResize() const { return FOnResize; }
  void SetOnResize(const TNotifyEvent& V) { FOnResize = V; }
  const TCanResizeEvent& OnCanResize() const { return FOnCanResize; }
  void SetOnCanResize(const TCanResizeEvent& V) { FOnCanResize = V; }
  const TConstrainedResizeEvent& OnConstrainedResize() const { return FOnConstrainedResize; }
  void SetOnConstrainedResize(const TConstrainedResizeEvent& V) { FOnConstrainedResize = V; }
  const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
  void SetOnDragDrop(const TDragDropEvent& V) { FOnDragDrop = V; }
  const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
  void SetOnDragOver(const TDragOverEvent& V) { FOnDragOver = V; }
  const TEndDragEvent& OnEndDrag() const { return FOnEndDrag; }
  void SetOnEndDrag(const TEndDragEvent& V) { FOnEndDrag = V; }
  const TStartDragEvent& OnStartDrag() const { return FOnStartDrag; }
  void SetOnStartDrag(const TStartDragEvent& V) { FOnStartDrag = V; }
  const TEndDragEvent& OnEndDock() const { return FOnEndDock; }
  void SetOnEndDock(const TEndDragEvent& V) { FOnEndDock = V; }
  const TStartDockEvent& OnStartDock() const { return FOnStartDock; }
  void SetOnStartDock(const TStartDockEvent& V) { FOnStartDock = V; }

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

  /// True while the object is alive (guards input code against handlers that free controls).
  static bool IsAlive(const TControl* C);

  /// Streaming predicates.
  bool IsColorStored() const { return !FParentColor; }
  bool IsFontStored() const { return !FParentFont; }
  bool IsShowHintStored() const { return !FParentShowHint; }
  bool IsBiDiModeStored() const { return !FParentBiDiMode; }
  bool IsConstraintsStored() const {
    return FConstraints.MaxHeight() || FConstraints.MaxWidth() || FConstraints.MinHeight() || FConstraints.MinWidth();
  }

protected:
  virtual String GetText() const { return FText; }
  /// Runs after a change of size (not while loading); fires OnResize.
  virtual void Resize();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  /// Asks the parent to lay out its aligned controls again.
  void RequestAlign();
  /// Sends a message to every child (TWinControl) — a no-op here.
  virtual void NotifyChildren(unsigned Msg) { (void)Msg; }

  // Named message handlers. Each default calls DefaultHandler unless it says otherwise.
  virtual void CMEnabledChanged(TMessage& Message);
  virtual void CMVisibleChanged(TMessage& Message);
  /// Invalidates and tells windowed children.
  virtual void CMColorChanged(TMessage& Message);
  /// Invalidates and tells windowed children.
  virtual void CMFontChanged(TMessage& Message);
  /// Takes the parent's colour when ParentColor (or when WParam carries it explicitly).
  virtual void CMParentColorChanged(TMessage& Message);
  /// Takes the parent's font when ParentFont.
  virtual void CMParentFontChanged(TMessage& Message);
  virtual void CMParentShowHintChanged(TMessage& Message);
  virtual void CMParentBiDiModeChanged(TMessage& Message);
  virtual void CMBiDiModeChanged(TMessage& Message);
  virtual void CMShowHintChanged(TMessage& Message);
  virtual void CMTextChanged(TMessage& Message);
  virtual void CMCursorChanged(TMessage& Message);
  virtual void CMMouseEnter(TMessage& Message);
  virtual void CMMouseLeave(TMessage& Message);
  virtual void CMHitTest(TMessage& Message);
  /// Result carries the control's data link (nil here).
  virtual void CMGetDataLink(TMessage& Message);
  virtual void CMEnter(TMessage& Message);
  virtual void CMExit(TMessage& Message);
  virtual void CMDialogKey(TMessage& Message);
  virtual void CMDialogChar(TMessage& Message);
  virtual void CMCtl3DChanged(TMessage& Message);
  virtual void CMParentCtl3DChanged(TMessage& Message);
  virtual void CMWantSpecialKey(TMessage& Message);
  virtual void WMSetText(TMessage& Message);
  virtual void WMPaint(TMessage& Message);
  virtual void WMNCPaint(TMessage& Message);
  virtual void WMEraseBkgnd(TMessage& Message);
  virtual void WMLButtonDown(TMessage& Message);
  virtual void WMLButtonUp(TMessage& Message);
  virtual void WMLButtonDblClk(TMessage& Message);
  virtual void WMRButtonDown(TMessage& Message);
  virtual void WMRButtonUp(TMessage& Message);
  virtual void WMMouseMove(TMessage& Message);
  virtual void WMCut(TMessage& Message);
  virtual void WMCopy(TMessage& Message);
  virtual void WMPaste(TMessage& Message);
  virtual void WMUndo(TMessage& Message);
  virtual void WMClear(TMessage& Message);
  virtual void WMKeyDown(TMessage& Message);
  virtual void WMKeyUp(TMessage& Message);
  virtual void WMChar(TMessage& Message);
  virtual void WMSetFocus(TMessage& Message);
  virtual void WMKillFocus(TMessage& Message);
  virtual void WMGetDlgCode(TMessage& Message);
  virtual void WMNextDlgCtl(TMessage& Message);
  virtual void WMSize(TMessage& Message);
  virtual void CNKeyDown(TMessage& Message);
  virtual void CNChar(TMessage& Message);
  virtual void CNCommand(TMessage& Message);

  /// Fields the derived controls set in their constructors.
  TColor FColor = clWindow;
  TControlStyle FControlStyle;
  TControlState FControlState;
  String FText;

private:
  friend class TWinControl;
  void FontChanged();
  void ApplyParentFont();
  void SetParentDirect(TWinControl* P) { FParent = P; }

  TWinControl* FParent = nullptr;
  TWinControl* FAsWinControl = nullptr;   // set by TWinControl for its lifetime
  mutable TInvalidNote FInvalidNote;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  mutable TSizeConstraints FConstraints;
  bool FVisible = true;
  bool FEnabled = true;
  bool FParentColor = true;
  mutable TFont FFont;
  bool FParentFont = true;
  bool FApplyingParentFont = false;
  TCursor FCursor = crDefault;
  TCursor FDragCursor = crDrag;
  TDragKind FDragKind = dkDrag;
  TDragMode FDragMode = dmManual;
  String FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  TPopupMenu* FPopupMenu = nullptr;
  int FInvalidateCount = 0;

  TNotifyEvent FOnClick, FOnDblClick, FOnResize;
  TMouseEvent FOnMouseDown, FOnMouseUp;
  TMouseMoveEvent FOnMouseMove;
  TCanResizeEvent FOnCanResize;
  TConstrainedResizeEvent FOnConstrainedResize;
  TDragDropEvent FOnDragDrop;
  TDragOverEvent FOnDragOver;
  TEndDragEvent FOnEndDrag, FOnEndDock;
  TStartDragEvent FOnStartDrag;
  TStartDockEvent FOnStartDock;
};

// ---- TWinControl -----------------------------------------------------------------------------------

/// A control with a (emulated) window: it can hold children, take the focus and receive keys.
class TWinControl : public TControl {
  VCL_CLASS(TWinControl, TControl)
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // Children.
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const;
  /// True when C is this control or one of its descendants.
  bool ContainsControl(const TControl* C) const;
  /// The child (not a grandchild) at a client point, or nil.
  TControl* ControlAtPos(TPoint P, bool AllowDisabled) const;
  /// Lays out the aligned children again.
  void Realign();

  // The window.
  /// The window handle, made on first use.
  HWND Handle();
  bool HandleAllocated() const { return FHandleAllocated; }
  void HandleNeeded() { (void)Handle(); }
  /// Destroys and re-creates the window (the text and state stay); counted.
  void RecreateWnd();
  /// Destroys the window; the next Handle() makes a new one from CreateParams.
  void DestroyHandle();
  /// How often the window was re-created.
  int RecreateCount() const { return FRecreateCount; }
  /// The parameters the window was made with (its style bits).
  const TCreateParams& WindowParams() const { return FParams; }
  uint32_t WindowStyle() const { return FParams.Style; }
  /// The frame painted in WM_NCPAINT: its width on each side.
  virtual TRect FrameWidths() const { return TRect{}; }
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;

  // Focus.
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool V);
  /// Position in the parent's tab order (-1 without parent).
  int TabOrder() const;
  void SetTabOrder(int V);
  /// Moves the focus here (ARCHITECTURE 6.1); EInvalidOperation when the control cannot focus.
  virtual void SetFocus();
  /// True while this control is its form's active control.
  virtual bool Focused() const;
  /// Visible and enabled, with every parent, on a visible form.
  virtual bool CanFocus() const;
  /// The descendants in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  /// The next (or previous) focusable control after CurControl among the descendants, wrapping.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
  /// Focuses the next control after CurControl (nil: the first).
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool V);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool V);
  bool IsCtl3DStored() const { return !FParentCtl3D; }
  TImeMode ImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode V) { FImeMode = V; }
  const TImeName& ImeName() const { return FImeName; }
  void SetImeName(const TImeName& V) { FImeName = V; }

  const TNotifyEvent& OnEnter() const { return FOnEnter; }
  void SetOnEnter(const TNotifyEvent& V) { FOnEnter = V; }
  const TNotifyEvent& OnExit() const { return FOnExit; }
  void SetOnExit(const TNotifyEvent& V) { FOnExit = V; }
  const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
  void SetOnKeyDown(const TKeyEvent& V) { FOnKeyDown = V; }
  const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
  void SetOnKeyPress(const TKeyPressEvent& V) { FOnKeyPress = V; }
  const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
  void SetOnKeyUp(const TKeyEvent& V) { FOnKeyUp = V; }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Repaint() override;
  void Loaded() override;
  /// The form writer writes the child controls that Root owns nested inside this control.
  void GetChildren(const std::function<void(TComponent*)>& Proc, const TComponent* Root) const override;

protected:
  /// Fills in the window's attributes; derived controls add their style bits.
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  virtual void DestroyWnd();
  /// Fires OnEnter (called by the default CM_ENTER handler).
  virtual void DoEnter();
  /// Fires OnExit (called by the default CM_EXIT handler).
  virtual void DoExit();
  /// Fires OnKeyDown; Key := 0 suppresses the default key action.
  virtual void KeyDown(Word& Key, TShiftState Shift);
  /// Fires OnKeyUp.
  virtual void KeyUp(Word& Key, TShiftState Shift);
  /// Fires OnKeyPress; Key := #0 suppresses the default character action.
  virtual void KeyPress(Char& Key);
  /// Paints the client area on DC (the default runs DefaultHandler's WM_PAINT).
  virtual void PaintWindow(HDC DC);
  /// Paints the graphic (windowless) children on the client DC.
  void PaintControls(HDC DC);
  /// Arranges the aligned children inside Rect.
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  /// Frees every parented control (also called by forms before their own members go).
  void DestroyControls();
  void NotifyChildren(unsigned Msg) override;

  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;
  void CMParentCtl3DChanged(TMessage& Message) override;
  void CMShowHintChanged(TMessage& Message) override;
  void CMBiDiModeChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void WMKeyDown(TMessage& Message) override;
  void WMKeyUp(TMessage& Message) override;
  void WMChar(TMessage& Message) override;
  void CNKeyDown(TMessage& Message) override;
  void WMPaint(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  /// Paints a frame of FrameWidths() in WM_NCPAINT: 2 pixels sunken, or a 1-pixel line.
  void PaintDefaultFrame();

private:
  friend class TControl;
  friend class TCustomForm;
  friend TCustomForm* GetParentForm(const TControl* Control);
  /// The form that previews this control's keys (KeyPreview), or nil.
  TWinControl* KeyPreviewForm() const;
  void InsertControl(TControl* C);
  void RemoveControl(TControl* C);
  void CreateHandle();

  std::vector<TControl*> FControls;       // z-order: last on top
  std::vector<TWinControl*> FTabList;     // tab order of the windowed children
  int FPendingTabOrder = -1;
  bool FTabStop = false;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  TImeMode FImeMode = imDontCare;
  TImeName FImeName;
  bool FHandleAllocated = false;
  int FRecreateCount = 0;
  TCreateParams FParams;
  bool FAligning = false;
  bool FIsForm = false;
  TNotifyEvent FOnEnter, FOnExit;
  TKeyEvent FOnKeyDown, FOnKeyUp;
  TKeyPressEvent FOnKeyPress;
};

/// A windowless control painted by its parent (labels, speed buttons).
class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)
public:
  explicit TGraphicControl(TComponent* AOwner);
  TCanvas* Canvas() { return &FCanvas; }

protected:
  /// Paints the control on Canvas (the default does nothing).
  virtual void Paint() {}
  void WMPaint(TMessage& Message) override;

private:
  TCanvas FCanvas;
};

/// A windowed control that paints itself on a canvas.
class TCustomControl : public TWinControl {
  VCL_CLASS(TCustomControl, TWinControl)
public:
  explicit TCustomControl(TComponent* AOwner);
  TCanvas* Canvas() { return &FCanvas; }

protected:
  /// Paints the client area on Canvas (the default fills it with Color).
  virtual void Paint();
  void PaintWindow(HDC DC) override;

private:
  TCanvas FCanvas;
};

/// The form a control is on (the top of its parent chain), or nil.
TCustomForm* GetParentForm(const TControl* Control);

// ---- window functions -------------------------------------------------------------------------------

/// Whole-window DC of a control, (0, 0) at its outer top left; release with ReleaseDC.
HDC GetWindowDC(HWND Wnd);
/// Client-area DC of a control.
HDC GetDC(HWND Wnd);
int ReleaseDC(HWND Wnd, HDC DC);
/// The window's rectangle in screen coordinates.
bool GetWindowRect(HWND Wnd, TRect* R);
bool GetClientRect(HWND Wnd, TRect* R);
intptr_t SendMessage(HWND Wnd, unsigned Msg, intptr_t WParam, intptr_t LParam);
/// Queues a message until Application->ProcessMessages; false for a nil window.
bool PostMessage(HWND Wnd, unsigned Msg, intptr_t WParam, intptr_t LParam);
/// Delivers every queued message (also those queued meanwhile); returns how many ran.
int DeliverPostedMessages(const std::function<void(const std::exception_ptr&)>& OnError);
/// Drops the queued messages of a window that goes away.
void DiscardPostedMessages(TWinControl* Wnd);
int PostedMessageCount();
/// Repaints: RDW_FRAME the frame (WM_NCPAINT), RDW_INVALIDATE / RDW_ERASE the client (WM_PAINT).
bool RedrawWindow(HWND Wnd, const TRect* Update, void* Region, unsigned Flags);
bool InvalidateRect(HWND Wnd, const TRect* R, bool Erase);
/// Fixed, known metrics (SM_CXVSCROLL 17 ...); SM_CXSCREEN/SM_CYSCREEN follow Screen.
int GetSystemMetrics(int Index);
void SetSystemMetric(int Index, int Value);
void ResetSystemMetrics();
/// Negative while the key is held (ssShift, ssCtrl, ssAlt of the current key stroke).
short GetKeyState(int VirtKey);
/// The focused window (the active form's active control, or the form), or nil.
HWND GetFocus();
/// Paints a window and its windowed children: WM_NCPAINT then WM_PAINT, parents first. Rendering
/// a top-level window in full also drops what was invalid in it.
void RenderWindow(TWinControl* Wnd);

// ---- invalidation ------------------------------------------------------------------------------------
//
// Invalidate() records what must be repainted: a visible windowed control its whole window, any
// other control (a label, a hidden window) its bounds on its parent. UpdateInvalidRects repaints
// exactly that: each recorded window gets WM_NCPAINT then WM_PAINT, followed by its windowed
// children that overlap the rectangle, parents first, with every DC clipped to the rectangle (and,
// as always, to the window's visible part). A window backend calls it after each batch of input
// and presents the rectangles it returns.

/// Records the area of C for the next UpdateInvalidRects of its top-level window.
void InvalidateControl(TControl* C);
/// The rectangles waiting to be repainted in Top (its window coordinates), in the order recorded.
std::vector<TRect> InvalidRects(const TWinControl* Top);
/// Repaints what is invalid in the top-level window Top and returns those rectangles (Top's window
/// coordinates); nothing is invalid afterwards.
std::vector<TRect> UpdateInvalidRects(TWinControl* Top);
/// Forgets what is invalid in Top without painting.
void ValidateWindow(TWinControl* Top);
/// Makes every control's note of its recorded area stale (a control moved to another parent).
void DropInvalidNotes();
/// The part of the window (Client: of its client area) that its ancestors leave visible, in the
/// top-level window's coordinates, narrowed to the rectangle being repainted when a repaint runs.
TRect VisibleWindowClip(const TWinControl* Wnd, bool Client);
/// Paints a 1-pixel bevel along the inside of R (right and bottom exclusive): the top and left
/// edges in TopLeft, the bottom and right edges in BottomRight (raised: light then dark).
void DrawBevel(HDC DC, const TRect& R, TColor TopLeft, TColor BottomRight);
void DrawBevel(TCanvas& Canvas, const TRect& R, TColor TopLeft, TColor BottomRight);

/// Fills the ellipse inscribed in R with a colour, one pixel-exact span per row (radio buttons).
void FillEllipse(TCanvas& Canvas, const TRect& R, TColor Color);

/// True while UpdateInvalidRects paints.
bool PartialRepaintRunning();
/// The top-level window coordinates of a control's bounds.
TRect ControlRectInForm(const TControl* C);
/// Forgets a control that is being destroyed.
void InvalidControlDestroyed(const TControl* C);
/// Where the control's window lies inside its form's window (its DCs' origin on the device).
TPoint WindowOriginInForm(const TControl* C);

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")
VCL_ENUM_TYPEINFO(vcl::TAnchorKind, "akLeft", "akTop", "akRight", "akBottom")
VCL_SET_TYPEINFO("TAnchors", vcl::TAnchorKind)
VCL_ENUM_TYPEINFO(vcl::TBiDiMode, "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly")
VCL_ENUM_TYPEINFO(vcl::TMouseButton, "mbLeft", "mbRight", "mbMiddle")
VCL_ENUM_TYPEINFO(vcl::TDragMode, "dmManual", "dmAutomatic")
VCL_ENUM_TYPEINFO(vcl::TDragKind, "dkDrag", "dkDock")
VCL_ENUM_TYPEINFO(vcl::TImeMode, "imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha", "imAlpha", "imHira",
                  "imSKata", "imKata", "imChinese", "imSHanguel", "imHanguel")
VCL_ENUM_TYPEINFO(vcl::TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin")
VCL_ENUM_TYPEINFO(vcl::TShiftStateFlag, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble")
VCL_SET_TYPEINFO("TShiftState", vcl::TShiftStateFlag)
VCL_EVENT_TYPEINFO(vcl::TKeyEvent, "TKeyEvent")
VCL_EVENT_TYPEINFO(vcl::TKeyPressEvent, "TKeyPressEvent")
VCL_EVENT_TYPEINFO(vcl::TMouseEvent, "TMouseEvent")
VCL_EVENT_TYPEINFO(vcl::TMouseMoveEvent, "TMouseMoveEvent")
VCL_EVENT_TYPEINFO(vcl::TDragDropEvent, "TDragDropEvent")
VCL_EVENT_TYPEINFO(vcl::TDragOverEvent, "TDragOverEvent")
VCL_EVENT_TYPEINFO(vcl::TStartDragEvent, "TStartDragEvent")
VCL_EVENT_TYPEINFO(vcl::TStartDockEvent, "TStartDockEvent")
VCL_EVENT_TYPEINFO(vcl::TCanResizeEvent, "TCanResizeEvent")
VCL_EVENT_TYPEINFO(vcl::TConstrainedResizeEvent, "TConstrainedResizeEvent")

namespace vcl {

/// Adds the usual published properties of a control class to its table. Each helper adds one
/// group, so a TXxx class lists exactly what it publishes.
template <typename C> void PublishAnchorsAndConstraints(TPropertyTable<C>& P) {
  P.Add("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
  P.Add("Constraints", &TControl::Constraints, &TControl::SetConstraints).Stored(&TControl::IsConstraintsStored);
}
template <typename C> void PublishBiDi(TPropertyTable<C>& P) {
  P.Add("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).Stored(&TControl::IsBiDiModeStored);
  P.Add("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
}
template <typename C> void PublishColor(TPropertyTable<C>& P, TColor Default) {
  P.Add("Color", &TControl::Color, &TControl::SetColor).Default(Default).Stored(&TControl::IsColorStored);
}
template <typename C> void PublishParentColor(TPropertyTable<C>& P, bool Default) {
  P.Add("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(Default);
}
template <typename C> void PublishFont(TPropertyTable<C>& P) {
  P.Add("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
}
template <typename C> void PublishParentFont(TPropertyTable<C>& P) {
  P.Add("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
}
template <typename C> void PublishCtl3D(TPropertyTable<C>& P) {
  P.Add("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Stored(&TWinControl::IsCtl3DStored);
}
template <typename C> void PublishParentCtl3D(TPropertyTable<C>& P) {
  P.Add("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(true);
}
template <typename C> void PublishDrag(TPropertyTable<C>& P, bool WithKind) {
  P.Add("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag);
  if (WithKind) P.Add("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  P.Add("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
}
template <typename C> void PublishEnabled(TPropertyTable<C>& P) {
  P.Add("Enabled", &TControl::Enabled, &TControl::SetEnabledProp).Default(true);
}
template <typename C> void PublishIme(TPropertyTable<C>& P) {
  P.Add("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode).Default(imDontCare);
  P.Add("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName);
}
template <typename C> void PublishHints(TPropertyTable<C>& P) {
  P.Add("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  P.Add("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  P.Add("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
}
template <typename C> void PublishTabs(TPropertyTable<C>& P, bool TabStopDefault) {
  P.Add("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
  P.Add("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(TabStopDefault);
}
template <typename C> void PublishVisible(TPropertyTable<C>& P) {
  P.Add("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
}
template <typename C> void PublishMouseEvents(TPropertyTable<C>& P, bool WithDblClick) {
  P.Add("OnClick", &TControl::OnClick, &TControl::SetOnClick);
  if (WithDblClick) P.Add("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick);
}
template <typename C> void PublishDragEvents(TPropertyTable<C>& P, bool WithDock) {
  P.Add("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
  P.Add("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver);
  if (WithDock) P.Add("OnEndDock", &TControl::OnEndDock, &TControl::SetOnEndDock);
  P.Add("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag);
}
template <typename C> void PublishEnterExit(TPropertyTable<C>& P) {
  P.Add("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter);
  P.Add("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit);
}
template <typename C> void PublishKeyEvents(TPropertyTable<C>& P) {
  P.Add("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown);
  P.Add("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress);
  P.Add("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp);
}
template <typename C> void PublishMouseButtonEvents(TPropertyTable<C>& P) {
  P.Add("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown);
  P.Add("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove);
  P.Add("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp);
}
template <typename C> void PublishStartEvents(TPropertyTable<C>& P, bool WithDock) {
  if (WithDock) P.Add("OnStartDock", &TControl::OnStartDock, &TControl::SetOnStartDock);
  P.Add("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag);
}

} // namespace vcl
