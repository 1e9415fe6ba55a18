// The library's palette classes that have no behaviour of their own here.
//
// The base design package puts these classes on its palette pages. Each is a creatable class that
// behaves exactly as its platform base (a plain edit, a non-visual component), descends from the
// library base the About/Config editor is registered for (TQORCustomEdit, TQORBaseConvertor ...),
// publishes Version and streams cleanly. They are declared from one table (QOR_SHELL_CLASSES
// below); the design package walks the same table, so adding a row adds a palette class.
#pragma once

#include "base/QORCustomPanel.h"
#include "base/QORDateTimeEdit.h"
#include "base/QORLabels.h"
#include "base/QORTypes.h"
#include "platform/controls/Mask.h"
#include "platform/rtl/Currency.h"
#include "platform/controls/Memo.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/StdCtrls.h"

#include <vector>

namespace qor {

/// The base of the library's plain edits: a TEdit that publishes Version.
class TQORCustomEdit : public vcl::TEdit {
  VCL_CLASS(TQORCustomEdit, vcl::TEdit)
public:
  using vcl::TEdit::TEdit;
};

/// The base of the unit converters: a non-visual component.
class TQORBaseConvertor : public vcl::TComponent {
  VCL_CLASS(TQORBaseConvertor, vcl::TComponent)
public:
  using vcl::TComponent::TComponent;
};

/// A component holding the library's global settings at design time.
class TQORGlobalSettings : public vcl::TComponent {
  VCL_CLASS(TQORGlobalSettings, vcl::TComponent)
public:
  using vcl::TComponent::TComponent;
};

/// The non-data-aware descriptive statistics component (its values come from code).
class TQORDescStats : public vcl::TComponent {
  VCL_CLASS(TQORDescStats, vcl::TComponent)
public:
  using vcl::TComponent::TComponent;
};

/// The base of the library's plain masked edits: a TMaskEdit that publishes Version.
class TQORCustomMaskEdit : public vcl::TMaskEdit {
  VCL_CLASS(TQORCustomMaskEdit, vcl::TMaskEdit)
public:
  using vcl::TMaskEdit::TMaskEdit;
};

/// The base of the library's plain memos: a TMemo that publishes Version.
class TQORCustomMemo : public vcl::TMemo {
  VCL_CLASS(TQORCustomMemo, vcl::TMemo)
public:
  using vcl::TMemo::TMemo;
};

/// A radio button that publishes Version.
class TQORRadioBtn : public vcl::TRadioButton {
  VCL_CLASS(TQORRadioBtn, vcl::TRadioButton)
public:
  using vcl::TRadioButton::TRadioButton;
};

/// A label naming a time zone; KeyName and DisplayName are held as they are set.
class TQORTimeStatusLabel : public TQORLIBLabel {
  VCL_CLASS(TQORTimeStatusLabel, TQORLIBLabel)
public:
  using TQORLIBLabel::TQORLIBLabel;
  const String& KeyName() const { return FKeyName; }
  void SetKeyName(const String& V) { FKeyName = V; }
  const String& DisplayName() const { return FDisplayName; }
  void SetDisplayName(const String& V) { FDisplayName = V; }

private:
  String FKeyName, FDisplayName;
};

/// A currency edit; its Value is a TQORCurrency (hundredths), held as it is set.
class TQORCurrEdit : public TQORCustomEdit {
  VCL_CLASS(TQORCurrEdit, TQORCustomEdit)
public:
  using TQORCustomEdit::TQORCustomEdit;
  TQORCurrency Value() const { return FValue; }
  void SetValue(TQORCurrency V) { FValue = V; }

private:
  TQORCurrency FValue;
};

/// A currency edit over the platform's Currency; its Value is held as it is set.
class TQORCurrencyEdit : public TQORCustomEdit {
  VCL_CLASS(TQORCurrencyEdit, TQORCustomEdit)
public:
  using TQORCustomEdit::TQORCustomEdit;
  vcl::Currency Value() const { return FValue; }
  void SetValue(vcl::Currency V) { FValue = V; }

private:
  vcl::Currency FValue;
};

// The shells: (class, base). Plain edits, labels, a line, a panel, a memo and converters.
#define QOR_SHELL_CLASSES(X)                                                                       \
  X(TQORLIBEdit, TQORCustomEdit)                                                                   \
  X(TQORPosEdit, TQORCustomEdit)                                                                   \
  X(TQORIntEdit, TQORCustomEdit)                                                                   \
  X(TQORPosFloatEdit, TQORCustomEdit)                                                              \
  X(TQORFloatEdit, TQORCustomEdit)                                                                 \
  X(TQORSciFloatEdit, TQORCustomEdit)                                                              \
  X(TQORPercentEdit, TQORCustomEdit)                                                               \
  X(TQORIPEdit, TQORCustomEdit)                                                                    \
  X(TQORHexEdit, TQORCustomEdit)                                                                   \
  X(TQORSuperEdit, TQORCustomEdit)                                                                 \
  X(TQORYearEdit, TQORCustomEdit)                                                                  \
  X(TQORDateEdit, TQORCustomEdit)                                                                  \
  X(TQORTimeEdit, TQORCustomEdit)                                                                  \
  X(TQORDOWEdit, TQORCustomEdit)                                                                   \
  X(TQORMonthEdit, TQORCustomEdit)                                                                 \
  X(TQORLongCurrEdit, TQORCustomEdit)                                                              \
  X(TQORComplexEdit, TQORCustomEdit)                                                               \
  X(TQORFractionEdit, TQORCustomEdit)                                                              \
  X(TQORFractEdit, TQORCustomEdit)                                                                 \
  X(TQORVectorEdit, TQORCustomEdit)                                                                \
  X(TQORLabelledVectorEdit, TQORCustomEdit)                                                        \
  X(TQORMatrixEdit, TQORCustomEdit)                                                                \
  X(TQORMaskEdit, TQORCustomMaskEdit)                                                              \
  X(TQORMemo, TQORCustomMemo)                                                                      \
  X(TQORDateTimeEdit, TQORBaseDateTimeEdit)                                                        \
  X(TQORDateTimeLabel, TQORLIBLabel)                                                               \
  X(TQORMathLabel, TQORLIBLabel)                                                                   \
  X(TQORUrlLabel, TQORLIBLabel)                                                                    \
  X(TQORDLine, TQORHLine)                                                                          \
  X(TQORCalPanel, TQORCustomPanel)                                                                 \
  X(TQORTempConvertor, TQORBaseConvertor)                                                          \
  X(TQORDistConvertor, TQORBaseConvertor)                                                          \
  X(TQORMassConvertor, TQORBaseConvertor)                                                          \
  X(TQORVolConvertor, TQORBaseConvertor)                                                           \
  X(TQORAreaConvertor, TQORBaseConvertor)                                                          \
  X(TQORPressureConvertor, TQORBaseConvertor)                                                      \
  X(TQORVelocityConvertor, TQORBaseConvertor)                                                      \
  X(TQORAccelConvertor, TQORBaseConvertor)                                                         \
  X(TQORForceConvertor, TQORBaseConvertor)                                                         \
  X(TQOREnergyConvertor, TQORBaseConvertor)                                                        \
  X(TQORPowerConvertor, TQORBaseConvertor)                                                         \
  X(TQORFuelConvertor, TQORBaseConvertor)                                                          \
  X(TQORFlowConvertor, TQORBaseConvertor)                                                          \
  X(TQORFlowMassConvertor, TQORBaseConvertor)                                                      \
  X(TQORTorqueConvertor, TQORBaseConvertor)                                                        \
  X(TQORRActiveConvertor, TQORBaseConvertor)                                                       \
  X(TQORAngleConvertor, TQORBaseConvertor)                                                         \
  X(TQORTimeConvertor, TQORBaseConvertor)

#define QOR_DECLARE_SHELL(Name, Base)                                                              \
  class Name : public Base {                                                                       \
    VCL_CLASS(Name, Base)                                                                          \
  public:                                                                                          \
    using Base::Base;                                                                              \
  };
QOR_SHELL_CLASSES(QOR_DECLARE_SHELL)
#undef QOR_DECLARE_SHELL

/// Every shell class with its base, in table order.
struct TQORShellRow {
  vcl::TClass Class;
  vcl::TClass Base;
};
const std::vector<TQORShellRow>& QORShellClasses();

} // namespace qor
