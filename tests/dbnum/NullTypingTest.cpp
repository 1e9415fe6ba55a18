// Typing a value into an edit whose field is null: the sign and separator keys start from the
// empty text, thousands appear at the keystroke where the style asks for them, and the exit shows
// and writes the value that was typed.
#include "tests/dbnum/NumFixture.h"

#include <functional>
#include <string>

namespace numtest {
namespace {

struct NullTypingCase {
  const char* Name;
  const char* Field;
  std::function<TQORDbBaseEdit*(NumEditTest&)> Make;
  const char* Keys;
  const char* WhileTyping;
  const char* AfterExit;
  double Stored;
};

class TypingOntoNull : public NumEditTest, public ::testing::WithParamInterface<NullTypingCase> {
public:
  template <class T> T* MakeEdit(const char* Field, std::function<void(T*)> Setup = {}) { return Make<T>(Field, Setup); }
};

TEST_P(TypingOntoNull, ShowsAndWritesWhatWasTyped) {
  const NullTypingCase& c = GetParam();
  Record(c.Field, "");
  TQORDbBaseEdit* e = c.Make(*this);
  Enter();
  F.Type(c.Keys);
  EXPECT_EQ(e->Text(), c.WhileTyping);
  Leave();
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "Other");
  EXPECT_EQ(e->Text(), c.AfterExit);
  EXPECT_FALSE(Fld(c.Field)->IsNull());
  EXPECT_DOUBLE_EQ(Fld(c.Field)->AsFloat(), c.Stored);
}

template <class T> std::function<TQORDbBaseEdit*(NumEditTest&)> Edit(const char* Field, std::function<void(T*)> Setup = {}) {
  return [Field, Setup](NumEditTest& Test) -> TQORDbBaseEdit* {
    return static_cast<TypingOntoNull&>(Test).MakeEdit<T>(Field, Setup);
  };
}

const NullTypingCase kNullTyping[] = {
    {"MinusStartsANegativeInteger", "i", Edit<TQORDbIntEdit>("i"), "-5", "-5", "-5", -5},
    {"PlusIsTypedAndShownAfterwards", "i", Edit<TQORDbIntEdit>("i"), "+5", "+5", "+5", 5},
    {"ALeadingSeparatorStartsAFraction", "f", Edit<TQORDbFloatEdit>("f"), ".5", ".5", "0.5000", 0.5},
    {"ASignedIntegerIsGroupedAtTheKeystroke", "i",
     Edit<TQORDbIntEdit>("i", [](TQORDbIntEdit* x) { x->SetThousandSeparators(ssShownTyping); }), "-12345", "-12,345",
     "-12,345", -12345},
    {"AnAmountIsGroupedAtTheKeystroke", "cur",
     Edit<TQORDbCurrencyEdit>("cur", [](TQORDbCurrencyEdit* x) { x->SetThousandSeparators(ssShownTyping); }),
     "1234.5", "1,234.5", "1,234.50", 1234.5},
    {"LowerCaseHexIsShownPadded", "i", Edit<TQORDbHexEdit>("i"), "ff", "ff", "000000FF", 255},
    {"AnAddressIsStoredAsItsNumber", "i", Edit<TQORDbIPEdit>("i"), "10.0.0.1", "10.0.0.1", "10.0.0.1", 0x0A000001},
};
INSTANTIATE_TEST_SUITE_P(Table, TypingOntoNull, ::testing::ValuesIn(kNullTyping),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace numtest
