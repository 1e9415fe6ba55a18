// A temporary database file for a test, removed afterwards.
#pragma once

#include "platform/sqlite/SQLite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace sqltest {

/// A fresh path in the test temp folder; the file (and its journal) is deleted on destruction.
class TempDb {
public:
  TempDb() {
    static std::atomic<int> counter{0};
    FPath = ::testing::TempDir() + "qor_sqlite_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".db";
    Remove();
  }
  ~TempDb() { Remove(); }
  const std::string& Path() const { return FPath; }

private:
  void Remove() const {
    std::remove(FPath.c_str());
    std::remove((FPath + "-journal").c_str());
    std::remove((FPath + "-wal").c_str());
    std::remove((FPath + "-shm").c_str());
  }
  std::string FPath;
};

/// A connection to a new database file, owned by Owner.
inline vcl::TSQLiteConnection* NewDatabase(vcl::TComponent* Owner, const TempDb& Db) {
  auto* c = new vcl::TSQLiteConnection(Owner);
  c->SetDatabaseName(Db.Path());
  c->SetCreateIfMissing(true);
  c->Open();
  return c;
}

} // namespace sqltest
