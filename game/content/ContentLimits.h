#pragma once
// Bounds on what a content folder may hold. Within them every level builds in
// little time and memory and every run can end; content outside them is a
// mistake --check-content lists, not something the game tries to play.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace game::content_limits {

inline constexpr uintmax_t kMaxFileBytes = 4u << 20;
// World positions of road points, in units from the origin.
inline constexpr float kMaxCoordinate = 5000.0f;
// Spline handles, relative to their point.
inline constexpr float kMaxTangent = 500.0f;
// The road of one level, along the straight lines through its points.
inline constexpr float kMaxRoadLength = 10000.0f;
// Consecutive points closer than this make a degenerate stretch of road.
inline constexpr float kMinPointSpacing = 0.01f;
inline constexpr size_t kMaxPlatforms = 200;
inline constexpr size_t kMaxPointsPerPlatform = 500;
inline constexpr size_t kMaxPieces = 2000;  // after `count` repeats
inline constexpr size_t kMaxChapters = 100;
inline constexpr size_t kMaxLevelsPerChapter = 100;
inline constexpr size_t kMaxLevelNameBytes = 100;

// Why `name` cannot name a level file `levels/<name>.json`; empty when it can.
std::string LevelNameProblem(std::string_view name);

}  // namespace game::content_limits
