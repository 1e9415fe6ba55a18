// The connections' shared opening and streaming rules.
#include "platform/db/SQLConnection.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomSQLConnection, TComponent)
VCL_NO_PROPERTIES(TCustomSQLConnection)

void TCustomSQLConnection::SetConnected(bool Value) {
  if (IsLoading()) {
    FStreamedConnected = Value;
    return;
  }
  if (Value == Connected()) return;
  if (Value)
    DoOpen();
  else
    DoClose();
}

void TCustomSQLConnection::Loaded() {
  TComponent::Loaded();
  if (!FStreamedConnected) return;
  FStreamedConnected = false;
  if (LoadingDefersActivation())
    FDeferredConnected = true;
  else
    SetConnected(true);
}

void TCustomSQLConnection::ActivateDeferred() {
  if (!FDeferredConnected) return;
  FDeferredConnected = false;
  SetConnected(true);
}

} // namespace vcl
