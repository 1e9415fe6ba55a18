// The shared dataset behaviour run against the in-memory dataset.
#include "db/DataSetSuite.h"
#include "platform/db/MemDataSet.h"

namespace dbtest {

struct MemMaker {
  TDataSet* Make(TComponent* Owner) {
    auto* d = new TMemDataSet(Owner);
    d->FieldDefs()->Add("id", ftInteger, 0, true);
    d->FieldDefs()->Add("name", ftString, 20);
    d->FieldDefs()->Add("price", ftFloat);
    d->LoadFromCSVText("id,name,price\n1,Ann,10.5\n2,Bob,20\n3,Cid,30.25\n4,Dee,\n5,Eve,50\n");
    return d;
  }
};

using MemTypes = ::testing::Types<MemMaker>;
INSTANTIATE_TYPED_TEST_SUITE_P(Mem, DataSetBehaviour, MemTypes);

} // namespace dbtest
