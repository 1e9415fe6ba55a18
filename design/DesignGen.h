// The design options and the float and currency property editors of the base design package.
//
// The options are process-wide switches the About/Config dialog changes (DesignAbout.h loads and
// stores them). The currency editors read them at every formatting call, so a change shows at the
// inspector's next refresh; the calculator editor is registered only when DesignCalcInFloats is
// set when the package registers, so a change of that switch applies at the designer's next start.
#pragma once

#include "platform/designintf/DesignIntf.h"

namespace qor {

/// Currency property editors show thousands separators (default False).
extern bool DesignThousandSeparators;
/// Currency property editors show the currency symbol (default True).
extern bool DesignCurrencySymbol;
/// Float properties offer the calculator dialog (default True).
extern bool DesignCalcInFloats;

/// Float properties with a calculator dialog ("QOR Calc").
class TQORCalcProperty : public vcl::TFloatProperty {
public:
  using vcl::TFloatProperty::TFloatProperty;
  void Edit() override;
  vcl::TPropertyAttributes GetAttributes() override;
};

/// TQORCurrency properties (hundredths) in the library's currency format.
class TQORCurrProperty : public vcl::TPropertyEditor {
public:
  using vcl::TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  vcl::TPropertyAttributes GetAttributes() override;
  int GetEditLimit() override { return 19; }
  vcl::String GetValue() override;
  void SetValue(const vcl::String& Value) override;
};

/// Currency properties (ten-thousandths) in the library's currency format.
class TQORCurrencyProperty : public vcl::TPropertyEditor {
public:
  using vcl::TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  vcl::TPropertyAttributes GetAttributes() override;
  int GetEditLimit() override { return 32; }
  vcl::String GetValue() override;
  void SetValue(const vcl::String& Value) override;
};

} // namespace qor
