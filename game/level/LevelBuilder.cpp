#include "game/level/LevelBuilder.h"

#include "engine/core/Log.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshTiles.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplinePath.h"
#include "game/art/RoadMesh.h"
#include "game/art/Scenery.h"
#include "game/art/Shapes.h"
#include "game/content/LevelData.h"
#include "game/flow/Environment.h"
#include "game/flow/LevelLoader.h"
#include "game/level/LevelWiring.h"
#include "game/flow/PieceKindMark.h"
#include "game/flow/PieceBehaviours.h"
#include "game/flow/ProjectLayers.h"
#include "game/flow/RoadPath.h"

#include <cmath>
#include <set>

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec3;

RoadFrame FrameAt(const RoadPath& path, float distance) {
  const engine::SplineSample s = path.At(distance);
  return {distance, s.position, engine::Right(s.Rotation()), s.up};
}

// Frames on every whole multiple of `spacing`, plus both ends: dashes and
// stripes then fall the same way on every road piece.
std::vector<RoadFrame> Frames(const RoadPath& path, RoadSpan span, float spacing) {
  std::vector<RoadFrame> frames{FrameAt(path, span.from)};
  for (float d = (std::floor(span.from / spacing) + 1) * spacing; d < span.to - 1e-3f; d += spacing)
    frames.push_back(FrameAt(path, d));
  frames.push_back(FrameAt(path, span.to));
  return frames;
}

// The same seed for the same level on every build and every machine (FNV-1a).
uint64_t SeedOf(const std::string& id) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
  return h;
}

void Place(SceneObject& o, const RoadPose& pose) { o.GetTransform().SetPositionAndRotation(pose.position, pose.rotation); }

// Long enough that a frame draws only a few (each is a draw per material),
// short enough that most of a level's road is left out.
constexpr float kRoadTile = 80.0f;

void BuildRoad(SceneObject& platform, const RoadPath& path, RoadSpan span, const LevelData& level,
               const LevelLook& look) {
  engine::Scene& scene = platform.GetScene();
  SceneObject& road = scene.CreateObject("Road", &platform.GetTransform());
  road.SetLayer(layers::kRoad);
  const RoadMeshes meshes = MakeRoadMeshes(Frames(path, span, look.road.sampleSpacing),
                                           {level.roadWidth, true}, look.road);
  const LookMaterials& m = look.materials;
  const std::vector<engine::MaterialPtr> materials{look.RoadSurface(level.roadColor), m.roadLine, m.curb,
                                                   m.curbAlternate, m.roadSide};
  // Shown in tiles, so what lies outside the view or past the fog is left
  // out; it collides as one.
  for (const engine::MeshPtr& tile : engine::CutIntoTiles(*meshes.mesh, kRoadTile))
    AddVisual(road, "Road Tile", tile, materials, {0, 0, 0});
  road.AddComponent<engine::MeshCollider>(meshes.collision);

  SceneObject& end = scene.CreateObject("End", &road.GetTransform());
  const engine::SplineSample s = path.At(span.to);
  end.GetTransform().SetPositionAndRotation(s.position, s.Rotation());
  road.AddComponent<Road>().endPoint = &end;
}

void BuildPlatform(SceneObject& root, size_t index, const PlatformData& data, const RoadPath& path,
                   const LevelData& level, const LevelLook& look) {
  engine::Scene& scene = root.GetScene();
  SceneObject& platform = scene.CreateObject(fmt::format("Platform {}", index + 1), &root.GetTransform());
  if (data.HasSpline()) {
    auto& spline = platform.AddComponent<engine::SplinePath>();
    for (const engine::SplinePoint& p : RoadPath::PlatformPoints(data)) spline.AppendLocalPoint(p);
    platform.AddComponent<PlatformInfo>().spline = &spline;
  } else {
    auto& info = platform.AddComponent<PlatformInfo>();
    int n = 0;
    for (const Vec3& p : data.points) {
      SceneObject& marker = scene.CreateObject(fmt::format("Point {}", n++), &platform.GetTransform());
      marker.GetTransform().SetPosition(p);
      info.points.emplace_back(&marker);
    }
  }
  const RoadSpan span = path.PlatformRoads()[index];
  if (span.Length() > 1e-3f) BuildRoad(platform, path, span, level, look);
}

const PieceBehaviour* BehaviourOf(const PieceData& data, std::set<std::string>& missing, const LevelData& level) {
  const PieceBehaviour* behaviour = FindPieceBehaviour(data.kind);
  if (!behaviour && missing.insert(data.kind).second)
    engine::Log::Info("level {}: nothing builds '{}' pieces yet", level.id, data.kind);
  return behaviour;
}

// Calls the kind's builder on a fresh object at `pose`; a kind nobody has
// registered yet is left out (mentioned once per level) and gives null.
SceneObject* BuildPiece(SceneObject& root, const std::string& name, const PieceData& data, const RoadPose& pose,
                        float roadLeft, std::set<std::string>& missing, const LevelData& level) {
  const PieceBehaviour* behaviour = BehaviourOf(data, missing, level);
  if (!behaviour) return nullptr;
  SceneObject& piece = root.GetScene().CreateObject(name, &root.GetTransform());
  Place(piece, pose);
  piece.AddComponent<PieceKindMark>().kind = data.kind;
  if (!data.tag.empty()) piece.SetTag(data.tag);
  (*behaviour)(piece, data, PieceContext{root, roadLeft});
  return &piece;
}

// The object of group `group` on the socket road built as `road`.
SceneObject* GroupOf(SceneObject* road, int group) {
  if (!road) return nullptr;
  for (SocketGroup* g : road->GetComponentsInChildren<SocketGroup>(true))
    if (g->group == group) return &g->Owner();
  return nullptr;
}

// A piece of a socket road's group stands on the group's object, so it goes
// wherever the road's shuffle puts the group.
SceneObject* BuildGroupPiece(SceneObject& root, const PieceData& data, const PieceData& road, SceneObject* group,
                             float roadLeft, std::set<std::string>& missing, const LevelData& level) {
  const PieceBehaviour* behaviour = BehaviourOf(data, missing, level);
  if (!behaviour || !group) return nullptr;
  SceneObject& piece = root.GetScene().CreateObject(data.kind, &group->GetTransform());
  piece.GetTransform().SetLocalPosition({data.x, data.y, data.at - road.at});
  piece.GetTransform().SetLocalEulerAngles({0, data.yaw, 0});
  if (!data.tag.empty()) piece.SetTag(data.tag);
  (*behaviour)(piece, data, PieceContext{root, roadLeft});
  return &piece;
}

}  // namespace

void BuildLevelScene(engine::Scene& scene, const LevelData& level, const LevelLook& look) {
  const RoadPath path(level);
  SceneObject& root = scene.CreateObject("Environment");
  root.AddComponent<EnvironmentRoot>();

  for (size_t i = 0; i < level.platforms.size(); ++i) BuildPlatform(root, i, level.platforms[i], path, level, look);

  std::set<std::string> missing;
  const float length = path.LevelLength();
  std::vector<SceneObject*> pieces;
  for (const PieceData& piece : level.pieces) {
    if (piece.InSocketGroup()) {
      const auto road = static_cast<size_t>(piece.socketRoad);
      SceneObject* group = road < pieces.size() ? GroupOf(pieces[road], piece.socketGroup) : nullptr;
      pieces.push_back(
          BuildGroupPiece(root, piece, level.pieces[road], group, length - piece.at, missing, level));
      continue;
    }
    SceneObject* built = BuildPiece(root, piece.kind, piece, path.PoseAt(piece.at, piece.x, piece.y, piece.yaw),
                                    length - piece.at, missing, level);
    if (built)
      for (SocketGroup* g : built->GetComponentsInChildren<SocketGroup>(true)) g->road = static_cast<int>(pieces.size());
    pieces.push_back(built);
  }
  BuildLevelWiring(root, level, pieces);

  PieceData finish;
  finish.kind = "finish:" + level.finish.kind;
  finish.at = level.finish.at.value_or(std::max(0.0f, length - kFinishRunOut));
  finish.settings = level.finish.settings;
  finish.entry = "finish";
  BuildPiece(root, "Finish", finish, path.PoseAt(finish.at), length - finish.at, missing, level);

  // Scenery stands in the sea: a level without water has none.
  if (!level.water) return;
  // Scenery keeps clear of every part of the road, the start stretch included.
  const float clearance = level.roadWidth * 0.5f + look.road.curbWidth;
  BuildScenery(root, Frames(path, {0, path.Length()}, 4.0f), clearance, SeedOf(level.id), look);
}

void RegisterLevelScenes(engine::SceneManager& scenes, const std::vector<const LevelData*>& levels,
                         const LevelLook& look) {
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelData* level = levels[i];
    scenes.Register(LevelSceneName(static_cast<int>(i) + 1),
                    [level, look](engine::Scene& scene) { BuildLevelScene(scene, *level, look); });
  }
}

}  // namespace game
