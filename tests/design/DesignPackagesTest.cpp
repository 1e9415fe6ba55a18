// The two design packages as the designer loads them: their palette pages, the About/Config
// editor and its dialog, the design options in the settings store, and the float, currency and
// field-name property editors.
#include "base/QORSettings.h"
#include "base/QORShells.h"
#include "dbnum/DbNumEdit.h"
#include "dbstats/TQORDbLinReg.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Input.h"
#include "platform/db/MemDataSet.h"
#include "platform/designintf/DesignHost.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

/// One designer for the whole program: packages load once, as in a real designer. The settings
/// folder is in place before they load, with a file that sets one option and damages another.
struct TPackages {
  String SettingsDir;
  TDesignerHost Host;
  TPackages() {
    char tmpl[] = "/tmp/qor-design-XXXXXX";
    SettingsDir = mkdtemp(tmpl);
    SetSettingsDirectory(SettingsDir);
    fs::create_directories(SettingsDir + "/qorlib/Software");
    std::ofstream(SettingsDir + "/qorlib/Software/Tellquist.ini") << "[QORLIB]\nThousSep=1\nCurrSymbol=banana\n";
    Host.LoadPackages(TDesignerHost::PackagesIn(QOR_DESIGN_PACKAGE_DIR));
  }
  ~TPackages() {
    SetSettingsDirectory("");
    fs::remove_all(SettingsDir);
  }
  bool& Option(const char* Name) {
    for (auto& o : DesignRegistry().Options)
      if (o.Name == Name) return *o.Variable;
    throw EInvalidOperation(String("no option ") + Name);
  }
};

TPackages& Packages() {
  static TPackages p;
  return p;
}

std::vector<String> PageNames() {
  std::vector<String> out;
  for (const auto& p : DesignRegistry().Pages) out.push_back(p.Name);
  return out;
}

TEST(DesignPackages, TheTenPagesComeInOrderWithTheirClassesInOrder) {
  Packages();
  EXPECT_EQ(PageNames(), (std::vector<String>{"QORLIB", "QORLIBSpCo", "QORLIBNV", "QORLIBVE", "QORLIBMisc",
                                              "QORLIBConv", "QORLIBDB", "QORLIBDbSpCo", "QORLIBDbNV", "QORLIBDbMisc"}));
  const TPalettePage* db = DesignRegistry().FindPage("QORLIBDB");
  ASSERT_NE(db, nullptr);
  ASSERT_GE(db->Classes.size(), 11u);
  EXPECT_EQ(db->Classes[0]->Name, "TQORLIBDbEdit");
  EXPECT_EQ(db->Classes[1]->Name, "TQORDbPosEdit");
  EXPECT_EQ(DesignRegistry().FindPage("QORLIBDbNV")->Classes.back()->Name, "TQORDbLinReg");
  EXPECT_EQ(DesignRegistry().FindPage("QORLIBConv")->Classes.size(), 18u);
  EXPECT_TRUE(Packages().Host.Warnings().empty() ||
              Packages().Host.Warnings()[0].find("Design option") == String::npos);
}

TEST(DesignPackages, EveryPaletteClassHasItsImageAndTheAboutVerb) {
  Packages();
  for (const auto& page : DesignRegistry().Pages)
    for (TClass c : page.Classes) {
      SCOPED_TRACE(c->Name);
      auto bmp = FindPaletteBitmap(c);
      ASSERT_NE(bmp, nullptr);
      EXPECT_EQ(bmp->Width(), 24);
      EXPECT_EQ(bmp->Height(), 24);
      EXPECT_EQ(FindComponentEditorClass(c).Name, "TQORAboutEditor");
    }
}

TEST(DesignPackages, ShellClassesCreateStreamAndPublishVersion) {
  for (const auto& row : qor::QORShellClasses()) {
    SCOPED_TRACE(row.Class->Name);
    ASSERT_TRUE(row.Class->InheritsFrom(row.Base));
    TComponent owner(nullptr);
    TComponent* c = row.Class->Creator(&owner);
    c->SetName("Shell1");
    EXPECT_EQ(PropValueAsString(GetPropValue(c, "Version"), "Version"), "2.3.2");
    const String text = WriteComponentText(&owner);
    EXPECT_EQ(text.find("Version"), String::npos) << text;   // never stored
  }
}

TEST(DesignPackages, OptionsLoadedBeforeRegisterAndADamagedValueKeepsItsDefault) {
  Packages();
  EXPECT_TRUE(Packages().Option("ThousSep"));    // from the file
  EXPECT_TRUE(Packages().Option("CurrSymbol"));   // "banana": the default
  EXPECT_TRUE(Packages().Option("CalcInFloats"));
}

/// A form with a data-aware integer edit, designed through the host.
struct TDesignedForm {
  TForm* Form = new TForm(nullptr);
  qor::TQORDbIntEdit* Edit = new qor::TQORDbIntEdit(Form);
  TDesignedForm() {
    Form->SetName("Form1");
    Edit->SetName("Edit1");
    Edit->SetParent(Form);
    Packages().Host.AdoptForm(Form);
  }
  ~TDesignedForm() { Packages().Host.AdoptForm(nullptr); }
};

/// Clicks the Properties tab of the About dialog, then the box of that name, as a user would.
void ClickOption(TObject* Dialog, const char* Box) {
  auto* form = dynamic_cast<TForm*>(Dialog);
  auto* pc = dynamic_cast<TPageControl*>(form->FindComponent("PC"));
  ASSERT_NE(pc, nullptr);
  const TRect tab = pc->TabRect(1);
  ClickAt(form, TPoint{pc->Left() + tab.Left + 4, pc->Top() + tab.Top + 4});
  auto* cb = dynamic_cast<TCheckBox*>(form->FindComponent(Box));
  ASSERT_NE(cb, nullptr);
  ASSERT_TRUE(cb->Visible() && pc->ActivePage() == pc->Pages(1));
  ClickAt(form, CenterInForm(cb));
}

TEST(DesignPackages, TheAboutDialogChangesOptionsOnOkAndPutsThemBackOnCancel) {
  TDesignedForm f;
  auto& host = Packages().Host;
  EXPECT_EQ(host.Verbs(f.Edit), (std::vector<String>{"Abo&ut/Config QORLIB"}));
  bool& thousands = Packages().Option("ThousSep");
  const bool before = thousands;
  // Cancel after clicking the box: the option comes back and the form is still marked modified.
  HeadlessDialogs().AnswerModal([](TObject* Form) {
    auto* about = dynamic_cast<TForm*>(Form);
    EXPECT_EQ(about->Caption(), "About QORLIB");
    EXPECT_EQ(about->ClientWidth(), 426);
    EXPECT_EQ(about->ClientHeight(), 261);
    ClickOption(about, "ThousandsCB");
    return mrCancel;
  });
  host.ExecuteVerb(f.Edit, 0);
  EXPECT_EQ(thousands, before);
  EXPECT_TRUE(host.IsModified());
  // OK after clicking: stored in the settings file.
  HeadlessDialogs().AnswerModal([](TObject* Form) {
    ClickOption(Form, "ThousandsCB");
    return mrOk;
  });
  host.ExecuteVerb(f.Edit, 0);
  EXPECT_EQ(thousands, !before);
  TRegistryIniFile store("\\Software\\Tellquist");
  EXPECT_EQ(store.ReadBool("QORLIB", "ThousSep", before), !before);
  EXPECT_TRUE(store.ReadBool("QORLIB", "CurrSymbol", false));
  thousands = before;
}

TEST(DesignPackages, FloatPropertiesOfferTheCalculatorAndWriteOnlyAnAcceptedValue) {
  TDesignedForm f;
  auto* reg = new qor::TQORDbLinReg(f.Form);
  reg->SetName("LinReg1");
  auto* floatEdit = new qor::TQORDbFloatEdit(f.Form);
  floatEdit->SetName("Float1");
  floatEdit->SetParent(f.Form);
  auto& host = Packages().Host;
  host.Select({floatEdit});
  // The float edit's bounds are Extended: the calculator edits them.
  std::unique_ptr<TPropertyEditor> ed;
  for (const auto& row : host.Properties())
    if (row.TypeName == "Extended") {
      EXPECT_EQ(row.EditorName, "TQORCalcProperty");
      ed = host.EditorFor(row.Name);
      break;
    }
  ASSERT_NE(ed, nullptr);
  const long double before = ed->GetFloatValue();
  HeadlessDialogs().CancelCalculator();
  ed->Edit();
  EXPECT_EQ(ed->GetFloatValue(), before);
  HeadlessDialogs().AnswerCalculator(42.5L);
  ed->Edit();
  EXPECT_EQ(ed->GetFloatValue(), 42.5L);
  ASSERT_FALSE(HeadlessDialogs().CalculatorRequests().empty());
  EXPECT_EQ(HeadlessDialogs().CalculatorRequests().back().Title, "QOR Calc");
}

/// A component with a Single property, and one whose published DataSource is any component.
class TOddHolder : public TComponent {
  VCL_CLASS(TOddHolder, TComponent)
public:
  using TComponent::TComponent;
  float Small() const { return FSmall; }
  void SetSmall(float V) { FSmall = V; }
  TComponent* DataSource() const { return FSource; }
  void SetDataSource(TComponent* V) { FSource = V; }
  const String& DataFieldX() const { return FField; }
  void SetDataFieldX(const String& V) { FField = V; }

private:
  float FSmall = 1.5f;
  TComponent* FSource = nullptr;
  String FField;
};
VCL_IMPLEMENT_CLASS(TOddHolder, TComponent)
void TOddHolder::DeclareProperties(TPropertyTable<TOddHolder>& P) {
  P.Add("Small", &TOddHolder::Small, &TOddHolder::SetSmall);
  P.Add("DataSource", &TOddHolder::DataSource, &TOddHolder::SetDataSource);
  P.Add("DataFieldX", &TOddHolder::DataFieldX, &TOddHolder::SetDataFieldX);
}

TEST(DesignPackages, TheCalculatorsAnswerIsRefusedWhenASingleCannotHoldIt) {
  Packages();
  TOddHolder holder(nullptr);
  auto ed = CreatePropertyEditor({&holder}, *GetPropInfo(&holder, "Small"), nullptr);
  EXPECT_EQ(FindPropertyEditorClass(*GetPropInfo(&holder, "Small"), holder.ClassType()).Name, "TQORCalcProperty");
  HeadlessDialogs().AnswerCalculator(1e39L);
  EXPECT_THROW(ed->Edit(), EConvertError);
  EXPECT_EQ(holder.Small(), 1.5f);
  HeadlessDialogs().AnswerCalculator(2.5L);
  ed->Edit();
  EXPECT_EQ(holder.Small(), 2.5f);
}

TEST(DesignPackages, ADataSourcePropertyHoldingAnotherClassIsAnInvalidCast) {
  Packages();
  TComponent owner(nullptr);
  auto* holder = new TOddHolder(&owner);
  holder->SetDataSource(new TMemDataSet(&owner));   // a dataset where a data source belongs
  // The field-name editor, as the data-aware package registers it, over this component.
  const TPropInfo& prop = *GetPropInfo(&qor::TQORDbLinReg::StaticClass(), "DataFieldX");
  TPropertyEditorClass cls = FindPropertyEditorClass(prop, &qor::TQORDbLinReg::StaticClass());
  ASSERT_EQ(cls.Name, "TQORDataFieldProperty");
  auto ed = cls.Create(nullptr, 1);
  ed->SetPropEntry(0, holder, GetPropInfo(holder, "DataFieldX"));
  EXPECT_THROW(ed->GetValues([](const String&) {}), EInvalidCast);
  holder->SetDataSource(nullptr);   // no data source: an empty list, no error
  int n = 0;
  ed->GetValues([&](const String&) { ++n; });
  EXPECT_EQ(n, 0);
}

TEST(DesignPackages, CurrencyPropertiesFollowTheDesignOptionsAtEveryRefresh) {
  TDesignedForm f;
  auto* edit = new qor::TQORCurrEdit(f.Form);
  edit->SetName("Amount1");
  edit->SetParent(f.Form);
  auto& host = Packages().Host;
  host.Select({edit});
  auto ed = host.EditorFor("Value");
  ed->SetValue("1234.5");
  EXPECT_EQ(edit->Value().Raw(), 123450);
  bool& thousands = Packages().Option("ThousSep");
  bool& symbol = Packages().Option("CurrSymbol");
  const bool t0 = thousands, s0 = symbol;
  const bool useSymbol = qor::QORUseCurrencySymbol;
  thousands = false;
  symbol = true;
  const String plain = ed->GetValue();
  thousands = true;
  const String grouped = ed->GetValue();
  EXPECT_NE(plain.find("1234.50"), String::npos) << plain;
  EXPECT_NE(plain.find("$"), String::npos) << plain;
  EXPECT_NE(grouped.find("1,234.50"), String::npos) << grouped;
  symbol = false;
  EXPECT_EQ(ed->GetValue().find("$"), String::npos);
  EXPECT_EQ(qor::QORUseCurrencySymbol, useSymbol);   // changed only while formatting
  thousands = t0;
  symbol = s0;
}

TEST(DesignPackages, FieldPropertiesOfferTheFieldsOfTheDataSource) {
  TDesignedForm f;
  auto* data = new TMemDataSet(f.Form);
  data->SetName("Data1");
  data->FieldDefs()->Add("Zeta", ftFloat);
  data->FieldDefs()->Add("Alpha", ftFloat);
  auto* source = new TDataSource(f.Form);
  source->SetName("Source1");
  source->SetDataSet(data);
  auto* a = new qor::TQORDbLinReg(f.Form);
  a->SetName("A");
  auto* b = new qor::TQORDbLinReg(f.Form);
  b->SetName("B");
  auto& host = Packages().Host;
  host.Select({a, b});
  for (const auto& row : host.Properties())
    if (row.Name == "DataFieldX") {
      EXPECT_EQ(row.EditorName, "TQORDataFieldProperty");
      EXPECT_TRUE(row.Values.empty());   // no data source yet
    }
  a->SetDataSource(source);
  for (const auto& row : host.Properties())
    if (row.Name == "DataFieldX") {
      EXPECT_EQ(row.Values, (std::vector<String>{"Alpha", "Zeta"}));   // sorted, closed dataset
      EXPECT_TRUE(row.Attributes.Contains(paMultiSelect));
    }
  host.SetProperty("DataFieldX", "Alpha");   // both selected components at once
  EXPECT_EQ(a->DataFieldX(), "Alpha");
  EXPECT_EQ(b->DataFieldX(), "Alpha");
}

} // namespace
