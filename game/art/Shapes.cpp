/*
 * Makes the shared unit meshes once and hangs scaled copies of them on scene objects. Shapes::Get
 * builds the whole set on its first call through Make, which adds the hand-built wedge to the
 * engine's own shapes. Child and AddVisual both create a child object; only AddVisual gives it a
 * mesh, materials, rotation and scale.
 */
#include "game/art/Shapes.h"

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/scene/Scene.h"

namespace game {

namespace {

// Sloped top, back face and two triangular sides; the front edge lies on the ground.
engine::MeshPtr MakeWedge() {
  auto m = std::make_shared<engine::Mesh>("Wedge");
  using engine::Vec3;
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const uint32_t i = m->AddVertex(a, n, {0, 0});
    m->AddVertex(b, n, {1, 0});
    m->AddVertex(c, n, {0, 1});
    m->AddVertex(d, n, {1, 1});
    // Picks the winding that faces `n`. The slope's cross product is (0, 1, -1), along its normal,
    // so it takes the first order; the back face gives (0, 0, -1) against a normal of +z and takes
    // the second.
    if (glm::dot(glm::cross(c - a, d - a), n) >= 0)
      m->MutableIndices().insert(m->MutableIndices().end(), {i, i + 2, i + 3, i, i + 3, i + 1});
    else
      m->MutableIndices().insert(m->MutableIndices().end(), {i, i + 3, i + 2, i, i + 1, i + 3});
  };
  auto tri = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    const uint32_t i = m->AddVertex(a, n, {0, 0});
    m->AddVertex(b, n, {1, 0});
    m->AddVertex(c, n, {0, 1});
    if (glm::dot(glm::cross(b - a, c - a), n) >= 0)
      m->MutableIndices().insert(m->MutableIndices().end(), {i, i + 1, i + 2});
    else
      m->MutableIndices().insert(m->MutableIndices().end(), {i, i + 2, i + 1});
  };
  // The top rises 1 over a depth of 1, along (0, 1, 1), and (0, 1, -1) is at right angles to that.
  // Corners are not shared between faces, which keeps the edges sharp.
  const Vec3 slope = engine::Normalized({0, 1, -1});
  quad({-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 1, 1}, {0.5f, 1, 1}, slope);
  quad({-0.5f, 0, 1}, {0.5f, 0, 1}, {-0.5f, 1, 1}, {0.5f, 1, 1}, {0, 0, 1});
  tri({-0.5f, 0, 0}, {-0.5f, 0, 1}, {-0.5f, 1, 1}, {-1, 0, 0});
  tri({0.5f, 0, 0}, {0.5f, 0, 1}, {0.5f, 1, 1}, {1, 0, 0});
  m->MarkChanged();
  return m;
}

Shapes Make() {
  Shapes s;
  s.box = engine::MakeBox();
  s.sphere = engine::MakeSphere(0.5f, 20, 14);
  s.cylinder = engine::MakeCylinder(0.5f, 1.0f, 24);
  s.disc = engine::MakeCylinder(0.5f, 0.1f, 32);
  s.ring = engine::MakeTorus(0.5f, 0.1f, 32, 10);
  s.battery = engine::MakeBattery();
  s.arrow = engine::MakeArrow();
  s.plane = engine::MakePlane(1, 1);
  s.wedge = MakeWedge();
  return s;
}

}  // namespace

// The static is built once and lives until the program ends. All users hold the same meshes, so
// editing one changes every prop that shows it.
const Shapes& Shapes::Get() {
  static const Shapes shapes = Make();
  return shapes;
}

engine::SceneObject& Child(engine::SceneObject& parent, const char* name, const engine::Vec3& at) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  return o;
}

engine::SceneObject& AddVisual(engine::SceneObject& parent, const std::string& name, const engine::MeshPtr& mesh,
                               std::vector<engine::MaterialPtr> materials, const engine::Vec3& position,
                               const engine::Vec3& scale, const engine::Vec3& euler) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  engine::Transform& t = o.GetTransform();
  t.SetLocalPosition(position);
  t.SetLocalEulerAngles(euler);
  // The scale also stretches anything later hung under this object; use Child for an unscaled
  // parent.
  t.SetLocalScale(scale);
  o.AddComponent<engine::MeshFilter>(mesh);
  o.AddComponent<engine::MeshRenderer>(std::move(materials));
  return o;
}

}  // namespace game
