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

// How much of its share of the road a socket road's lane pad covers.
inline constexpr float kSocketLaneShare = 0.86f;

const std::vector<PieceKind>& PieceKinds();
const PieceKind* FindPieceKind(const std::string& name);

const std::vector<std::string>& FinishKinds();
// The settings a finish kind accepts beside `kind` and `at`; empty for an unknown kind.
const std::vector<ParamSpec>& FinishParams(const std::string& kind);
// The fortune wheel's prizes from its "prizes" setting ("1,2,5,..."); empty when the text is not such a list.
std::vector<int> ParseWheelPrizes(const std::string& text);
inline constexpr int kMinWheelPieces = 4;
inline constexpr int kMaxWheelPieces = 16;
inline constexpr int kMaxWheelPrize = 100;

}  // namespace game
