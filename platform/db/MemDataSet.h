// TMemDataSet: a dataset whose records live in memory, with CSV loading and saving.
//
// Field definitions are set in code (FieldDefs()->Add) or from a form file through the published
// string-list property FieldDefs, one definition a line:
//
//   FieldDefs.Strings = (
//     'id:AutoInc'
//     'name:String:20:required'
//     'price:Currency'
//     'note:Memo:readonly')
//
// A line is "name:Type", then in any order a size (characters of a String, scale of a BCD),
// "required" and "readonly". Type names are those of TFieldType without "ft" (Integer, Smallint,
// Word, Largeint, AutoInc, Boolean, Float, Currency, BCD, Date, Time, DateTime, String,
// WideString, FixedChar, Memo, FmtMemo, Blob), case-insensitive. A String without a size is
// unlimited.
//
// Records stay in the component when it closes, and come back when it opens again with the same
// definitions; EmptyDataSet discards them. AutoInc fields get the next number when a record is
// posted with them null.
//
// CSV (RFC 4180): a header row of field names, then one row a record; fields separated by commas
// (or the delimiter of SetCSVReadOptions),
// quoted with double quotes when they hold a comma, a quote, a line break or edge blanks. An empty
// unquoted value is null, "" is an empty string. Values are written and read independently of the
// locale settings: numbers with a '.' decimal point, Booleans as True/False, dates and times in
// ISO 8601 ("2024-02-29", "13:05:00", "2024-02-29 13:05:00"). Errors name the row (the header is
// row 1, a quoted line break does not start a row) and the column. Loading reads the text in
// chunks and parses each record straight into new columns, so it needs little more memory than
// the records themselves; the records change only once the whole text has parsed.
#pragma once

#include "platform/classes/Strings.h"
#include "platform/db/DB.h"
#include "platform/db/MemColumn.h"

#include <functional>
#include <iosfwd>

namespace vcl {

class TMemDataSet : public TDataSet {
  VCL_CLASS(TMemDataSet, TDataSet)
public:
  explicit TMemDataSet(TComponent* AOwner);
  ~TMemDataSet() override;

  /// Discards every record (the dataset may be open or closed).
  void EmptyDataSet();

  /// The field definitions as lines (see the header comment). Assigning parses them; an error
  /// names the line. Raises while the dataset is open.
  TStrings* FieldDefLines() const;
  void SetFieldDefLines(TStrings* Value);

  /// Replaces the records with those of a CSV text. Without field definitions, every column
  /// becomes an unlimited String field. Nothing changes when the text has an error.
  /// The text is parsed as it is read, straight into new column storage that replaces the
  /// records only once every row has parsed.
  void LoadFromCSVText(std::string_view Text);
  void LoadFromCSV(const String& FileName);
  void LoadFromCSVStream(std::istream& Stream);
  /// Called while a CSV loads: RowsLoaded records parsed and BytesRead bytes of the text behind
  /// them.
  using TLoadProgress = std::function<void(int64_t RowsLoaded, int64_t BytesRead)>;
  /// Sets the callback the CSV loaders call after every EveryRows records and at the end with
  /// the totals (unless the last call had them); an exception from it ends the load with the
  /// records unchanged.
  void SetLoadProgress(TLoadProgress Callback, int64_t EveryRows = 65536);
  /// How the CSV loaders read a text: the character between values (',' by default; '\t' for
  /// tab-separated text), and the texts that stand for null in a column that is not a text
  /// column, quoted or not (none by default; for example "NA", or "" for an empty quoted value).
  struct TCSVReadOptions {
    char Delimiter = ',';
    std::vector<String> NullTexts;
  };
  const TCSVReadOptions& CSVReadOptions() const { return FCSVRead; }
  /// Raises EDatabaseError for a delimiter that is a quote, a line break or not one byte of ASCII.
  void SetCSVReadOptions(const TCSVReadOptions& Value);
  /// The records (all of them, regardless of a filter) as CSV text.
  String SaveToCSVText() const;
  void SaveToCSV(const String& FileName) const;

  /// Reads the field's column straight from the storage (see TDataSet::ReadColumn).
  bool ReadColumn(TField& Field, TColumnSink& Sink) override;

protected:
  void InternalOpen() override;
  void InternalClose() override;
  int InternalRecordCount() const override { return static_cast<int>(FRecords); }
  /// The row buffer for record Index; its values are filled from the columns as they are read.
  const Variant* InternalGetValues(int Index) const override;
  uint8_t* InternalColumnState() const override { return FRowState.data(); }
  void InternalLoadColumn(int Index, int Column) override;
  int64_t InternalGetKey(int Index) const override {
    return FKeys.empty() ? FKeyBase + Index : FKeys[static_cast<size_t>(Index)];
  }
  int InternalFindKey(int64_t Key, int Hint) const override;
  int InternalPost(bool Inserting, int Index, std::vector<Variant>& Values) override;
  void InternalDelete(int Index) override;

private:
  void LinesChanged();
  void ParseLines(const TStrings& Lines);
  void SyncLines() const;
  bool LayoutMatches() const;
  /// Forgets the row buffer and tells the dataset where the columns of doubles are, after every
  /// change of the columns.
  void StorageChanged();
  /// Loads CSV text from the pieces NextChunk returns until an empty one; TotalBytes (or -1)
  /// helps reserve the columns.
  void LoadCSV(const std::function<std::string_view()>& NextChunk, int64_t TotalBytes);

  static constexpr size_t kCsvChunk = 1 << 20;

  // Column by column, each an array of its field's kind of value (see MemColumn.h).
  std::vector<TMemColumn> FCols;          // FWidth columns of FRecords values
  mutable std::vector<Variant> FRow;      // InternalGetValues' buffer, record FRowIndex
  mutable std::vector<uint8_t> FRowState; // one state byte a column of FRow (see TDataSet)
  mutable int FRowIndex = -1;
  std::vector<const double*> FDoubleBases; // each column's doubles, handed to the dataset
  // A stable key a record. Records loaded or appended in a row have the keys FKeyBase,
  // FKeyBase + 1, ... and need no array; the first insert or delete elsewhere makes FKeys.
  std::vector<int64_t> FKeys;
  int64_t FKeyBase = 1;
  size_t FRecords = 0;
  /// Makes FKeys hold every record's key.
  void SpellOutKeys();
  /// No records; the next ones start a new run of keys.
  void ClearKeys();
  std::vector<TFieldType> FLayout;  // the types the stored records were made for
  size_t FWidth = 0;
  int64_t FNextKey = 1;
  std::unique_ptr<TStringList> FLines;
  mutable bool FSyncing = false;
  TLoadProgress FLoadProgress;
  int64_t FLoadProgressRows = 65536;
  TCSVReadOptions FCSVRead;
};

} // namespace vcl
