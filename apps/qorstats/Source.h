// qorstats data sources: the dataset a command reads, behind one TDataSource.
//
// --db FILE --table T opens a TSQLiteTable over an existing SQLite file (a missing file is an
// error, never created). --csv FILE (or '-' for standard input) loads a TMemDataSet through its
// CSV loader, after defining the fields from the header row: the numeric fields the command names
// become ftFloat, every other column an unlimited ftString; in a numeric column an empty cell, ""
// and NA are null, and a cell that is not a number makes the loader raise naming its row and
// column. The delimiter is --delimiter, else a tab for a .tsv file, else a comma. A numeric field
// that is no column is bad input naming the columns there are. Records with a null in a numeric
// field are hidden by a filter unless nulls count as zero; NullRecords says how many there are.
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
class TField;
class TSQLiteConnection;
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
  /// Records with a null in a numeric field the command reads: skipped (hidden by a filter on
  /// the dataset) unless --null-as-zero.
  int64_t NullRecords() const { return FNullRecords; }
  vcl::TDataSet* DataSet() const { return FDataSet; }
  /// Owns the datasets and whatever the command creates over them.
  vcl::TComponent* Owner() const { return FOwner.get(); }

private:
  void OpenCsv(const TOptions& Options);
  void OpenDb(const TOptions& Options);
  /// Each numeric field the command names is a column; else bad input listing the columns.
  void CheckColumns(const TOptions& Options, const std::string& Where) const;
  /// Counts the records with a null in a numeric field and, unless nulls count as zero, hides them.
  void FilterNulls(const TOptions& Options);

  std::unique_ptr<TProgress> FProgress;   // outlives the datasets that report to it
  std::unique_ptr<vcl::TComponent> FOwner;
  vcl::TDataSet* FDataSet = nullptr;
  vcl::TDataSource* FDataSource = nullptr;
  std::vector<vcl::TField*> FNumeric;
  vcl::TSQLiteConnection* FSQLite = nullptr;   // the connection of an SQLite table (owned by FOwner)
  int64_t FNullRecords = 0;
};

} // namespace qorstats
