// Components for the form-file tests: one property of every kind, a nested persistent, a
// collection, defined list and binary data, and a live-instance counter for leak checks.
#pragma once

#include "platform/classes/Collection.h"
#include "platform/classes/Streaming.h"
#include "platform/classes/Strings.h"

namespace streamtest {

using namespace vcl;

enum TStShade { ssLight, ssDark, ssNone };
enum TStFlag { sfA, sfB, sfC };
using TStFlags = TSet<TStFlag>;

} // namespace streamtest

VCL_ENUM_TYPEINFO(streamtest::TStShade, "ssLight", "ssDark", "ssNone")
VCL_ENUM_TYPEINFO(streamtest::TStFlag, "sfA", "sfB", "sfC")
VCL_SET_TYPEINFO("TStFlags", streamtest::TStFlag)

namespace streamtest {

/// An integer type with identifiers for some values (stRed = $FF, stBlue = $FF0000).
const TTypeInfo* StColorType();

/// A nested persistent (streamed as Font.Name = ...).
class TStFont : public TPersistent {
  VCL_CLASS(TStFont, TPersistent)
public:
  const String& Name() const { return FName; }
  void SetName(const String& V) { FName = V; }
  int Size() const { return FSize; }
  void SetSize(int V) { FSize = V; }
  String FName = "Sans";
  int FSize = 8;
};

class TStColumn : public TCollectionItem {
  VCL_CLASS(TStColumn, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }
  const String& Title() const { return FTitle; }
  void SetTitle(const String& V) { FTitle = V; }
  int FWidth = 64;
  String FTitle;
};

/// One published property of each kind, plus defined properties Lines (a list) and Data (bytes).
class TStWidget : public TComponent {
  VCL_CLASS(TStWidget, TComponent)
public:
  explicit TStWidget(TComponent* AOwner);
  ~TStWidget() override;
  static int Live;  // instances alive, for leak checks

  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }
  uint8_t Level() const { return FLevel; }
  void SetLevel(uint8_t V) { FLevel = V; }
  int64_t Count() const { return FCount; }
  void SetCount(int64_t V) { FCount = V; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V) { FEnabled = V; }
  TStShade Shade() const { return FShade; }
  void SetShade(TStShade V) { FShade = V; }
  TStFlags Flags() const { return FFlags; }
  void SetFlags(TStFlags V) { FFlags = V; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& V) { FHint = V; }
  bool IsHintStored() const { return FHint != "(auto)"; }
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
  String Version() const { return "2.3.2"; }
  void SetVersion(const String&) {}
  TComponent* Buddy() const { return FBuddy; }
  void SetBuddy(TComponent* V) { FBuddy = V; }
  int Color() const { return FColor; }
  void SetColor(int V) { FColor = V; }
  TStWidget* Partner() const { return FPartner; }
  void SetPartner(TStWidget* V) { FPartner = V; }
  const TNotifyEvent& OnPing() const { return FOnPing; }
  void SetOnPing(const TNotifyEvent& V) { FOnPing = V; }
  TStFont* Font() const { return FFont; }
  void SetFont(TStFont*) {}
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* V) { FItems->Assign(V); }
  TCollection* Columns() const { return FColumns; }
  void SetColumns(TCollection*) {}

  std::vector<String> Lines;
  std::vector<uint8_t> Data;

  void Notification(TComponent* C, TOperation Op) override;
  void DefineProperties(TFiler& Filer) override;

private:
  int FWidth = 10;
  uint8_t FLevel = 0;
  int64_t FCount = 0;
  bool FEnabled = true;
  TStShade FShade = ssLight;
  TStFlags FFlags{sfA};
  String FCaption;
  String FHint;
  char32_t FLetter = U'a';
  double FRatio = 0;
  long double FBig = 0;
  float FSmall = 0;
  int64_t FAmount = 0;
  TComponent* FBuddy = nullptr;
  TStWidget* FPartner = nullptr;
  int FColor = 0;
  TNotifyEvent FOnPing;
  TStFont* FFont = new TStFont;
  TCollection* FColumns = TCollection::Create<TStColumn>();
  TStringList* FItems = new TStringList;
};

/// A root whose method table has Ping (a TNotifyEvent) and Mismatch (of another type).
class TStForm : public TStWidget {
  VCL_CLASS(TStForm, TStWidget)
public:
  explicit TStForm(TComponent* AOwner);
  int Pings = 0;
};

} // namespace streamtest
