// qorstats: the dataset statistics components and routines as a command-line tool.
//
// Every number comes from TQORDBDescStats, TQORDbLinReg, TQORDBHypMean, TQORDBHypVar or one of the
// DbStats routines, run over a TSQLiteTable (--db FILE --table T) or a TMemDataSet loaded from a
// CSV file (--csv FILE). The report commands print the component's report lines as they are; the
// routine command prints the result with 17 significant digits (the ...AndMean routines print
// both outputs, one per line). Any error prints one line on standard error and exits with 2.
#include "Options.h"
#include "Source.h"

#include "base/QORTypes.h"
#include "dbstats/DbHypAnal.h"
#include "dbstats/DbStats.h"
#include "dbstats/TQORDBDescStats.h"
#include "dbstats/TQORDbLinReg.h"
#include "platform/classes/Strings.h"
#include "platform/db/DB.h"

#include <cstdio>
#include <functional>
#include <map>

using namespace qorstats;

namespace {

void PrintLines(const vcl::TStrings& Lines) {
  for (int i = 0; i < Lines.Count(); ++i) std::printf("%s\n", Lines.Strings(i).c_str());
}

void PrintNumber(double V) { std::printf("%.17g\n", V); }

qor::TQORAltHypType AltOf(TAlt A) {
  switch (A) {
    case TAlt::Less: return qor::altLessThan;
    case TAlt::Greater: return qor::altGreaterThan;
    default: return qor::altNotEqual;
  }
}

long double Need(const std::optional<long double>& V, const std::string& Routine, const char* Option) {
  if (!V) throw EUsage(Routine + " needs " + Option);
  return *V;
}

void RunRoutine(const TOptions& O, vcl::TDataSource* Source) {
  using Plain = double (*)(vcl::TDataSource*, const vcl::String&, bool, bool);
  using WithMean = double (*)(vcl::TDataSource*, const vcl::String&, double, bool, bool);
  using Pair = void (*)(vcl::TDataSource*, const vcl::String&, double&, double&, bool, bool);
  using Moment = double (*)(vcl::TDataSource*, const vcl::String&, double, double, bool, bool);
  static const std::map<std::string, Plain> plain = {
      {"QORMean", &qor::QORMean},
      {"GeometricMean", &qor::GeometricMean},
      {"HarmonicMean", &qor::HarmonicMean},
      {"RootMeanSquare", &qor::RootMeanSquare},
      {"SampleVariance", &qor::SampleVariance},
      {"PopulationVariance", &qor::PopulationVariance},
      {"SampleStdDev", &qor::SampleStdDev},
      {"PopulationStdDev", &qor::PopulationStdDev},
  };
  static const std::map<std::string, Pair> pairs = {
      {"SampleVarianceAndMean", &qor::SampleVarianceAndMean},
      {"PopulationVarianceAndMean", &qor::PopulationVarianceAndMean},
      {"SampleStdDevAndMean", &qor::SampleStdDevAndMean},
      {"PopulationStdDevAndMean", &qor::PopulationStdDevAndMean},
  };
  static const std::map<std::string, Moment> moments = {
      {"GetSampleKurtosis", &qor::GetSampleKurtosis},
      {"GetPopulationKurtosis", &qor::GetPopulationKurtosis},
      {"GetSampleSkew", &qor::GetSampleSkew},
      {"GetPopulationSkew", &qor::GetPopulationSkew},
  };
  const std::string& name = O.Routine;
  const bool restore = true;
  if (auto it = plain.find(name); it != plain.end()) {
    PrintNumber(it->second(Source, O.Field, restore, O.NullAsZero));
  } else if (name == "MeanDeviation") {
    const WithMean fn = &qor::MeanDeviation;
    const double mean = static_cast<double>(Need(O.Mean, name, "--mean"));
    PrintNumber(fn(Source, O.Field, mean, restore, O.NullAsZero));
  } else if (auto ip = pairs.find(name); ip != pairs.end()) {
    double spread = 0, mean = 0;
    ip->second(Source, O.Field, spread, mean, restore, O.NullAsZero);
    PrintNumber(spread);
    PrintNumber(mean);
  } else if (auto im = moments.find(name); im != moments.end()) {
    const double mean = static_cast<double>(Need(O.Mean, name, "--mean"));
    const double sd = static_cast<double>(Need(O.StdDev, name, "--stddev"));
    PrintNumber(im->second(Source, O.Field, mean, sd, restore, O.NullAsZero));
  } else {
    throw EUsage("unknown routine '" + name + "'");
  }
}

void Run(const TOptions& O) {
  TSource source(O);
  vcl::TDataSource* ds = source.DataSource();
  const auto decimals = static_cast<uint8_t>(O.Decimals);
  switch (O.Command) {
    case TCommand::Desc: {
      auto* c = new qor::TQORDBDescStats(source.Owner());
      c->SetDataSource(ds);
      c->SetDataField(O.Field);
      c->SetDecimalPlaces(decimals);
      c->SetPopulation(O.Population);
      c->SetNullAsZero(!O.SkipNulls);
      c->RefreshStats();
      PrintLines(*c->DescStats());
      break;
    }
    case TCommand::LinReg: {
      auto* c = new qor::TQORDbLinReg(source.Owner());
      c->SetDataSource(ds);
      c->SetXDataField(O.X);
      c->SetYDataField(O.Y);
      c->SetDecimalPlaces(decimals);
      c->RefreshStats();
      PrintLines(*c->AnalysisDetails());
      break;
    }
    case TCommand::TMean: {
      auto* c = new qor::TQORDBHypMean(source.Owner());
      c->SetDataSource(ds);
      c->SetDataField(O.Field);
      c->SetDecimalPlaces(decimals);
      c->SetMeanPop(*O.MeanPop);
      c->SetConfidence(O.Confidence);
      c->SetAltHypType(AltOf(O.Alt));
      c->RefreshStats();
      PrintLines(*c->AnalysisDetails());
      break;
    }
    case TCommand::ChiVar: {
      auto* c = new qor::TQORDBHypVar(source.Owner());
      c->SetDataSource(ds);
      c->SetDataField(O.Field);
      c->SetDecimalPlaces(decimals);
      c->SetVarPop(*O.VarPop);
      c->SetConfidence(O.Confidence);
      c->SetAltHypType(AltOf(O.Alt));
      c->RefreshStats();
      PrintLines(*c->AnalysisDetails());
      break;
    }
    case TCommand::Routine: RunRoutine(O, ds); break;
    case TCommand::Help: break;
  }
}

/// Prints an error as the one line the command promises: line breaks in a message (a database's
/// own text may hold some) become blanks.
void PrintError(const std::string& Message, const char* Hint = "") {
  std::string line = Message;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "qorstats: %s%s\n", line.c_str(), Hint);
}

} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    const TOptions o = ParseOptions(args);
    if (o.Command == TCommand::Help) {
      std::fputs(UsageText(), stdout);
      return 0;
    }
    Run(o);
    return std::fflush(stdout) == 0 ? 0 : 2;
  } catch (const EUsage& e) {
    PrintError(e.Message(), " (qorstats --help shows the usage)");
  } catch (const vcl::Exception& e) {
    PrintError(e.Message());
  } catch (const std::exception& e) {
    PrintError(e.what());
  }
  return 2;
}
