// TRegistryIniFile: values survive a reopen, damaged or unreadable files fall back to defaults,
// writes are atomic and keys cannot leave the settings folder.
#include "platform/registry/Registry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

class Registry : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qor-registry-XXXXXX";
    Dir = mkdtemp(tmpl);
    SetSettingsDirectory(Dir);
  }
  void TearDown() override {
    SetSettingsDirectory("");
    std::error_code ec;
    fs::permissions(Dir, fs::perms::owner_all, ec);
    fs::remove_all(Dir, ec);
  }
  String File() const { return Dir + "/qorlib/Software/Tellquist.ini"; }
  void WriteFile(const std::string& Text) {
    fs::create_directories(fs::path(File()).parent_path());
    std::ofstream(File()) << Text;
  }
  String Dir;
};

TEST_F(Registry, ValuesSurviveAReopen) {
  {
    TRegistryIniFile r("\\Software\\Tellquist");
    EXPECT_EQ(r.FileName(), File());
    EXPECT_TRUE(r.ReadBool("QORLIB", "CurrSymbol", true));   // nothing stored yet
    r.WriteBool("QORLIB", "ThousSep", true);
    r.WriteBool("QORLIB", "CurrSymbol", false);
    r.WriteString("Other", "Name", "a = b");
    r.WriteInteger("Other", "Count", -7);
  }
  TRegistryIniFile r("\\Software\\Tellquist");
  EXPECT_TRUE(r.ReadBool("QORLIB", "ThousSep", false));
  EXPECT_FALSE(r.ReadBool("qorlib", "currsymbol", true));   // names are case-insensitive
  EXPECT_EQ(r.ReadString("Other", "Name", ""), "a = b");
  EXPECT_EQ(r.ReadInteger("Other", "Count", 0), -7);
  EXPECT_EQ(r.ReadSections(), (std::vector<String>{"QORLIB", "Other"}));
  std::ifstream in(File());
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "[QORLIB]");
  EXPECT_EQ(second, "ThousSep=1");   // booleans are written 1 and 0
  EXPECT_TRUE(r.Warnings().empty());
}

TEST_F(Registry, BooleansAreReadLeniently) {
  WriteFile("[S]\na=true\nb=No\nc=ON\nd=0\ne=banana\n");
  TRegistryIniFile r("\\Software\\Tellquist");
  EXPECT_TRUE(r.ReadBool("S", "a", false));
  EXPECT_FALSE(r.ReadBool("S", "b", true));
  EXPECT_TRUE(r.ReadBool("S", "c", false));
  EXPECT_FALSE(r.ReadBool("S", "d", true));
  EXPECT_TRUE(r.ReadBool("S", "e", true));    // unreadable: the default
  EXPECT_FALSE(r.ReadBool("S", "e", false));
}

TEST_F(Registry, ADamagedFileStillLoadsWhatItCan) {
  WriteFile("garbage before any section\n[QORLIB\nx=1\n[QORLIB]\n=nameless\nThousSep=1\n\x01\xff\xfe\nCalcInFloats\n");
  TRegistryIniFile r("\\Software\\Tellquist");
  EXPECT_TRUE(r.ReadBool("QORLIB", "ThousSep", false));
  EXPECT_TRUE(r.ReadBool("QORLIB", "CalcInFloats", true));
  EXPECT_FALSE(r.ValueExists("QORLIB", "x"));
}

TEST_F(Registry, AnUnreadableFileGivesDefaultsAndAWarning) {
  fs::create_directories(File());   // a folder where the file should be
  TRegistryIniFile r("\\Software\\Tellquist");
  EXPECT_TRUE(r.ReadBool("QORLIB", "CurrSymbol", true));
  ASSERT_EQ(r.Warnings().size(), 1u);
  EXPECT_NE(r.Warnings()[0].find(File()), String::npos);
  EXPECT_THROW(r.WriteBool("QORLIB", "CurrSymbol", false), EWriteError);
}

TEST_F(Registry, AFailedWriteLeavesTheOldFileWhole) {
  WriteFile("[QORLIB]\nThousSep=1\n");
  TRegistryIniFile r("\\Software\\Tellquist");
  // A folder where the temporary file would go makes the write fail, for root too.
  fs::create_directories(File() + ".tmp." + std::to_string(getpid()));
  EXPECT_THROW(r.WriteBool("QORLIB", "ThousSep", false), EWriteError);
  fs::remove(File() + ".tmp." + std::to_string(getpid()));
  TRegistryIniFile again("\\Software\\Tellquist");
  EXPECT_TRUE(again.ReadBool("QORLIB", "ThousSep", false));
}

TEST_F(Registry, WritesLeaveNoTemporaryFilesBehind) {
  TRegistryIniFile r("\\Software\\Tellquist");
  for (int i = 0; i < 5; ++i) r.WriteInteger("S", "n", i);
  int files = 0;
  for (const auto& e : fs::directory_iterator(fs::path(File()).parent_path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(Registry, KeysCannotLeaveTheSettingsFolder) {
  EXPECT_THROW(TRegistryIniFile("\\Software\\..\\..\\etc"), EInvalidOperation);
  EXPECT_THROW(TRegistryIniFile("\\"), EInvalidOperation);
  TRegistryIniFile r("Software/Tellquist");   // either separator
  EXPECT_EQ(r.FileName(), File());
}

TEST_F(Registry, ValuesCannotSmuggleLines) {
  TRegistryIniFile r("\\Software\\Tellquist");
  EXPECT_THROW(r.WriteString("S", "n", "a\n[Other]\nx=1"), EWriteError);
  EXPECT_FALSE(r.SectionExists("Other"));
}

} // namespace
