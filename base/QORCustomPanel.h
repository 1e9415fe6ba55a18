// TQORCustomPanel: the borderless panel every composite editor of the library is built on.
//
// A composite (a spin edit, a calculator edit, the combined date-time editor) is a panel that
// owns its inner controls, creates them in its constructor with itself as owner and parent, and
// frees them before it goes. This class gives such a panel what the whole family shares: no bevel
// and a one-blank caption (so no text shows through its children), the published Version, and
// three virtual operations that the composites override, declared in this order:
//
//   DoFontChange       called after the panel's font changed; here every child that follows its
//                      parent's font takes the new one and the panel repaints. Composites that
//                      size themselves by their inner edit override it and call this one first.
//   GetColor_Defaults  whether the state colours come from the library's global defaults; here a
//   SetColor_Defaults  flag of the panel. Composites forward both to their inner edit.
//
//   class TMyComposite : public qor::TQORCustomPanel {
//     void DoFontChange() override { TQORCustomPanel::DoFontChange(); /* re-size */ }
//   };
#pragma once

#include "base/QORTypes.h"
#include "platform/controls/ExtCtrls.h"

namespace qor {

class TQORCustomPanel : public vcl::TCustomPanel {
  VCL_CLASS(TQORCustomPanel, vcl::TCustomPanel)
public:
  explicit TQORCustomPanel(vcl::TComponent* AOwner);

  /// The panel's font changed: children following it take it anew, the panel repaints.
  virtual void DoFontChange();
  /// The state colours follow the library's global defaults.
  virtual bool GetColor_Defaults() const { return FColorDefaults; }
  virtual void SetColor_Defaults(bool Value) { FColorDefaults = Value; }

  bool Color_Defaults() const { return GetColor_Defaults(); }
  void SetColor_DefaultsProp(bool Value) { SetColor_Defaults(Value); }
  /// The library's version text; writing it has no effect and it is never stored.
  String Version() const { return QORVersion; }
  void SetVersion(const String&) {}

protected:
  void CMFontChanged(vcl::TMessage& Message) override;

private:
  bool FColorDefaults = true;
};

} // namespace qor
