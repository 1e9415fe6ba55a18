// Ownership, names and notification order of TComponent.
#include "platform/classes/Classes.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

std::vector<String>* gLog = nullptr;

// A component that records the notifications it receives.
class TProbe : public TComponent {
  VCL_CLASS(TProbe, TComponent)
public:
  explicit TProbe(TComponent* AOwner, String Tag = "") : TComponent(AOwner), FTagText(std::move(Tag)) {}
  ~TProbe() override {
    if (gLog) gLog->push_back("destroy " + FTagText + (IsDestroying() ? " (destroying)" : ""));
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Watched) Watched = nullptr;
    if (Operation == opRemove && AComponent == FreeOnRemoveOf && Victim) {
      TComponent* v = Victim;
      Victim = nullptr;
      v->Free();
    }
  }
  TComponent* Watched = nullptr;
  TComponent* FreeOnRemoveOf = nullptr;
  TComponent* Victim = nullptr;
  String FTagText;
};
VCL_IMPLEMENT_CLASS(TProbe, TComponent)
VCL_NO_PROPERTIES(TProbe)

} // namespace

TEST(TComponent, OwnerFreesWhatItOwnsWithDestroyingSetFirst) {
  std::vector<String> log;
  gLog = &log;
  auto* root = new TProbe(nullptr, "root");
  auto* a = new TProbe(root, "a");
  new TProbe(a, "a1");
  new TProbe(root, "b");
  EXPECT_EQ(root->ComponentCount(), 2);
  root->Free();
  gLog = nullptr;
  // Every component already had csDestroying when its destructor ran. A derived destructor body
  // runs before the owned components go (the last created first), as with any base class.
  EXPECT_EQ(log, (std::vector<String>{"destroy root (destroying)", "destroy b (destroying)",
                                      "destroy a (destroying)", "destroy a1 (destroying)"}));
}

TEST(TComponent, ChildFreedFirstLeavesItsOwner) {
  auto* root = new TComponent(nullptr);
  auto* a = new TComponent(root);
  auto* b = new TComponent(root);
  a->Free();
  ASSERT_EQ(root->ComponentCount(), 1);
  EXPECT_EQ(root->Components(0), b);
  root->Free();
}

TEST(TComponent, SiblingsAndFreeNotifiedComponentsClearTheirReferences) {
  auto* form = new TComponent(nullptr);
  auto* other = new TComponent(nullptr);
  auto* source = new TComponent(other);       // lives on another root
  auto* sibling = new TComponent(form);
  auto* probe = new TProbe(form);
  probe->Watched = source;
  probe->FreeNotification(source);
  source->Free();
  EXPECT_EQ(probe->Watched, nullptr);
  probe->Watched = sibling;                   // same owner: told without FreeNotification
  sibling->Free();
  EXPECT_EQ(probe->Watched, nullptr);
  form->Free();
  other->Free();
}

TEST(TComponent, NotificationThatFreesAnotherComponentIsSafe) {
  auto* form = new TComponent(nullptr);
  auto* trigger = new TComponent(form);
  auto* probe = new TProbe(form);
  auto* victim = new TComponent(form);
  new TComponent(form);
  probe->FreeOnRemoveOf = trigger;
  probe->Victim = victim;
  trigger->Free();
  EXPECT_EQ(form->ComponentCount(), 2);       // probe and the last one
  EXPECT_EQ(form->FindComponent("x"), nullptr);
  form->Free();
}

TEST(TComponent, NamesAreIdentifiersUniqueAmongTheOwnersComponents) {
  auto* form = new TComponent(nullptr);
  auto* a = new TComponent(form);
  auto* b = new TComponent(form);
  a->SetName("Edit1");
  EXPECT_THROW(b->SetName("edit1"), EComponentError);
  EXPECT_THROW(b->SetName("1Edit"), EComponentError);
  EXPECT_THROW(b->SetName("Edit 2"), EComponentError);
  b->SetName("Edit2");
  EXPECT_EQ(form->FindComponent("EDIT2"), b);
  a->SetName("Edit1");                         // same name again is fine
  form->Free();
}

TEST(TComponent, DesigningIsInheritedFromTheOwnerAtConstruction) {
  auto* form = new TComponent(nullptr);
  form->SetDesigning(true);
  auto* c = new TComponent(form);
  EXPECT_TRUE(c->IsDesigning());
  form->Free();
}

TEST(TPersistent, AssignWithoutSupportRaisesConvertError) {
  TPersistent a, b;
  try {
    a.Assign(&b);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TPersistent to a TPersistent");
  }
}

namespace {
class TTargetAction : public TBasicAction {
  VCL_CLASS(TTargetAction, TBasicAction)
public:
  using TBasicAction::TBasicAction;
  bool HandlesTarget(TObject* Target) override { return Target == Wanted; }
  void ExecuteTarget(TObject*) override { ++Runs; }
  TObject* Wanted = nullptr;
  int Runs = 0;
};
VCL_IMPLEMENT_CLASS(TTargetAction, TBasicAction)
VCL_NO_PROPERTIES(TTargetAction)
} // namespace

TEST(TComponent, ExecuteActionOnlyWhenTheActionTakesTheComponent) {
  auto* form = new TComponent(nullptr);
  auto* c = new TComponent(form);
  auto* action = new TTargetAction(form);
  EXPECT_FALSE(c->ExecuteAction(action));
  action->Wanted = c;
  EXPECT_TRUE(c->ExecuteAction(action));
  EXPECT_EQ(action->Runs, 1);
  form->Free();
}
