// What the single-line edit and the memo do alike, written once over either engine: switching the
// window-level read-only state, the frame widths, the style bits of the properties both have, and
// the edit messages both answer the same way (selection, undo, replace, limit, modified, read-only);
// and the keys and characters of a single-line text (the edit and the combo box's edit part).
#pragma once

#include "platform/controls/Controls.h"
#include "platform/controls/EditEngine.h"
#include "platform/controls/Input.h"

namespace vcl {

/// Sets the engine's read-only state and tells an existing window (EM_SETREADONLY).
template <class Engine>
void SetEngineReadOnly(TWinControl& Control, Engine& E, bool V) {
  if (V == E.ReadOnly()) return;
  E.SetReadOnly(V);
  if (Control.HandleAllocated()) Control.Perform(EM_SETREADONLY, V ? 1 : 0);
  Control.Invalidate();
}

/// The frame of an edit: none without a border, else 2 pixels with the 3-D look and 1 without.
inline TRect EditFrameWidths(TBorderStyle Border, bool Ctl3D) {
  if (Border == bsNone) return TRect{};
  const int w = Ctl3D ? 2 : 1;
  return TRect{w, w, w, w};
}

/// Adds the style bits of read-only, character case, hidden selection and the border.
template <class Engine>
void AddEditStyles(TCreateParams& P, const Engine& E, bool HideSelection, TBorderStyle Border, bool Ctl3D) {
  if (E.ReadOnly()) P.Style |= ES_READONLY;
  if (E.CharCase() == ecUpperCase) P.Style |= ES_UPPERCASE;
  if (E.CharCase() == ecLowerCase) P.Style |= ES_LOWERCASE;
  if (!HideSelection) P.Style |= ES_NOHIDESEL;
  if (Border == bsSingle) {
    if (Ctl3D) P.ExStyle |= WS_EX_CLIENTEDGE;
    else P.Style |= WS_BORDER;
  }
}

/// Answers the edit messages whose work is the same for every edit; Changed(bool) runs after an
/// edit of the text. Returns false for any other message.
template <class Engine, class ChangedFn>
bool EditEngineMessage(TWinControl& Control, Engine& E, TMessage& M, ChangedFn&& Changed) {
  switch (M.Msg) {
    case WM_UNDO:
    case EM_UNDO:
      M.Result = E.CanUndo() ? 1 : 0;
      Changed(E.Undo());
      return true;
    case EM_GETSEL: {
      const int s = E.SelStart(), e = s + E.SelLength();
      if (M.WParam) *reinterpret_cast<int*>(M.WParam) = s;
      if (M.LParam) *reinterpret_cast<int*>(M.LParam) = e;
      M.Result = static_cast<intptr_t>((s & 0xFFFF) | ((e & 0xFFFF) << 16));
      return true;
    }
    case EM_REPLACESEL:
      Changed(E.ReplaceSelection(M.LParam ? *reinterpret_cast<const String*>(M.LParam) : String()));
      return true;
    case EM_LIMITTEXT: E.SetMaxLength(static_cast<int>(M.WParam)); return true;
    case EM_CANUNDO: M.Result = E.CanUndo() ? 1 : 0; return true;
    case EM_EMPTYUNDOBUFFER: E.ClearUndo(); return true;
    case EM_GETMODIFY: M.Result = E.Modified() ? 1 : 0; return true;
    case EM_SETMODIFY: E.SetModified(M.WParam != 0); return true;
    case EM_SETREADONLY: {
      E.SetReadOnly(M.WParam != 0);
      TCreateParams& p = const_cast<TCreateParams&>(Control.WindowParams());
      if (M.WParam) p.Style |= ES_READONLY;
      else p.Style &= ~ES_READONLY;
      M.Result = 1;
      return true;
    }
    default: return false;
  }
}

/// The default action of WM_KEYDOWN on a single-line text: caret moves, Delete, Shift+Delete,
/// Ctrl/Shift+Insert. Changed(bool) runs after an edit of the text.
template <class ChangedFn>
void SingleLineKeyAction(TWinControl& Control, TEditEngine& E, Word Key, TShiftState Shift, ChangedFn&& Changed) {
  const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_LEFT: E.MoveLeft(shift, ctrl); Control.Invalidate(); break;
    case VK_RIGHT: E.MoveRight(shift, ctrl); Control.Invalidate(); break;
    case VK_HOME: E.MoveHome(shift); Control.Invalidate(); break;
    case VK_END: E.MoveEnd(shift); Control.Invalidate(); break;
    case VK_DELETE:
      if (shift && !ctrl) Control.Perform(WM_CUT);
      else if (!shift && !ctrl) Changed(E.DeleteForward());
      break;
    case VK_INSERT:
      if (ctrl && !shift) Control.Perform(WM_COPY);
      else if (shift && !ctrl) Control.Perform(WM_PASTE);
      break;
    default: break;
  }
}

/// The default action of WM_CHAR on a single-line text: Backspace, the clipboard characters
/// (#3, #22, #24, #26) and typing.
template <class ChangedFn>
void SingleLineCharAction(TWinControl& Control, TEditEngine& E, Char Key, ChangedFn&& Changed) {
  switch (Key) {
    case 8: Changed(E.DeleteBack(CurrentShiftState().Contains(ssCtrl))); return;
    case 3: Control.Perform(WM_COPY); return;
    case 22: Control.Perform(WM_PASTE); return;
    case 24: Control.Perform(WM_CUT); return;
    case 26: Control.Perform(WM_UNDO); return;
    default: break;
  }
  if (Key >= 32 && Key != 127) Changed(E.Type(Key));
}

} // namespace vcl
