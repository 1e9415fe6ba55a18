// Values and display properties set in code while a bound edit browses: a value writer starts
// editing first and then stores, so the reload that editing does cannot overwrite the value, and
// a display setter re-renders from the held value without marking anything, so no rounded text is
// ever converted back into the field.
#include "tests/dbnum/NumFixture.h"

#include "dbedit/DbEdit.h"

#include <functional>
#include <string>

namespace numtest {
namespace {

struct CodeValueCase {
  const char* Name;
  const char* Field;
  const char* Stored;
  std::function<TQORDbCustomEdit*(NumEditTest&)> Make;
  std::function<void(TQORDbCustomEdit*)> Set;
  const char* Shown;
  const char* Written;
};

class CodeValue : public NumEditTest, public ::testing::WithParamInterface<CodeValueCase> {
public:
  template <class T> T* MakeEdit(const char* Field) { return Make<T>(Field); }
};

template <class T> std::function<TQORDbCustomEdit*(NumEditTest&)> New(const char* Field) {
  return [Field](NumEditTest& Test) -> TQORDbCustomEdit* { return static_cast<CodeValue&>(Test).MakeEdit<T>(Field); };
}
template <class T> std::function<void(TQORDbCustomEdit*)> On(std::function<void(T*)> Set) {
  return [Set](TQORDbCustomEdit* E) { Set(static_cast<T*>(E)); };
}

TEST_P(CodeValue, SetWhileBrowsingIsShownMarkedAndPosted) {
  const CodeValueCase& c = GetParam();
  Record(c.Field, c.Stored);
  TQORDbCustomEdit* e = c.Make(*this);
  ASSERT_EQ(DS->State(), dsBrowse);
  c.Set(e);
  EXPECT_EQ(DS->State(), dsEdit);
  EXPECT_TRUE(e->DataLink()->IsModified());
  EXPECT_EQ(e->Text(), c.Shown);
  DS->Post();
  EXPECT_EQ(Fld(c.Field)->AsString(), c.Written);
}

const CodeValueCase kCodeValues[] = {
    {"TextEditStrValue", "s", "old", New<TQORLIBDbEdit>("s"), [](TQORDbCustomEdit* e) { e->SetStrValue("new"); },
     "new", "new"},
    {"IntegerAsInteger", "i", "3", New<TQORDbIntEdit>("i"), On<TQORDbIntEdit>([](auto* e) { e->SetAsInteger(7); }), "7",
     "7"},
    {"FloatAsFloat", "f", "1.5", New<TQORDbFloatEdit>("f"), On<TQORDbFloatEdit>([](auto* e) { e->SetAsFloat(2.25L); }),
     "2.2500", "2.25"},
    {"PercentValue", "f", "0.25", New<TQORDbPercentEdit>("f"),
     On<TQORDbPercentEdit>([](auto* e) { e->SetPercentValue(50); }), "50.00", "0.5"},
    {"ScientificAsFloat", "f", "1", New<TQORDbSciFloatEdit>("f"),
     On<TQORDbSciFloatEdit>([](auto* e) { e->SetAsFloat(1500); }), "1.5000E+03", "1500"},
    {"HundredthsAsFloat", "hund", "100", New<TQORDbCurrEdit>("hund"),
     On<TQORDbCurrEdit>([](auto* e) { e->SetAsFloat(12.5L); }), "12.50", "1250"},
    {"HundredthsCurrencyValue", "hund", "100", New<TQORDbCurrEdit>("hund"),
     On<TQORDbCurrEdit>([](auto* e) { e->SetCurrencyValue(TQORCurrency(4200)); }), "42.00", "4200"},
    {"CurrencyAsFloat", "cur", "1", New<TQORDbCurrencyEdit>("cur"),
     On<TQORDbCurrencyEdit>([](auto* e) { e->SetAsFloat(12.5L); }), "12.50", "12.5"},
    {"CurrencyValue", "cur", "1", New<TQORDbCurrencyEdit>("cur"),
     On<TQORDbCurrencyEdit>([](auto* e) { e->SetCurrencyValue(Currency::FromExtended(7.25L)); }), "7.25", "7.25"},
    {"HexLongWord", "i", "1", New<TQORDbHexEdit>("i"), On<TQORDbHexEdit>([](auto* e) { e->SetLongWord(255); }),
     "000000FF", "255"},
};
INSTANTIATE_TEST_SUITE_P(Table, CodeValue, ::testing::ValuesIn(kCodeValues),
                         [](const auto& I) { return std::string(I.param.Name); });

// ---- display setters ------------------------------------------------------------------------------

struct DisplayCase {
  const char* Name;
  const char* Field;
  const char* Stored;
  std::function<TQORDbCustomEdit*(NumEditTest&)> Make;
  std::function<void(TQORDbCustomEdit*)> Set;
  const char* Shown;
};

class DisplaySetter : public NumEditTest, public ::testing::WithParamInterface<DisplayCase> {
public:
  template <class T> T* MakeEdit(const char* Field) { return Make<T>(Field); }
};

template <class T> std::function<TQORDbCustomEdit*(NumEditTest&)> Shown(const char* Field) {
  return [Field](NumEditTest& Test) -> TQORDbCustomEdit* { return static_cast<DisplaySetter&>(Test).MakeEdit<T>(Field); };
}

TEST_P(DisplaySetter, ReRendersWithoutEditingOrWriting) {
  const DisplayCase& c = GetParam();
  Record(c.Field, c.Stored);
  TQORDbCustomEdit* e = c.Make(*this);
  c.Set(e);
  EXPECT_EQ(e->Text(), c.Shown);
  EXPECT_EQ(DS->State(), dsBrowse);
  EXPECT_FALSE(e->DataLink()->IsModified());
  // Neither while another field is being edited: the post leaves this field alone.
  DS->Edit();
  Fld("s")->SetAsString("other");
  c.Set(e);   // back and forth: the second call sets the property again where it toggles
  c.Set(e);
  EXPECT_FALSE(e->DataLink()->IsModified());
  DS->Post();
  EXPECT_EQ(Fld(c.Field)->AsString(), c.Stored);
}

const DisplayCase kDisplays[] = {
    {"PercentScaledOff", "f", "0.1275", Shown<TQORDbPercentEdit>("f"),
     On<TQORDbPercentEdit>([](auto* e) { e->SetScaled(!e->Scaled()); }), "0.13"},
    {"FloatDecimalPlaces", "f", "1.23456", Shown<TQORDbFloatEdit>("f"),
     On<TQORDbFloatEdit>([](auto* e) { e->SetDecimalPlaces(e->DecimalPlaces() == 1 ? 4 : 1); }), "1.2"},
    {"FloatScale", "f", "1234.5", Shown<TQORDbFloatEdit>("f"),
     On<TQORDbFloatEdit>([](auto* e) { e->SetScale(e->Scale() == 1000 ? 1 : 1000); }), "1.2345"},
    {"ScientificDecimals", "f", "1.23456", Shown<TQORDbSciFloatEdit>("f"),
     On<TQORDbSciFloatEdit>([](auto* e) { e->SetDecimals(e->DecimalPlaces() == 1 ? 4 : 1); }), "1.2E+00"},
    {"CurrencyDecimals", "cur", "1.2345", Shown<TQORDbCurrencyEdit>("cur"),
     On<TQORDbCurrencyEdit>([](auto* e) { e->SetDecimals(e->DecimalPlaces() == 1 ? 2 : 1); }), "1.2"},
    {"IntegerThousands", "i", "1234", Shown<TQORDbIntEdit>("i"),
     On<TQORDbIntEdit>([](auto* e) {
       e->SetThousandSeparators(e->ThousandSeparators() == ssShown ? ssNone : ssShown);
     }),
     "1,234"},
};
INSTANTIATE_TEST_SUITE_P(Table, DisplaySetter, ::testing::ValuesIn(kDisplays),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace numtest
