// The class index the build generates from the sources: it knows the library of every class, so
// "Class X not found" can say what to link.
#include "platform/classes/Object.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <set>

using namespace vcl;

TEST(ClassIndex, ListsTheClassesOfEveryLibrary) {
  std::set<std::string> libraries;
  for (const TClassIndexEntry& e : ClassIndex()) libraries.insert(e.Library);
  EXPECT_TRUE(libraries.count("qor_platform"));
  EXPECT_TRUE(libraries.count("qorlib_db_rt"));
  EXPECT_EQ(ClassLibraryOf("TSQLiteConnection"), "qor_platform");
  EXPECT_EQ(ClassLibraryOf("tqordbintedit"), "qorlib_db_rt");  // names compare case-insensitively
  EXPECT_EQ(ClassLibraryOf("TNoSuchClass"), "");
}

TEST(ClassIndex, EveryPlatformClassItListsIsRegistered) {
  for (const TClassIndexEntry& e : ClassIndex())
    if (String(e.Library) == "qor_platform") {
      EXPECT_NE(GetClass(e.Name), nullptr) << e.Name;
    }
}

TEST(ClassIndex, ClassNotFoundNamesTheLibraryToLink) {
  EXPECT_EQ(ClassNotFoundMessage("TNoSuchClass"), "Class TNoSuchClass not found");
  const String known = ClassNotFoundMessage("TQORDbIntEdit");
  EXPECT_EQ(known.rfind("Class TQORDbIntEdit not found (it is registered by qorlib_db_rt", 0), 0u) << known;
  EXPECT_NE(known.find("qorlib_db_rt_register()"), String::npos) << known;
  try {
    FindClass("TNoSuchClass");
    FAIL() << "FindClass found an unknown class";
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TNoSuchClass not found");
  }
}
