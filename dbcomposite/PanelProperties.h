// The published members every panel-based composite of this folder lists in the same order: the
// anchors and constraints, the bidi mode, the colour (button face by default, not from the parent),
// Ctl3D, dragging, the enabled state, the font, the hints, the visibility and the enter and exit
// events. Each composite adds its own members before and after them.
#pragma once

#include "platform/controls/Controls.h"

namespace qor {

template <class C> void PublishPanelCommon(vcl::TPropertyTable<C>& P) {
  using namespace vcl;
  PublishAnchorsAndConstraints(P);
  PublishBiDi(P);
  PublishColor(P, clBtnFace);
  PublishParentColor(P, false);
  PublishParentCtl3D(P);
  PublishDrag(P, true);
  PublishEnabled(P);
  PublishFont(P);
  PublishParentFont(P);
  PublishHints(P);
  PublishVisible(P);
  PublishEnterExit(P);
}

} // namespace qor
