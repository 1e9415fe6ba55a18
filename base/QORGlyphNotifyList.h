// TQORGlyphNotifyList: the panels a pop-up component (calendar, calculator) tells when its glyph
// changed, so that their buttons take the new picture.
//
// A panel registers with Add and leaves with Remove; Notify calls RedrawGlyph on each registered
// panel. A panel may leave, or make another leave, while Notify runs (its RedrawGlyph may free a
// control, or unlink itself): Notify walks a snapshot and calls only the panels still registered at
// the moment of their call, so no removed panel is touched. A panel that registers during Notify
// is called from the next Notify on. Adding a panel twice keeps one entry. The owner of the list
// calls Forget from its Notification, so a panel freed while still listed is dropped.
#pragma once

#include "base/QORCustomBtnPanel.h"

#include <algorithm>
#include <vector>

namespace qor {

class TQORGlyphNotifyList {
public:
  void Add(TQORCustomBtnPanel* Panel) {
    if (Panel && !Contains(Panel)) FPanels.push_back(Panel);
  }
  void Remove(TQORCustomBtnPanel* Panel) { FPanels.erase(std::remove(FPanels.begin(), FPanels.end(), Panel), FPanels.end()); }
  /// Forgets a component that is going away (compared by address: while it is destroyed it is no
  /// longer a panel).
  void Forget(const vcl::TComponent* C) {
    FPanels.erase(std::remove_if(FPanels.begin(), FPanels.end(),
                                 [C](TQORCustomBtnPanel* P) { return static_cast<const vcl::TComponent*>(P) == C; }),
                  FPanels.end());
  }
  bool Contains(const TQORCustomBtnPanel* Panel) const {
    return std::find(FPanels.begin(), FPanels.end(), Panel) != FPanels.end();
  }
  int Count() const { return static_cast<int>(FPanels.size()); }
  void Clear() { FPanels.clear(); }

  void Notify() {
    const std::vector<TQORCustomBtnPanel*> snapshot = FPanels;
    for (TQORCustomBtnPanel* p : snapshot)
      if (Contains(p)) p->RedrawGlyph();
  }

private:
  std::vector<TQORCustomBtnPanel*> FPanels;
};

} // namespace qor
