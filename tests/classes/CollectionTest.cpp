// TCollection: ownership of items, order, IDs, change notification and Assign.
#include "platform/classes/Collection.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;

namespace {

class TCoItem : public TCollectionItem {
  VCL_CLASS(TCoItem, TCollectionItem)
public:
  explicit TCoItem(TCollection* C) : TCollectionItem(C) { ++Live; }
  ~TCoItem() override { --Live; }
  static int Live;
  String Text;
  void SetText(const String& V) {
    Text = V;
    Changed(false);
  }
  void Assign(const TPersistent* Source) override {
    if (const auto* o = dynamic_cast<const TCoItem*>(Source)) {
      Text = o->Text;
      return;
    }
    TCollectionItem::Assign(Source);
  }
};
int TCoItem::Live = 0;

std::vector<String> Texts(const TCollection& C) {
  std::vector<String> out;
  for (int i = 0; i < C.Count(); ++i) out.push_back(static_cast<TCoItem*>(C.Items(i))->Text);
  return out;
}

std::unique_ptr<TCollection> Make(std::initializer_list<const char*> Texts) {
  std::unique_ptr<TCollection> c(TCollection::Create<TCoItem>());
  for (const char* t : Texts) static_cast<TCoItem*>(c->Add())->Text = t;
  return c;
}

} // namespace

VCL_IMPLEMENT_CLASS(TCoItem, TCollectionItem)
VCL_NO_PROPERTIES(TCoItem)

TEST(Collection, OwnsItsItemsAndAnItemFreedFirstLeavesIt) {
  {
    auto c = Make({"a", "b", "c"});
    EXPECT_EQ(TCoItem::Live, 3);
    delete c->Items(1);
    EXPECT_EQ(Texts(*c), (std::vector<String>{"a", "c"}));
    c->Delete(0);
    EXPECT_EQ(Texts(*c), (std::vector<String>{"c"}));
    EXPECT_THROW(c->Delete(5), EListError);
  }
  EXPECT_EQ(TCoItem::Live, 0);
}

TEST(Collection, IndexMovesKeepTheIDs) {
  auto c = Make({"a", "b", "c"});
  TCollectionItem* a = c->Items(0);
  const int id = a->ID();
  a->SetIndex(2);
  EXPECT_EQ(Texts(*c), (std::vector<String>{"b", "c", "a"}));
  EXPECT_EQ(a->Index(), 2);
  EXPECT_EQ(c->FindItemID(id), a);
  EXPECT_THROW(a->SetIndex(3), EListError);
  TCollectionItem* inserted = c->Insert(1);
  EXPECT_EQ(inserted->Index(), 1);
  EXPECT_NE(inserted->ID(), id);
}

TEST(Collection, ChangesNotifyOnceOutsideAnUpdate) {
  auto c = Make({"a"});
  int changes = 0;
  c->SetOnChange([&](TObject*) { ++changes; });
  static_cast<TCoItem*>(c->Items(0))->SetText("x");
  EXPECT_EQ(changes, 1);
  c->BeginUpdate();
  c->Add();
  c->Add();
  static_cast<TCoItem*>(c->Items(0))->SetText("y");
  EXPECT_EQ(changes, 1);
  c->EndUpdate();
  EXPECT_EQ(changes, 2);
}

TEST(Collection, AssignCopiesTheItems) {
  auto a = Make({"x", "y"});
  auto b = Make({"old"});
  b->Assign(a.get());
  EXPECT_EQ(Texts(*b), (std::vector<String>{"x", "y"}));
  EXPECT_NE(b->Items(0), a->Items(0));
  TCoItem loose(nullptr);
  EXPECT_THROW(b->Assign(&loose), EConvertError);
}
