// Identifier maps for integer property types.
#include "platform/classes/IdentMaps.h"

#include <map>
#include <mutex>

namespace vcl {

namespace {

struct TIdentTable {
  std::vector<std::pair<String, int64_t>> Pairs;
};

std::map<const TTypeInfo*, TIdentTable>& Tables() {
  static std::map<const TTypeInfo*, TIdentTable> t;
  return t;
}

std::mutex& TablesLock() {
  static std::mutex m;
  return m;
}

} // namespace

void RegisterIntegerIdents(const TTypeInfo* Type, const std::vector<std::pair<String, int64_t>>& Idents) {
  std::lock_guard<std::mutex> lock(TablesLock());
  auto& pairs = Tables()[Type].Pairs;
  for (const auto& p : Idents) {
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (SameText(it->first, p.first)) it = pairs.erase(it);
      else ++it;
    }
    pairs.push_back(p);
  }
}

std::optional<int64_t> IdentToInt(const TTypeInfo* Type, std::string_view Ident) {
  std::lock_guard<std::mutex> lock(TablesLock());
  auto it = Tables().find(Type);
  if (it == Tables().end()) return std::nullopt;
  for (const auto& p : it->second.Pairs)
    if (SameText(p.first, Ident)) return p.second;
  return std::nullopt;
}

std::optional<String> IntToIdent(const TTypeInfo* Type, int64_t Value) {
  std::lock_guard<std::mutex> lock(TablesLock());
  auto it = Tables().find(Type);
  if (it == Tables().end()) return std::nullopt;
  // The first registered identifier of a value is its canonical name.
  for (const auto& p : it->second.Pairs)
    if (p.second == Value) return p.first;
  return std::nullopt;
}

std::vector<std::pair<String, int64_t>> IntegerIdents(const TTypeInfo* Type) {
  std::lock_guard<std::mutex> lock(TablesLock());
  auto it = Tables().find(Type);
  if (it == Tables().end()) return {};
  return it->second.Pairs;
}

bool HasIntegerIdents(const TTypeInfo* Type) {
  std::lock_guard<std::mutex> lock(TablesLock());
  return Tables().count(Type) != 0;
}

} // namespace vcl
