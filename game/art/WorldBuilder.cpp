#include "game/art/WorldBuilder.h"

#include "engine/graphics/DirectionalLight.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/MeshTiles.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Scene.h"
#include "game/art/RoadMesh.h"
#include "game/art/Shapes.h"
#include "game/art/WaterDrift.h"
#include "game/flow/ProjectLayers.h"
#include "game/flow/StartRoad.h"

#include <cmath>

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kSeaSize = 3000.0f;
constexpr float kRippleTile = 14.0f;  // units per repeat of the ripple texture
// Lit at its vertices: cells small enough for the sun's highlight to show.
constexpr int kSeaCells = 48;
// Most of the sea lies outside the view or past the fog: in tiles of 6 by 6
// cells the renderer leaves those out.
constexpr float kSeaTile = kSeaSize / 8;

SceneObject& BuildWater(SceneObject& root, const LevelLook& look) {
  SceneObject& water = Child(root, "Water", {0, look.waterLevel, kSeaSize * 0.25f});
  for (const engine::MeshPtr& tile :
       engine::CutIntoTiles(*engine::MakePlane(kSeaSize, kSeaSize, kSeaCells, kSeaCells), kSeaTile))
    AddVisual(water, "Water Tile", tile, {look.materials.water}, {0, 0, 0});
  look.materials.water->SetTextureScale({kSeaSize / kRippleTile, kSeaSize / kRippleTile});
  water.AddComponent<WaterDrift>().material = look.materials.water;
  return water;
}

// The straight stretch the chain waits on, with a start line and an arch
// over it just ahead of the first battery.
SceneObject& BuildStartPad(SceneObject& root, const LevelLook& look) {
  const Vec3 from = kStartRoadPoints.front() - Vec3{0, 0, kStartPadRunUp};
  const Vec3 to = kStartRoadPoints.back();
  // Distances as on the run's path (0 at its first point), so the stripes run on into the level's road.
  const float start = -kStartPadRunUp, length = engine::Distance(from, to);
  std::vector<RoadFrame> frames;
  // Steps straight along +z with fixed axes, so the start points must share x and y, and the
  // spacing must be above zero or the loop never ends.
  for (float s = 0; s < length; s += look.road.sampleSpacing)
    frames.push_back({start + s, from + Vec3{0, 0, s}, {1, 0, 0}, {0, 1, 0}});
  // The loop stops short of the end, so the last frame is placed exactly there: length 10 at
  // spacing 3 gives 0, 3, 6, 9, then 10.
  frames.push_back({start + length, to, {1, 0, 0}, {0, 1, 0}});

  const float width = 6.0f;
  const RoadMeshes meshes = MakeRoadMeshes(frames, {width, false}, look.road);
  SceneObject& pad = root.GetScene().CreateObject("StartPad", &root.GetTransform());
  pad.SetLayer(layers::kRoad);
  pad.AddComponent<engine::MeshFilter>(meshes.mesh);
  const LookMaterials& m = look.materials;
  pad.AddComponent<engine::MeshRenderer>(
      std::vector<engine::MaterialPtr>{m.startPad, m.roadLine, m.curb, m.curbAlternate, m.roadSide});
  pad.AddComponent<engine::MeshCollider>(meshes.collision);

  const Shapes& s = Shapes::Get();
  const float lineZ = kStartRoadPoints.front().z + 3.0f;
  AddVisual(pad, "StartLine", s.plane, {m.checker}, {0, 0.015f, lineZ}, {width, 1, 0.9f});
  // Half the road, the curb, then a gap: with a curb of 0.3 the posts stand at 3 + 0.3 + 0.35 =
  // 3.65 either side.
  const float postX = width * 0.5f + look.road.curbWidth + 0.35f;
  for (float side : {-1.0f, 1.0f})
    AddVisual(pad, "Post", s.box, {m.roadSide}, {side * postX, 1.7f, lineZ}, {0.4f, 3.4f, 0.4f});
  // The extra 0.4 is one post's thickness, so the banner ends flush with the posts' outer faces.
  AddVisual(pad, "Banner", s.box, {m.checker}, {0, 3.5f, lineZ}, {postX * 2 + 0.4f, 0.9f, 0.25f});
  return pad;
}

}  // namespace

WorldObjects BuildWorld(engine::Scene& scene, const LevelLook& look) {
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.ambientColor = look.palette.ambient;
  settings.fog = true;
  settings.fogMode = engine::FogMode::Linear;
  settings.fogColor = look.palette.fog;
  // Linear fog: clear up to 70, half thick at 165, solid from 260.
  settings.fogStart = 70.0f;
  settings.fogEnd = 260.0f;
  settings.skyGradient = true;
  settings.shadows = true;

  WorldObjects w;
  SceneObject& root = scene.CreateObject("World");
  w.root = &root;
  w.water = &BuildWater(root, look);
  w.waterMaterial = look.materials.water;

  SceneObject& sunObject = scene.CreateObject("Sun", &root.GetTransform());
  // High and from the left behind the camera: tops bright, sides shaded apart.
  sunObject.GetTransform().SetLocalEulerAngles({52, 60, 0});
  auto& sun = sunObject.AddComponent<engine::DirectionalLight>();
  sun.color = look.palette.sunlight;
  sun.intensity = 0.9f;
  w.sun = &sun;

  w.startPad = &BuildStartPad(root, look);
  return w;
}

}  // namespace game
