// The About/Config component editor, its dialog and the persistence of the design options.
//
// Every registered component gets the verb "Abo&ut/Config QORLIB". It opens TDesAboutForm
// modally; the dialog's check boxes change DesignThousandSeparators, DesignCurrencySymbol and
// DesignCalcInFloats at once. OK stores all three in the settings store (key
// "\Software\Tellquist", section "QORLIB", values "ThousSep", "CurrSymbol", "CalcInFloats");
// Cancel puts back the values they had when the dialog opened. Either way the designer is told the
// form was modified.
//
// LoadDesignOptions runs when the package is loaded, before Register. Each value is read on its
// own: one that cannot be read keeps its current value, and a settings file that cannot be read at
// all leaves every default in place with a warning, so the package always loads.
#pragma once

#include "base/QORLabels.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/designintf/DesignIntf.h"

namespace qor {

/// The settings key and section of the design options.
inline constexpr const char* DesignOptionsKey = "\\Software\\Tellquist";
inline constexpr const char* DesignOptionsSection = "QORLIB";

/// Reads the three options from the settings store (see the header comment); returns the
/// problems met, one line each.
std::vector<vcl::String> LoadDesignOptions();
/// Writes the three options; EWriteError when the store cannot be written.
void SaveDesignOptions();

/// The About/Config dialog.
class TDesAboutForm : public vcl::TForm {
  VCL_CLASS(TDesAboutForm, vcl::TForm)
public:
  explicit TDesAboutForm(vcl::TComponent* AOwner);
  vcl::TPageControl* PC = nullptr;
  vcl::TTabSheet* AboutTS = nullptr;
  vcl::TCheckBox* ThousandsCB = nullptr;
  vcl::TCheckBox* CurrSymbolCB = nullptr;
  vcl::TCheckBox* AllowCalcCB = nullptr;
  TQORLIBLabel* LangLbl = nullptr;
  vcl::TBitBtn* OKBtn = nullptr;
  vcl::TBitBtn* CancelBtn = nullptr;

  void FormCreate(vcl::TObject* Sender);
  void ThousandsCBClick(vcl::TObject* Sender);
  void CurrSymbolCBClick(vcl::TObject* Sender);
  void AllowCalcCBClick(vcl::TObject* Sender);
};

/// Shows the dialog; stores the options on OK, restores them on Cancel.
void QORDoAbout();

class TQORAboutEditor : public vcl::TDefaultEditor {
public:
  using vcl::TDefaultEditor::TDefaultEditor;
  void ExecuteVerb(int Index) override;
  vcl::String GetVerb(int Index) override;
  int GetVerbCount() override { return 1; }
};

} // namespace qor
