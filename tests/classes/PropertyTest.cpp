// Published property tables: defaults, stored rules, redeclaration and lookup by name.
#include "platform/classes/Classes.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

enum TShade { shLight, shDark, shNone };
enum TFlag { flA, flB, flC };
using TFlags = TSet<TFlag>;

} // namespace

VCL_ENUM_TYPEINFO(TShade, "shLight", "shDark", "shNone")
VCL_ENUM_TYPEINFO(TFlag, "flA", "flB", "flC")
VCL_SET_TYPEINFO("TFlags", TFlag)

namespace {

class TWidget : public TComponent {
  VCL_CLASS(TWidget, TComponent)
public:
  using TComponent::TComponent;
  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }
  TShade Shade() const { return FShade; }
  void SetShade(TShade V) { FShade = V; }
  TFlags Flags() const { return FFlags; }
  void SetFlags(TFlags V) { FFlags = V; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  long double Value() const { return FValue; }
  void SetValue(long double V) { FValue = V; }
  double When() const { return FWhen; }
  void SetWhen(double V) { FWhen = V; }
  TComponent* Buddy() const { return FBuddy; }
  void SetBuddy(TComponent* V) { FBuddy = V; }
  const TNotifyEvent& OnPing() const { return FOnPing; }
  void SetOnPing(const TNotifyEvent& V) { FOnPing = V; }
  String Version() const { return "2.3.2"; }
  void SetVersion(const String&) {}
  bool IsCaptionStored() const { return FCaption != "(default)"; }

  int FWidth = 10;
  TShade FShade = shLight;
  TFlags FFlags;
  String FCaption;
  long double FValue = 0;
  double FWhen = 0;
  TComponent* FBuddy = nullptr;
  TNotifyEvent FOnPing;
};

class TWideWidget : public TWidget {
  VCL_CLASS(TWideWidget, TWidget)
public:
  explicit TWideWidget(TComponent* AOwner) : TWidget(AOwner) { FWidth = 92; }
};

} // namespace

VCL_IMPLEMENT_CLASS(TWidget, TComponent)
void TWidget::DeclareProperties(TPropertyTable<TWidget>& P) {
  P.Add("Width", &TWidget::Width, &TWidget::SetWidth).Default(10);
  P.Add("Shade", &TWidget::Shade, &TWidget::SetShade).Default(shLight);
  P.Add("Flags", &TWidget::Flags, &TWidget::SetFlags).Default(TFlags{flA});
  P.Add("Caption", &TWidget::Caption, &TWidget::SetCaption).Stored(&TWidget::IsCaptionStored);
  P.Add("Value", &TWidget::Value, &TWidget::SetValue);
  P.Add("When", &TWidget::When, &TWidget::SetWhen).Type(tiDateTime());
  P.Add("Buddy", &TWidget::Buddy, &TWidget::SetBuddy);
  P.Add("OnPing", &TWidget::OnPing, &TWidget::SetOnPing);
  P.Add("Version", &TWidget::Version, &TWidget::SetVersion).Stored(false);
}

VCL_IMPLEMENT_CLASS(TWideWidget, TWidget)
void TWideWidget::DeclareProperties(TPropertyTable<TWideWidget>& P) {
  P.Redeclare<int>("Width").Default(92);
  P.Unpublish("Shade");
}

TEST(PropertyTable, TypesAreKeptDistinct) {
  const TClass c = &TWidget::StaticClass();
  EXPECT_EQ(GetPropInfo(c, "Value")->PropType, tiExtended());
  EXPECT_EQ(GetPropInfo(c, "When")->PropType, tiDateTime());
  EXPECT_NE(tiDateTime(), tiDouble());
  EXPECT_EQ(GetPropInfo(c, "Width")->PropType, tiInteger());
  EXPECT_EQ(GetPropInfo(c, "Shade")->PropType->Kind, TTypeKind::tkEnumeration);
  EXPECT_EQ(GetPropInfo(c, "Flags")->PropType->Name, "TFlags");
  EXPECT_EQ(GetPropInfo(c, "Buddy")->PropType->Kind, TTypeKind::tkClass);
  EXPECT_EQ(GetPropInfo(c, "OnPing")->PropType->Name, "TNotifyEvent");
}

TEST(PropertyTable, StoredOnlyWhenDifferentFromDefaultAndAllowed) {
  auto* w = new TWidget(nullptr);
  auto stored = [&](const char* name) { return IsStoredProp(w, *GetPropInfo(w, name)); };
  EXPECT_FALSE(stored("Width"));
  EXPECT_FALSE(stored("Caption"));       // empty string without default
  EXPECT_TRUE(stored("Value"));          // float without default: always
  EXPECT_FALSE(stored("Buddy"));         // unassigned reference
  EXPECT_FALSE(stored("Version"));       // never
  EXPECT_TRUE(stored("Flags"));          // differs from [flA]
  w->SetWidth(11);
  w->SetCaption("(default)");
  EXPECT_TRUE(stored("Width"));
  EXPECT_FALSE(stored("Caption"));       // the stored predicate refuses
  w->Free();
}

TEST(PropertyTable, RedeclarationUsesTheMostDerivedEntry) {
  auto* w = new TWideWidget(nullptr);
  const TPropInfo* width = GetPropInfo(w, "Width");
  ASSERT_NE(width, nullptr);
  EXPECT_FALSE(IsStoredProp(w, *width));  // 92 is the new default
  EXPECT_EQ(GetPropInfo(w, "Shade"), nullptr);
  // Order: base first, the redeclared entry in place.
  const auto& list = GetPropList(&TWideWidget::StaticClass());
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0]->Name, "Name");
  EXPECT_EQ(list[2]->Name, "Width");
  SetPropValue(w, "width", int64_t(7));
  EXPECT_EQ(w->Width(), 7);
  w->Free();
}

TEST(PropertyTable, EventsAndReferencesByValue) {
  auto* w = new TWidget(nullptr);
  int pings = 0;
  TMethodValue m;
  m.Name = "Form1Ping";
  m.Fn = TNotifyEvent([&](TObject*) { ++pings; });
  SetPropValue(w, "OnPing", m);
  w->OnPing()(w);
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(std::get<TMethodValue>(GetPropValue(w, "OnPing")).Name, "Form1Ping");
  TMethodValue wrong;
  wrong.Name = "Bad";
  wrong.Fn = std::function<void(int)>([](int) {});
  EXPECT_THROW(SetPropValue(w, "OnPing", wrong), EPropertyError);
  EXPECT_THROW(SetPropValue(w, "Width", String("x")), EPropertyError);
  EXPECT_THROW(SetPropValue(w, "Nope", int64_t(1)), EPropertyError);
  w->Free();
}

TEST(PropertyTable, NegativeZeroDiffersFromAZeroDefault) {
  EXPECT_FALSE(SamePropValue(TPropValue(-0.0L), TPropValue(0.0L)));
  EXPECT_TRUE(SamePropValue(TPropValue(0.0L), TPropValue(0.0L)));
}
