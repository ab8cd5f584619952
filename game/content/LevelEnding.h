#pragma once
// Whether a level's run can end: the chain must fit into its finish. Each
// finish kind needs some road after its line (its run-out) to take the chain
// in: a fixed stretch for its own parts, and for kinds that seat batteries
// one by one, room per battery of the longest chain the level can build.
#include <optional>
#include <string>

namespace game {

struct LevelData;

// How high above the road the finish line notices the chain crossing it.
inline constexpr float kFinishLineHeight = 3.0f;

struct FinishRoom {
  float fixed = 0;       // units of run-out the finish needs whatever the chain
  float perBattery = 0;  // and for each battery it must take in
};

// Null for a kind the table does not know (the kind check reports those).
const FinishRoom* FindFinishRoom(const std::string& kind);

// The most batteries the level can put in the chain before its finish: the
// first battery, every loose battery and every adding gate, all taken.
// (Multiplier gates multiply coins, not batteries.)
int LongestChain(const LevelData& level);

// The run-out after the finish line, from the end of the road.
float FinishRunOut(const LevelData& level);

// What is wrong with the level's ending, if anything.
std::optional<std::string> LevelEndingProblem(const LevelData& level);

}  // namespace game
