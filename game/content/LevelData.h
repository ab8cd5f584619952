#pragma once
// What a level file describes, checked and with defaults filled in: the
// road's platforms in order, the pieces standing on it and its finish.
// Positions of pieces are given along the road: `at` is the distance from the
// start of the level's first platform, `x` the sideways offset from the
// centre line (positive to the right), `y` the height above the road.
#include "engine/core/Math.h"
#include "game/content/ContentErrors.h"
#include "game/content/WiringKinds.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

struct SplinePointData {
  engine::Vec3 position{0, 0, 0};
  std::optional<engine::Vec3> inTangent;
  std::optional<engine::Vec3> outTangent;
  engine::Vec3 normal{0, 1, 0};
  float size = 1.0f;
  engine::Color color = engine::Color::White();
};

struct PlatformData {
  std::vector<engine::Vec3> points;     // marker points, world space
  std::vector<SplinePointData> spline;  // or a spline of its own
  bool HasSpline() const { return !spline.empty(); }
  std::vector<engine::Vec3> Positions() const;
};

// Kind-specific settings, complete after checking (every parameter present).
class PieceSettings {
 public:
  PieceSettings() = default;
  explicit PieceSettings(nlohmann::json values) : values_(std::move(values)) {}
  float Float(const std::string& name) const;
  int Int(const std::string& name) const;
  bool Bool(const std::string& name) const;
  std::string String(const std::string& name) const;
  const nlohmann::json& Values() const { return values_; }

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

struct PieceData {
  std::string kind;
  std::string tag;
  float at = 0;
  float x = 0;
  float y = 0;
  float yaw = 0;  // degrees, relative to the road's direction
  PieceSettings settings;
  PieceWiring wiring;  // its id and raisers (WiringKinds.h)
  std::string entry;  // where it stands in its file, for messages
  // A piece in a group of a socket road: the road's index in the level's
  // pieces and the group's number. Its `at` still counts along the level;
  // its `x` is from the group's centre, wherever the shuffle puts the group.
  int socketRoad = -1;
  int socketGroup = -1;
  bool InSocketGroup() const { return socketRoad >= 0; }
};

struct FinishData {
  std::string kind = "plain";
  std::optional<float> at;  // distance of the finish line; default: near the road's end
  PieceSettings settings;
};

struct LevelData {
  std::string id;    // file name without extension
  std::string file;  // for messages
  std::string title;
  std::string titleTerm;  // the title in every language (a term of terms.json); empty: none
  bool water = true;
  float roadWidth = 6.0f;
  engine::Color roadColor{0.36f, 0.38f, 0.45f, 1.0f};
  std::vector<PlatformData> platforms;
  std::vector<PieceData> pieces;
  std::vector<std::string> channels;  // the level's own, for its wiring
  FinishData finish;
  // Material variant of the world chosen when the level loads; none keeps the one in force.
  std::optional<int> zone;
  // One-time tutorials announced when the level loads, by name (stored as "tutorial_" + name).
  std::vector<std::string> tutorials;

  // Length of the straight lines through the platforms' points: a lower bound
  // of the smooth road's length.
  float PolylineLength() const;
};

// The level as far as it could be read, mistakes and all; nothing when `root` is no object.
std::optional<LevelData> ReadLevel(const nlohmann::json& root, const std::string& file, const std::string& id,
                                   ContentErrors& errors);
// The level, or nothing when it has a mistake.
std::optional<LevelData> ParseLevel(const nlohmann::json& root, const std::string& file, const std::string& id,
                                    ContentErrors& errors);

struct ChapterTable {
  std::vector<std::vector<std::string>> chapters;  // level ids per chapter
  int restartChapter = 0;
  int restartLevel = 0;
  int LevelCount() const;
};

std::optional<ChapterTable> ParseChapters(const nlohmann::json& root, const std::string& file, ContentErrors& errors);

}  // namespace game
