// Loading a form: csLoading during the setters, references before Loaded, Loaded in reading
// order, dependent properties, deferred activation, nesting through the parent hooks.
#include "platform/classes/Streaming.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;

namespace {

std::vector<String> gLog;

/// Logs its setters (with the loading state) and its Loaded (with the reference it sees).
class TLdRecorder : public TComponent {
  VCL_CLASS(TLdRecorder, TComponent)
public:
  using TComponent::TComponent;
  int Value() const { return FValue; }
  void SetValue(int V) {
    gLog.push_back(Name() + ".Value loading=" + std::to_string(IsLoading()));
    FValue = V;
  }
  TComponent* Buddy() const { return FBuddy; }
  void SetBuddy(TComponent* V) { FBuddy = V; }
  /// Min must not exceed Max; the check waits for Loaded while the form is read.
  int Min() const { return FMin; }
  void SetMin(int V) {
    if (!IsLoading() && V > FMax) throw EInvalidOperation("Min above Max");
    FMin = V;
  }
  int Max() const { return FMax; }
  void SetMax(int V) {
    if (!IsLoading() && V < FMin) throw EInvalidOperation("Max below Min");
    FMax = V;
  }
  void Loaded() override {
    TComponent::Loaded();
    gLog.push_back("Loaded " + Name() + " buddy=" + (FBuddy ? FBuddy->Name() : String("nil")));
    if (FMin > FMax) throw EInvalidOperation("Min above Max in " + Name());
  }
  void Notification(TComponent* C, TOperation Op) override {
    TComponent::Notification(C, Op);
    if (Op == opRemove && C == FBuddy) FBuddy = nullptr;
  }

private:
  int FValue = 0;
  int FMin = 0, FMax = 10;
  TComponent* FBuddy = nullptr;
};

/// A component that builds a part of its own: the part is not streamed and gets no Loaded.
class TLdComposite : public TLdRecorder {
  VCL_CLASS(TLdComposite, TLdRecorder)
public:
  explicit TLdComposite(TComponent* AOwner) : TLdRecorder(AOwner) {
    auto* part = new TLdRecorder(this);
    part->SetName("Part");
  }
};

/// Opens in Loaded when streamed with Active = True, unless the reader defers activation.
class TLdDataSet : public TComponent {
  VCL_CLASS(TLdDataSet, TComponent)
public:
  using TComponent::TComponent;
  bool Active() const { return FActive; }
  void SetActive(bool V) {
    if (IsLoading()) FStreamedActive = V;
    else FActive = V;
  }
  void Loaded() override {
    TComponent::Loaded();
    SawDefer = LoadingDefersActivation();
    if (!FStreamedActive) return;
    if (SawDefer) FDeferred = true;
    else FActive = true;
  }
  void ActivateDeferred() override {
    if (FDeferred) FActive = true;
    FDeferred = false;
  }
  bool SawDefer = false;

private:
  bool FActive = false, FStreamedActive = false, FDeferred = false;
};

/// A container with a parent notion, like a panel of controls.
class TLdPanel : public TLdRecorder {
  VCL_CLASS(TLdPanel, TLdRecorder)
public:
  using TLdRecorder::TLdRecorder;
  void SetParentComponent(TComponent* Value) override {
    gLog.push_back(Name() + ".Parent=" + (Value ? Value->Name() : String("nil")));
    FParent = dynamic_cast<TLdPanel*>(Value);
  }
  TComponent* GetParentComponent() const override { return FParent; }
  void GetChildren(const std::function<void(TComponent*)>& Proc, const TComponent* Root) const override {
    TLdRecorder::GetChildren(Proc, Root);
    for (int i = 0; i < Root->ComponentCount(); ++i)
      if (Root->Components(i)->GetParentComponent() == this) Proc(Root->Components(i));
  }

private:
  TLdPanel* FParent = nullptr;
};

struct TFormDeleter {
  void operator()(TComponent* C) const { C->Free(); }
};
using TFormPtr = std::unique_ptr<TComponent, TFormDeleter>;

TFormPtr Read(std::string_view Text, const TReaderOptions& Options = {}) {
  gLog.clear();
  return TFormPtr(ReadComponentText(Text, nullptr, Options));
}

} // namespace

VCL_IMPLEMENT_CLASS(TLdRecorder, TComponent)
void TLdRecorder::DeclareProperties(TPropertyTable<TLdRecorder>& P) {
  P.Add("Value", &TLdRecorder::Value, &TLdRecorder::SetValue).Default(0);
  P.Add("Buddy", &TLdRecorder::Buddy, &TLdRecorder::SetBuddy);
  P.Add("Min", &TLdRecorder::Min, &TLdRecorder::SetMin).Default(0);
  P.Add("Max", &TLdRecorder::Max, &TLdRecorder::SetMax).Default(10);
}
VCL_IMPLEMENT_CLASS(TLdComposite, TLdRecorder)
VCL_NO_PROPERTIES(TLdComposite)
VCL_IMPLEMENT_CLASS(TLdDataSet, TComponent)
void TLdDataSet::DeclareProperties(TPropertyTable<TLdDataSet>& P) {
  P.Add("Active", &TLdDataSet::Active, &TLdDataSet::SetActive).Default(false);
}
VCL_IMPLEMENT_CLASS(TLdPanel, TLdRecorder)
VCL_NO_PROPERTIES(TLdPanel)

TEST(FormLoading, SettersRunWhileLoadingAndLoadedRunsInReadingOrderAfterTheReferences) {
  TFormPtr f = Read(
      "object Form1: TLdRecorder\n"
      "  Value = 1\n"
      "  object A: TLdRecorder\n"
      "    Value = 2\n"
      "    Buddy = C\n"  // forward reference
      "  end\n"
      "  object B: TLdComposite\n"
      "    Buddy = Form1\n"
      "  end\n"
      "  object C: TLdRecorder\n"
      "    Value = 3\n"
      "  end\n"
      "end\n");
  const std::vector<String> expected = {
      "Form1.Value loading=1", "A.Value loading=1", "C.Value loading=1",
      "Loaded Form1 buddy=nil", "Loaded A buddy=C", "Loaded B buddy=Form1", "Loaded C buddy=nil"};
  EXPECT_EQ(gLog, expected);  // B's own Part gets no Loaded
  for (int i = 0; i < f->ComponentCount(); ++i) EXPECT_FALSE(f->Components(i)->IsLoading());
  EXPECT_FALSE(f->IsLoading());
  // The part B built itself is not written.
  EXPECT_EQ(WriteComponentText(f.get()).find("Part"), String::npos);
}

struct TDependentCase {
  const char* Name;
  const char* Lines;
  bool Fails;
};

class DependentProperties : public ::testing::TestWithParam<TDependentCase> {};

TEST_P(DependentProperties, AreCheckedInLoadedNotInTheSetters) {
  const TDependentCase& c = GetParam();
  const String text = "object Form1: TLdRecorder\n" + String(c.Lines) + "\nend\n";
  if (c.Fails) {
    EXPECT_THROW(Read(text), EInvalidOperation);
    return;
  }
  TFormPtr f = Read(text);
  // Written back, the pair reads again in declaration order.
  TFormPtr again = Read(WriteComponentText(f.get()));
  EXPECT_EQ(static_cast<TLdRecorder*>(again.get())->Min(), static_cast<TLdRecorder*>(f.get())->Min());
  EXPECT_EQ(static_cast<TLdRecorder*>(again.get())->Max(), static_cast<TLdRecorder*>(f.get())->Max());
}

INSTANTIATE_TEST_SUITE_P(FormLoading, DependentProperties,
                         ::testing::Values(TDependentCase{"MinAboveTheOldMax", "Min = 50\nMax = 100", false},
                                           TDependentCase{"MaxBelowTheOldMin", "Max = -5\nMin = -10", false},
                                           TDependentCase{"InconsistentPair", "Min = 50\nMax = 20", true}),
                         [](const ::testing::TestParamInfo<TDependentCase>& I) { return String(I.param.Name); });

TEST(FormLoading, AFailingLoadedFreesTheForm) {
  TFormPtr owner(new TComponent(nullptr));
  EXPECT_THROW(ReadComponentText("object Form1: TLdRecorder\n  object A: TLdRecorder\n    Min = 50\n  end\nend\n",
                                 owner.get()),
               EInvalidOperation);
  EXPECT_EQ(owner->ComponentCount(), 0);
}

TEST(FormLoading, DeferredActivationWaitsForTheProgram) {
  const char* text = "object Form1: TComponent\n  object Table1: TLdDataSet\n    Active = True\n  end\nend\n";
  {
    TFormPtr f = Read(text);
    auto* table = static_cast<TLdDataSet*>(f->FindComponent("Table1"));
    EXPECT_TRUE(table->Active());
    EXPECT_FALSE(table->SawDefer);
  }
  TReaderOptions options;
  options.DeferActivation = true;
  TFormPtr f = Read(text, options);
  auto* table = static_cast<TLdDataSet*>(f->FindComponent("Table1"));
  EXPECT_TRUE(table->SawDefer);
  EXPECT_FALSE(table->Active());
  EXPECT_FALSE(TComponent::LoadingDefersActivation());  // restored
  TComponent::ActivateDeferredTree(f.get());
  EXPECT_TRUE(table->Active());
}

TEST(FormLoading, DeferredActivationFlagIsRestoredWhenLoadedFails) {
  TReaderOptions options;
  options.DeferActivation = true;
  EXPECT_THROW(Read("object Form1: TLdRecorder\n  Min = 50\nend\n", options), EInvalidOperation);
  EXPECT_FALSE(TComponent::LoadingDefersActivation());
}

TEST(FormLoading, NestedObjectsGetTheirParentBeforeTheirPropertiesAndAreWrittenNestedAgain) {
  const String text =
      "object Form1: TLdRecorder\n"
      "  object Panel1: TLdPanel\n"
      "    object Panel2: TLdPanel\n"
      "      Value = 7\n"
      "    end\n"
      "  end\n"
      "  object Panel3: TLdPanel\n"
      "  end\n"
      "end\n";
  TFormPtr f = Read(text);
  EXPECT_EQ(gLog[0], "Panel1.Parent=Form1");  // the form is no panel: Panel1 has no parent
  EXPECT_EQ(gLog[1], "Panel2.Parent=Panel1");
  EXPECT_EQ(gLog[2], "Panel2.Value loading=1");
  auto* panel2 = f->FindComponent("Panel2");
  EXPECT_EQ(panel2->Owner(), f.get());  // the root owns everything
  EXPECT_EQ(panel2->GetParentComponent(), f->FindComponent("Panel1"));
  EXPECT_EQ(WriteComponentText(f.get()), text);
}

TEST(FormLoading, EventsOfAMissingMethodCanBeSkippedKeepingTheirNames) {
  TReaderOptions options;
  options.SkipMissingMethods = true;
  TFormPtr f = Read("object Form1: TBasicAction\n  OnExecute = Form1Execute\nend\n", options);
  auto* action = static_cast<TBasicAction*>(f.get());
  EXPECT_FALSE(action->OnExecute());
  EXPECT_EQ(MethodNameOf(action, "OnExecute"), "Form1Execute");
  EXPECT_NE(WriteComponentText(action).find("  OnExecute = Form1Execute\n"), String::npos);  // not lost
}

TEST(FormLoading, EventsBindThroughTheRootsMethodTable) {
  TFormPtr root(new TComponent(nullptr));
  int executed = 0;
  root->RegisterMethod("Action1Execute", TNotifyEvent([&](TObject*) { ++executed; }));
  ReadComponentTextInto("object Form1: TComponent\n  object Action1: TBasicAction\n    OnExecute = action1execute\n"
                        "  end\nend\n",
                        root.get());
  auto* action = static_cast<TBasicAction*>(root->FindComponent("Action1"));
  ASSERT_TRUE(action->Execute());
  EXPECT_EQ(executed, 1);
  EXPECT_NE(WriteComponentText(root.get()).find("OnExecute = action1execute\n"), String::npos);
}
