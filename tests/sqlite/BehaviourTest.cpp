// The shared dataset behaviour run against an SQLite table.
#include "db/DataSetSuite.h"
#include "sqlite/SQLiteFixture.h"

namespace dbtest {

struct SQLiteMaker {
  sqltest::TempDb Db;
  TDataSet* Make(TComponent* Owner) {
    TSQLiteConnection* c = sqltest::NewDatabase(Owner, Db);
    c->ExecSQL("CREATE TABLE people (id INT NOT NULL, name VARCHAR(20), price REAL)");
    c->ExecSQL("INSERT INTO people VALUES (1,'Ann',10.5),(2,'Bob',20),(3,'Cid',30.25),(4,'Dee',NULL),(5,'Eve',50)");
    auto* t = new TSQLiteTable(Owner);
    t->SetConnection(c);
    t->SetTableName("people");
    t->SetPageSize(2);   // small pages, so the suite crosses page boundaries
    return t;
  }
};

using SQLiteTypes = ::testing::Types<SQLiteMaker>;
INSTANTIATE_TYPED_TEST_SUITE_P(SQLite, DataSetBehaviour, SQLiteTypes);

} // namespace dbtest
