// Accuracy of the statistics on data with a large mean and a small spread, against the exact
// values of the doubles as stored (tests/reference/stats_accuracy.py computes them with Python's
// fractions and mpmath).
//
// The measure is correct digits, −log10 of the relative error (capped at 16, a double's worth).
// Every result must come within half a digit of a plain two-pass computation in double over the
// same values (the reference model below); where the exact value is (almost) zero, as for the
// skew of the symmetric sets, the absolute error must be no larger than the two-pass one. The
// values reach the statistics through a dataset, as a program reads them: an in-memory dataset
// loaded from a CSV file, and an SQLite table.
#include "base/QORMath.h"
#include "dbstats/DbStats.h"
#include "dbstats/TQORDBDescStats.h"
#include "dbstats/TQORDbLinReg.h"
#include "platform/db/MemDataSet.h"
#include "platform/sqlite/SQLite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace qor;

namespace {

// ---- the data sets, by their construction rules -------------------------------------------------

std::vector<double> Classic(const std::string& Whole) {
  std::vector<double> xs = {std::stod(Whole + ".2")};
  for (int i = 0; i < 500; ++i) {
    xs.push_back(std::stod(Whole + ".1"));
    xs.push_back(std::stod(Whole + ".3"));
  }
  return xs;
}

std::vector<double> Timestamps() {
  std::vector<double> xs;
  for (int i = 0; i < 2000; ++i) {
    const double k = static_cast<double>((i * i) % 997);
    xs.push_back(1.7e9 + k * k / 4096.0);
  }
  return xs;
}

// ---- exact references ---------------------------------------------------------------------------

struct Exact {
  long double Mean, SVar, PVar, SSd, PSd, SSkew, PSkew, SKurt, PKurt;
};

struct DataCase {
  const char* Name;
  std::function<std::vector<double>()> Make;
  Exact Ref;
};

const DataCase kCases[] = {
    {"Classic1e6", [] { return Classic("1000000"); },
     {1.00000020000000001158338267129e+6L, 1.00000000069849193108392010583e-2L, 9.99000999698793137945974131696e-3L,
      1.00000000034924596548097368071e-1L, 9.99500375036844664988052957138e-2L, 1.74797780459875725204110453312e-12L,
      1.74535736617172669785350695101e-12L, -2.00300300300300300300368198529L, -1.99900000000000000000067559551L}},
    {"Classic1e7", [] { return Classic("10000000"); },
     {1.00000002000000001853341227407e+7L, 1.00000001117587092669741427936e-2L, 9.99001010165705221475938341016e-3L,
      1.00000000558793544773619585565e-1L, 9.99500380272916765375044069615e-2L, 2.79676447270663090024458349432e-11L,
      2.79257177124534627470509103993e-11L, -2.00300300300300300317682246717L, -1.99900000000000000017295244852L}},
    {"Timestamps", [] { return Timestamps(); },
     {1.7000000811860047607421875e+9L, 5.38979908892021826531303829405e+3L, 5.3871041893757581561803817749e+3L,
      7.34152510648858182144120769177e+1L, 7.33968949573192650340231466036e+1L, 6.11739879143243519077060564597e-1L,
      6.11280978616061998362682080253e-1L, -9.27244049126835352753599980161e-1L, -9.2792606185160741752659949226e-1L}},
};

// ---- the reference model: two passes in double --------------------------------------------------

struct TwoPass {
  double Mean, SVar, PVar, SSd, PSd, SSkew, PSkew, SKurt, PKurt;
};

TwoPass PlainTwoPass(const std::vector<double>& Xs) {
  const double n = static_cast<double>(Xs.size());
  double s = 0;
  for (double x : Xs) s += x;
  const double m = s / n;
  double ss = 0, c3 = 0, c4 = 0;
  for (double x : Xs) {
    const double d = x - m;
    ss += d * d;
    c3 += d * d * d;
    c4 += d * d * d * d;
  }
  TwoPass r{};
  r.Mean = m;
  r.SVar = ss / (n - 1);
  r.PVar = ss / n;
  r.SSd = std::sqrt(r.SVar);
  r.PSd = std::sqrt(r.PVar);
  r.SSkew = n * c3 / (r.SSd * r.SSd * r.SSd * (n - 1) * (n - 2));
  r.PSkew = c3 / (r.PSd * r.PSd * r.PSd * n);
  r.SKurt = n * (n + 1) * c4 / (std::pow(r.SSd, 4) * (n - 1) * (n - 2) * (n - 3)) - 3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
  r.PKurt = c4 / (std::pow(r.PSd, 4) * n) - 3;
  return r;
}

double Digits(long double Got, long double Want) {
  const long double err = std::fabs(Got - Want);
  if (err == 0) return 16;
  return std::min(16.0, static_cast<double>(-std::log10(err / std::fabs(Want))));
}

// Checks one statistic and prints its margin (ours minus two-pass digits) for the record.
void ExpectAsGoodAsTwoPass(const std::string& What, long double Ours, double Plain, long double Exact) {
  if (std::fabs(Exact) < 1e-6L) {
    const long double ourErr = std::fabs(Ours - Exact), plainErr = std::fabs(Plain - Exact);
    std::printf("  %-28s abs error %.3Lg, two-pass %.3Lg\n", What.c_str(), ourErr, plainErr);
    EXPECT_LE(ourErr, plainErr) << What;
    return;
  }
  const double ours = Digits(Ours, Exact), plain = Digits(Plain, Exact);
  std::printf("  %-28s %5.2f digits, two-pass %5.2f, margin %+5.2f\n", What.c_str(), ours, plain, ours - plain);
  EXPECT_GE(ours, plain - 0.5) << What << ": " << ours << " digits against " << plain;
}

// ---- the datasets -------------------------------------------------------------------------------

std::filesystem::path TempPath(const char* Extension) {
  static int counter = 0;
  return std::filesystem::temp_directory_path() /
         ("qor-accuracy-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + Extension);
}

/// A column X of values behind a data source, from a CSV file or an SQLite table.
class Column {
public:
  Column(const std::vector<double>& Xs, bool Sqlite) {
    FPath = TempPath(Sqlite ? ".db" : ".csv");
    if (Sqlite) {
      auto* conn = new vcl::TSQLiteConnection(&FOwner);
      conn->SetDatabaseName(FPath.string());
      conn->SetCreateIfMissing(true);
      conn->Open();
      conn->ExecSQL("CREATE TABLE t (X REAL)");
      conn->StartTransaction();
      for (double x : Xs) conn->ExecSQL("INSERT INTO t VALUES (?1)", {vcl::Variant(x)});
      conn->Commit();
      auto* table = new vcl::TSQLiteTable(&FOwner);
      table->SetConnection(conn);
      table->SetTableName("t");
      FDataSet = table;
    } else {
      std::FILE* f = std::fopen(FPath.c_str(), "w");
      std::fprintf(f, "X\n");
      for (double x : Xs) std::fprintf(f, "%.17g\n", x);
      std::fclose(f);
      auto* mem = new vcl::TMemDataSet(&FOwner);
      mem->FieldDefs()->Add("X", vcl::ftFloat);
      mem->LoadFromCSV(FPath.string());
      FDataSet = mem;
    }
    FDataSet->Open();
    FSource = new vcl::TDataSource(&FOwner);
    FSource->SetDataSet(FDataSet);
  }
  ~Column() {
    FOwner.DestroyComponents();
    std::filesystem::remove(FPath);
  }
  vcl::TDataSource* Source() const { return FSource; }
  vcl::TComponent* Owner() { return &FOwner; }

private:
  std::filesystem::path FPath;
  vcl::TComponent FOwner{nullptr};
  vcl::TDataSet* FDataSet = nullptr;
  vcl::TDataSource* FSource = nullptr;
};

class Accuracy : public testing::TestWithParam<std::tuple<DataCase, bool>> {};

TEST_P(Accuracy, OfTheRoutinesIsAtLeastThatOfTwoPassesInDouble) {
  const auto& [c, sqlite] = GetParam();
  const std::vector<double> xs = c.Make();
  const TwoPass plain = PlainTwoPass(xs);
  Column data(xs, sqlite);
  std::printf("%s from %s, routines:\n", c.Name, sqlite ? "SQLite" : "CSV");
  double ssd = 0, smean = 0, psd = 0, pmean = 0;
  SampleStdDevAndMean(data.Source(), "X", ssd, smean, true, false);
  PopulationStdDevAndMean(data.Source(), "X", psd, pmean, true, false);
  ExpectAsGoodAsTwoPass("QORMean", QORMean(data.Source(), "X", true, false), plain.Mean, c.Ref.Mean);
  ExpectAsGoodAsTwoPass("SampleStdDevAndMean.Mean", smean, plain.Mean, c.Ref.Mean);
  ExpectAsGoodAsTwoPass("SampleVariance", SampleVariance(data.Source(), "X", true, false), plain.SVar, c.Ref.SVar);
  ExpectAsGoodAsTwoPass("PopulationVariance", PopulationVariance(data.Source(), "X", true, false), plain.PVar, c.Ref.PVar);
  ExpectAsGoodAsTwoPass("SampleStdDev", ssd, plain.SSd, c.Ref.SSd);
  ExpectAsGoodAsTwoPass("PopulationStdDev", psd, plain.PSd, c.Ref.PSd);
  ExpectAsGoodAsTwoPass("GetSampleSkew", GetSampleSkew(data.Source(), "X", smean, ssd, true, false), plain.SSkew,
                        c.Ref.SSkew);
  ExpectAsGoodAsTwoPass("GetPopulationSkew", GetPopulationSkew(data.Source(), "X", pmean, psd, true, false),
                        plain.PSkew, c.Ref.PSkew);
  ExpectAsGoodAsTwoPass("GetSampleKurtosis", GetSampleKurtosis(data.Source(), "X", smean, ssd, true, false),
                        plain.SKurt, c.Ref.SKurt);
  ExpectAsGoodAsTwoPass("GetPopulationKurtosis", GetPopulationKurtosis(data.Source(), "X", pmean, psd, true, false),
                        plain.PKurt, c.Ref.PKurt);
}

TEST_P(Accuracy, OfTheDescriptiveComponentIsAtLeastThatOfTwoPassesInDouble) {
  const auto& [c, sqlite] = GetParam();
  const std::vector<double> xs = c.Make();
  const TwoPass plain = PlainTwoPass(xs);
  Column data(xs, sqlite);
  auto* stats = new TQORDBDescStats(data.Owner());
  stats->SetDataSource(data.Source());
  stats->SetDataField("X");
  stats->RefreshStats();
  std::printf("%s from %s, TQORDBDescStats:\n", c.Name, sqlite ? "SQLite" : "CSV");
  ExpectAsGoodAsTwoPass("Mean", stats->Mean(), plain.Mean, c.Ref.Mean);
  ExpectAsGoodAsTwoPass("Variance", stats->Variance(), plain.SVar, c.Ref.SVar);
  ExpectAsGoodAsTwoPass("StdDev", stats->StdDev(), plain.SSd, c.Ref.SSd);
  ExpectAsGoodAsTwoPass("Skew", stats->Skew(), plain.SSkew, c.Ref.SSkew);
  ExpectAsGoodAsTwoPass("Kurtosis", stats->Kurtosis(), plain.SKurt, c.Ref.SKurt);
  stats->SetPopulation(true);
  ExpectAsGoodAsTwoPass("Variance (population)", stats->Variance(), plain.PVar, c.Ref.PVar);
  ExpectAsGoodAsTwoPass("StdDev (population)", stats->StdDev(), plain.PSd, c.Ref.PSd);
  ExpectAsGoodAsTwoPass("Skew (population)", stats->Skew(), plain.PSkew, c.Ref.PSkew);
  ExpectAsGoodAsTwoPass("Kurtosis (population)", stats->Kurtosis(), plain.PKurt, c.Ref.PKurt);
}

INSTANTIATE_TEST_SUITE_P(Sets, Accuracy, testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<DataCase, bool>>& I) {
                           return std::string(std::get<0>(I.param).Name) + (std::get<1>(I.param) ? "FromSQLite" : "FromCSV");
                         });

// The check must be able to fail: the textbook one-pass variance over raw sums in double loses
// every digit on the timestamps.
TEST(Accuracy, TheCheckCatchesTheRawSumVariance) {
  const std::vector<double> xs = Timestamps();
  double s = 0, q = 0;
  for (double x : xs) {
    s += x;
    q += x * x;
  }
  const double n = static_cast<double>(xs.size());
  const double raw = (q - s * s / n) / (n - 1);
  const TwoPass plain = PlainTwoPass(xs);
  EXPECT_LT(Digits(raw, kCases[2].Ref.SVar), Digits(plain.SVar, kCases[2].Ref.SVar) - 0.5);
}

// ---- regression ---------------------------------------------------------------------------------

TEST(Accuracy, OfTheRegressionOnALargeOffsetIsTwelveDigitsAndEightForTheResiduals) {
  std::vector<double> xs, ys;
  for (int i = 0; i < 1000; ++i) {
    xs.push_back(1e6 + i);
    ys.push_back(3.0 * xs.back() + (i % 7) / 7.0);
  }
  vcl::TComponent owner(nullptr);
  auto* ds = new vcl::TMemDataSet(&owner);
  ds->FieldDefs()->Add("X", vcl::ftFloat);
  ds->FieldDefs()->Add("Y", vcl::ftFloat);
  ds->Open();
  for (size_t i = 0; i < xs.size(); ++i) {
    ds->Append();
    ds->FieldByName("X")->SetAsFloat(xs[i]);
    ds->FieldByName("Y")->SetAsFloat(ys[i]);
    ds->Post();
  }
  auto* source = new vcl::TDataSource(&owner);
  source->SetDataSet(ds);
  auto* reg = new TQORDbLinReg(&owner);
  reg->SetDataSource(source);
  reg->SetXDataField("X");
  reg->SetYDataField("Y");
  reg->RefreshStats();
  struct Row {
    const char* Name;
    long double Got, Exact;
    double Needed;
  };
  for (const Row& r : {Row{"Slope", reg->Slope(), 3.00000429000428920521443619436L, 12},
                       Row{"Intercept", reg->Intercept(), -3.86400428920494834403017977694L, 12},
                       Row{"CoeffCor", reg->CoeffCor(), 9.99999945647508930522122183327e-1L, 12},
                       Row{"CoeffDet", reg->CoeffDet(), 9.99999891295020815237529824326e-1L, 12},
                       Row{"Covar", reg->Covar(), 2.50250357857857791201637552546e+5L, 12},
                       Row{"MeanY", reg->MeanY(), 3.00149892814285714272409677505e+6L, 12},
                       Row{"SSE", reg->SSE(), 8.15288948947813127131958322504e+1L, 8}}) {
    const double digits = Digits(r.Got, r.Exact);
    std::printf("  regression %-10s %5.2f digits (needed %g)\n", r.Name, digits, r.Needed);
    EXPECT_GE(digits, r.Needed) << r.Name;
  }
}

} // namespace
