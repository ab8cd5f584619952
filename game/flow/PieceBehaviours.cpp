/*
 * Keeps one table from kind name to builder function for the whole program.
 */
#include "game/flow/PieceBehaviours.h"

#include <map>

namespace game {
namespace {
std::map<std::string, PieceBehaviour>& Table() {
  static std::map<std::string, PieceBehaviour> table;
  return table;
}
}  // namespace

// Registering a kind again replaces its earlier builder.
void RegisterPieceBehaviour(const std::string& kind, PieceBehaviour behaviour) { Table()[kind] = std::move(behaviour); }

// The pointer is valid until the table is cleared.
const PieceBehaviour* FindPieceBehaviour(const std::string& kind) {
  auto it = Table().find(kind);
  return it == Table().end() ? nullptr : &it->second;
}

void ClearPieceBehaviours() { Table().clear(); }

}  // namespace game
