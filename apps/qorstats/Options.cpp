// qorstats command-line parsing.
#include "Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace qorstats {

namespace {

long double ParseNumber(const std::string& Option, const std::string& Text) {
  errno = 0;
  char* end = nullptr;
  const long double v = std::strtold(Text.c_str(), &end);
  if (Text.empty() || end != Text.c_str() + Text.size() || errno == ERANGE || !std::isfinite(v))
    throw EUsage(Option + " takes a finite number, not '" + Text + "'");
  return v;
}

int ParseDecimals(const std::string& Text) {
  const long double v = ParseNumber("--decimals", Text);
  if (v < 0 || v > 255 || v != std::floor(v))
    throw EUsage("--decimals takes a whole number from 0 to 255, not '" + Text + "'");
  return static_cast<int>(v);
}

char ParseDelimiter(const std::string& Text) {
  if (Text == "\\t" || Text == "tab" || Text == "\t") return '\t';
  if (Text.size() == 1 && Text[0] != '"' && Text[0] != '\n' && Text[0] != '\r' &&
      static_cast<unsigned char>(Text[0]) < 0x80)
    return Text[0];
  throw EUsage("--delimiter takes one ASCII character other than a quote (or tab), not '" + Text + "'");
}

TFormat ParseFormat(const std::string& Text) {
  if (Text == "text") return TFormat::Text;
  if (Text == "tsv") return TFormat::Tsv;
  if (Text == "csv") return TFormat::Csv;
  if (Text == "json") return TFormat::Json;
  throw EUsage("--format takes text, tsv, csv or json, not '" + Text + "'");
}

TAlt ParseAlt(const std::string& Text) {
  if (Text == "less") return TAlt::Less;
  if (Text == "greater") return TAlt::Greater;
  if (Text == "notequal") return TAlt::NotEqual;
  throw EUsage("--alt takes less, greater or notequal, not '" + Text + "'");
}

} // namespace

std::vector<std::string> TOptions::NumericFields() const {
  if (Command == TCommand::LinReg) return {X, Y};
  return {Field};
}

TOptions ParseOptions(const std::vector<std::string>& Args) {
  TOptions o;
  if (Args.empty()) throw EUsage("no command given (desc, linreg, tmean, chivar or routine)");
  for (const std::string& a : Args) {
    if (a == "--help" || a == "-h") return o;
    if (a == "--version") {
      o.Command = TCommand::Version;
      return o;
    }
  }
  const std::string& cmd = Args[0];
  size_t i = 1;
  if (cmd == "help") return o;
  if (cmd == "desc") o.Command = TCommand::Desc;
  else if (cmd == "linreg") o.Command = TCommand::LinReg;
  else if (cmd == "tmean") o.Command = TCommand::TMean;
  else if (cmd == "chivar") o.Command = TCommand::ChiVar;
  else if (cmd == "routine") {
    o.Command = TCommand::Routine;
    if (Args.size() < 2 || Args[1].rfind("--", 0) == 0) throw EUsage("routine needs the routine's name");
    o.Routine = Args[1];
    i = 2;
  } else
    throw EUsage("unknown command '" + cmd + "'");

  auto allowed = [&](const std::string& opt) {
    const TCommand c = o.Command;
    if (opt == "--db" || opt == "--pg" || opt == "--table" || opt == "--csv") return true;
    if (opt == "--field") return c != TCommand::LinReg;
    if (opt == "--decimals") return c != TCommand::Routine;
    if (opt == "--null-as-zero" || opt == "--skip-nulls" || opt == "--format" || opt == "--delimiter" || opt == "-t")
      return true;
    if (opt == "--population") return c == TCommand::Desc;
    if (opt == "--x" || opt == "--y") return c == TCommand::LinReg;
    if (opt == "--confidence" || opt == "--alt") return c == TCommand::TMean || c == TCommand::ChiVar;
    if (opt == "--mean-pop") return c == TCommand::TMean;
    if (opt == "--var-pop") return c == TCommand::ChiVar;
    if (opt == "--mean" || opt == "--stddev") return c == TCommand::Routine;
    return false;
  };
  for (; i < Args.size(); ++i) {
    const std::string& opt = Args[i];
    if (!allowed(opt)) throw EUsage("unknown option '" + opt + "' for " + cmd);
    if (opt == "--population") { o.Population = true; continue; }
    if (opt == "--skip-nulls") { o.NullAsZero = false; continue; }  // the default; kept for old scripts
    if (opt == "--null-as-zero") { o.NullAsZero = true; continue; }
    if (i + 1 >= Args.size()) throw EUsage(opt + " needs a value");
    const std::string& v = Args[++i];
    if (opt == "--db") o.DbFile = v;
    else if (opt == "--pg") o.PgConnInfo = v;
    else if (opt == "--table") o.Table = v;
    else if (opt == "--csv") o.CsvFile = v;
    else if (opt == "--field") o.Field = v;
    else if (opt == "--x") o.X = v;
    else if (opt == "--y") o.Y = v;
    else if (opt == "--decimals") o.Decimals = ParseDecimals(v);
    else if (opt == "--delimiter" || opt == "-t") o.Delimiter = ParseDelimiter(v);
    else if (opt == "--format") o.Format = ParseFormat(v);
    else if (opt == "--confidence") o.Confidence = ParseNumber(opt, v);
    else if (opt == "--alt") o.Alt = ParseAlt(v);
    else if (opt == "--mean-pop") o.MeanPop = ParseNumber(opt, v);
    else if (opt == "--var-pop") o.VarPop = ParseNumber(opt, v);
    else if (opt == "--mean") o.Mean = ParseNumber(opt, v);
    else if (opt == "--stddev") o.StdDev = ParseNumber(opt, v);
  }

  if (o.UsesPg() && o.PgConnInfo.find("password") != std::string::npos)
    throw EUsage("--pg must not hold a password, which every user of this machine can see on the command line; "
                 "keep it in the password file (~/.pgpass or PGPASSFILE) or a service file (service=NAME)");
  if (o.UsesPg() && !o.DbFile.empty()) throw EUsage("give either --db FILE or --pg CONNINFO, not both");
  const bool db = !o.DbFile.empty() || o.UsesPg() || !o.Table.empty();
  if (db && o.UsesCsv()) throw EUsage("give either --db FILE --table T (or --pg CONNINFO --table T) or --csv FILE, not both");
  if (!db && !o.UsesCsv()) throw EUsage("no source given (--db FILE --table T, --pg CONNINFO --table T or --csv FILE)");
  if (db && ((o.DbFile.empty() && !o.UsesPg()) || o.Table.empty())) throw EUsage("--db (or --pg) and --table go together");
  if (o.Command == TCommand::LinReg) {
    if (o.X.empty() || o.Y.empty()) throw EUsage("linreg needs --x and --y");
  } else if (o.Field.empty()) {
    throw EUsage(cmd + " needs --field");
  }
  if (o.Command == TCommand::TMean && !o.MeanPop) throw EUsage("tmean needs --mean-pop");
  if (o.Command == TCommand::ChiVar && !o.VarPop) throw EUsage("chivar needs --var-pop");
  return o;
}

const std::vector<std::string>& RoutineNames() {
  static const std::vector<std::string> names = {
      "QORMean", "GeometricMean", "HarmonicMean", "RootMeanSquare", "MeanDeviation",
      "SampleVariance", "PopulationVariance", "SampleStdDev", "PopulationStdDev",
      "SampleVarianceAndMean", "PopulationVarianceAndMean", "SampleStdDevAndMean", "PopulationStdDevAndMean",
      "GetSampleKurtosis", "GetPopulationKurtosis", "GetSampleSkew", "GetPopulationSkew"};
  return names;
}

std::string HelpText() {
  std::string routines;
  size_t width = 9;
  for (const std::string& r : RoutineNames()) {
    if (width + r.size() + 1 > 96) {
      routines += "\n ";
      width = 1;
    }
    routines += " " + r;
    width += r.size() + 1;
  }
  return "usage:\n"
         "  qorstats desc    SOURCE --field F [--decimals N] [--population]\n"
         "  qorstats linreg  SOURCE --x F --y G [--decimals N]\n"
         "  qorstats tmean   SOURCE --field F --mean-pop M [--confidence C] [--alt less|greater|notequal] "
         "[--decimals N]\n"
         "  qorstats chivar  SOURCE --field F --var-pop V [--confidence C] [--alt less|greater|notequal] "
         "[--decimals N]\n"
         "  qorstats routine NAME SOURCE --field F [--mean M] [--stddev S]\n"
         "  qorstats --help | --version\n"
         "\n"
         "Commands: desc (descriptive statistics), linreg (linear regression of G on F), tmean (t test\n"
         "of the mean against M), chivar (chi-square test of the variance against V), routine NAME\n"
         "(one statistics routine; the ...AndMean routines give two results, the kurtosis and skew\n"
         "routines need --mean and --stddev, MeanDeviation needs --mean).\n"
         "Routines:" + routines + "\n"
         "\n"
         "SOURCE is  --db FILE --table T   an SQLite table\n"
         "       or  --pg CONNINFO --table T   a PostgreSQL table (CONNINFO as libpq reads it, for\n"
         "                                     example 'host=/run/postgresql dbname=shop'; never a\n"
         "                                     password: use ~/.pgpass, PGPASSFILE or a service file)\n"
         "       or  --csv FILE            a CSV file with a header row ('-' reads standard input)\n"
         "Options for every command:\n"
         "  --null-as-zero      count a null value as 0 (by default a record with a null in a field\n"
         "                      the command reads is skipped, and the report says how many were)\n"
         "  -t, --delimiter C   the CSV delimiter (one character, or 'tab'); a .tsv file uses a tab\n"
         "  --format FORMAT     text (default: one 'label<TAB>value' line each), tsv, csv (a header\n"
         "                      row of keys and a row of values) or json; the machine formats give\n"
         "                      every number with 17 significant digits\n"
         "In numeric CSV columns an empty value, \"\" and NA are null.\n"
         "\n"
         "Exit status: 0 when the command ran, 2 for bad input (an option, a file, a column, a value\n"
         "that is not a number), with one line on standard error saying what is wrong.\n";
}

} // namespace qorstats
