// qorstats data sources: the dataset a command reads, behind one TDataSource.
//
// --db FILE --table T opens a TSQLiteTable over an existing SQLite file (a missing file is an
// error, never created). --csv FILE loads a TMemDataSet through its CSV loader, after defining the
// fields from the header row: the numeric fields the command names become ftFloat, every other
// column an unlimited ftString; an empty cell is null, and a cell that is not a number makes the
// loader raise naming its row and column.
//
// Progress: while a source of more than a million rows loads and standard error is a terminal, a
// percentage line on standard error, driven by the rows the CSV loader has parsed (the share of
// the file behind them) or by the rows the SQLite table fetches.
#pragma once

#include "Options.h"

#include "platform/classes/Classes.h"

#include <memory>

namespace vcl {
class TDataSource;
class TDataSet;
} // namespace vcl

namespace qorstats {

class TProgress;

class TSource {
public:
  /// Opens the source the options name; raises vcl::Exception with a clear message.
  explicit TSource(const TOptions& Options);
  ~TSource();
  TSource(const TSource&) = delete;
  TSource& operator=(const TSource&) = delete;

  vcl::TDataSource* DataSource() const { return FDataSource; }
  vcl::TDataSet* DataSet() const { return FDataSet; }
  /// Owns the datasets and whatever the command creates over them.
  vcl::TComponent* Owner() const { return FOwner.get(); }

private:
  void OpenCsv(const TOptions& Options);
  void OpenDb(const TOptions& Options);

  std::unique_ptr<TProgress> FProgress;   // outlives the datasets that report to it
  std::unique_ptr<vcl::TComponent> FOwner;
  vcl::TDataSet* FDataSet = nullptr;
  vcl::TDataSource* FDataSource = nullptr;
};

} // namespace qorstats
