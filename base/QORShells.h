// The library's palette classes that have no behaviour of their own here.
//
// The base design package puts these classes on its palette pages. Each is a creatable class that
// behaves exactly as its platform base (a plain edit, a non-visual component), descends from the
// library base the About/Config editor is registered for (TQORCustomEdit, TQORBaseConvertor ...),
// publishes Version and streams cleanly. They are declared from one table (QOR_SHELL_CLASSES
// below); the design package walks the same table, so adding a row adds a palette class.
#pragma once

#include "base/QORTypes.h"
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

// The shells: (class, base). Plain edits and converters.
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
  X(TQORCurrencyEdit, TQORCustomEdit)                                                              \
  X(TQORComplexEdit, TQORCustomEdit)                                                               \
  X(TQORFractionEdit, TQORCustomEdit)                                                              \
  X(TQORFractEdit, TQORCustomEdit)                                                                 \
  X(TQORVectorEdit, TQORCustomEdit)                                                                \
  X(TQORLabelledVectorEdit, TQORCustomEdit)                                                        \
  X(TQORMatrixEdit, TQORCustomEdit)                                                                \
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
