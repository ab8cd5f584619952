/*
 * Turns the JSON of a level or of the chapter table into plain structs, adding mistakes to a
 * shared ContentErrors and reading on, so one pass can report many. ReadLevel drives the level:
 * platforms come first because their length bounds the pieces and the finish, and the wiring and
 * ending checks run on what was read before them. Pieces of a socket road are read through a
 * mutual recursion that appends them to the same flat list as the road. ParseLevel and
 * ParseChapters hand back a result only if the error count did not grow.
 */
#include "game/content/LevelData.h"

#include "game/content/LevelEnding.h"

#include "game/content/ContentLimits.h"
#include "game/content/JsonReader.h"
#include "game/content/PieceKinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace game {

using nlohmann::json;
namespace limits = content_limits;

// Spline positions take precedence if both lists are filled; tangents are dropped, so callers see
// corner points and not the curve.
std::vector<engine::Vec3> PlatformData::Positions() const {
  if (!HasSpline()) return points;
  std::vector<engine::Vec3> out;
  for (const auto& p : spline) out.push_back(p.position);
  return out;
}

// These getters throw on a name that isn't in the object or on a value of an unfit type. They rely
// on ReadParams having stored an entry for each parameter of the kind; default-constructed
// settings are empty, so a lookup on them throws.
float PieceSettings::Float(const std::string& name) const { return values_.at(name).get<float>(); }
int PieceSettings::Int(const std::string& name) const { return values_.at(name).get<int>(); }
bool PieceSettings::Bool(const std::string& name) const { return values_.at(name).get<bool>(); }
std::string PieceSettings::String(const std::string& name) const { return values_.at(name).get<std::string>(); }

float LevelData::PolylineLength() const {
  float length = 0;
  bool first = true;
  // `last` lives outside both loops, so the gap between two platforms counts as road. Platforms
  // from z 0 to 10 and z 12 to 20 give 10 + 2 + 8 = 20. No points, or a single one, give 0.
  engine::Vec3 last{};
  for (const auto& p : platforms)
    for (const auto& pos : p.Positions()) {
      if (!first) length += engine::Distance(last, pos);
      last = pos;
      first = false;
    }
  return length;
}

int ChapterTable::LevelCount() const {
  int n = 0;
  for (const auto& c : chapters) n += static_cast<int>(c.size());
  return n;
}

namespace {

// Reads the parameters of a kind into a complete settings object.
PieceSettings ReadParams(JsonReader& r, const std::vector<ParamSpec>& params) {
  // Each parameter gets an entry whether or not the file names it, which is what lets the
  // PieceSettings getters look names up without a fallback.
  json values = json::object();
  for (const auto& p : params) {
    switch (p.type) {
      case ParamType::Bool: values[p.name] = r.Bool(p.name, p.defaultValue.get<bool>()); break;
      case ParamType::Int:
        values[p.name] = r.Int(p.name, p.defaultValue.get<int>(), static_cast<int>(p.min), static_cast<int>(p.max));
        break;
      case ParamType::Float:
        values[p.name] = r.Float(p.name, p.defaultValue.get<float>(), static_cast<float>(p.min),
                                 static_cast<float>(p.max));
        break;
      case ParamType::String: values[p.name] = r.String(p.name, p.defaultValue.get<std::string>()); break;
      case ParamType::Choice:
        values[p.name] = r.Choice(p.name, p.defaultValue.get<std::string>(), p.choices);
        break;
      // Vectors and colours are stored as JSON arrays of three and four numbers. PieceSettings has
      // no getter for them, so they are reached through Values(). A missing vector reads as zero
      // and a missing colour as white.
      case ParamType::Vector3: {
        const engine::Vec3 v = r.Vector3(p.name, {0, 0, 0});
        values[p.name] = {v.x, v.y, v.z};
        break;
      }
      case ParamType::Color: {
        const engine::Color c = r.ColorValue(p.name, engine::Color::White());
        values[p.name] = {c.r, c.g, c.b, c.a};
        break;
      }
    }
  }
  return PieceSettings(std::move(values));
}

std::vector<PlatformData> ReadPlatforms(JsonReader& level) {
  std::vector<PlatformData> out;
  // Returning here keeps a missing key from being reported a second time by the empty check at the
  // end.
  if (!level.Has("platforms")) {
    level.Error("platforms", "a level needs at least one platform");
    return out;
  }
  for (auto& pr : level.ObjectArray("platforms")) {
    PlatformData platform;
    const bool hasPoints = pr.Has("points");
    const bool hasSpline = pr.Has("spline");
    // Equal flags mean both keys are there or neither is. Reading goes on so that mistakes inside
    // the lists are reported too.
    if (hasPoints == hasSpline) {
      pr.Error("", "a platform has either \"points\" or \"spline\"");
    }
    if (const json* pts = pr.Raw("points")) {
      if (!pts->is_array()) {
        pr.Error("points", "expected a list of [x, y, z] points");
      } else {
        if (pts->size() > limits::kMaxPointsPerPlatform)
          pr.Error("points", fmt::format("{} points; a platform has at most {}", pts->size(),
                                         limits::kMaxPointsPerPlatform));
        // Entries past the limit are not parsed, and a malformed one is skipped, so
        // `platform.points` can be shorter than the list in the file.
        for (size_t i = 0; i < pts->size() && i < limits::kMaxPointsPerPlatform; ++i) {
          auto v = JsonReader::ParseVector3((*pts)[i]);
          if (!v) {
            pr.Error(fmt::format("points[{}]", i), "expected [x, y, z]");
            continue;
          }
          platform.points.push_back(*v);
        }
        if (platform.points.empty()) pr.Error("points", "a platform with no points");
      }
    }
    auto splinePoints = pr.ObjectArray("spline");
    // The surplus is popped one by one because JsonReader has no default constructor, which
    // vector::resize would require.
    if (splinePoints.size() > limits::kMaxPointsPerPlatform) {
      pr.Error("spline", fmt::format("{} points; a platform has at most {}", splinePoints.size(),
                                     limits::kMaxPointsPerPlatform));
      while (splinePoints.size() > limits::kMaxPointsPerPlatform) splinePoints.pop_back();
    }
    for (auto& sp : splinePoints) {
      SplinePointData p;
      p.position = sp.Vector3("position", p.position);
      if (!sp.Has("position")) sp.Error("position", "a spline point needs a position");
      // An absent tangent stays unset instead of becoming a zero vector, so later code can tell
      // the two apart.
      if (sp.Has("inTangent")) p.inTangent = sp.Vector3("inTangent", {0, 0, 0});
      if (sp.Has("outTangent")) p.outTangent = sp.Vector3("outTangent", {0, 0, 0});
      // The loop holds the addresses of the two optionals, so comparing the address tells which
      // key to name in the message.
      for (const auto* tangent : {&p.inTangent, &p.outTangent})
        if (*tangent && engine::Length(**tangent) > limits::kMaxTangent)
          sp.Error(tangent == &p.inTangent ? "inTangent" : "outTangent",
                   fmt::format("longer than {} units", limits::kMaxTangent));
      p.normal = sp.Vector3("normal", p.normal);
      if (engine::Length(p.normal) < 1e-3f) sp.Error("normal", "a normal needs a direction, not [0, 0, 0]");
      p.size = sp.Float("size", p.size, 0.0f, 100.0f);
      p.color = sp.ColorValue("color", p.color);
      sp.Finish();
      platform.spline.push_back(p);
    }
    if (hasSpline && platform.spline.empty()) pr.Error("spline", "a platform with no points");
    const auto positions = platform.Positions();
    for (size_t i = 0; i < positions.size(); ++i) {
      // A point too far out gets that message alone, not the spacing one as well. Spacing is
      // compared within one platform, so a platform may start exactly where the previous one
      // ended.
      const engine::Vec3& p = positions[i];
      const std::string entry = fmt::format("{}[{}]", platform.HasSpline() ? "spline" : "points", i);
      if (std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) > limits::kMaxCoordinate)
        pr.Error(entry, fmt::format("lies more than {} units from the origin", limits::kMaxCoordinate));
      else if (i > 0 && engine::Distance(positions[i - 1], p) < limits::kMinPointSpacing)
        pr.Error(entry, "repeats the point before it");
    }
    pr.Finish();
    out.push_back(std::move(platform));
  }
  if (out.empty()) level.Error("platforms", "a level needs at least one platform");
  if (out.size() > limits::kMaxPlatforms)
    level.Error("platforms", fmt::format("{} platforms; a level has at most {}", out.size(), limits::kMaxPlatforms));
  return out;
}

// Where the pieces being read stand: on the level's road, or in one group of
// a socket road, counting `at` from the road's start.
struct PieceScope {
  // Both indexes stay at -1 for pieces standing on the level's own road; the same values go into
  // PieceData, where InSocketGroup tests them.
  int road = -1;  // the socket road's index in the level's pieces
  int group = -1;
  float at = 0;
  float length = 0;
  bool InGroup() const { return road >= 0; }
};

void ReadPieceList(std::vector<JsonReader> entries, float roadLength, std::vector<PieceData>& out,
                   const PieceScope& scope);

// The groups of the socket road just added at `index`, each a list of pieces.
void ReadSocketGroups(JsonReader& pr, const PieceKind& kind, size_t index, float roadLength,
                      std::vector<PieceData>& out) {
  auto groups = pr.ObjectArray("groups");
  // A wrong number of groups is reported, but the groups present are still read for their own
  // mistakes.
  if (static_cast<int>(groups.size()) != kind.socketGroups)
    pr.Error("groups", fmt::format("a {} has {} groups, not {}", kind.name, kind.socketGroups, groups.size()));
  // This must be a copy: reading the groups appends to `out`, which may reallocate and leave a
  // reference into it dangling.
  const PieceData road = out[index];
  const float length = road.settings.Float("length");
  // For a socket road at 90 with length 20 on a level road of 100, the message says 10.0 units.
  if (road.at + length > roadLength)
    pr.Error("length", fmt::format("the road ends {:.1f} units before its last group piece could stand",
                                   road.at + length - roadLength));
  for (size_t g = 0; g < groups.size(); ++g) {
    // Every group gets the same start and length, so groups of one road cover the same stretch and
    // differ by group number, not by distance.
    ReadPieceList(groups[g].ObjectArray("pieces"), roadLength, out,
                  {static_cast<int>(index), static_cast<int>(g), road.at, length});
    groups[g].Finish();
  }
}

void ReadPieceList(std::vector<JsonReader> entries, float roadLength, std::vector<PieceData>& out,
                   const PieceScope& scope) {
  for (auto& pr : entries) {
    const std::string kindName = pr.String("kind", "");
    const PieceKind* kind = FindPieceKind(kindName);
    if (!kind) {
      pr.Error("kind", kindName.empty() ? "a piece needs a kind" : fmt::format("unknown piece kind '{}'", kindName));
      // Without a known kind there is no parameter list to read by, so Finish is skipped; it would
      // report the unread parameters as typos.
      continue;
    }
    // This stops the recursion at one level: a group's pieces can't open groups of their own.
    if (scope.InGroup() && kind->socketGroups > 0) {
      pr.Error("kind", fmt::format("a {} cannot stand in another road's group", kindName));
      continue;
    }
    PieceData base;
    base.kind = kindName;
    base.entry = pr.Entry();
    base.tag = pr.String("tag", kind->defaultTag);
    // On the level's road this bound is only a coarse one; the real end of the road is checked per
    // placed piece below. In a group the distance may not exceed the socket road's length.
    const float maxAt = scope.InGroup() ? scope.length : 1e5f;
    // Group pieces are converted to level distance here: a piece at 5 on a socket road that starts
    // at 40 is stored at 45.
    base.at = scope.at + pr.Float("at", 0.0f, 0.0f, maxAt);
    if (!pr.Has("at")) pr.Error("at", scope.InGroup() ? "a piece needs its distance from the start of its road"
                                                      : "a piece needs its distance along the road");
    base.x = pr.Float("x", 0.0f, -30.0f, 30.0f);
    base.y = pr.Float("y", 0.0f, -30.0f, 30.0f);
    base.yaw = pr.Float("yaw", 0.0f, -360.0f, 360.0f);
    base.socketRoad = scope.road;
    base.socketGroup = scope.group;
    const int count = pr.Int("count", 1, 1, 200);
    const float spacing = pr.Float("spacing", 1.5f, 0.0f, 100.0f);
    const float xStep = pr.Float("xStep", 0.0f, -30.0f, 30.0f);
    // The kind's parameters share the piece's JSON object with the common keys, so they have to be
    // read before Finish looks for unread ones.
    base.settings = ReadParams(pr, kind->params);
    base.wiring = ReadPieceWiring(pr, count);
    if (kind->socketGroups > 0) {
      if (count > 1) pr.Error("count", fmt::format("a {} stands alone; give each its own entry", kindName));
      if (out.size() >= limits::kMaxPieces) {
        pr.Error("kind", fmt::format("the level has more than {} pieces", limits::kMaxPieces));
        return;
      }
      if (base.at > roadLength) {
        pr.Error("at", fmt::format("{} is beyond the end of the road ({:.1f})", base.at, roadLength));
        pr.Finish();
        continue;
      }
      // The road goes in before its groups so that its index is known and can be stored in their
      // pieces as `socketRoad`. Inserting or reordering pieces afterwards would break those
      // indexes.
      out.push_back(base);
      ReadSocketGroups(pr, *kind, out.size() - 1, roadLength, out);
      // Finish waits until the groups have been read, since that marks the "groups" key as read.
      pr.Finish();
      continue;
    }
    pr.Finish();
    for (int i = 0; i < count; ++i) {
      if (out.size() >= limits::kMaxPieces) {
        pr.Error("count", fmt::format("the level has more than {} pieces", limits::kMaxPieces));
        return;
      }
      // Each copy shares the settings, wiring and entry of the base. With at 10, spacing 2, x -1,
      // xStep 1 and count 3, the copies stand at 10, 12 and 14 with x -1, 0 and 1.
      PieceData p = base;
      p.at = base.at + spacing * static_cast<float>(i);
      p.x = base.x + xStep * static_cast<float>(i);
      // Spacing is never negative, so once one copy is past the end the rest would be too;
      // stopping gives one message instead of many. A piece exactly at the end is accepted.
      if (p.at > roadLength) {
        pr.Error("at", fmt::format("{} is beyond the end of the road ({:.1f})", p.at, roadLength));
        break;
      }
      out.push_back(std::move(p));
    }
  }
}

void ReadPieces(JsonReader& level, float roadLength, std::vector<PieceData>& out) {
  ReadPieceList(level.ObjectArray("pieces"), roadLength, out, {});
}

}  // namespace

std::optional<LevelData> ParseLevel(const json& root, const std::string& file, const std::string& id,
                                    ContentErrors& errors) {
  // The collector may already hold mistakes from other files, so the count is compared with its
  // value on entry, not with zero.
  const size_t before = errors.Count();
  auto level = ReadLevel(root, file, id, errors);
  if (errors.Count() != before) return std::nullopt;
  return level;
}

std::optional<LevelData> ReadLevel(const json& root, const std::string& file, const std::string& id,
                                   ContentErrors& errors) {
  JsonReader r(root, file, "", errors);
  if (!r.IsObject()) return std::nullopt;
  LevelData level;
  level.id = id;
  level.file = file;
  level.title = r.String("title", id);
  level.titleTerm = r.String("titleTerm", "");
  level.water = r.Bool("water", true);
  // Zone stays unset when absent, because 0 is a valid zone and could not stand for "keep the
  // current one".
  if (r.Has("zone")) level.zone = r.Int("zone", 0, 0, 31);
  level.tutorials = r.StringArray("tutorials");
  for (size_t i = 0; i < level.tutorials.size(); ++i) {
    const std::string& name = level.tutorials[i];
    // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    const bool plain = !name.empty() && name.size() <= 40 &&
                       std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
    if (!plain) r.Error(fmt::format("tutorials[{}]", i), "a tutorial name is 1 to 40 letters, digits, '-' or '_'");
  }
  level.roadWidth = r.Float("roadWidth", level.roadWidth, 2.0f, 40.0f);
  level.roadColor = r.ColorValue("roadColor", level.roadColor);
  level.channels = ReadLevelChannels(r);
  level.platforms = ReadPlatforms(r);
  const float length = level.PolylineLength();
  // An empty platform list has been reported already, so its zero length isn't reported again.
  if (!level.platforms.empty() && length < 10.0f) r.Error("platforms", "the road is shorter than 10 units");
  if (length > limits::kMaxRoadLength)
    r.Error("platforms", fmt::format("the road is {:.0f} units long; a level's road is at most {:.0f}", length,
                                     limits::kMaxRoadLength));
  ReadPieces(r, length, level.pieces);
  // Runs after channels and pieces have been filled in, since it is given the whole level to
  // check.
  CheckLevelWiring(r, level);
  if (auto fr = r.Object("finish")) {
    level.finish.kind = fr->Choice("kind", "plain", FinishKinds());
    if (fr->Has("at")) level.finish.at = fr->Float("at", 0.0f, 0.0f, length);
    level.finish.settings = ReadParams(*fr, FinishParams(level.finish.kind));
    // The kind is tested first because only "fortune" is sure to need a "prizes" setting, and
    // looking up a missing name throws.
    if (level.finish.kind == "fortune" && ParseWheelPrizes(level.finish.settings.String("prizes")).empty())
      fr->Error("prizes", fmt::format("expected {} to {} whole numbers from 1 to {}, separated by commas",
                                      kMinWheelPieces, kMaxWheelPieces, kMaxWheelPrize));
    fr->Finish();
    // Needs the platforms, pieces and finish together: it weighs the road left after the line
    // against the longest chain the pieces can build.
    if (auto problem = LevelEndingProblem(level)) r.Error("finish", *problem);
  } else {
    r.Error("finish", "a level needs a finish");
  }
  r.Finish();
  return level;
}

std::optional<ChapterTable> ParseChapters(const json& root, const std::string& file, ContentErrors& errors) {
  const size_t before = errors.Count();
  JsonReader r(root, file, "", errors);
  if (!r.IsObject()) return std::nullopt;
  ChapterTable table;
  auto chapters = r.ObjectArray("chapters");
  if (chapters.size() > limits::kMaxChapters) {
    r.Error("chapters", fmt::format("{} chapters; the table holds at most {}", chapters.size(), limits::kMaxChapters));
    while (chapters.size() > limits::kMaxChapters) chapters.pop_back();
  }
  for (auto& cr : chapters) {
    auto levels = cr.StringArray("levels");
    if (levels.empty()) cr.Error("levels", "a chapter needs at least one level");
    if (levels.size() > limits::kMaxLevelsPerChapter) {
      cr.Error("levels", fmt::format("{} levels; a chapter holds at most {}", levels.size(),
                                     limits::kMaxLevelsPerChapter));
      levels.resize(limits::kMaxLevelsPerChapter);
    }
    // Runs after the list is cut to its limit, so surplus names cost one message in total and not
    // one each.
    for (size_t i = 0; i < levels.size(); ++i)
      if (auto problem = limits::LevelNameProblem(levels[i]); !problem.empty())
        cr.Error(fmt::format("levels[{}]", i), problem);
    cr.Finish();
    table.chapters.push_back(std::move(levels));
  }
  if (table.chapters.empty()) r.Error("chapters", "the chapter table needs at least one chapter");
  table.restartChapter = r.Int("restartChapter", 0, 0, 1000);
  table.restartLevel = r.Int("restartLevel", 0, 0, 1000);
  r.Finish();
  // Both restart numbers count from 0, so with two chapters 0 and 1 are valid and 2 is reported.
  // The chapter is checked first because it then indexes the table for the level check. An empty
  // table was reported above and has nothing to compare with.
  if (!table.chapters.empty()) {
    if (table.restartChapter >= static_cast<int>(table.chapters.size())) {
      r.Error("restartChapter", fmt::format("chapter {} does not exist", table.restartChapter));
    } else if (table.restartLevel >= static_cast<int>(table.chapters[static_cast<size_t>(table.restartChapter)].size())) {
      r.Error("restartLevel", fmt::format("chapter {} has no level {}", table.restartChapter, table.restartLevel));
    }
  }
  if (errors.Count() != before) return std::nullopt;
  return table;
}

}  // namespace game
