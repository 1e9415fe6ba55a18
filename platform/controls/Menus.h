// Menus: TPopupMenu, the component type that controls refer to through their PopupMenu property.
//
// Only the type and its published properties exist; showing a menu is left to the window backend.
#pragma once

#include "platform/classes/Classes.h"

namespace vcl {

enum TPopupAlignment { paLeft, paRight, paCenter };

/// A context menu component (type only: controls refer to it, forms stream it).
class TPopupMenu : public TComponent {
  VCL_CLASS(TPopupMenu, TComponent)
public:
  explicit TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool V) { FAutoPopup = V; }
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment V) { FAlignment = V; }
  /// Records a request to show the menu at a screen point (fires OnPopup).
  void Popup(int X, int Y);
  int PopupCount() const { return FPopupCount; }
  const TNotifyEvent& OnPopup() const { return FOnPopup; }
  void SetOnPopup(const TNotifyEvent& V) { FOnPopup = V; }

private:
  bool FAutoPopup = true;
  TPopupAlignment FAlignment = paLeft;
  int FPopupCount = 0;
  TNotifyEvent FOnPopup;
};

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TPopupAlignment, "paLeft", "paRight", "paCenter")
