// The designer host: loading design packages, editing a form through property editors and
// component verbs, and writing it back only when that is safe.
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/designintf/DesignHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

const String Plugins = QOR_TEST_PLUGIN_DIR;

String Plugin(const char* Name) { return Plugins + "/qor_test_" + Name + ".so"; }

class DesignHost : public ::testing::Test {
protected:
  void SetUp() override {
    ResetDesignRegistry();
    char tmpl[] = "/tmp/qor-host-XXXXXX";
    Dir = mkdtemp(tmpl);
  }
  void TearDown() override {
    ResetDesignRegistry();
    fs::remove_all(Dir);
  }
  String WriteForm(const std::string& Text) {
    const String path = Dir + "/form.qfm";
    std::ofstream(path) << Text;
    return path;
  }
  static std::string Read(const String& Path) {
    std::ifstream in(Path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  String Dir;
};

std::string MessageOf(const std::function<void()>& F) {
  try {
    F();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "(no error)";
}

TEST_F(DesignHost, PackagesRegisterInDependencyOrderAndLoadOnce) {
  TDesignerHost host;
  // Given in the wrong order: the second one needs the first.
  host.LoadPackages({Plugin("second"), Plugin("good")});
  ASSERT_EQ(host.LoadedPackages().size(), 2u);
  EXPECT_NE(host.LoadedPackages()[0].find("qor_test_good"), String::npos);
  const auto& pages = DesignRegistry().Pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Name, "Test");
  EXPECT_EQ(pages[1].Name, "Second");
  host.LoadPackages({Plugin("good")});   // already loaded: nothing happens
  EXPECT_EQ(host.LoadedPackages().size(), 2u);
  EXPECT_EQ(DesignRegistry().Pages[0].Classes.size(), 2u);
  EXPECT_TRUE(host.Warnings().empty());
}

TEST_F(DesignHost, TheFirstClassLoadedKeepsItsNameAndTheSecondIsReported) {
  TDesignerHost host;
  host.LoadPackages({Plugin("good")});
  host.LoadPackages({Plugin("dup")});
  const TPalettePage* dup = DesignRegistry().FindPage("Dup");
  ASSERT_NE(dup, nullptr);
  ASSERT_EQ(dup->Classes.size(), 1u);
  EXPECT_EQ(dup->Classes[0]->Name, "TLabel");
  ASSERT_EQ(host.Warnings().size(), 1u);
  EXPECT_NE(host.Warnings()[0].find("qor_test_dup: Class TTestWidget is already registered"), String::npos)
      << host.Warnings()[0];
  EXPECT_EQ(GetClass("TTestWidget"), DesignRegistry().FindPage("Test")->Classes[0]);
}

TEST_F(DesignHost, BrokenPackagesAreRefusedByName) {
  TDesignerHost host;
  EXPECT_NE(MessageOf([&] { host.LoadPackages({Plugin("bad_abi")}); }).find("qor_test_bad_abi.so was built for design ABI 99"),
            std::string::npos);
  EXPECT_NE(MessageOf([&] { host.LoadPackages({Plugin("no_register")}); }).find("qor_test_no_register.so has no Register"),
            std::string::npos);
  EXPECT_NE(MessageOf([&] { host.LoadPackages({Dir + "/missing.so"}); }).find("missing.so"), std::string::npos);
  EXPECT_NE(MessageOf([&] { host.LoadPackages({Plugin("second")}); }).find("needs qor_test_good"), std::string::npos);
  EXPECT_TRUE(DesignRegistry().Pages.empty());
}

TEST_F(DesignHost, PropertiesAreSetThroughTheirEditorsAndTheFormIsWrittenBack) {
  TDesignerHost host;
  host.LoadPackages({Plugin("good")});
  const String path = WriteForm("object Form1: TForm\n  object Edit1: TEdit\n  end\nend\n");
  host.OpenForm(path);
  TComponent* edit = host.FindComponent("Edit1");
  EXPECT_TRUE(edit->IsDesigning());
  host.Select({edit});
  host.SetProperty("Text", "typed in the inspector");
  host.SetProperty("Left", "40");
  EXPECT_THROW(host.SetProperty("Left", "forty"), EConvertError);
  EXPECT_THROW(host.SetProperty("NoSuchProperty", "1"), EPropertyError);
  EXPECT_TRUE(host.IsModified());
  host.SaveForm();
  EXPECT_FALSE(host.IsModified());
  const std::string text = Read(path);
  EXPECT_NE(text.find("Left = 40"), std::string::npos) << text;
  EXPECT_NE(text.find("Text = 'typed in the inspector'"), std::string::npos) << text;
  // The written form reads back in a fresh host.
  TDesignerHost again;
  again.OpenForm(path);
  again.Select({again.FindComponent("Edit1")});
  for (const auto& row : again.Properties())
    if (row.Name == "Text") {
      EXPECT_EQ(row.Value, "typed in the inspector");
    }
}

TEST_F(DesignHost, AFormChangedOnDiskIsNotOverwritten) {
  TDesignerHost host;
  const String path = WriteForm("object Form1: TForm\nend\n");
  host.OpenForm(path);
  host.Select({host.Root()});
  host.SetProperty("Caption", "Mine");
  std::ofstream(path) << "object Form1: TForm\n  Caption = 'Theirs'\nend\n";
  EXPECT_THROW(host.SaveForm(), EFilerError);
  EXPECT_NE(Read(path).find("Theirs"), std::string::npos);
}

TEST_F(DesignHost, PaletteClassesAreCreatedOnTheFormAndVerbsRun) {
  TDesignerHost host;
  host.LoadPackages({Plugin("good")});
  host.OpenForm(WriteForm("object Form1: TForm\nend\n"));
  TComponent* w = host.CreateComponent("TTestWidget", "Widget1", nullptr);
  EXPECT_EQ(w->Owner(), host.Root());
  EXPECT_THROW(host.CreateComponent("TTestWidget", "Widget1", nullptr), EInvalidOperation);   // name taken
  EXPECT_THROW(host.CreateComponent("TNoSuchClass", "X", nullptr), EInvalidOperation);
  EXPECT_EQ(host.Verbs(w), (std::vector<String>{"Raise level", "Reset level"}));
  EXPECT_TRUE(host.Verbs(host.Root()).empty());   // the default editor has none
  host.ExecuteVerb(w, 0);
  host.Select({w});
  String level;
  for (const auto& row : host.Properties())
    if (row.Name == "Level") level = row.Value;
  EXPECT_EQ(level, "4");
  EXPECT_THROW(host.ExecuteVerb(w, 2), EInvalidOperation);
}

TEST_F(DesignHost, MultiSelectionShowsOnlyCommonValues) {
  TDesignerHost host;
  host.OpenForm(WriteForm("object Form1: TForm\n  object A: TEdit\n    Left = 5\n  end\n"
                          "  object B: TEdit\n    Left = 6\n    Top = 30\n  end\nend\n"));
  host.Select({host.FindComponent("A"), host.FindComponent("B")});
  for (const auto& row : host.Properties()) {
    if (row.Name == "Left") {
      EXPECT_FALSE(row.AllEqual);
      EXPECT_EQ(row.Value, "");
    }
    if (row.Name == "Alignment") {
      EXPECT_EQ(row.EditorName, "TEnumProperty");
      EXPECT_FALSE(row.Values.empty());
    }
  }
  host.SetProperty("Left", "9");
  EXPECT_EQ(static_cast<TControl*>(host.FindComponent("B"))->Left(), 9);
}

} // namespace
