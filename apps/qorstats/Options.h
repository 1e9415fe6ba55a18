// qorstats command line: the parsed options and the parser.
//
//   qorstats COMMAND SOURCE [OPTIONS]     (qorstats --help prints the commands and options)
//   SOURCE is  --db FILE --table T   or   --csv FILE ('-' reads standard input)
//
// Options may come in any order after the command (and NAME for routine); each value is the next
// argument. Anything else is a usage error (EUsage) with a message naming the offending argument.
// Numbers are parsed strictly: the whole argument, finite.
#pragma once

#include "platform/rtl/Exceptions.h"

#include <optional>
#include <string>
#include <vector>

namespace qorstats {

/// A command line the program cannot run; the message says what is wrong.
class EUsage : public vcl::Exception {
public:
  using Exception::Exception;
};

enum class TCommand { Help, Version, Desc, LinReg, TMean, ChiVar, Routine };
enum class TFormat { Text, Tsv, Csv, Json };
enum class TAlt { Less, Greater, NotEqual };

struct TOptions {
  TCommand Command = TCommand::Help;
  std::string Routine;            ///< routine: the routine's name
  std::string DbFile, Table;      ///< --db FILE --table T
  std::string PgConnInfo;         ///< --pg CONNINFO --table T (a PostgreSQL table)
  std::string CsvFile;            ///< --csv FILE
  std::string Field, X, Y;
  int Decimals = 4;
  bool Population = false;
  bool NullAsZero = false;        ///< count nulls as 0 instead of skipping their records
  std::optional<char> Delimiter;  ///< -t/--delimiter; else tab for a .tsv file, a comma otherwise
  TFormat Format = TFormat::Text;
  std::optional<long double> MeanPop, VarPop, Mean, StdDev;
  long double Confidence = 95;
  TAlt Alt = TAlt::NotEqual;

  bool UsesCsv() const { return !CsvFile.empty(); }
  bool UsesPg() const { return !PgConnInfo.empty(); }
  /// The numeric fields the command reads (typed as floats when loading a CSV file).
  std::vector<std::string> NumericFields() const;
};

/// Parses argv[1..]; raises EUsage.
TOptions ParseOptions(const std::vector<std::string>& Args);

/// The help text (commands, routines, options, exit status).
std::string HelpText();

/// The routines the routine command runs, by name.
const std::vector<std::string>& RoutineNames();

} // namespace qorstats
