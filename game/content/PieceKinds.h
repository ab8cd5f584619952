#pragma once
// The kinds of track elements a level file may place, with the settings each
// kind accepts. The level checker validates against this table and the level
// builder turns each kind into scene objects.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

enum class ParamType { Bool, Int, Float, String, Choice, Vector3, Color };

struct ParamSpec {
  std::string name;
  ParamType type;
  nlohmann::json defaultValue;
  double min = -1e9;
  double max = 1e9;
  std::vector<std::string> choices;  // for Choice
};

struct PieceKind {
  std::string name;
  std::string defaultTag;  // the tag the battery reacts to; "Untagged" when none
  std::string description;
  std::vector<ParamSpec> params;
  // A socket road's groups: each holds pieces of its own, and the road
  // shuffles the groups across the road when it becomes active.
  int socketGroups = 0;
};

const std::vector<PieceKind>& PieceKinds();
const PieceKind* FindPieceKind(const std::string& name);

const std::vector<std::string>& FinishKinds();

}  // namespace game
