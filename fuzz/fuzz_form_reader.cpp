// libFuzzer target for the form reader.
//
// Every input is read as a form text with a few registered classes that cover each kind of
// property (integers, enumerations, sets, strings, characters, floats, Currency, references,
// events, a nested persistent, a collection, a string list, a defined list and defined binary
// data, an integer type with identifiers). Malformed
// input must end in a vcl::Exception and nothing else; a form that reads must write out, read back
// and write out again byte for byte the same.
#include "platform/classes/Collection.h"
#include "platform/classes/IdentMaps.h"
#include "platform/classes/Streaming.h"
#include "platform/classes/Strings.h"

#include <cstdio>
#include <cstdlib>

namespace {

enum TFzShade { fsLight, fsDark, fsNone };
enum TFzFlag { ffA, ffB, ffC };
using TFzFlags = vcl::TSet<TFzFlag>;

} // namespace

VCL_ENUM_TYPEINFO(TFzShade, "fsLight", "fsDark", "fsNone")
VCL_ENUM_TYPEINFO(TFzFlag, "ffA", "ffB", "ffC")
VCL_SET_TYPEINFO("TFzFlags", TFzFlag)

namespace {

using namespace vcl;

class TFzFont : public TPersistent {
  VCL_CLASS(TFzFont, TPersistent)
public:
  const String& Name() const { return FName; }
  void SetName(const String& V) { FName = V; }
  int Size() const { return FSize; }
  void SetSize(int V) { FSize = V; }
  String FName = "Sans";
  int FSize = 8;
};

class TFzColumn : public TCollectionItem {
  VCL_CLASS(TFzColumn, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& V) { FTitle = V; }
  int FWidth = 64;
  String FTitle;
};

class TFzWidget : public TComponent {
  VCL_CLASS(TFzWidget, TComponent)
public:
  explicit TFzWidget(TComponent* AOwner) : TComponent(AOwner), FColumns(TCollection::Create<TFzColumn>()) {}
  ~TFzWidget() override {
    delete FItems;
    delete FColumns;
    delete FFont;
  }
  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }
  TFzShade Shade() const { return FShade; }
  void SetShade(TFzShade V) { FShade = V; }
  TFzFlags Flags() const { return FFlags; }
  void SetFlags(TFzFlags V) { FFlags = V; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  char32_t Letter() const { return FLetter; }
  void SetLetter(char32_t V) { FLetter = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  long double Big() const { return FBig; }
  void SetBig(long double V) { FBig = V; }
  float Small() const { return FSmall; }
  void SetSmall(float V) { FSmall = V; }
  int64_t Amount() const { return FAmount; }
  void SetAmount(int64_t V) { FAmount = V; }
  TComponent* Buddy() const { return FBuddy; }
  void SetBuddy(TComponent* V) { FBuddy = V; }
  const TNotifyEvent& OnPing() const { return FOnPing; }
  void SetOnPing(const TNotifyEvent& V) { FOnPing = V; }
  TFzFont* Font() const { return FFont; }
  void SetFont(TFzFont*) {}
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* V) { FItems->Assign(V); }
  int Color() const { return FColor; }
  void SetColor(int V) { FColor = V; }
  TCollection* Columns() const { return FColumns; }
  void SetColumns(TCollection*) {}
  void Notification(TComponent* C, TOperation Op) override {
    TComponent::Notification(C, Op);
    if (Op == opRemove && C == FBuddy) FBuddy = nullptr;
  }
  void DefineProperties(TFiler& Filer) override {
    Filer.DefineProperty(
        "Lines",
        [this](TReader& R) {
          FLines.clear();
          R.ReadListBegin();
          while (!R.EndOfList()) FLines.push_back(R.ReadString());
          R.ReadListEnd();
        },
        [this](TWriter& W) {
          W.WriteListBegin();
          for (const String& s : FLines) W.WriteString(s);
          W.WriteListEnd();
        },
        !FLines.empty());
    Filer.DefineBinaryProperty(
        "Data", [this](const std::vector<uint8_t>& B) { FData = B; }, [this](std::vector<uint8_t>& B) { B = FData; },
        !FData.empty());
  }

private:
  int FWidth = 10;
  TFzShade FShade = fsLight;
  TFzFlags FFlags;
  String FCaption;
  char32_t FLetter = U'a';
  double FRatio = 0;
  long double FBig = 0;
  float FSmall = 0;
  int64_t FAmount = 0;
  TComponent* FBuddy = nullptr;
  TNotifyEvent FOnPing;
  TFzFont* FFont = new TFzFont;
  TCollection* FColumns;
  TStringList* FItems = new TStringList;
  int FColor = 0;
  std::vector<String> FLines;
  std::vector<uint8_t> FData;
};

class TFzForm : public TFzWidget {
  VCL_CLASS(TFzForm, TFzWidget)
public:
  explicit TFzForm(TComponent* AOwner) : TFzWidget(AOwner) {
    RegisterMethod("Ping", TNotifyEvent([](TObject*) {}));
  }
};

} // namespace

static const TTypeInfo* FzColorType() {
  static const TTypeInfo* t = [] {
    const TTypeInfo* ti = MakeOrdinalTypeInfo("TFzColor", TTypeKind::tkInteger, INT32_MIN, INT32_MAX);
    RegisterIntegerIdents(ti, {{"fzRed", 0xFF}, {"fzBlue", 0xFF0000}});
    return ti;
  }();
  return t;
}

VCL_IMPLEMENT_CLASS(TFzFont, TPersistent)
void TFzFont::DeclareProperties(TPropertyTable<TFzFont>& P) {
  P.Add("Name", &TFzFont::Name, &TFzFont::SetName);
  P.Add("Size", &TFzFont::Size, &TFzFont::SetSize).Default(8);
}

VCL_IMPLEMENT_CLASS(TFzColumn, TCollectionItem)
void TFzColumn::DeclareProperties(TPropertyTable<TFzColumn>& P) {
  P.Add("Width", &TFzColumn::Width, &TFzColumn::SetWidth).Default(64);
  P.Add("Title", &TFzColumn::Title, &TFzColumn::SetTitle);
}

VCL_IMPLEMENT_CLASS(TFzWidget, TComponent)
void TFzWidget::DeclareProperties(TPropertyTable<TFzWidget>& P) {
  P.Add("Width", &TFzWidget::Width, &TFzWidget::SetWidth).Default(10);
  P.Add("Shade", &TFzWidget::Shade, &TFzWidget::SetShade).Default(fsLight);
  P.Add("Flags", &TFzWidget::Flags, &TFzWidget::SetFlags).Default(TFzFlags{});
  P.Add("Caption", &TFzWidget::Caption, &TFzWidget::SetCaption);
  P.Add("Letter", &TFzWidget::Letter, &TFzWidget::SetLetter).Default(U'a');
  P.Add("Ratio", &TFzWidget::Ratio, &TFzWidget::SetRatio).Default(0.0);
  P.Add("Big", &TFzWidget::Big, &TFzWidget::SetBig);
  P.Add("Small", &TFzWidget::Small, &TFzWidget::SetSmall).Default(0.0f);
  P.Add("Amount", &TFzWidget::Amount, &TFzWidget::SetAmount).Type(tiCurrency()).Default(0);
  P.Add("Buddy", &TFzWidget::Buddy, &TFzWidget::SetBuddy);
  P.Add("OnPing", &TFzWidget::OnPing, &TFzWidget::SetOnPing);
  P.Add("Font", &TFzWidget::Font, &TFzWidget::SetFont);
  P.Add("Columns", &TFzWidget::Columns, &TFzWidget::SetColumns);
  P.Add("Items", &TFzWidget::Items, &TFzWidget::SetItems);
  P.Add("Color", &TFzWidget::Color, &TFzWidget::SetColor).Type(FzColorType()).Default(0);
}

VCL_IMPLEMENT_CLASS(TFzForm, TFzWidget)
VCL_NO_PROPERTIES(TFzForm)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  TComponent* form = nullptr;
  try {
    form = ReadComponentText(text);
  } catch (const vcl::Exception& e) {
    if (std::getenv("QOR_FUZZ_VERBOSE")) std::fprintf(stderr, "%s\n", e.what());
    return 0;
  }
  String first;
  try {
    first = WriteComponentText(form);
  } catch (const EWriteError&) {
    form->Free();
    return 0;  // a value the file format cannot hold (an unnamed reference, say)
  }
  if (std::getenv("QOR_FUZZ_VERBOSE")) std::fprintf(stderr, "%s", first.c_str());
  form->Free();
  TComponent* again = ReadComponentText(first);  // must read what was written
  const String second = WriteComponentText(again);
  again->Free();
  if (first != second) {
    std::fprintf(stderr, "Round trip differs:\n%s\n----\n%s\n", first.c_str(), second.c_str());
    std::abort();
  }
  return 0;
}
