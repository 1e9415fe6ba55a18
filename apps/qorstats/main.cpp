// qorstats: the dataset statistics components and routines as a command-line tool.
//
// Every number comes from TQORDBDescStats, TQORDbLinReg, TQORDBHypMean, TQORDBHypVar or one of the
// DbStats routines, run over a TSQLiteTable (--db FILE --table T) or a TMemDataSet loaded from a
// CSV file (--csv FILE). Records with a null in a field the command reads are skipped unless
// --null-as-zero, and every report says how many there were.
//
// Output (--format): text prints the component's report, every line "label<TAB>value" (a line the
// component writes as a sentence gets a label), then the null count; a routine prints its result
// with 17 significant digits (the ...AndMean routines both outputs, one per line). tsv and csv
// print a header row of keys and one row of values, json one object; their keys are fixed per
// command and their numbers carry 17 significant digits (a value that does not exist, such as the
// mode of values that all differ, is empty in tsv/csv and null in json). Any error prints one line
// on standard error and exits with 2; every exception is caught here.
#include "Options.h"
#include "Source.h"

#include "base/QORTypes.h"
#include "dbstats/DbHypAnal.h"
#include "dbstats/DbStats.h"
#include "dbstats/TQORDBDescStats.h"
#include "dbstats/TQORDbLinReg.h"
#include "platform/classes/Strings.h"
#include "platform/db/DB.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <new>
#include <variant>

#ifndef QOR_VERSION
#define QOR_VERSION "unknown"
#endif

using namespace qorstats;

namespace {

/// One value of a machine-readable report: none, a count, a number, a word or a yes/no.
using TValue = std::variant<std::monostate, int64_t, double, std::string, bool>;

struct TResult {
  std::vector<std::string> TextLines;                    // the text report
  std::vector<std::pair<std::string, TValue>> Values;    // the machine-readable report, in key order
  void Add(const std::string& Key, TValue V) { Values.emplace_back(Key, std::move(V)); }
  void AddNumber(const std::string& Key, long double V, bool Exists = true) {
    Add(Key, Exists ? TValue(static_cast<double>(V)) : TValue());
  }
};

std::string Number17(double V) {
  if (std::isnan(V)) return "nan";
  if (std::isinf(V)) return V > 0 ? "inf" : "-inf";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", V);
  return buf;
}

/// A report line of the component as "label<TAB>value": sentences without a tab get one.
std::string LabelledLine(const std::string& Line) {
  if (Line.find('\t') != std::string::npos) return Line;
  static const std::map<std::string, std::string> labels = {
      {"The null hypothesis is rejected", "Conclusion"},
      {"The null hypothesis is not rejected", "Conclusion"},
      {"The test statistic lies in the rejection region", "Reason"},
      {"The test statistic lies outside the rejection region", "Reason"},
      {"There are no values", "Number of values"},
  };
  if (auto it = labels.find(Line); it != labels.end())
    return it->second + "\t" + (it->second == "Number of values" ? "0" : Line);
  if (const size_t colon = Line.find(": "); colon != std::string::npos)
    return Line.substr(0, colon) + "\t" + Line.substr(colon + 2);
  return "Note\t" + Line;
}

void AddTextLines(TResult& R, const vcl::TStrings& Lines) {
  for (int i = 0; i < Lines.Count(); ++i) R.TextLines.push_back(LabelledLine(Lines.Strings(i)));
}

qor::TQORAltHypType AltOf(TAlt A) {
  switch (A) {
    case TAlt::Less: return qor::altLessThan;
    case TAlt::Greater: return qor::altGreaterThan;
    default: return qor::altNotEqual;
  }
}

const char* AltName(TAlt A) {
  switch (A) {
    case TAlt::Less: return "less";
    case TAlt::Greater: return "greater";
    default: return "notequal";
  }
}

long double Need(const std::optional<long double>& V, const std::string& Routine, const char* Option) {
  if (!V) throw EUsage(Routine + " needs " + Option);
  return *V;
}

void RunRoutine(const TOptions& O, vcl::TDataSource* Source, TResult& R) {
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
  std::vector<double> results;
  if (auto it = plain.find(name); it != plain.end()) {
    results.push_back(it->second(Source, O.Field, restore, O.NullAsZero));
  } else if (name == "MeanDeviation") {
    const WithMean fn = &qor::MeanDeviation;
    const double mean = static_cast<double>(Need(O.Mean, name, "--mean"));
    results.push_back(fn(Source, O.Field, mean, restore, O.NullAsZero));
  } else if (auto ip = pairs.find(name); ip != pairs.end()) {
    double spread = 0, mean = 0;
    ip->second(Source, O.Field, spread, mean, restore, O.NullAsZero);
    results = {spread, mean};
  } else if (auto im = moments.find(name); im != moments.end()) {
    const double mean = static_cast<double>(Need(O.Mean, name, "--mean"));
    const double sd = static_cast<double>(Need(O.StdDev, name, "--stddev"));
    results.push_back(im->second(Source, O.Field, mean, sd, restore, O.NullAsZero));
  } else {
    throw EUsage("unknown routine '" + name + "' (qorstats --help lists the routines)");
  }
  for (double v : results) R.TextLines.push_back(Number17(v));
  R.Add("routine", name);
  R.Add("result", results[0]);
  if (results.size() > 1) R.Add("mean", results[1]);
}

void Run(const TOptions& O, TSource& source, TResult& R) {
  vcl::TDataSource* ds = source.DataSource();
  const auto decimals = static_cast<uint8_t>(O.Decimals);
  R.Add("command", std::string(O.Command == TCommand::Desc     ? "desc"
                               : O.Command == TCommand::LinReg ? "linreg"
                               : O.Command == TCommand::TMean  ? "tmean"
                               : O.Command == TCommand::ChiVar ? "chivar"
                                                               : "routine"));
  if (O.Command == TCommand::LinReg) {
    R.Add("x", O.X);
    R.Add("y", O.Y);
  } else {
    R.Add("field", O.Field);
  }
  switch (O.Command) {
    case TCommand::Desc: {
      auto* c = new qor::TQORDBDescStats(source.Owner());
      c->SetDataSource(ds);
      c->SetDataField(O.Field);
      c->SetDecimalPlaces(decimals);
      c->SetPopulation(O.Population);
      c->SetNullAsZero(O.NullAsZero);
      c->RefreshStats();
      AddTextLines(R, *c->DescStats());
      const int n = c->NoOfValues();
      const bool spread = n > 0 && c->StdDev() != 0;
      R.Add("count", static_cast<int64_t>(n));
      R.AddNumber("max", c->Max(), n > 0);
      R.AddNumber("min", c->Min(), n > 0);
      R.AddNumber("range", c->Range(), n > 0);
      R.AddNumber("sum", c->Sum());
      R.AddNumber("sum_of_squares", c->SumSq());
      R.AddNumber("mean", c->Mean(), n > 0);
      R.AddNumber("mode", c->Mode(), n > 0 && c->ModeFound());
      R.AddNumber("median", c->Median(), n > 0);
      R.AddNumber("variance", c->Variance(), n > 0 && (O.Population || n != 1));
      R.AddNumber("stddev", c->StdDev(), n > 0 && (O.Population || n != 1));
      R.AddNumber("kurtosis", c->Kurtosis(), n >= 4 && spread);
      R.AddNumber("skewness", c->Skew(), n >= 3 && spread);
      R.AddNumber("q1", c->Q1(), n > 0);
      R.AddNumber("q3", c->Q3(), n > 0);
      R.AddNumber("iqr", c->IQR(), n > 0);
      break;
    }
    case TCommand::LinReg: {
      auto* c = new qor::TQORDbLinReg(source.Owner());
      c->SetDataSource(ds);
      c->SetXDataField(O.X);
      c->SetYDataField(O.Y);
      c->SetDecimalPlaces(decimals);
      c->RefreshStats();
      AddTextLines(R, *c->AnalysisDetails());
      const bool any = c->NoOfValues() > 0;
      R.Add("count", static_cast<int64_t>(c->NoOfValues()));
      R.AddNumber("mean_x", c->MeanX(), any);
      R.AddNumber("stddev_x", c->StdDevX(), any);
      R.AddNumber("mean_y", c->MeanY(), any);
      R.AddNumber("stddev_y", c->StdDevY(), any);
      R.AddNumber("covariance", c->Covar(), any);
      R.AddNumber("intercept", c->Intercept(), any);
      R.AddNumber("slope", c->Slope(), any);
      R.AddNumber("sse", c->SSE(), any);
      R.AddNumber("r_squared", c->CoeffDet(), any);
      R.AddNumber("r", c->CoeffCor(), any);
      break;
    }
    case TCommand::TMean:
    case TCommand::ChiVar: {
      qor::TQORDBHypBase* c = nullptr;
      if (O.Command == TCommand::TMean) {
        auto* t = new qor::TQORDBHypMean(source.Owner());
        t->SetMeanPop(*O.MeanPop);
        c = t;
      } else {
        auto* v = new qor::TQORDBHypVar(source.Owner());
        v->SetVarPop(*O.VarPop);
        c = v;
      }
      c->SetDataSource(ds);
      c->SetDataField(O.Field);
      c->SetDecimalPlaces(decimals);
      c->SetConfidence(O.Confidence);
      c->SetAltHypType(AltOf(O.Alt));
      c->RefreshStats();
      AddTextLines(R, *c->AnalysisDetails());
      const bool tested = c->NoOfValues() > 1;
      R.Add("count", static_cast<int64_t>(c->NoOfValues()));
      if (O.Command == TCommand::TMean) {
        auto* t = static_cast<qor::TQORDBHypMean*>(c);
        R.AddNumber("mean_pop", t->MeanPop());
        R.AddNumber("mean", t->Mean(), c->NoOfValues() > 0);
        R.AddNumber("stddev", t->StdDev(), tested);
      } else {
        R.AddNumber("var_pop", static_cast<qor::TQORDBHypVar*>(c)->VarPop());
      }
      R.AddNumber("confidence", c->Confidence());
      R.Add("alternative", std::string(AltName(O.Alt)));
      R.AddNumber("statistic", c->TestStat(), tested);
      R.AddNumber("p_value", c->PValue(), tested);
      R.AddNumber("ci_low", c->CILow(), tested);
      R.AddNumber("ci_high", c->CIHigh(), tested);
      R.Add("rejected", tested ? TValue(c->Rejected()) : TValue());
      break;
    }
    case TCommand::Routine: RunRoutine(O, ds, R); break;
    case TCommand::Help:
    case TCommand::Version: break;
  }
  const auto nulls = source.NullRecords();
  R.Add("nulls_skipped", O.NullAsZero ? int64_t{0} : nulls);
  R.Add("nulls_as_zero", O.NullAsZero ? nulls : int64_t{0});
  if (O.Command != TCommand::Routine)
    R.TextLines.push_back((O.NullAsZero ? "Nulls counted as zero\t" : "Nulls skipped\t") + std::to_string(nulls));
}

std::string ValueText(const TValue& V) {
  if (const auto* i = std::get_if<int64_t>(&V)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&V)) return std::isfinite(*d) ? Number17(*d) : std::string();
  if (const auto* s = std::get_if<std::string>(&V)) return *s;
  if (const auto* b = std::get_if<bool>(&V)) return *b ? "true" : "false";
  return {};
}

std::string CsvField(const std::string& S, char Delimiter) {
  if (S.find_first_of(std::string("\"\r\n") + Delimiter) == std::string::npos) return S;
  std::string out = "\"";
  for (char c : S) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string JsonString(const std::string& S) {
  std::string out = "\"";
  for (unsigned char c : S) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string JsonValue(const TValue& V) {
  if (const auto* s = std::get_if<std::string>(&V)) return JsonString(*s);
  if (const auto* d = std::get_if<double>(&V); d && !std::isfinite(*d)) return "null";
  if (std::holds_alternative<std::monostate>(V)) return "null";
  return ValueText(V);
}

void Print(const TResult& R, TFormat Format) {
  std::string out;
  switch (Format) {
    case TFormat::Text:
      for (const std::string& l : R.TextLines) out += l + "\n";
      break;
    case TFormat::Tsv:
    case TFormat::Csv: {
      const char sep = Format == TFormat::Tsv ? '\t' : ',';
      std::string keys, values;
      for (const auto& [k, v] : R.Values) {
        if (!keys.empty()) {
          keys += sep;
          values += sep;
        }
        keys += k;
        // a tab-separated value cannot hold a tab or a line break; such characters become blanks
        std::string text = ValueText(v);
        if (Format == TFormat::Tsv) {
          for (char& c : text)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        } else {
          text = CsvField(text, sep);
        }
        values += text;
      }
      out = keys + "\n" + values + "\n";
      break;
    }
    case TFormat::Json: {
      out = "{";
      for (const auto& [k, v] : R.Values) out += (out.size() > 1 ? ", " : "") + JsonString(k) + ": " + JsonValue(v);
      out += "}\n";
      break;
    }
  }
  std::fputs(out.c_str(), stdout);
}

/// The message without the library's internal names in front ("TMemDataSet: ", "TQORDbLinReg
/// LinReg1: "): the user named a file, a table and fields, not components.
/// Length of a leading "TClass: " or "TClass Name: ", or 0.
size_t InternalPrefix(const std::string& S) {
  auto word = [&](size_t i) {
    while (i < S.size() && (std::isalnum(static_cast<unsigned char>(S[i])) || S[i] == '_')) ++i;
    return i;
  };
  if (S.size() < 3 || S[0] != 'T' || !std::isupper(static_cast<unsigned char>(S[1]))) return 0;
  size_t i = word(1);
  if (i + 1 < S.size() && S[i] == ' ' && (std::isalpha(static_cast<unsigned char>(S[i + 1])) || S[i + 1] == '_')) {
    const size_t j = word(i + 1);
    if (j + 1 < S.size() && S[j] == ':' && S[j + 1] == ' ') return j + 2;
  }
  return i + 1 < S.size() && S[i] == ':' && S[i + 1] == ' ' ? i + 2 : 0;
}

std::string UserMessage(std::string Message) {
  while (const size_t n = InternalPrefix(Message)) Message.erase(0, n);
  for (char& c : Message)
    if (c == '\n' || c == '\r') c = ' ';
  return Message;
}

/// Prints an error as the one line the command promises.
int Fail(const std::string& Message, const char* Hint = "") {
  std::fflush(stdout);
  std::fprintf(stderr, "qorstats: %s%s\n", UserMessage(Message).c_str(), Hint);
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    const TOptions o = ParseOptions(args);
    if (o.Command == TCommand::Help) {
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    }
    if (o.Command == TCommand::Version) {
      std::printf("qorstats %s\n", QOR_VERSION);
      return 0;
    }
    TSource source(o);
    TResult result;
    Run(o, source, result);
    Print(result, o.Format);
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the report");
  } catch (const EUsage& e) {
    return Fail(e.Message(), " (qorstats --help shows the usage)");
  } catch (const vcl::Exception& e) {
    return Fail(e.Message());
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  } catch (const std::exception& e) {
    return Fail(std::string("unexpected error: ") + e.what());
  } catch (...) {
    return Fail("unexpected error");
  }
}
