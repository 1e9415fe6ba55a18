// The statistics components in a form file: their stored properties read back, references to the
// data source resolve, defaults are not written, and a written form reads back to the same text.
#include "dbstats/DbHypAnal.h"
#include "dbstats/TQORDBDescStats.h"
#include "dbstats/TQORDbLinReg.h"
#include "platform/classes/Streaming.h"
#include "platform/db/MemDataSet.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qor;

namespace {

const char* kForm = R"(object Root: TComponent
  object Data: TMemDataSet
  end
  object Source: TDataSource
    DataSet = Data
  end
  object Stats: TQORDBDescStats
    DataSource = Source
    DataField = 'X'
    DecimalPlaces = 2
    Population = True
    NullAsZero = False
  end
  object Line: TQORDbLinReg
    DataSource = Source
    DataFieldX = 'X'
    DataFieldY = 'Y'
  end
  object MeanTest: TQORDBHypMean
    DataSource = Source
    DataField = 'X'
    AltHypType = altLessThan
    MeanPop = 2.5
    Confidence = 99
  end
  object VarTest: TQORDBHypVar
    DataSource = Source
    DataField = 'X'
    VarPop = 4
    Confidence = 95
  end
end
)";

struct Free {
  void operator()(vcl::TComponent* C) const { C->Free(); }
};

TEST(StatsStreaming, AFormFileSetsTheComponentsAndWritesBackTheSame) {
  std::unique_ptr<vcl::TComponent, Free> root(vcl::ReadComponentText(kForm));
  auto* stats = dynamic_cast<TQORDBDescStats*>(root->FindComponent("Stats"));
  auto* line = dynamic_cast<TQORDbLinReg*>(root->FindComponent("Line"));
  auto* mean = dynamic_cast<TQORDBHypMean*>(root->FindComponent("MeanTest"));
  auto* var = dynamic_cast<TQORDBHypVar*>(root->FindComponent("VarTest"));
  ASSERT_TRUE(stats && line && mean && var);
  vcl::TComponent* source = root->FindComponent("Source");
  EXPECT_EQ(stats->DataSource(), source);
  EXPECT_EQ(line->DataSource(), source);
  EXPECT_EQ(stats->DataField(), "X");
  EXPECT_EQ(stats->DecimalPlaces(), 2);
  EXPECT_TRUE(stats->Population());
  EXPECT_FALSE(stats->NullAsZero());
  EXPECT_EQ(line->DataFieldY(), "Y");
  EXPECT_EQ(mean->AltHypType(), altLessThan);
  EXPECT_EQ(mean->MeanPop(), 2.5L);
  EXPECT_EQ(mean->Confidence(), 99);
  EXPECT_EQ(var->VarPop(), 4);
  EXPECT_EQ(var->AltHypType(), altNotEqual);
  EXPECT_EQ(vcl::WriteComponentText(root.get()), kForm);
}

} // namespace
