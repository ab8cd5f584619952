/*
 * Turns a collider description and an object's scale into a Bullet collision shape. BuildShape
 * takes the scale without its sign and picks one builder per kind; the solid kinds raise tiny
 * sizes to kMinExtent, while a mesh bakes the scale into its vertices. A mesh result carries the
 * triangle storage along with the shape, because the shape reads it for as long as it lives.
 */
#include "engine/physics/ShapeBuilder.h"

#include "engine/physics/BulletMath.h"

#include <algorithm>
#include <cmath>

namespace engine::bullet {
namespace {

// Grow-in tweens start objects at scale 0; a shape must stay a valid solid.
constexpr float kMinExtent = 1e-4f;

float MaxOf(const Vec3& v) { return std::max({v.x, v.y, v.z}); }

std::unique_ptr<btCollisionShape> Box(const ColliderShape& d, const Vec3& scale) {
  const Vec3 half = glm::max(0.5f * glm::abs(d.size) * scale, Vec3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside the box: it must not exceed the box itself.
  const float smallest = std::min({half.x, half.y, half.z});
  // A smallest half extent of 0.01 caps the margin at 0.005.
  box->setMargin(std::min(box->getMargin(), 0.5f * smallest));
  return box;
}

std::unique_ptr<btCollisionShape> Capsule(const ColliderShape& d, const Vec3& scale) {
  const int axis = static_cast<int>(d.axis);
  // The circle must stay round, so the larger of the two scales across the axis wins: with axis 1
  // these are scale[2] and scale[0].
  const float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::max(std::abs(d.radius) * radial, kMinExtent);
  // The height includes both caps, but Bullet wants the length between the cap centres. Radius 0.5
  // and height 2 give a cylinder of 1; a height below 2 * r gives 0, a plain sphere.
  const float height = std::max(std::abs(d.height) * scale[axis], 2 * r);
  const float cylinder = height - 2 * r;
  switch (d.axis) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

BuiltShape Mesh(const ColliderShape& d, const Vec3& scale) {
  BuiltShape out;
  if (!d.mesh) return out;
  const auto& vertices = d.mesh->vertices;
  const auto& indices = d.mesh->indices;
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // A bad index drops this one triangle and keeps the rest.
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    mesh->addTriangle(ToBt(vertices[a] * scale), ToBt(vertices[b] * scale), ToBt(vertices[c] * scale));
  }
  if (mesh->getNumTriangles() == 0) return out;
  // The shape keeps this raw pointer; moving the unique_ptr afterwards leaves the mesh at the same
  // address.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  out.mesh = std::move(mesh);
  return out;
}

}  // namespace

BuiltShape BuildShape(const ColliderShape& d, const Vec3& scaleIn) {
  const Vec3 scale = glm::abs(scaleIn);
  BuiltShape out;
  switch (d.kind) {
    case ColliderShape::Kind::Box: out.shape = Box(d, scale); break;
    case ColliderShape::Kind::Sphere:
      out.shape = std::make_unique<btSphereShape>(std::max(std::abs(d.radius) * MaxOf(scale), kMinExtent));
      break;
    case ColliderShape::Kind::Capsule: out.shape = Capsule(d, scale); break;
    case ColliderShape::Kind::Mesh: out = Mesh(d, scale); break;
  }
  return out;
}

}  // namespace engine::bullet
