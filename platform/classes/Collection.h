// TCollection and TCollectionItem: owned lists of items with published properties.
//
// A component publishes a collection as a class-type property (a grid's Columns, a status bar's
// Panels); the form file writes it as `Columns = < item ... end item ... end >`, each item with its
// own stored properties. The collection owns its items: an item is created with its collection
// (`new TMyItem(Collection)` or Collection->Add()), removes itself from it when freed, and the
// collection frees the items that remain when it is cleared or destroyed. Add() creates items of
// the collection's item class through the factory given at construction, so the reader can make
// items without knowing their C++ type.
#pragma once

#include "platform/classes/Classes.h"

#include <vector>

namespace vcl {

class TCollection;

/// One item of a TCollection; derived classes publish the item's properties.
class TCollectionItem : public TPersistent {
  VCL_CLASS(TCollectionItem, TPersistent)
public:
  /// Creates the item at the end of ACollection (nullptr: an item outside any collection).
  explicit TCollectionItem(TCollection* ACollection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }
  /// Moves the item to another collection (or out of any with nullptr).
  void SetCollection(TCollection* Value);
  /// Position in the collection, -1 outside one.
  int Index() const;
  /// Moves the item within its collection; EListError when Value is out of range.
  void SetIndex(int Value);
  /// A number unique within the collection, kept when the item moves.
  int ID() const { return FID; }
  /// The text a designer shows for the item; the default is the class name.
  virtual String DisplayName() const { return ClassName(); }

protected:
  /// Tells the collection that this item (or, with AllItems, every item) changed.
  void Changed(bool AllItems);

private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

/// An ordered, owning list of items of one item class.
class TCollection : public TPersistent {
  VCL_CLASS(TCollection, TPersistent)
public:
  using TItemFactory = std::function<TCollectionItem*(TCollection*)>;
  /// The factory for items of class T: TCollection(&T::StaticClass(), TCollection::FactoryOf<T>()).
  template <typename T> static TItemFactory FactoryOf() {
    return [](TCollection* C) -> TCollectionItem* { return new T(C); };
  }
  template <typename T> static TCollection* Create() { return new TCollection(&T::StaticClass(), FactoryOf<T>()); }

  /// A collection of ItemClass items made by Factory (which must add the item to the collection).
  TCollection(TClass ItemClass, TItemFactory Factory);
  ~TCollection() override;

  TClass ItemClass() const { return FItemClass; }
  int Count() const { return static_cast<int>(FItems.size()); }
  /// The item at Index; EListError when out of range.
  TCollectionItem* Items(int Index) const;
  /// Creates an item of the item class at the end.
  TCollectionItem* Add();
  /// Creates an item at Index.
  TCollectionItem* Insert(int Index);
  /// Frees the item at Index.
  void Delete(int Index);
  /// Frees every item.
  void Clear();
  /// The item with that ID, or nullptr.
  TCollectionItem* FindItemID(int ID) const;

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  /// Replaces the items by copies of Source's (items are copied with Assign).
  void Assign(const TPersistent* Source) override;

  /// Called after a change: Item changed, or nullptr for the whole collection. The default
  /// runs OnChange outside BeginUpdate/EndUpdate.
  virtual void Update(TCollectionItem* Item);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& V) { FOnChange = V; }

protected:
  void Changed();

private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);

  TClass FItemClass;
  TItemFactory FFactory;
  std::vector<TCollectionItem*> FItems;
  int FNextID = 0;
  int FUpdateCount = 0;
  TNotifyEvent FOnChange;
};

} // namespace vcl
