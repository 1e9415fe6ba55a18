// Components for the form-file tests (see StreamingFixtures.h).
#include "classes/StreamingFixtures.h"

#include "platform/classes/IdentMaps.h"

namespace streamtest {

int TStWidget::Live = 0;

TStWidget::TStWidget(TComponent* AOwner) : TComponent(AOwner) { ++Live; }

TStWidget::~TStWidget() {
  --Live;
  delete FColumns;
  delete FFont;
  delete FItems;
}

void TStWidget::Notification(TComponent* C, TOperation Op) {
  TComponent::Notification(C, Op);
  if (Op == opRemove && C == FBuddy) FBuddy = nullptr;
  if (Op == opRemove && C == FPartner) FPartner = nullptr;
}

void TStWidget::DefineProperties(TFiler& Filer) {
  Filer.DefineProperty(
      "Lines",
      [this](TReader& R) {
        Lines.clear();
        R.ReadListBegin();
        while (!R.EndOfList()) Lines.push_back(R.ReadString());
        R.ReadListEnd();
      },
      [this](TWriter& W) {
        W.WriteListBegin();
        for (const String& s : Lines) W.WriteString(s);
        W.WriteListEnd();
      },
      !Lines.empty());
  Filer.DefineBinaryProperty(
      "Data", [this](const std::vector<uint8_t>& B) { Data = B; }, [this](std::vector<uint8_t>& B) { B = Data; },
      !Data.empty());
}

TStForm::TStForm(TComponent* AOwner) : TStWidget(AOwner) {
  RegisterMethod("Ping", TNotifyEvent([this](TObject*) { ++Pings; }));
  RegisterMethod("Mismatch", std::function<void(int)>([](int) {}));
}

} // namespace streamtest

using namespace streamtest;

namespace streamtest {
const TTypeInfo* StColorType() {
  static const TTypeInfo* t = [] {
    const TTypeInfo* ti = MakeOrdinalTypeInfo("TStColor", TTypeKind::tkInteger, INT32_MIN, INT32_MAX);
    RegisterIntegerIdents(ti, {{"stRed", 0xFF}, {"stBlue", 0xFF0000}});
    return ti;
  }();
  return t;
}
} // namespace streamtest

VCL_IMPLEMENT_CLASS(TStFont, TPersistent)
void TStFont::DeclareProperties(TPropertyTable<TStFont>& P) {
  P.Add("Name", &TStFont::Name, &TStFont::SetName);
  P.Add("Size", &TStFont::Size, &TStFont::SetSize).Default(8);
}

VCL_IMPLEMENT_CLASS(TStColumn, TCollectionItem)
void TStColumn::DeclareProperties(TPropertyTable<TStColumn>& P) {
  P.Add("Width", &TStColumn::Width, &TStColumn::SetWidth).Default(64);
  P.Add("Title", &TStColumn::Title, &TStColumn::SetTitle);
}

VCL_IMPLEMENT_CLASS(TStWidget, TComponent)
void TStWidget::DeclareProperties(TPropertyTable<TStWidget>& P) {
  P.Add("Width", &TStWidget::Width, &TStWidget::SetWidth).Default(10);
  P.Add("Level", &TStWidget::Level, &TStWidget::SetLevel).Default(uint8_t(0));
  P.Add("Count", &TStWidget::Count, &TStWidget::SetCount).Default(0);
  P.Add("Enabled", &TStWidget::Enabled, &TStWidget::SetEnabled).Default(true);
  P.Add("Shade", &TStWidget::Shade, &TStWidget::SetShade).Default(ssLight);
  P.Add("Flags", &TStWidget::Flags, &TStWidget::SetFlags).Default(TStFlags{sfA});
  P.Add("Caption", &TStWidget::Caption, &TStWidget::SetCaption);
  P.Add("Hint", &TStWidget::Hint, &TStWidget::SetHint).Stored(&TStWidget::IsHintStored);
  P.Add("Letter", &TStWidget::Letter, &TStWidget::SetLetter).Default(U'a');
  P.Add("Ratio", &TStWidget::Ratio, &TStWidget::SetRatio).Default(0.0);
  P.Add("Big", &TStWidget::Big, &TStWidget::SetBig);
  P.Add("Small", &TStWidget::Small, &TStWidget::SetSmall).Default(0.0f);
  P.Add("Amount", &TStWidget::Amount, &TStWidget::SetAmount).Type(tiCurrency()).Default(0);
  P.Add("Version", &TStWidget::Version, &TStWidget::SetVersion).Stored(false);
  P.Add("Buddy", &TStWidget::Buddy, &TStWidget::SetBuddy);
  P.Add("Color", &TStWidget::Color, &TStWidget::SetColor).Type(StColorType()).Default(0);
  P.Add("Partner", &TStWidget::Partner, &TStWidget::SetPartner);
  P.Add("OnPing", &TStWidget::OnPing, &TStWidget::SetOnPing);
  P.Add("Font", &TStWidget::Font, &TStWidget::SetFont);
  P.Add("Columns", &TStWidget::Columns, &TStWidget::SetColumns);
  P.Add("Items", &TStWidget::Items, &TStWidget::SetItems);
}

VCL_IMPLEMENT_CLASS(TStForm, TStWidget)
VCL_NO_PROPERTIES(TStForm)
