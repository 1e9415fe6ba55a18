// The designer's costs: loading the two design packages (dlopen and Register) beside loading an
// empty package; finding the property editor of 1,000 properties beside looking the properties up
// in the property tables; and the field-name drop-down of a 500-field dataset beside
// GetFieldNames alone.
//
// Loading happens once per process (a module is loaded once), so the load benchmarks run one
// iteration each; run the program a few times (--benchmark_repetitions does not reload).
#include "platform/classes/Strings.h"
#include "platform/db/MemDataSet.h"
#include "platform/designintf/DesignHost.h"
#include "qorlib/Registration.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <dlfcn.h>

namespace {

using namespace vcl;

String PackageFolder() { return TDesignerHost::DefaultPackageFolder(); }

TDesignerHost& Host() {
  // The data-aware classes the packages register live in qorlib_db_rt; its entry keeps it linked.
  static const int linked = qorlib_db_rt_register();
  (void)linked;
  static TDesignerHost host;
  return host;
}

void BM_LoadEmptyPackage(benchmark::State& State) {
  for (auto _ : State) {
    void* h = dlopen(QOR_BENCH_EMPTY_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    if (!h) State.SkipWithError("cannot load the empty package");
    auto reg = reinterpret_cast<void (*)()>(dlsym(h, "Register"));
    if (reg) reg();
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_LoadEmptyPackage)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_LoadBothDesignPackages(benchmark::State& State) {
  for (auto _ : State) Host().LoadPackages(TDesignerHost::PackagesIn(PackageFolder()));
  State.counters["classes"] = 0;
  for (const auto& p : DesignRegistry().Pages) State.counters["classes"] += static_cast<double>(p.Classes.size());
}
BENCHMARK(BM_LoadBothDesignPackages)->Iterations(1)->Unit(benchmark::kMicrosecond);

/// 1,000 (class, property) pairs taken round-robin from the palette classes' published properties.
std::vector<std::pair<TClass, const TPropInfo*>>& Properties() {
  static std::vector<std::pair<TClass, const TPropInfo*>> props = [] {
    Host().LoadPackages(TDesignerHost::PackagesIn(PackageFolder()));
    std::vector<std::pair<TClass, const TPropInfo*>> all;
    for (const auto& page : DesignRegistry().Pages)
      for (TClass c : page.Classes)
        for (const TPropInfo* p : GetPropList(c)) all.emplace_back(c, p);
    std::vector<std::pair<TClass, const TPropInfo*>> out;
    for (size_t i = 0; i < 1000 && !all.empty(); ++i) out.push_back(all[(i * 7919) % all.size()]);
    return out;
  }();
  return props;
}

void BM_FindPropertyEditor1000(benchmark::State& State) {
  auto& props = Properties();
  for (auto _ : State)
    for (const auto& [cls, prop] : props) benchmark::DoNotOptimize(FindPropertyEditorClass(*prop, cls).Create);
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(props.size()));
}
BENCHMARK(BM_FindPropertyEditor1000);

void BM_PropertyTableLookup1000(benchmark::State& State) {
  auto& props = Properties();
  for (auto _ : State)
    for (const auto& [cls, prop] : props) benchmark::DoNotOptimize(GetPropInfo(cls, prop->Name));
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(props.size()));
}
BENCHMARK(BM_PropertyTableLookup1000);

/// A linear-regression component over a 500-field dataset, selected in the designer.
struct TWideForm {
  TComponent* Root = new TComponent(nullptr);
  TMemDataSet* Data = new TMemDataSet(Root);
  TDataSource* Source = new TDataSource(Root);
  TComponent* Reg = nullptr;
  std::unique_ptr<TPropertyEditor> Editor;
  TWideForm() {
    Host().LoadPackages(TDesignerHost::PackagesIn(PackageFolder()));
    for (int i = 0; i < 500; ++i) Data->FieldDefs()->Add("field" + std::to_string(i), ftFloat);
    Source->SetDataSet(Data);
    Reg = FindClass("TQORDbLinReg")->Creator(Root);
    SetPropValue(Reg, "DataSource", static_cast<TObject*>(Source));
    Editor = CreatePropertyEditor({Reg}, *GetPropInfo(Reg, "DataFieldX"), nullptr);
  }
  ~TWideForm() {
    Editor.reset();
    delete Root;
  }
};

void BM_FieldNameDropDown500(benchmark::State& State) {
  TWideForm f;
  for (auto _ : State) {
    int n = 0;
    f.Editor->GetValues([&](const String&) { ++n; });
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_FieldNameDropDown500);

void BM_GetFieldNames500(benchmark::State& State) {
  TWideForm f;
  for (auto _ : State) {
    TStringList list;
    f.Data->GetFieldNames(&list);
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_GetFieldNames500);

} // namespace

BENCHMARK_MAIN();
