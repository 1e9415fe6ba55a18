// The data-aware labels: TQORCustomDBLabel (the base library's label with a field data link),
// TQORDBLabel (shows the field's text), TQORDbUrlLabel (launches the text as a URL when clicked).
//
// The labels never write to the dataset. A label shows the field's edit text after every data
// change, the component name in the form designer and nothing at run time when no field is bound.
// The link label hands its text to the launcher URLType names (the base library's safe launchers:
// the text is trimmed and checked, a text with control characters, another scheme or more than
// 8 KiB is refused and nothing is started, the URL is one argument of the system's opener, never a shell). SingleClick
// decides whether a click or a double click launches; OnClick and OnDblClick always fire.
#pragma once

#include "base/QORLabels.h"
#include "platform/db/DB.h"

namespace qor {

class TQORCustomDBLabel : public TQORCustomLabel {
  VCL_CLASS(TQORCustomDBLabel, TQORCustomLabel)
public:
  explicit TQORCustomDBLabel(vcl::TComponent* AOwner);
  ~TQORCustomDBLabel() override;

  String GetDataField() const;
  virtual void SetDataField(const String& Value);
  vcl::TDataSource* GetDataSource() const;
  void SetDataSource(vcl::TDataSource* Value);
  vcl::TField* Field() const { return FDataLink ? FDataLink->Field() : nullptr; }
  vcl::TFieldDataLink* DataLink() const { return FDataLink; }

  virtual void DataChange(vcl::TObject* Sender);
  virtual void ActiveChange(vcl::TObject*) {}

protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void CMGetDataLink(vcl::TMessage& Message) override;
  bool Designing() const { return ComponentState().Contains(vcl::csDesigning); }

  vcl::TFieldDataLink* FDataLink;
};

/// The published data-aware label.
class TQORDBLabel : public TQORCustomDBLabel {
  VCL_CLASS(TQORDBLabel, TQORCustomDBLabel)
public:
  explicit TQORDBLabel(vcl::TComponent* AOwner) : TQORCustomDBLabel(AOwner) {}
};

/// The longest text the link label launches (bytes); a longer text launches nothing.
inline constexpr size_t kMaxURLLength = 8192;

/// The label that launches its text as a URL.
class TQORDbUrlLabel : public TQORDBLabel {
  VCL_CLASS(TQORDbUrlLabel, TQORDBLabel)
public:
  explicit TQORDbUrlLabel(vcl::TComponent* AOwner);
  bool SingleClick() const { return FSingleClick; }
  void SetSingleClick(bool Value) { FSingleClick = Value; }
  TQORUrlType URLType() const { return FURLType; }
  void SetURLType(TQORUrlType Value) { FURLType = Value; }
  /// Launches the shown text with the launcher of URLType; False when refused or not started.
  bool DoURL();

protected:
  void Click() override;
  void DblClick() override;

private:
  bool FSingleClick = true;
  TQORUrlType FURLType = utHTTP;
};

} // namespace qor
