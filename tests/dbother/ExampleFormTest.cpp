// The example form of the other controls (examples/others.qfm) reads with every class resolved and
// its properties in place, and writes back as it was read.
#include "dbother/DbCheckBox.h"
#include "dbother/DbDateTimeLabel.h"
#include "dbother/DbGroupCtrls.h"
#include "dbother/DbMaskEdit.h"

#include "platform/classes/Streaming.h"
#include "platform/controls/Forms.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace qor;

TEST(ExampleForm, TheOtherControlsFormReadsWithItsProperties) {
  TReaderOptions options;
  options.DeferActivation = true;
  TComponent* root = ReadComponentFile(QOR_SOURCE_DIR "/examples/others.qfm", nullptr, options);
  ASSERT_NE(root, nullptr);
  auto* phone = dynamic_cast<TQORDbMaskEdit*>(root->FindComponent("PhoneEdit"));
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->EditMask(), "(999) 000-0000;0;_");
  auto* channel = dynamic_cast<TQORDbRadioGroup*>(root->FindComponent("ChannelGroup"));
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->ButtonCount(), 3);
  EXPECT_EQ(channel->GetButtonValue(2), "post");
  auto* lastCall = dynamic_cast<TQORDbDateTimeLabel*>(root->FindComponent("LastCallLabel"));
  ASSERT_NE(lastCall, nullptr);
  EXPECT_EQ(lastCall->GetFormat(), "yyyy-mm-dd hh:nn");
  EXPECT_NE(dynamic_cast<TQORDbCheckBox*>(root->FindComponent("ActiveBox")), nullptr);
  EXPECT_NE(dynamic_cast<TQORDbUrlLabel*>(root->FindComponent("WebsiteLabel")), nullptr);
  const std::string text = WriteComponentText(root);
  TComponent* again = ReadComponentText(text, nullptr, options);
  EXPECT_EQ(std::string(WriteComponentText(again)), text);
  again->Free();
  root->Free();
}
