// The data-aware date-time label: TQORDbDateTimeLabel.
//
// Shows a date, time or date-time field in one of ten forms (FormatType): a format text, the format
// text with the local RFC 822 zone difference, the four locale compositions of short and long date
// and time, and four RFC 822 forms of the value with a time-zone bias (minutes, UTC - local). The
// bias follows the local zone while UseLocal is set; setting BIAS switches UseLocal off. Only one
// of the two is stored: UseLocal = True, or BIAS. A zero value (within a second, a null field
// included) shows nothing while BlankWhenZero; a stored text that is not a date shows as the field
// text; a format that cannot be formatted shows as it stands. A field that is not a date, time or
// date-time field raises EInvalidFieldType when it is bound on an open dataset or the dataset opens.
#pragma once

#include "dbother/DbLabel.h"
#include "platform/rtl/DateTime.h"

namespace qor {

class TQORDbDateTimeLabel : public TQORCustomDBLabel {
  VCL_CLASS(TQORDbDateTimeLabel, TQORCustomDBLabel)
public:
  explicit TQORDbDateTimeLabel(vcl::TComponent* AOwner);

  bool BlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool Value);
  TQORDateTimeFormatType FormatType() const { return FFormatType; }
  void SetFormatType(TQORDateTimeFormatType Value);
  String GetFormat() const;
  void SetFormat(const String& Value);
  int BIAS() const { return FBias; }
  /// Raises EConvertError outside -1440..1440 minutes (the old bias stays).
  virtual void SetBias(int Value);
  bool UseLocal() const { return FUseLocal; }
  virtual void SetUseLocal(bool Value);
  bool StoreFormat() const { return FFormatType < 2; }
  bool StoreTZInfo() const { return !FUseLocal; }

  vcl::TDateTime DateTime() const { return FValue; }
  vcl::Word Year() const { return FYear; }
  vcl::Word Month() const { return FMonth; }
  vcl::Word Day() const { return FDay; }
  vcl::Word Hour() const { return FHour; }
  vcl::Word Minute() const { return FMinute; }
  vcl::Word Second() const { return FSecond; }
  vcl::Word MSec() const { return FMSec; }
  int GetDOW() const;
  int GetISO_DOW() const;
  String GetShortMonth() const;
  String GetLongMonth() const;
  String GetShortDOW() const;
  String GetLongDOW() const;

  /// True when the link's open dataset has a field of that name of a date, time or date-time type
  /// (a name the dataset lacks raises its field-not-found error).
  bool IsDateTimeField(const String& Name) const;

  virtual void DisplayText();
  void DataChange(vcl::TObject* Sender) override;
  void ActiveChange(vcl::TObject* Sender) override;
  void SetDataField(const String& Value) override;
  void Loaded() override;

private:
  void SplitDateTime();
  void MakeDateTime();
  String Compose() const;

  vcl::TDateTime FValue = 0;
  vcl::Word FYear = 0, FMonth = 0, FDay = 0, FHour = 0, FMinute = 0, FSecond = 0, FMSec = 0;
  String FFormat;
  TQORDateTimeFormatType FFormatType = dtfShortDateShortTime;
  int32_t FBias = 0;
  bool FUseLocal = true;
  bool FBlankWhenZero = true;
  bool FNotADate = false;   // the field's text does not convert: it is shown as it stands
};

} // namespace qor
