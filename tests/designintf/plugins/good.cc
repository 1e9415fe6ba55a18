// A well-formed design package: one page with one class of its own, and a component editor.
#include "TestPlugins.h"

namespace {

class TTestWidget : public vcl::TEdit {
  VCL_CLASS(TTestWidget, vcl::TEdit)
public:
  using vcl::TEdit::TEdit;
  int Level() const { return FLevel; }
  void SetLevel(int V) { FLevel = V; }

private:
  int FLevel = 3;
};
VCL_IMPLEMENT_CLASS(TTestWidget, vcl::TEdit)
void TTestWidget::DeclareProperties(vcl::TPropertyTable<TTestWidget>& P) {
  P.Add("Level", &TTestWidget::Level, &TTestWidget::SetLevel).Default(3);
}

class TWidgetEditor : public vcl::TDefaultEditor {
public:
  using vcl::TDefaultEditor::TDefaultEditor;
  int GetVerbCount() override { return 2; }
  vcl::String GetVerb(int Index) override { return Index == 0 ? "Raise level" : "Reset level"; }
  void ExecuteVerb(int Index) override {
    auto* w = static_cast<TTestWidget*>(Component());
    w->SetLevel(Index == 0 ? w->Level() + 1 : 3);
    Designer()->Modified();
  }
};

} // namespace

QOR_TEST_EXPORT int qor_design_abi_version() { return 1; }
QOR_TEST_EXPORT void Register() {
  vcl::RegisterComponents("Test", {&TTestWidget::StaticClass(), &vcl::TEdit::StaticClass()});
  vcl::RegisterComponentEditor(&TTestWidget::StaticClass(), vcl::ComponentEditorClass<TWidgetEditor>("TWidgetEditor"));
}
