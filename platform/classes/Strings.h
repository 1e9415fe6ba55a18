// TStrings and TStringList: lists of strings with an object per line.
//
// IndexOf matches exactly but case-insensitively; Sorted keeps a case-insensitive order and moves
// each line's object with it; Text joins the lines with line breaks ("\r\n" by default) and
// splits on CR, LF or CR LF. Index errors raise EStringListError. Objects are not owned (the
// platform's rule): a payload that is a plain integer goes through IntToObject / ObjectToInt.
#pragma once

#include "platform/classes/Classes.h"

#include <vector>

namespace vcl {

class TStrings : public TPersistent {
  VCL_CLASS(TStrings, TPersistent)
public:
  TStrings() = default;

  virtual int Count() const = 0;
  virtual String Get(int Index) const = 0;
  virtual void Put(int Index, const String& S);
  virtual TObject* GetObject(int Index) const;
  virtual void PutObject(int Index, TObject* Obj);
  virtual void Insert(int Index, const String& S) = 0;
  virtual void InsertObject(int Index, const String& S, TObject* Obj);
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  virtual int Add(const String& S);
  virtual int AddObject(const String& S, TObject* Obj);
  void AddStrings(const TStrings* Other);
  void Append(const String& S) { Add(S); }
  /// Moves a line with its object to NewIndex.
  virtual void Move(int CurIndex, int NewIndex);
  /// Swaps two lines with their objects.
  virtual void Exchange(int Index1, int Index2);

  String Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, const String& S) { Put(Index, S); }
  TObject* Objects(int Index) const { return GetObject(Index); }
  void SetObjects(int Index, TObject* Obj) { PutObject(Index, Obj); }

  /// First exact, case-insensitive match, -1 when none.
  virtual int IndexOf(const String& S) const;
  int IndexOfObject(const TObject* Obj) const;
  /// "Name=Value" lines.
  String Names(int Index) const;
  String Values(const String& Name) const;
  void SetValues(const String& Name, const String& Value);
  int IndexOfName(const String& Name) const;

  virtual String Text() const;
  virtual void SetText(const String& Value);
  /// Lines joined with commas, quoting where needed; parsed back by SetCommaText.
  String CommaText() const;
  void SetCommaText(const String& Value);
  String LineBreak() const { return FLineBreak; }
  void SetLineBreak(const String& Value) { FLineBreak = Value; }

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  void Assign(const TPersistent* Source) override;
  bool Equals(const TStrings* Other) const;
  std::vector<String> ToVector() const;

protected:
  /// Called when the update count changes between 0 and 1.
  virtual void SetUpdateState(bool Updating);
  [[noreturn]] void Error(const char* What, int Index) const;

private:
  int FUpdateCount = 0;
  String FLineBreak = "\r\n";
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
  VCL_CLASS(TStringList, TStrings)
public:
  TStringList() = default;
  ~TStringList() override;

  int Count() const override { return static_cast<int>(FItems.size()); }
  String Get(int Index) const override;
  /// The line itself, without a copy, for scans over long lists (Index must be valid; the
  /// reference lasts until the list changes).
  const String& StringRef(int Index) const { return FItems[static_cast<size_t>(Index)].S; }
  void Put(int Index, const String& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* Obj) override;
  void Insert(int Index, const String& S) override;
  void InsertObject(int Index, const String& S, TObject* Obj) override;
  void Delete(int Index) override;
  void Clear() override;
  int Add(const String& S) override;
  int AddObject(const String& S, TObject* Obj) override;
  int IndexOf(const String& S) const override;
  /// Both refuse a sorted list (they would break its order).
  void Move(int CurIndex, int NewIndex) override;
  void Exchange(int Index1, int Index2) override;

  /// Binary search in a sorted list: true when found; Index is the match or the insert position.
  bool Find(const String& S, int& Index) const;
  virtual void Sort();
  /// Sorts with a comparison of two lines by index (<0, 0, >0).
  void CustomSort(const std::function<int(const TStringList&, int, int)>& Compare);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  /// Ownership of the objects (freed on delete/clear when set).
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& V) { FOnChange = V; }
  const TNotifyEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(const TNotifyEvent& V) { FOnChanging = V; }

protected:
  void SetUpdateState(bool Updating) override;
  virtual void Changed();
  virtual void Changing();

private:
  struct Item {
    String S;
    TObject* Obj = nullptr;
  };
  int CompareStrings(const String& A, const String& B) const;
  void CustomSortImpl(const std::function<int(const TStringList&, int, int)>& Compare);
  std::vector<Item> FItems;
  bool FSorted = false;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
  TDuplicates FDuplicates = dupIgnore;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnChanging;
  // Inside an update block: OnChanging already ran / OnChange is owed at EndUpdate.
  bool FChangingSent = false;
  bool FChangedPending = false;
};

inline TObject* IntToObject(intptr_t V) { return reinterpret_cast<TObject*>(V); }
inline intptr_t ObjectToInt(const TObject* O) { return reinterpret_cast<intptr_t>(O); }

} // namespace vcl
