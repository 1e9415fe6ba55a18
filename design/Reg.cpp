// Register of the base design package: the six palette pages, the property editors and the
// About/Config editor.
//
// The pages name their classes; a class the run-time libraries do not provide (yet) is left out,
// never replaced by a stand-in. Every class put on the palette gets its palette image.
#include "base/QORShells.h"
#include "base/QORTypes.h"
#include "design/DesignAbout.h"
#include "design/DesignGen.h"
#include "design/DesignTZ.h"
#include "platform/designintf/DesignHost.h"

#include <vector>

namespace {

using namespace vcl;

struct TPageSpec {
  const char* Page;
  std::vector<const char*> Classes;
};

const std::vector<TPageSpec>& Pages() {
  static const std::vector<TPageSpec> pages = {
      {"QORLIB",
       {"TQORLIBEdit", "TQORPosEdit", "TQORIntEdit", "TQORPosFloatEdit", "TQORFloatEdit", "TQORSciFloatEdit",
        "TQORPercentEdit", "TQORIPEdit", "TQORHexEdit", "TQORSuperEdit", "TQORYearEdit", "TQORDateEdit",
        "TQORTimeEdit", "TQORDOWEdit", "TQORMonthEdit", "TQORDateTimeEdit", "TQORCurrEdit", "TQORLongCurrEdit",
        "TQORCurrencyEdit", "TQORComplexEdit", "TQORFractionEdit", "TQORFractEdit", "TQORCheckBox", "TQORRadioBtn",
        "TQORGroupBox", "TQORRadioGroup", "TQORCheckGroup", "TQORMemo", "TQORRichEdit", "TQORMaskEdit"}},
      {"QORLIBSpCo",
       {"TQORPosSpinEdit", "TQORIntSpinEdit", "TQORFloatSpinEdit", "TQORYearSpinEdit", "TQORMonthSpinEdit",
        "TQORDOWSpinEdit", "TQORComboBox", "TQORMonthComboBox", "TQORDOWComboBox", "TQORTZComboBox",
        "TQOREMUComboBox", "TQORCountryComboBox", "TQORLookUpComboBox", "TQORCalcEdit", "TQORCurrCalcEdit",
        "TQORLongCurrCalcEdit", "TQORCurrencyCalcEdit", "TQORSciCalcEdit", "TQORBtnEdit", "TQORCalEdit"}},
      {"QORLIBNV", {"TQORGlobalSettings", "TQORDescStats", "TQORCalculator", "TQORSciCalculator", "TQORCalendar"}},
      {"QORLIBVE", {"TQORVectorEdit", "TQORLabelledVectorEdit", "TQORMatrixEdit"}},
      {"QORLIBMisc",
       {"TQORLIBLabel", "TQORDateTimeLabel", "TQORTimeStatusLabel", "TQORMathLabel", "TQORUrlLabel", "TQORHLine",
        "TQORVLine", "TQORDLine", "TQORSpeedBtn", "TQORCalPanel"}},
      {"QORLIBConv",
       {"TQORTempConvertor", "TQORDistConvertor", "TQORMassConvertor", "TQORVolConvertor", "TQORAreaConvertor",
        "TQORPressureConvertor", "TQORVelocityConvertor", "TQORAccelConvertor", "TQORForceConvertor",
        "TQOREnergyConvertor", "TQORPowerConvertor", "TQORFuelConvertor", "TQORFlowConvertor",
        "TQORFlowMassConvertor", "TQORTorqueConvertor", "TQORRActiveConvertor", "TQORAngleConvertor",
        "TQORTimeConvertor"}},
  };
  return pages;
}

/// The About/Config editor's classes; it applies to their descendants too.
const char* const AboutClasses[] = {"TQORCustomMaskEdit", "TQORCustomEdit", "TQORCustomLabel", "TQORCustomPanel",
                                    "TQORCustomComboBox", "TQORHLine", "TQORVLine", "TQORDLine", "TQORCalculator",
                                    "TQORCalendar", "TQORBaseConvertor", "TQORGlobalSettings", "TQORDescStats",
                                    "TQORCustomCheckBox", "TQORRadioBtn", "TQORGroupBox", "TQORCustomMemo", "TQORSpeedBtn",
                                    "TQORCustomRichEdit"};

// The options load when the package loads, before the designer calls Register; what went wrong
// is reported once Register can.
const std::vector<String> LoadProblems = qor::LoadDesignOptions();

} // namespace

extern "C" __attribute__((visibility("default"))) int qor_design_abi_version() { return vcl::QOR_DESIGN_ABI; }

extern "C" __attribute__((visibility("default"))) void Register() {
  for (const String& p : LoadProblems) DesignRegistry().Warnings.push_back(p);
  for (const TPageSpec& page : Pages()) {
    std::vector<TClass> classes;
    for (const char* name : page.Classes)
      if (TClass c = GetClass(name)) classes.push_back(c);
    RegisterComponents(page.Page, classes);
    for (TClass c : classes) RegisterPaletteBitmap(c, MakePaletteBitmap(AnsiUpperCase(c->Name)));
  }
  // Property editors, in the order the designer sees them registered.
  if (qor::DesignCalcInFloats) {
    const auto calc = PropertyEditorClass<qor::TQORCalcProperty>("TQORCalcProperty");
    RegisterPropertyEditor(tiExtended(), nullptr, "", calc);
    RegisterPropertyEditor(tiDouble(), nullptr, "", calc);
    RegisterPropertyEditor(tiSingle(), nullptr, "", calc);
  }
  RegisterPropertyEditor(qor::tiQORCurrency(), nullptr, "", PropertyEditorClass<qor::TQORCurrProperty>("TQORCurrProperty"));
  RegisterPropertyEditor(tiCurrency(), nullptr, "", PropertyEditorClass<qor::TQORCurrencyProperty>("TQORCurrencyProperty"));
  const auto key = PropertyEditorClass<qor::TTZKeyNameProperty>("TTZKeyNameProperty");
  const auto display = PropertyEditorClass<qor::TTZDisplayNameProperty>("TTZDisplayNameProperty");
  if (TClass tz = GetClass("TQORTZComboBox")) {
    RegisterPropertyEditor(tiString(), tz, "KeyName", key);
    RegisterPropertyEditor(tiString(), tz, "DisplayName", display);
    RegisterPropertyEditor(tiString(), tz, "StandardName", PropertyEditorClass<qor::TTZStandardNameProperty>("TTZStandardNameProperty"));
    RegisterPropertyEditor(tiString(), tz, "DaylightName", PropertyEditorClass<qor::TTZDaylightNameProperty>("TTZDaylightNameProperty"));
  }
  if (TClass status = GetClass("TQORTimeStatusLabel")) {
    RegisterPropertyEditor(tiString(), status, "KeyName", key);
    RegisterPropertyEditor(tiString(), status, "DisplayName", display);
  }
  const auto about = ComponentEditorClass<qor::TQORAboutEditor>("TQORAboutEditor");
  for (const char* name : AboutClasses)
    if (TClass c = GetClass(name)) RegisterComponentEditor(c, about);
  RegisterDesignOption("ThousSep", "currency property editors show thousands separators", &qor::DesignThousandSeparators,
                       qor::SaveDesignOptions);
  RegisterDesignOption("CurrSymbol", "currency property editors show the currency symbol", &qor::DesignCurrencySymbol);
  RegisterDesignOption("CalcInFloats", "float properties offer the calculator (from the next start)",
                       &qor::DesignCalcInFloats);
}
