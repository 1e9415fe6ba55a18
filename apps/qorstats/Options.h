// qorstats command line: the parsed options and the parser.
//
//   qorstats desc    SOURCE --field F [--decimals N] [--population] [--skip-nulls]
//   qorstats linreg  SOURCE --x F --y G [--decimals N]
//   qorstats tmean   SOURCE --field F --mean-pop M [--confidence C] [--alt less|greater|notequal] [--decimals N]
//   qorstats chivar  SOURCE --field F --var-pop V [--confidence C] [--alt less|greater|notequal] [--decimals N]
//   qorstats routine NAME SOURCE --field F [--null-as-zero] [--mean M] [--stddev S]
//   SOURCE is  --db FILE --table T   or   --csv FILE
//
// Options may come in any order after the command (and NAME for routine); each value is the next
// argument. Anything else is a usage error (EUsage) with a message naming the offending argument.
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

enum class TCommand { Help, Desc, LinReg, TMean, ChiVar, Routine };
enum class TAlt { Less, Greater, NotEqual };

struct TOptions {
  TCommand Command = TCommand::Help;
  std::string Routine;            ///< routine: the routine's name
  std::string DbFile, Table;      ///< --db FILE --table T
  std::string CsvFile;            ///< --csv FILE
  std::string Field, X, Y;
  int Decimals = 4;
  bool Population = false;
  bool SkipNulls = false;         ///< desc: leave null values out
  bool NullAsZero = false;        ///< routine: count nulls as 0
  std::optional<long double> MeanPop, VarPop, Mean, StdDev;
  long double Confidence = 95;
  TAlt Alt = TAlt::NotEqual;

  bool UsesCsv() const { return !CsvFile.empty(); }
  /// The numeric fields the command reads (typed as floats when loading a CSV file).
  std::vector<std::string> NumericFields() const;
};

/// Parses argv[1..]; raises EUsage.
TOptions ParseOptions(const std::vector<std::string>& Args);

/// The usage text.
const char* UsageText();

} // namespace qorstats
