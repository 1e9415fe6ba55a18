// Register of the data-aware design package: four palette pages, the About/Config editor of the
// base design package for nine classes, and the field-name drop-down for the field properties
// that are not called DataField.
//
// The pages name their classes; a class the run-time library does not provide (yet) is left out,
// never replaced by a stand-in.
#include "design_db/DataFieldProperty.h"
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
      {"QORLIBDB",
       {"TQORLIBDbEdit", "TQORDbPosEdit", "TQORDbIntEdit", "TQORDbPosFloatEdit", "TQORDbFloatEdit",
        "TQORDbPercentEdit", "TQORDbSciFloatEdit", "TQORDbIPEdit", "TQORDbHexEdit", "TQORDbDOWEdit",
        "TQORDbMonthEdit", "TQORDbYearEdit", "TQORDbDateEdit", "TQORDbTimeEdit", "TQORDbDateTimeEdit",
        "TQORDbCurrEdit", "TQORDbCurrencyEdit", "TQORDbComplexEdit", "TQORDbFractEdit", "TQORDbCheckBox",
        "TQORDbRadioGroup", "TQORDbCheckGroup", "TQORDbMemo", "TQORDbRichEdit", "TQORDbMaskEdit"}},
      {"QORLIBDbSpCo",
       {"TQORDBComboBox", "TQORDBMonthComboBox", "TQORDBDOWComboBox", "TQORDbCountryComboBox",
        "TQORDBLookupComboBox", "TQORDBIntSpinEdit", "TQORDBFloatSpinEdit", "TQORDBYearSpinEdit",
        "TQORDBMonthSpinEdit", "TQORDBDOWSpinEdit", "TQORDBCalcEdit", "TQORDbCurrCalcEdit",
        "TQORDbCurrencyCalcEdit", "TQORDbSciCalcEdit", "TQORDbBtnEdit", "TQORDbCalEdit"}},
      {"QORLIBDbNV", {"TQORDBDescStats", "TQORDBHypMean", "TQORDBHypVar", "TQORDbLinReg"}},
      {"QORLIBDbMisc", {"TQORDBLabel", "TQORDbDateTimeLabel", "TQORDbUrlLabel"}},
  };
  return pages;
}

// The nine classes the About/Config editor is registered for, then the two statistics components
// that here do not descend from any of them (so every palette class offers the verb).
const char* const AboutClasses[] = {"TQORDbCustomEdit", "TQORDbCustomMaskEdit", "TQORDbCustomComboBox",
                                    "TQORCustomDBLabel", "TQORDBDescStats", "TQORDBHypMean",
                                    "TQORDBLookupComboBox", "TQORDbMemo", "TQORDbRichEdit",
                                    "TQORDBHypVar", "TQORDbLinReg"};

struct TFieldProp {
  const char* Class;
  const char* Property;
};
const TFieldProp FieldProperties[] = {{"TQORDbComplexEdit", "DataFieldReal"},
                                      {"TQORDbComplexEdit", "DataFieldImaginary"},
                                      {"TQORDbLinReg", "DataFieldX"},
                                      {"TQORDbLinReg", "DataFieldY"}};

} // namespace

extern "C" __attribute__((visibility("default"))) int qor_design_abi_version() { return vcl::QOR_DESIGN_ABI; }
/// The About/Config editor comes from the base design package.
extern "C" __attribute__((visibility("default"))) const char* qor_design_requires() { return "qorlib_dt"; }

extern "C" __attribute__((visibility("default"))) void Register() {
  for (const TPageSpec& page : Pages()) {
    std::vector<TClass> classes;
    for (const char* name : page.Classes)
      if (TClass c = GetClass(name)) classes.push_back(c);
    RegisterComponents(page.Page, classes);
    for (TClass c : classes) RegisterPaletteBitmap(c, MakePaletteBitmap(AnsiUpperCase(c->Name)));
  }
  const TComponentEditorClass about = FindRegisteredComponentEditor("TQORAboutEditor");
  if (!about) throw EPackageError("qorlib_db_dt needs the About/Config editor of qorlib_dt");
  for (const char* name : AboutClasses)
    if (TClass c = GetClass(name)) RegisterComponentEditor(c, about);
  const auto fields = PropertyEditorClass<qor::TQORDataFieldProperty>("TQORDataFieldProperty");
  for (const TFieldProp& f : FieldProperties)
    if (TClass c = GetClass(f.Class)) RegisterPropertyEditor(tiString(), c, f.Property, fields);
}
