// Initial values of the global settings, the savers and the resource strings by name.
#include "base/QORResStrings.h"
#include "base/QORSettings.h"
#include "base/QORTypes.h"

#include "platform/classes/Classes.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace qor;

namespace {

// A component that publishes Version the way every library component does.
class TVersioned : public vcl::TComponent {
  VCL_CLASS(TVersioned, vcl::TComponent)
  QOR_VERSION_ACCESSORS
public:
  using vcl::TComponent::TComponent;
};

} // namespace

VCL_IMPLEMENT_CLASS(TVersioned, vcl::TComponent)
void TVersioned::DeclareProperties(vcl::TPropertyTable<TVersioned>& P) { QOR_PUBLISH_VERSION(P); }

TEST(Settings, FormattingSwitchesStartAsFormsExpect) {
  EXPECT_EQ(QORNullStr, "(null)");
  EXPECT_FALSE(QORBlankWhenZero);
  EXPECT_FALSE(QORNumPosSign);
  EXPECT_FALSE(QORRaiseDateError);
  EXPECT_FALSE(QORRaiseIPError);
  EXPECT_TRUE(QORUseCurrencySymbol);
  EXPECT_EQ(QOR2DigitYr, dyCutOff);
  EXPECT_EQ(QOR2DigitCutOff, 1969);
  EXPECT_EQ(QORBorderSize, 2);
  EXPECT_EQ(QORCurrencyFormatType, static_cast<TCurrencyFormatType>(vcl::CurrencyFormat));
  EXPECT_EQ(QORNegativeFormatType, static_cast<TNegativeFormatType>(vcl::NegCurrFormat));
}

TEST(Settings, ColourGlobalsEqualTheDeclaredPropertyDefaults) {
  using vcl::clBtnFace;
  using vcl::clWindow;
  EXPECT_EQ(QORRWColor, clWindow);
  EXPECT_EQ(QORFocusColor, clWindow);
  EXPECT_EQ(QORBorderNonFocusColor, clWindow);
  EXPECT_EQ(QORDisabledColor, clBtnFace);
  EXPECT_EQ(QORBorderFocusColor, vcl::clWindowFrame);
  EXPECT_EQ(QORPosFontColor, vcl::clWindowText);
  EXPECT_EQ(QORNegFontColor, vcl::clWindowText);
  EXPECT_EQ(QORCBListFontColor, vcl::clWindowText);
  EXPECT_EQ(QORCBHighFontColor, vcl::clHighlightText);
  EXPECT_EQ(QORROColor, 0xCCBDB5);
  EXPECT_EQ(QORCBListColor, vcl::clAqua);
  EXPECT_EQ(QORCBHighColor, vcl::clRed);
}

TEST(Settings, FormatSaverRestoresEverySwappedValueWhenTheCallRaises) {
  const vcl::Char dec = vcl::DecimalSeparator, thou = vcl::ThousandSeparator;
  const String sym = vcl::CurrencyString;
  const auto fmt = QORCurrencyFormatType;
  try {
    TQORFormatSaver saver;
    saver.Separators('.', ',').BlankWhenZero(true).NumPosSign(true).UseCurrencySymbol(false).Currency(
        "EUR", cfSymbolAfterSpace, nfMinusSpaceSymbolAfter);
    QORRaiseIPError = true;
    EXPECT_EQ(vcl::DecimalSeparator, U',');
    throw std::runtime_error("handler failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(vcl::DecimalSeparator, dec);
  EXPECT_EQ(vcl::ThousandSeparator, thou);
  EXPECT_EQ(vcl::CurrencyString, sym);
  EXPECT_EQ(QORCurrencyFormatType, fmt);
  EXPECT_FALSE(QORBlankWhenZero);
  EXPECT_FALSE(QORNumPosSign);
  EXPECT_TRUE(QORUseCurrencySymbol);
  EXPECT_FALSE(QORRaiseIPError);
}

TEST(Settings, SettingsSaverRestoresColoursKeysAndNullText) {
  {
    TQORSettingsSaver saver;
    QORNullStr = "<none>";
    QORArrowsAsTab = true;
    QORRWColor = 0x123456;
    QORBorderSize = 1;
    QORNumPosSign = true;
  }
  EXPECT_EQ(QORNullStr, "(null)");
  EXPECT_FALSE(QORArrowsAsTab);
  EXPECT_EQ(QORRWColor, vcl::clWindow);
  EXPECT_EQ(QORBorderSize, 2);
  EXPECT_FALSE(QORNumPosSign);
}

TEST(Settings, ValueSaverRestoresOneSwitchOnEveryPath) {
  auto swapAndFail = [] {
    TQORValueSaver<bool> arrows(QORArrowsAsTab, true);
    EXPECT_TRUE(QORArrowsAsTab);
    throw std::runtime_error("key handler failed");
  };
  EXPECT_THROW(swapAndFail(), std::runtime_error);
  EXPECT_FALSE(QORArrowsAsTab);
  {
    TQORValueSaver<String> text(QORNullStr);
    QORNullStr = "";
  }
  EXPECT_EQ(QORNullStr, "(null)");
}

TEST(ResStrings, EveryTextIsReachableByNameAndFollowsATranslation) {
  const auto names = ResStringNames();
  EXPECT_GE(names.size(), 70u);
  for (const String& n : names) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(ResString(n).empty());
    if (n.rfind("rsDS", 0) == 0) {
      EXPECT_EQ(ResString(n).find('\t'), String::npos);
    }
  }
  EXPECT_EQ(&ResString("rsNA"), &rsNA());
  SetResString("rsCalculator", "Rechner");
  EXPECT_EQ(rsCalculator(), "Rechner");
  ResetResStrings();
  EXPECT_EQ(rsCalculator(), "Calculator");
  EXPECT_THROW(ResString("rsNoSuchText"), vcl::EConvertError);
}

TEST(ResStrings, BoundPrefixesEndInABlankAndBooleanListsStartWithTheWrittenValue) {
  EXPECT_EQ(rsLowerBound().back(), ' ');
  EXPECT_EQ(rsUpperBound().back(), ' ');
  EXPECT_EQ(rsTrue().substr(0, 5), "True;");
  EXPECT_EQ(rsFalse().substr(0, 6), "False;");
  EXPECT_NE(rsDateTimeOnly().find("date/time"), String::npos);
}

TEST(Types, LibraryCurrencyHasItsOwnStreamedDescriptor) {
  EXPECT_EQ(vcl::TPropTraits<TQORCurrency>::Type()->Name, "TQORCurrency");
  EXPECT_NE(vcl::TPropTraits<TQORCurrency>::Type(), vcl::tiInteger());
  EXPECT_EQ(vcl::TPropTraits<TQORCurrency>::From(vcl::TPropTraits<TQORCurrency>::To(TQORCurrency(-1234)), "X"),
            TQORCurrency(-1234));
  EXPECT_EQ(vcl::TEnumTypeInfo<TQORUrlType>::Get()->EnumNames.size(), 11u);
  EXPECT_EQ(vcl::TEnumTypeInfo<TQORDateTimeFormatType>::Get()->EnumNames.size(), 10u);
  EXPECT_EQ(vcl::TEnumTypeInfo<TQORAltHypType>::Get()->EnumName(2), "altNotEqual");
  EXPECT_EQ(vcl::TPropTraits<TQORCalcEvent>::Type()->Name, "TQORCalcEvent");
}

TEST(Types, VersionIsPublishedReadableIgnoredOnWriteAndNeverStored) {
  auto* c = new TVersioned(nullptr);
  const vcl::TPropInfo* p = vcl::GetPropInfo(c, "Version");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(vcl::PropValueAsString(vcl::GetPropValue(c, "Version"), "Version"), "2.3.2");
  vcl::SetPropValue(c, "Version", vcl::TPropValue(String("9.9")));
  EXPECT_EQ(vcl::PropValueAsString(vcl::GetPropValue(c, "Version"), "Version"), "2.3.2");
  EXPECT_EQ(c->Version(), QORVersion);
  EXPECT_FALSE(vcl::IsStoredProp(c, *p));
  c->Free();
}
