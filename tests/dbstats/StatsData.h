// Test data for the statistics: an in-memory dataset with float fields X and Y and a data source
// over it, filled from values where std::nullopt stands for a null field.
#pragma once

#include "platform/db/DB.h"
#include "platform/db/MemDataSet.h"

#include <memory>
#include <optional>
#include <vector>

namespace qortest {

using Cell = std::optional<double>;

class TStatsData {
public:
  /// One float field X with the values (and Y when given, of the same length).
  explicit TStatsData(const std::vector<Cell>& Xs, const std::vector<Cell>& Ys = {}) {
    FOwner = std::make_unique<vcl::TComponent>(nullptr);
    FDataSet = new vcl::TMemDataSet(FOwner.get());
    FDataSet->FieldDefs()->Add("X", vcl::ftFloat);
    FDataSet->FieldDefs()->Add("Y", vcl::ftFloat);
    FDataSet->FieldDefs()->Add("Name", vcl::ftString, 20);
    FDataSet->Open();
    for (size_t i = 0; i < Xs.size(); ++i) {
      FDataSet->Append();
      if (Xs[i]) FDataSet->FieldByName("X")->SetAsFloat(*Xs[i]);
      if (i < Ys.size() && Ys[i]) FDataSet->FieldByName("Y")->SetAsFloat(*Ys[i]);
      FDataSet->FieldByName("Name")->SetAsString("row" + std::to_string(i + 1));
      FDataSet->Post();
    }
    FDataSet->First();
    FSource = new vcl::TDataSource(FOwner.get());
    FSource->SetDataSet(FDataSet);
  }
  /// Plain values, none null.
  static std::vector<Cell> Values(const std::vector<double>& Xs) { return {Xs.begin(), Xs.end()}; }

  vcl::TDataSource* Source() const { return FSource; }
  vcl::TMemDataSet* DataSet() const { return FDataSet; }
  vcl::TComponent* Owner() const { return FOwner.get(); }

private:
  std::unique_ptr<vcl::TComponent> FOwner;
  vcl::TMemDataSet* FDataSet = nullptr;
  vcl::TDataSource* FSource = nullptr;
};

} // namespace qortest
