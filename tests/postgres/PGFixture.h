// Connections to the test server the CTest fixture starts (QOR_PG_SOCKET_DIR names its socket
// folder; see pg-server.sh), and a fresh table per test.
#pragma once

#include "platform/postgres/Postgres.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pgtest {

/// The socket folder of the test server; the test fails when no server was started for it.
inline std::string SocketDir() {
  const char* d = std::getenv("QOR_PG_SOCKET_DIR");
  if (!d || !*d) {
    ADD_FAILURE() << "QOR_PG_SOCKET_DIR is not set: run these tests through ctest, which starts the server";
    return "/nonexistent";
  }
  return d;
}

/// A connection to the test database, owned by Owner, not yet open.
inline vcl::TPGConnection* NewConnection(vcl::TComponent* Owner) {
  auto* c = new vcl::TPGConnection(Owner);
  c->SetHost(SocketDir());
  c->SetUserName("qor");
  c->SetDatabaseName("qortest");
  return c;
}

/// A table over Connection.
inline vcl::TPGTable* NewTable(vcl::TComponent* Owner, vcl::TPGConnection* C, const std::string& Name) {
  auto* t = new vcl::TPGTable(Owner);
  t->SetConnection(C);
  t->SetTableName(Name);
  return t;
}

} // namespace pgtest
