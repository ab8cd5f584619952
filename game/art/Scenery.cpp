/*
 * Walks along the road in random strides and at each stop tries to place buoys, an island or rocks
 * on the water to one side. BuildScenery picks the spot and the kind, ClearOfRoad accepts or
 * rejects it, and the prop functions assemble scaled shared meshes under one "Scenery" object. A
 * single random stream feeds every choice, so an added, removed or reordered draw changes
 * everything placed after it.
 */
#include "game/art/Scenery.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/art/Shapes.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec3;

void Buoy(SceneObject& parent, const Vec3& at, const LevelLook& look) {
  const Shapes& s = Shapes::Get();
  const LookMaterials& m = look.materials;
  SceneObject& buoy = parent.GetScene().CreateObject("Buoy", &parent.GetTransform());
  buoy.GetTransform().SetPosition(at);
  AddVisual(buoy, "Float", s.sphere, {m.buoy}, {0, 0.05f, 0}, {1.0f, 0.8f, 1.0f});
  AddVisual(buoy, "Band", s.cylinder, {m.buoyAlternate}, {0, 0.45f, 0}, {0.55f, 0.35f, 0.55f});
  AddVisual(buoy, "Top", s.sphere, {m.buoy}, {0, 0.75f, 0}, {0.35f, 0.35f, 0.35f});
}

void Palm(SceneObject& parent, const Vec3& at, float height, float lean, const LevelLook& look) {
  const Shapes& s = Shapes::Get();
  const LookMaterials& m = look.materials;
  SceneObject& palm = parent.GetScene().CreateObject("Palm", &parent.GetTransform());
  palm.GetTransform().SetLocalPosition(at);
  palm.GetTransform().SetLocalEulerAngles({0, lean * 40.0f, lean * 8.0f});
  // The unit cylinder is centred on its origin, so it is raised by half its height to stand on the
  // ground: a height of 3 puts the centre at 1.5 and the leaves at 3.05.
  AddVisual(palm, "Trunk", s.cylinder, {m.trunk}, {0, height * 0.5f, 0}, {0.28f, height, 0.28f});
  // Each leaf is a flattened sphere running through the trunk's top, so four of them, 45 degrees
  // apart, show eight tips.
  for (int i = 0; i < 4; ++i)
    AddVisual(palm, "Leaf", s.sphere, {m.foliage}, {0, height + 0.05f, 0}, {2.4f, 0.22f, 0.7f},
              {0, 45.0f * static_cast<float>(i) + 10.0f, 12.0f});
}

void Island(SceneObject& parent, const Vec3& at, float radius, engine::Random& random, const LevelLook& look) {
  const Shapes& s = Shapes::Get();
  const LookMaterials& m = look.materials;
  SceneObject& island = parent.GetScene().CreateObject("Island", &parent.GetTransform());
  island.GetTransform().SetPosition(at);
  island.GetTransform().SetLocalEulerAngles({0, random.Range(0.0f, 360.0f), 0});
  // The sand's top is 0.45 above the water. At the furthest palm offset, 0.4 and 0.3 of the
  // radius, it is still about 0.38 high, so a palm planted at 0.3 has its foot in the sand.
  AddVisual(island, "Sand", s.sphere, {m.sand}, {0, 0, 0}, {radius * 2, 0.9f, radius * 1.6f});
  const int palms = random.Range(1, 3);
  for (int i = 0; i < palms; ++i)
    Palm(island, {random.Range(-0.4f, 0.4f) * radius, 0.3f, random.Range(-0.3f, 0.3f) * radius},
         random.Range(2.2f, 3.4f), random.Range(-1.0f, 1.0f), look);
  AddVisual(island, "Bush", s.sphere, {m.foliage}, {radius * 0.45f, 0.35f, radius * 0.3f}, {1.1f, 0.8f, 1.1f});
}

void Rocks(SceneObject& parent, const Vec3& at, engine::Random& random, const LevelLook& look) {
  const Shapes& s = Shapes::Get();
  SceneObject& rocks = parent.GetScene().CreateObject("Rocks", &parent.GetTransform());
  rocks.GetTransform().SetPosition(at);
  const int n = random.Range(2, 4);
  for (int i = 0; i < n; ++i) {
    const float size = random.Range(0.8f, 1.8f);
    AddVisual(rocks, "Rock", s.sphere, {look.materials.rock},
              {random.Range(-1.2f, 1.2f), 0, random.Range(-1.2f, 1.2f)}, {size, size * 0.75f, size * 0.9f},
              {random.Range(0.0f, 30.0f), random.Range(0.0f, 360.0f), 0});
  }
}

bool ClearOfRoad(const Vec3& p, float radius, const std::vector<RoadFrame>& centreLine, float clearance) {
  // Measured in plan to the frame points, not to the lines between them, so widely spaced frames
  // weaken the test. With a `keep` of 6 and frames 4 apart, a point 6 from both is only about 5.66
  // from the road's middle.
  const float keep = clearance + radius + 2.0f;
  for (const RoadFrame& f : centreLine) {
    const float dx = p.x - f.position.x, dz = p.z - f.position.z;
    if (dx * dx + dz * dz < keep * keep) return false;
  }
  return true;
}

}  // namespace

void BuildScenery(SceneObject& parent, const std::vector<RoadFrame>& centreLine, float clearance, uint64_t seed,
                  const LevelLook& look) {
  if (centreLine.size() < 2) return;
  engine::Random random(seed);
  SceneObject& scenery = parent.GetScene().CreateObject("Scenery", &parent.GetTransform());
  const float water = look.waterLevel;
  const float end = centreLine.back().distance;
  float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
  size_t k = 0;
  // `k` only moves forward, to the last frame at or before `d`, which needs distances in rising
  // order: with frames every 4 units, d = 13 stops at the frame at 12. Past the road's end it
  // stays on the last frame.
  for (float d = random.Range(6.0f, 14.0f); d < end + 20.0f; d += random.Range(12.0f, 22.0f)) {
    while (k + 1 < centreLine.size() && centreLine[k + 1].distance <= d) ++k;
    const RoadFrame& f = centreLine[k];
    side = random.Range(0.0f, 1.0f) < 0.7f ? -side : side;
    const float roll = random.Range(0.0f, 1.0f);
    // Shares are 45% buoys, 35% islands and 20% rocks. The smallest sideways offsets already
    // satisfy ClearOfRoad beside a straight, level road; the test matters where a bend brings
    // another stretch close. A rejected island or rock group makes none of its own draws, so the
    // road's shape also affects what follows.
    if (roll < 0.45f) {
      // A pair of buoys marking the course just off the curb.
      const Vec3 base = f.position + f.right * (side * (clearance + random.Range(2.5f, 4.0f)));
      const Vec3 p{base.x, water, base.z};
      // Each buoy is tested separately, so one of the pair can appear alone.
      if (ClearOfRoad(p, 0.5f, centreLine, clearance)) Buoy(scenery, p, look);
      const Vec3 q = p + f.right * (side * 2.2f);
      if (ClearOfRoad(q, 0.5f, centreLine, clearance)) Buoy(scenery, q, look);
    } else if (roll < 0.8f) {
      const float radius = random.Range(2.2f, 4.0f);
      const Vec3 base = f.position + f.right * (side * (clearance + radius + random.Range(4.0f, 12.0f)));
      const Vec3 p{base.x, water, base.z};
      if (ClearOfRoad(p, radius, centreLine, clearance)) Island(scenery, p, radius, random, look);
    } else {
      const Vec3 base = f.position + f.right * (side * (clearance + random.Range(4.0f, 10.0f)));
      const Vec3 p{base.x, water, base.z};
      if (ClearOfRoad(p, 2.0f, centreLine, clearance)) Rocks(scenery, p, random, look);
    }
  }
}

}  // namespace game
