// What the database connections share: opening and closing through Connected, and the streaming
// rule that a connection read from a form with Connected = True opens in Loaded, or, when the
// form was read with activation deferred, in ActivateDeferred (so a program can point it at its
// database first). TSQLiteConnection and TPGConnection supply the opening and closing.
#pragma once

#include "platform/classes/Classes.h"

#include <algorithm>
#include <vector>

namespace vcl {

class TCustomSQLConnection : public TComponent {
  VCL_CLASS(TCustomSQLConnection, TComponent)
public:
  using TComponent::TComponent;

  virtual bool Connected() const = 0;
  /// While the connection is being read from a form, the value is remembered for Loaded.
  void SetConnected(bool Value);
  void Open() { SetConnected(true); }
  /// Closes the datasets using this connection, then the connection.
  void Close() { SetConnected(false); }

  void Loaded() override;
  void ActivateDeferred() override;

  /// The datasets reading through this connection, in the order they joined (see
  /// SwitchConnection, the one way a dataset joins or leaves).
  const std::vector<TComponent*>& DataSets() const { return FDataSets; }

protected:
  virtual void DoOpen() = 0;
  virtual void DoClose() = 0;

private:
  template <class C> friend void SwitchConnection(TComponent* DataSet, C*& Field, C* Value);
  std::vector<TComponent*> FDataSets;
  bool FStreamedConnected = false;
  bool FDeferredConnected = false;
};

/// Points a dataset's connection field at Value: the dataset leaves the old connection's list and
/// its free notification, then joins the new one's, so a connection freed first clears the field
/// (the dataset's Notification calls this with nullptr). The caller closes the dataset first.
template <class C> void SwitchConnection(TComponent* DataSet, C*& Field, C* Value) {
  if (Value == Field) return;
  if (Field) {
    auto& v = Field->FDataSets;
    v.erase(std::remove(v.begin(), v.end(), DataSet), v.end());
    DataSet->RemoveFreeNotification(Field);
  }
  Field = Value;
  if (Value) {
    Value->FDataSets.push_back(DataSet);
    DataSet->FreeNotification(Value);
  }
}

} // namespace vcl
