// What the database connections share: opening and closing through Connected, and the streaming
// rule that a connection read from a form with Connected = True opens in Loaded, or, when the
// form was read with activation deferred, in ActivateDeferred (so a program can point it at its
// database first). TSQLiteConnection and TPGConnection supply the opening and closing.
#pragma once

#include "platform/classes/Classes.h"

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

protected:
  virtual void DoOpen() = 0;
  virtual void DoClose() = 0;

private:
  bool FStreamedConnected = false;
  bool FDeferredConnected = false;
};

} // namespace vcl
