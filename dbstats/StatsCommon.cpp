// Shared pieces of the statistics components (see StatsCommon.h).
#include "dbstats/StatsCommon.h"

#include "base/QORConvert.h"
#include "platform/rtl/Exceptions.h"

namespace qor::detail {

using namespace vcl;

namespace {
String Who(const TComponent& Owner) {
  const String name = Owner.Name().empty() ? String("(unnamed)") : Owner.Name();
  return Owner.ClassName() + " " + name;
}
} // namespace

TDataSet* LinkedDataSet(const TFieldDataLink& Link, const TComponent& Owner) {
  TDataSource* source = Link.DataSource();
  if (!source) throw EDatabaseError(Who(Owner) + ": no data source assigned");
  TDataSet* ds = source->DataSet();
  if (!ds) throw EDatabaseError(Who(Owner) + ": the data source has no dataset");
  return ds;
}

TField* RequireField(TDataSet& DataSet, const String& Name, const TComponent& Owner) {
  if (Name.empty()) throw EDatabaseError(Who(Owner) + ": no data field named");
  TField* field = DataSet.FindField(Name);
  if (!field) throw EDatabaseError(Who(Owner) + ": field '" + Name + "' not found");
  return field;
}

void RequireFinite(long double X, int64_t Record, const TComponent& Owner) {
  if (std::isfinite(X)) return;
  throw EMathError(Who(Owner) + ": the value of record " + std::to_string(Record) + " is not a finite number");
}

size_t CapacityHint(TDataSet& DataSet) {
  const auto count = DataSet.RecordCount();
  return count > 0 ? static_cast<size_t>(count) : 0;
}

void AddLine(TStrings& Lines, const String& Label, const String& Value) { Lines.Add(Label + "\t" + Value); }

void AssignDataSource(TFieldDataLink& Link, TComponent& Owner, TDataSource* Value) {
  if (!(Link.DataSourceFixed() && Owner.IsLoading())) Link.SetDataSource(Value);
  if (Value) Value->FreeNotification(&Owner);
}

String Num(long double X, uint8_t Decimals) { return Float2EStr(X, Decimals); }

} // namespace qor::detail
