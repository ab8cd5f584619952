/*
 * Assembles one pooled battery as an object tree and offers it as a prefab under
 * kBatteryPrefabName. The root carries the rigid body, the capsule, the touch probe and the
 * Battery component, while the visible mesh, ground shadow, ray points and finish trigger hang
 * below it. Parts are created first and then handed to Battery through its public pointers. The
 * shared art gives the first look, and the skin rule replaces it at the end with the equipped
 * skin.
 */
#include "game/battery/BatteryPrefab.h"

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "game/art/BatterySkins.h"
#include "game/art/Shapes.h"
#include "game/battery/ActiveConfigs.h"
#include "game/battery/Battery.h"
#include "game/battery/BatterySkin.h"
#include "game/battery/PieceMeetings.h"
#include "game/content/GameConfigs.h"
#include "game/flow/ProjectLayers.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Probes run at mid-height, a little ahead of the centre.
constexpr Vec3 kRayOrigin{0, 0.35f, 0.3f};

void Build(SceneObject& root) {
  root.SetTag("Battery");
  root.SetLayer(layers::kBattery);

  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetMass(kBatteryMass);
  body.SetUseGravity(true);
  body.FreezeRotation(true);  // steering owns the battery's orientation
  // Raising the centre by the radius, 0.25, puts the capsule's underside at y = 0, level with the
  // root's pivot.
  auto& base = root.AddComponent<engine::CapsuleCollider>(kBatteryRadius, kBatteryLength, engine::Axis::X,
                                                          Vec3{0, kBatteryRadius, 0});

  // modelRoot flips about its forward axis, model rolls about its own x, the mesh lies along x.
  SceneObject& modelRoot = Child(root, "modelRoot", {0, kBatteryRadius, 0});
  SceneObject& model = Child(modelRoot, "model");
  SceneObject& mesh = Child(model, "mesh");
  mesh.GetTransform().SetLocalEulerAngles({0, 0, 90});
  const BatterySkins& art = BatterySkins::Shared();
  // Relies on art.meshes holding at least one entry.
  auto& filter = mesh.AddComponent<engine::MeshFilter>(art.meshes.front());
  auto& renderer = mesh.AddComponent<engine::MeshRenderer>(art.defaultSkinMat);
  // Must stay the mesh's first child, because ApplyBatterySkin switches whatever sits at child 0.
  SceneObject& crown = Child(mesh, "crown", {0, 0.3f, 0});
  crown.AddComponent<engine::MeshFilter>(art.crownMesh);
  crown.AddComponent<engine::MeshRenderer>(art.crownMaterial);
  // Offset from the crown, not the mesh: 0.3 - 0.62 = -0.32, so it sits at the battery's other
  // end, and it hides and shows with its parent.
  SceneObject& crownLow = Child(crown, "crownLow", {0, -0.62f, 0});
  crownLow.AddComponent<engine::MeshFilter>(art.crownMesh);
  crownLow.AddComponent<engine::MeshRenderer>(art.crownMaterial);
  crown.SetActive(false);

  SceneObject& shadow = Child(root, "batteryBaseModel", {0, 0.01f, 0});
  shadow.GetTransform().SetLocalScale({1.0f, 1.0f, 0.55f});
  shadow.AddComponent<engine::MeshFilter>(art.shadowMesh);
  shadow.AddComponent<engine::MeshRenderer>(art.shadowMaterial);

  SceneObject& rayOrigin = Child(root, "rayOrigin", kRayOrigin);
  // Parented to the root, not to rayOrigin, so the offset is added in full: the left point lands
  // at (-1, 0.35, 0.3).
  SceneObject& left = Child(root, "leftWallCheckPoint", kRayOrigin + Vec3{-1, 0, 0});
  SceneObject& right = Child(root, "rightWallCheckPoint", kRayOrigin + Vec3{1, 0, 0});

  SceneObject& finish = Child(root, "finishCollider");
  finish.SetTag("FinishBattery");
  auto& finishCollider = finish.AddComponent<engine::SphereCollider>(0.35f, Vec3{0, kBatteryRadius, 0});
  finishCollider.SetTrigger(true);
  // Stays off until something enables it through battery.finishCollider.
  finishCollider.SetEnabled(false);

  // Before the battery itself: it hears a touch first, before the battery can leave the chain over it.
  root.AddComponent<PieceMeetingProbe>();
  auto& battery = root.AddComponent<Battery>();
  battery.rigidbody = &body;
  battery.baseCollider = &base;
  battery.finishCollider = &finishCollider;
  battery.model = &model;
  battery.modelRoot = &modelRoot;
  battery.batteryBaseModel = &shadow;
  battery.rayOrigin = &rayOrigin;
  battery.leftWallCheckPoint = &left;
  battery.rightWallCheckPoint = &right;
  battery.meshFilter = &filter;
  battery.meshRenderer = &renderer;
  battery.downForce = kBatteryDownForce;
  // Comes after the crown exists, since the skin rule shows that child for index 9 and hides it
  // for other indices.
  ApplyBatterySkin(&filter, &renderer, ActiveConfigs(), SelectedSkinIndex());
}

}  // namespace

engine::Prefab MakeBatteryPrefab() { return {kBatteryPrefabName, Build}; }

}  // namespace game
