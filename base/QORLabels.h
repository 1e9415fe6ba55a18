// The base library's labels and lines: TQORCustomLabel (the platform label with an effect style),
// TQORLIBLabel (its published form), TQORHLine and TQORVLine (an etched line).
//
// The effect style paints the caption a second time, one pixel off, under the text: elsSunken in
// the highlight colour below right (the text looks pressed in), elsRaised in the highlight colour
// above left and elsShadow in the shadow colour below right. elsNone paints the caption once.
#pragma once

#include "base/QORTypes.h"
#include "platform/controls/StdCtrls.h"

namespace qor {

enum TQORLabelEffect : uint8_t { elsNone, elsSunken, elsRaised, elsShadow };

class TQORCustomLabel : public vcl::TCustomLabel {
  VCL_CLASS(TQORCustomLabel, vcl::TCustomLabel)
  QOR_VERSION_ACCESSORS
public:
  explicit TQORCustomLabel(vcl::TComponent* AOwner);
  TQORLabelEffect EffectStyle() const { return FEffect; }
  void SetEffectStyle(TQORLabelEffect Value);

protected:
  void Paint() override;

private:
  TQORLabelEffect FEffect = elsNone;
};

/// The properties a published label (plain or data-aware) republishes from the platform label.
template <class C> void PublishLabelSet(vcl::TPropertyTable<C>& P) {
  using namespace vcl;
  P.Add("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  P.Add("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment).Default(taLeftJustify);
  PublishAnchorsAndConstraints(P);
  P.Add("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(true);
  PublishBiDi(P);
  PublishColor(P, clBtnFace);
  PublishDrag(P, true);
  PublishEnabled(P);
  P.Add("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
  PublishFont(P);
  PublishParentColor(P, true);
  PublishParentFont(P);
  PublishHints(P);
  P.Add("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(true);
  P.Add("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).Default(false);
  P.Add("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(tlTop);
  PublishVisible(P);
  P.Add("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
  PublishMouseEvents(P, true);
  PublishDragEvents(P, true);
  PublishMouseButtonEvents(P);
  PublishStartEvents(P, true);
}

class TQORLIBLabel : public TQORCustomLabel {
  VCL_CLASS(TQORLIBLabel, TQORCustomLabel)
public:
  explicit TQORLIBLabel(vcl::TComponent* AOwner) : TQORCustomLabel(AOwner) {}
};

/// An etched horizontal line across the control's width (Raised: light above dark).
class TQORHLine : public vcl::TGraphicControl {
  VCL_CLASS(TQORHLine, vcl::TGraphicControl)
  QOR_VERSION_ACCESSORS
public:
  explicit TQORHLine(vcl::TComponent* AOwner);
  bool Raised() const { return FRaised; }
  void SetRaised(bool Value);

protected:
  void Paint() override;
  /// Horizontal: true for TQORHLine.
  virtual bool Horizontal() const { return true; }

private:
  bool FRaised = false;
};

/// The same line, vertical, down the control's height.
class TQORVLine : public TQORHLine {
  VCL_CLASS(TQORVLine, TQORHLine)
public:
  explicit TQORVLine(vcl::TComponent* AOwner);

protected:
  bool Horizontal() const override { return false; }
};

} // namespace qor

VCL_ENUM_TYPEINFO(qor::TQORLabelEffect, "elsNone", "elsSunken", "elsRaised", "elsShadow")
