// The hex and IP edits: their display, the unsigned 32 bits in signed and 64-bit fields, the
// unsigned bounds with their messages, and the IP edit's exit-only conversion errors.
#include "tests/dbnum/NumFixture.h"

namespace numtest {
namespace {

struct HexCase {
  const char* Name;
  const char* Field;
  const char* Value;
  bool ZeroPad;
  const char* Shown;
};

class HexDisplay : public NumEditTest, public ::testing::WithParamInterface<HexCase> {};

TEST_P(HexDisplay, ShowsTheUnsigned32Bits) {
  Record(GetParam().Field, GetParam().Value);
  auto* e = Make<TQORDbHexEdit>(GetParam().Field, [](TQORDbHexEdit* x) { x->SetZeroPad(GetParam().ZeroPad); });
  EXPECT_EQ(e->Text(), GetParam().Shown);
}

const HexCase kHexCases[] = {
    {"PaddedByDefault", "i", "255", true, "000000FF"},
    {"Unpadded", "i", "255", false, "FF"},
    {"NegativeIntegerIsTheHighHalf", "i", "-1", true, "FFFFFFFF"},
    {"LargeintKeepsTheLow32Bits", "big", "4294967298", true, "00000002"},
};
INSTANTIATE_TEST_SUITE_P(Table, HexDisplay, ::testing::ValuesIn(kHexCases),
                         [](const auto& I) { return std::string(I.param.Name); });

using HexEditTest = NumEditTest;

TEST_F(HexEditTest, TypingALetterBeyondFIsRefusedWithABeep) {
  Record("i", "");
  auto* e = Make<TQORDbHexEdit>("i", [](TQORDbHexEdit* x) { x->SetZeroPad(false); });
  Enter();
  F.Type("aGf");
  EXPECT_EQ(e->Text(), "af");
  EXPECT_EQ(F.Beeps(), 1);
  Leave();
  EXPECT_EQ(Fld("i")->AsInteger(), 0xAF);
  EXPECT_EQ(e->Text(), "AF");
}

TEST_F(HexEditTest, ValuesFromTheHighHalfRoundTripThroughASignedField) {
  Record("i", "");
  auto* e = Make<TQORDbHexEdit>("i");
  F.Focus("E");
  F.Type("C0A80001");
  Leave();
  EXPECT_EQ(Fld("i")->AsInteger(), static_cast<int32_t>(0xC0A80001u));
  EXPECT_EQ(e->AsLongWord(), 0xC0A80001u);
}

TEST_F(HexEditTest, ALargeintFieldGetsTheValueZeroExtended) {
  Record("big", "");
  Make<TQORDbHexEdit>("big");
  F.Focus("E");
  F.Type("FFFFFFFE");
  Leave();
  EXPECT_EQ(Fld("big")->AsLargeInt(), 0xFFFFFFFELL);
}

TEST_F(HexEditTest, BoundsCompareUnsignedAndNameTheBoundInHex) {
  Record("i", "");
  Make<TQORDbHexEdit>("i", [](TQORDbHexEdit* x) {
    x->SetBoundLower("10");
    x->SetBoundUpper("7FFFFFFF");
    x->SetBoundsEnabledProp(true);
  });
  F.Focus("E");
  F.Type("80000000");
  Leave();
  EXPECT_EQ(F.MessagesShown(), "The value must not be greater than 7FFFFFFF");
  EXPECT_EQ(F.FocusedName(), "E");
}

struct IPCase {
  const char* Name;
  const char* Typed;
  const char* Message;
};

class IPBounds : public NumEditTest, public ::testing::WithParamInterface<IPCase> {};

TEST_P(IPBounds, CompareAddressesUnsigned) {
  Record("i", "");
  Make<TQORDbIPEdit>("i", [](TQORDbIPEdit* x) {
    x->SetBoundLower("10.0.0.0");
    x->SetBoundUpper("223.255.255.255");
    x->SetBoundsEnabledProp(true);
  });
  F.Focus("E");
  F.Type(GetParam().Typed);
  Leave();
  EXPECT_EQ(F.MessagesShown(), GetParam().Message);
}

const IPCase kIPCases[] = {
    {"HighHalfAddressIsAboveTheLowerBound", "192.168.0.1", ""},
    {"BelowTheLowerBound", "9.255.255.255", "The value must not be less than 10.0.0.0"},
    {"AboveTheUpperBound", "224.0.0.1", "The value must not be greater than 223.255.255.255"},
};
INSTANTIATE_TEST_SUITE_P(Table, IPBounds, ::testing::ValuesIn(kIPCases),
                         [](const auto& I) { return std::string(I.param.Name); });

using IPEditTest = NumEditTest;

TEST_F(IPEditTest, ShowsASignedFieldValueAsTheAddressItStores) {
  Record("i", std::to_string(static_cast<int32_t>(0xC0A80001u)));
  auto* e = Make<TQORDbIPEdit>("i");
  EXPECT_EQ(e->Text(), "192.168.0.1");
  EXPECT_EQ(e->AsLongWord(), 0xC0A80001u);
}

TEST_F(IPEditTest, TextThatIsNoAddressRaisesOnlyWhenLeaving) {
  Record("i", "");
  auto* e = Make<TQORDbIPEdit>("i");
  F.Focus("E");
  F.Type("300.1");
  EXPECT_EQ(F.MessagesShown(), "");
  Leave();
  EXPECT_NE(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "E");
  EXPECT_EQ(e->Text(), "300.1");
  EXPECT_TRUE(Fld("i")->IsNull());
}

TEST_F(IPEditTest, OnConvertErrorTakesTheErrorAndKeepsTheFocus) {
  Record("i", "");
  auto* e = Make<TQORDbIPEdit>("i");
  std::string seen;
  e->SetOnConvertError([&](TObject*, const String& T) { seen = T; });
  F.Focus("E");
  F.Type("1.2.3.4.5");
  Leave();
  EXPECT_EQ(seen, "1.2.3.4.5");
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "E");
}

TEST_F(IPEditTest, IgnoreConvertErrorLeavesWithoutErrorOrHandler) {
  Record("i", "");
  auto* e = Make<TQORDbIPEdit>("i", [](TQORDbIPEdit* x) { x->SetIgnoreConvertError(true); });
  bool called = false;
  e->SetOnConvertError([&](TObject*, const String&) { called = true; });
  F.Focus("E");
  F.Type("300.1");
  Leave();
  EXPECT_FALSE(called);
  EXPECT_EQ(F.MessagesShown(), "");
  EXPECT_EQ(F.FocusedName(), "Other");
}

TEST_F(IPEditTest, ABoundThatIsNoAddressIsAnError) {
  auto* e = F.Add<TQORDbIPEdit>("E");
  EXPECT_THROW(e->SetBoundLower("1.2.3"), Exception);
  EXPECT_EQ(e->BoundLower(), "0.0.0.0");
}

} // namespace
} // namespace numtest
