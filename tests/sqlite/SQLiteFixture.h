// A temporary database file for a test, removed afterwards, and the fixture of the SQLite tests: a
// fresh database on that file, with tables and one-number queries on its connection.
#pragma once

#include "platform/rtl/Locale.h"
#include "platform/sqlite/SQLite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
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

/// A new database per test (with the default locale settings), owned by Owner.
class SQLiteFixture : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::ResetLocaleSettings();
    Owner = std::make_unique<vcl::TComponent>(nullptr);
    Conn = NewDatabase(Owner.get(), Db);
  }
  void TearDown() override { Owner.reset(); }
  /// A table named Name on the connection (not opened).
  vcl::TSQLiteTable* Table(const vcl::String& Name) {
    auto* t = new vcl::TSQLiteTable(Owner.get());
    t->SetConnection(Conn);
    t->SetTableName(Name);
    return t;
  }
  /// The one number a query such as SELECT count(*) returns.
  int64_t Count(const vcl::String& SqlOfOneNumber) {
    vcl::TSQLiteQuery q(nullptr);
    q.SetConnection(Conn);
    q.SQL()->SetText(SqlOfOneNumber);
    q.Open();
    return q.Fields(0)->AsLargeInt();
  }

  TempDb Db;
  std::unique_ptr<vcl::TComponent> Owner;
  vcl::TSQLiteConnection* Conn = nullptr;
};

} // namespace sqltest
