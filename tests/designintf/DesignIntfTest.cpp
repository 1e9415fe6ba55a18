// The design-time interface: palette registration, editor lookup rules and the standard editors
// working on a selection of components.
#include "platform/controls/StdCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/db/DB.h"
#include "platform/designintf/DesignIntf.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

/// A component with one property of each float kind and a few others, for the lookup rules.
class TGadget : public TComponent {
  VCL_CLASS(TGadget, TComponent)
public:
  using TComponent::TComponent;
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  long double Precise() const { return FPrecise; }
  void SetPrecise(long double V) { FPrecise = V; }
  float Small() const { return FSmall; }
  void SetSmall(float V) { FSmall = V; }
  int64_t Price() const { return FPrice; }   // a Currency count of ten-thousandths
  void SetPrice(int64_t V) { FPrice = V; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment V) { FAlignment = V; }
  TDataSource* Source() const { return FSource; }
  void SetSource(TDataSource* V) { FSource = V; }
  String Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }

private:
  double FRatio = 0;
  long double FPrecise = 0;
  float FSmall = 0;
  int64_t FPrice = 0;
  TAlignment FAlignment = taLeftJustify;
  TDataSource* FSource = nullptr;
  String FCaption;
};
VCL_IMPLEMENT_CLASS(TGadget, TComponent)
void TGadget::DeclareProperties(TPropertyTable<TGadget>& P) {
  P.Add("Ratio", &TGadget::Ratio, &TGadget::SetRatio);
  P.Add("Precise", &TGadget::Precise, &TGadget::SetPrecise);
  P.Add("Small", &TGadget::Small, &TGadget::SetSmall);
  P.Add("Price", &TGadget::Price, &TGadget::SetPrice).Type(tiCurrency());
  P.Add("Alignment", &TGadget::Alignment, &TGadget::SetAlignment).Default(taLeftJustify);
  P.Add("Source", &TGadget::Source, &TGadget::SetSource);
  P.Add("Caption", &TGadget::Caption, &TGadget::SetCaption);
}

class TSubGadget : public TGadget {
  VCL_CLASS(TSubGadget, TGadget)
public:
  using TGadget::TGadget;
};
VCL_IMPLEMENT_CLASS(TSubGadget, TGadget)
VCL_NO_PROPERTIES(TSubGadget)

/// Editors that only say who they are.
template <int N> class TMarkEditor : public TFloatProperty {
public:
  using TFloatProperty::TFloatProperty;
};
template <int N> class TMarkComponentEditor : public TDefaultEditor {
public:
  using TDefaultEditor::TDefaultEditor;
};

class TRecordingDesigner : public IDesigner {
public:
  void Modified() override { ++ModifiedCount; }
  TComponent* Root() const override { return RootComponent; }
  int ModifiedCount = 0;
  TComponent* RootComponent = nullptr;
};

class DesignIntf : public ::testing::Test {
protected:
  void SetUp() override { ResetDesignRegistry(); }
  void TearDown() override { ResetDesignRegistry(); }
  String EditorOf(const char* Prop, TClass Class = &TGadget::StaticClass()) {
    return FindPropertyEditorClass(*GetPropInfo(Class, Prop), Class).Name;
  }
};

TEST_F(DesignIntf, PalettePagesAreCreatedOnFirstUseAndKeepClassOrder) {
  RegisterComponents("B", {&TSubGadget::StaticClass(), &TGadget::StaticClass()});
  RegisterComponents("A", {&TEdit::StaticClass()});
  RegisterComponents("B", {&TButton::StaticClass()});
  const auto& pages = DesignRegistry().Pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Name, "B");
  ASSERT_EQ(pages[0].Classes.size(), 3u);
  EXPECT_EQ(pages[0].Classes[0]->Name, "TSubGadget");
  EXPECT_EQ(pages[0].Classes[1]->Name, "TGadget");
  EXPECT_EQ(pages[0].Classes[2]->Name, "TButton");
  EXPECT_EQ(pages[1].Name, "A");
  EXPECT_EQ(GetClass("TSubGadget"), &TSubGadget::StaticClass());   // streamable by name
  EXPECT_TRUE(DesignRegistry().Warnings.empty());
}

TEST_F(DesignIntf, PropertyTypesStayDistinct) {
  RegisterPropertyEditor(tiDouble(), nullptr, "", PropertyEditorClass<TMarkEditor<1>>("DoubleEditor"));
  RegisterPropertyEditor(tiExtended(), nullptr, "", PropertyEditorClass<TMarkEditor<2>>("ExtendedEditor"));
  RegisterPropertyEditor(tiCurrency(), nullptr, "", PropertyEditorClass<TMarkEditor<3>>("CurrencyEditor"));
  EXPECT_EQ(EditorOf("Ratio"), "DoubleEditor");
  EXPECT_EQ(EditorOf("Precise"), "ExtendedEditor");
  EXPECT_EQ(EditorOf("Price"), "CurrencyEditor");
  EXPECT_EQ(EditorOf("Small"), "TFloatProperty");   // no Single registration
  EXPECT_EQ(EditorOf("Alignment"), "TEnumProperty");
  EXPECT_EQ(EditorOf("Source"), "TComponentProperty");
  EXPECT_EQ(EditorOf("Caption"), "TStringProperty");
}

TEST_F(DesignIntf, NarrowRegistrationsBeatGeneralOnesAndLaterOnesWinAmongEquals) {
  RegisterPropertyEditor(tiString(), &TGadget::StaticClass(), "Caption", PropertyEditorClass<TMarkEditor<1>>("Narrow"));
  RegisterPropertyEditor(tiString(), nullptr, "", PropertyEditorClass<TMarkEditor<2>>("General"));
  EXPECT_EQ(EditorOf("Caption"), "Narrow");          // registered first, still wins
  EXPECT_EQ(EditorOf("Caption", &TSubGadget::StaticClass()), "Narrow");   // descendants too
  RegisterPropertyEditor(tiString(), &TGadget::StaticClass(), "Caption", PropertyEditorClass<TMarkEditor<3>>("Later"));
  EXPECT_EQ(EditorOf("Caption"), "Later");
  // A registration for another class does not apply.
  RegisterPropertyEditor(tiDouble(), &TEdit::StaticClass(), "", PropertyEditorClass<TMarkEditor<4>>("ForEdits"));
  EXPECT_EQ(EditorOf("Ratio"), "TFloatProperty");
}

TEST_F(DesignIntf, ComponentEditorOfTheMostDerivedRegisteredClassWins) {
  RegisterComponentEditor(&TSubGadget::StaticClass(), ComponentEditorClass<TMarkComponentEditor<1>>("Sub"));
  RegisterComponentEditor(&TGadget::StaticClass(), ComponentEditorClass<TMarkComponentEditor<2>>("Base"));
  EXPECT_EQ(FindComponentEditorClass(&TSubGadget::StaticClass()).Name, "Sub");
  EXPECT_EQ(FindComponentEditorClass(&TGadget::StaticClass()).Name, "Base");
  EXPECT_EQ(FindComponentEditorClass(&TEdit::StaticClass()).Name, "TDefaultEditor");
  RegisterComponentEditor(&TGadget::StaticClass(), ComponentEditorClass<TMarkComponentEditor<3>>("LaterBase"));
  EXPECT_EQ(FindComponentEditorClass(&TGadget::StaticClass()).Name, "LaterBase");
  EXPECT_EQ(FindComponentEditorClass(&TSubGadget::StaticClass()).Name, "Sub");
}

struct TSelection {
  TComponent Root{nullptr};
  TGadget* A = new TGadget(&Root);
  TGadget* B = new TGadget(&Root);
  TRecordingDesigner Designer;
  TSelection() {
    A->SetName("A");
    B->SetName("B");
    Designer.RootComponent = &Root;
  }
  std::unique_ptr<TPropertyEditor> Edit(const char* Prop) {
    return CreatePropertyEditor({A, B}, *GetPropInfo(A, Prop), &Designer);
  }
};

TEST_F(DesignIntf, SetValueWritesEverySelectedComponentAndMarksTheFormModified) {
  TSelection s;
  auto ed = s.Edit("Caption");
  EXPECT_EQ(ed->PropCount(), 2);
  EXPECT_TRUE(ed->AllEqual());
  ed->SetValue("Hello");
  EXPECT_EQ(s.A->Caption(), "Hello");
  EXPECT_EQ(s.B->Caption(), "Hello");
  EXPECT_EQ(s.Designer.ModifiedCount, 1);
  s.B->SetCaption("Other");
  EXPECT_FALSE(ed->AllEqual());
  EXPECT_EQ(ed->GetValue(), "Hello");   // the first component's value
}

TEST_F(DesignIntf, FloatEditorsRefuseWhatTheTypeCannotHold) {
  TSelection s;
  struct Case {
    const char* Name;
    const char* Prop;
    const char* Text;
  } cases[] = {
      {"single overflow", "Small", "1e39"},
      {"double overflow", "Ratio", "1e309"},
      {"not a number", "Ratio", "nan"},
      {"infinity", "Precise", "inf"},
      {"garbage", "Ratio", "12abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto ed = s.Edit(c.Prop);
    EXPECT_THROW(ed->SetValue(c.Text), EConvertError);
  }
  EXPECT_EQ(s.A->Small(), 0.0f);
  EXPECT_EQ(s.A->Ratio(), 0.0);
  EXPECT_EQ(s.Designer.ModifiedCount, 0);
  auto ed = s.Edit("Small");
  ed->SetValue("3.4e38");
  EXPECT_FLOAT_EQ(s.B->Small(), 3.4e38f);
}

TEST_F(DesignIntf, CurrencyPropertiesTravelAsTheirAmount) {
  TSelection s;
  auto ed = s.Edit("Price");
  ed->SetValue("12.3456");
  EXPECT_EQ(s.A->Price(), 123456);
  EXPECT_EQ(ed->GetFloatValue(1), 12.3456L);
}

TEST_F(DesignIntf, AnInvalidEnumerationValueListsTheValidIdentifiers) {
  TSelection s;
  auto ed = s.Edit("Alignment");
  try {
    ed->SetValue("taMiddle");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("taLeftJustify, taRightJustify, taCenter"), String::npos) << e.Message();
  }
  ed->SetValue("taCenter");
  EXPECT_EQ(s.B->Alignment(), taCenter);
}

TEST_F(DesignIntf, ComponentReferencesOfferTheFormsComponentsOfTheRightClass) {
  TSelection s;
  auto* ds2 = new TDataSource(&s.Root);
  ds2->SetName("Zeta");
  auto* ds1 = new TDataSource(&s.Root);
  ds1->SetName("Alpha");
  auto ed = s.Edit("Source");
  std::vector<String> names;
  ed->GetValues([&](const String& n) { names.push_back(n); });
  EXPECT_EQ(names, (std::vector<String>{"Alpha", "Zeta"}));   // sorted, no gadgets
  ed->SetValue("Zeta");
  EXPECT_EQ(s.A->Source(), ds2);
  EXPECT_THROW(ed->SetValue("B"), EPropertyError);   // a gadget is no data source
  EXPECT_EQ(s.B->Source(), ds2);
  ed->SetValue("");
  EXPECT_EQ(s.B->Source(), nullptr);
}

} // namespace
