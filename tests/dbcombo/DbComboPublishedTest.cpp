// The plain data-aware combo box's published properties in a form file (its items, style and
// sorting come back as saved; defaults, Version and Color_Defaults are never written), and
// completion over items that are not ASCII, whose completed tail is selected in characters.
#include "base/QORSettings.h"
#include "dbcombo/DbComboBox.h"
#include "platform/classes/Streaming.h"
#include "support/DataFormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qor::TQORDBComboBox;

namespace {

TEST(DbComboFormFile, ItemsStyleAndSortingComeBackAsSavedAndDefaultsStayOut) {
  qortest::TFormFixture F;
  auto* fresh = F.Add<TQORDBComboBox>("Fresh");
  (void)fresh;
  const std::string plain = WriteComponentText(F.Form());
  for (const char* never : {"Style", "Items", "Sorted", "AutoComplete", "Version", "Color_Defaults", "ItemHeight",
                            "DropDownCount", "    Width", "ColorList", "FlatBorder"})
    EXPECT_EQ(plain.find(never), std::string::npos) << never << " written in\n" << plain;

  auto* c = F.Add<TQORDBComboBox>("Combo");
  c->SetStyle(csDropDownList);
  c->Items()->SetText("pear\napple\nfig");
  c->SetSorted(true);
  c->SetColorHighlight(clNavy);
  c->SetFlatBorder(7);   // clamped to 2, the default: not written
  c->SetAutoComplete(false);
  const std::string text = WriteComponentText(F.Form());
  for (const char* want : {"Style = csDropDownList", "Sorted = True", "ColorHighlight = clNavy",
                           "AutoComplete = False", "'apple'"})
    EXPECT_NE(text.find(want), std::string::npos) << want << " missing in\n" << text;
  TComponent* root = ReadComponentText(text, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), text);
  auto* back = dynamic_cast<TQORDBComboBox*>(root->FindComponent("Combo"));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Items()->Count(), 3);
  EXPECT_EQ(back->Items()->Get(0), "apple");
  EXPECT_EQ(back->Items()->Get(2), "pear");
  EXPECT_EQ(back->FlatBorder(), 2);
  EXPECT_TRUE(back->Color_Defaults());
  root->Free();
}

TEST(DbComboCompletion, ItemsThatAreNotASCIICompleteAndSelectTheirTailInCharacters) {
  qor::TQORSettingsSaver settings;
  qortest::TDataFormFixture D;
  D.Data->FieldDefs()->Add("word", ftString, 20);
  D.Data->LoadFromCSVText("word\nx\n");
  auto* c = D.Bind<TQORDBComboBox>("Combo", "word");
  c->Items()->SetText("\xC3\x84pfel\n\xC3\x84rger\n\xC3\xB6l");   // Äpfel, Ärger, öl
  D.Start();
  D.F.Focus("Combo");
  c->SelectAll();
  D.F.Type("\xC3\x84r");
  EXPECT_EQ(c->Text(), "\xC3\x84rger");
  EXPECT_EQ(c->SelText(), "ger");
  EXPECT_EQ(c->SelStart(), 2);
  D.F.Tab();
  D.Data->Post();
  EXPECT_EQ(D.FieldOf("word")->AsString(), "\xC3\x84rger");
}

} // namespace
