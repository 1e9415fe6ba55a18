// The shared dataset behaviour run against a PostgreSQL table.
#include "db/DataSetSuite.h"
#include "postgres/PGFixture.h"

namespace dbtest {

struct PGMaker {
  TDataSet* Make(TComponent* Owner) {
    TPGConnection* c = pgtest::NewConnection(Owner);
    c->ExecSQL("DROP TABLE IF EXISTS people");
    c->ExecSQL("CREATE TABLE people (id INT NOT NULL PRIMARY KEY, name VARCHAR(20), price FLOAT8)");
    c->ExecSQL("INSERT INTO people VALUES (1,'Ann',10.5),(2,'Bob',20),(3,'Cid',30.25),(4,'Dee',NULL),(5,'Eve',50)");
    TPGTable* t = pgtest::NewTable(Owner, c, "people");
    t->SetPageSize(2);   // small pages, so the suite crosses page boundaries
    return t;
  }
};

using PGTypes = ::testing::Types<PGMaker>;
INSTANTIATE_TYPED_TEST_SUITE_P(PostgreSQL, DataSetBehaviour, PGTypes);

} // namespace dbtest
