// The page control and its tab sheets: a strip of tabs over a stack of pages, of which the
// active one is shown.
//
// A tab sheet joins a page control by being parented to it (in code, or nested in a form file);
// the sheets keep the order in which they joined. Only the active sheet is visible; the others are
// hidden, so the focus and painting never reach them. Clicking a tab activates its sheet.
#pragma once

#include "platform/controls/Controls.h"

#include <vector>

namespace vcl {

class TPageControl;

class TTabSheet : public TCustomControl {
  VCL_CLASS(TTabSheet, TCustomControl)
public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;
  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  /// The sheet's position among its page control's sheets (-1 without one).
  int PageIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool V);
  void SetParent(TWinControl* AParent) override;

private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
};

class TPageControl : public TCustomControl {
  VCL_CLASS(TPageControl, TCustomControl)
public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  int PageCount() const { return static_cast<int>(FPages.size()); }
  /// The Index-th sheet; EListError out of range.
  TTabSheet* Pages(int Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  /// Shows Value and hides the other sheets; Value must be one of this control's sheets or nil.
  void SetActivePage(TTabSheet* Value);
  int ActivePageIndex() const;
  void SetActivePageIndex(int Index);
  /// Height of the tab strip above the pages.
  static constexpr int TabHeight = 20;
  /// The rectangle of a sheet's tab in client coordinates (empty for an invisible tab).
  TRect TabRect(int Index) const;
  void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Loaded() override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void LayoutPages();
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  String FStreamedActive;
};

} // namespace vcl
