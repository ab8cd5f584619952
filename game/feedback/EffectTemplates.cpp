/*
 * Describes five bursts as prefabs, each a name and a function that fills a root object. The
 * function adds a BurstEffect, sets its motion numbers, hangs pieces on the root with AddPieces
 * and then a flash with AddFlash; the burst keeps weak links to these parts so that it can animate
 * them. Meshes are built once on first use, while materials and random piece sizes are made afresh
 * in each run of the function.
 */
#include "game/feedback/EffectTemplates.h"

#include "engine/core/Random.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/feedback/BurstEffect.h"

#include <string>
#include <vector>

namespace game::effects {

using engine::Color;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Meshes are shared by every copy; materials are made per copy.
const MeshPtr& Cube() {
  static const MeshPtr m = engine::MakeBox({1, 1, 1});
  return m;
}
const MeshPtr& Spark() {
  // Long along z; both templates that use this mesh set alignToVelocity, so the bars point along
  // their flight.
  static const MeshPtr m = engine::MakeBox({0.2f, 0.2f, 1.6f});
  return m;
}
const MeshPtr& Ball() {
  static const MeshPtr m = engine::MakeSphere(0.5f, 16, 10);
  return m;
}
const MeshPtr& Hoop() {
  static const MeshPtr m = engine::MakeTorus(0.5f, 0.05f, 40, 8);
  return m;
}

// Emission is the colour scaled by `glow`: {1, 0.55, 0.12} at 0.5 emits {0.5, 0.275, 0.06}, and a
// glow of 0 emits black.
MaterialPtr Glowing(const std::string& name, Color color, float glow) {
  auto m = std::make_shared<engine::Material>(name, color);
  m->SetEmission({color.r * glow, color.g * glow, color.b * glow, 1});
  return m;
}

// The part is a child of the root, so it moves with it and goes inactive with it.
SceneObject& Part(SceneObject& root, const std::string& name, const MeshPtr& mesh, MaterialPtr material) {
  SceneObject& o = root.GetScene().CreateObject(name, &root.GetTransform());
  o.AddComponent<engine::MeshFilter>(mesh);
  o.AddComponent<engine::MeshRenderer>(std::move(material));
  return o;
}

void AddPieces(SceneObject& root, BurstEffect& burst, const MeshPtr& mesh, const std::vector<MaterialPtr>& materials,
               int count, float minSize, float maxSize) {
  auto& random = engine::Random::Global();
  for (int i = 0; i < count; ++i) {
    // Materials are dealt out in turn: 14 pieces over three materials make 5, 5 and 4. The list
    // must not be empty, since its size is the divisor.
    SceneObject& piece = Part(root, "Piece", mesh, materials[static_cast<size_t>(i) % materials.size()]);
    // The size is drawn once here and stays with the piece, while velocity and spin keep their
    // zero defaults until a burst starts.
    burst.pieces.push_back({&piece, random.Range(minSize, maxSize)});
  }
}

void AddFlash(SceneObject& root, BurstEffect& burst, const MeshPtr& mesh, Color color) {
  auto material = std::make_shared<engine::Material>("Flash", color);
  // The flash fades through its alpha, which an opaque material would not show.
  material->SetShading(engine::Shading::Transparent);
  material->SetEmission({color.r * 0.4f, color.g * 0.4f, color.b * 0.4f, 1});
  burst.flash = &Part(root, "Flash", mesh, material);
  // The renderer and the burst hold the same material, so what the burst changes shows on this
  // flash.
  burst.flashMaterial = material;
  burst.flashAlpha = color.a;
}

}  // namespace

engine::Prefab Explosion() {
  return {kExplode, [](SceneObject& root) {
            auto& burst = root.AddComponent<BurstEffect>();
            burst.lifetime = 0.7f;
            burst.gravity = 12;
            burst.minSpeed = 3;
            burst.maxSpeed = 6.5f;
            burst.upward = 0.7f;
            AddPieces(root, burst, Cube(),
                      {Glowing("Shard", {1.0f, 0.55f, 0.12f}, 0.5f), Glowing("Shard", {1.0f, 0.85f, 0.3f}, 0.6f),
                       Glowing("Shard", {0.35f, 0.35f, 0.38f}, 0.0f)},
                      14, 0.12f, 0.24f);
            AddFlash(root, burst, Ball(), {1.0f, 0.5f, 0.08f, 0.8f});
            burst.flashFrom = 0.4f;
            burst.flashTo = 2.4f;
            // Half of 0.7 seconds: the flash is over after 0.35 while the shards fly on.
            burst.flashShare = 0.5f;
          }};
}

engine::Prefab SocketSpark() {
  return {kSocket, [](SceneObject& root) {
            auto& burst = root.AddComponent<BurstEffect>();
            burst.lifetime = 0.4f;
            burst.gravity = 5;
            burst.minSpeed = 2.5f;
            burst.maxSpeed = 4.5f;
            burst.upward = 0.4f;
            burst.alignToVelocity = true;
            AddPieces(root, burst, Spark(),
                      {Glowing("Spark", {0.2f, 0.75f, 1.0f}, 0.45f), Glowing("Spark", {1.0f, 0.9f, 0.3f}, 0.45f)}, 12,
                      0.22f, 0.32f);
            // flashShare keeps its default of 0.6 here, so the flash lasts 0.24 of the 0.4
            // seconds.
            AddFlash(root, burst, Ball(), {0.3f, 0.8f, 1.0f, 0.6f});
            burst.flashFrom = 0.2f;
            burst.flashTo = 1.1f;
          }};
}

engine::Prefab GemCannon() {
  return {kGemCannon, [](SceneObject& root) {
            auto& burst = root.AddComponent<BurstEffect>();
            burst.lifetime = 0.9f;
            burst.gravity = 14;
            burst.minSpeed = 4.5f;
            burst.maxSpeed = 6.5f;
            // Much larger than the explosion's 0.7, so the gems leave in a narrower upward spray
            // before the strong gravity pulls them down.
            burst.upward = 2.2f;
            burst.maxSpin = 540;
            AddPieces(root, burst, Cube(),
                      {Glowing("Gem", {0.3f, 1.0f, 0.5f}, 0.5f), Glowing("Gem", {0.3f, 0.8f, 1.0f}, 0.5f),
                       Glowing("Gem", {1.0f, 0.4f, 0.8f}, 0.5f), Glowing("Gem", {1.0f, 0.85f, 0.25f}, 0.5f)},
                      12, 0.2f, 0.28f);
            AddFlash(root, burst, Ball(), {0.6f, 1.0f, 0.6f, 0.5f});
            burst.flashFrom = 0.3f;
            burst.flashTo = 1.2f;
            burst.flashShare = 0.35f;
          }};
}

engine::Prefab UpgradeBurst() {
  return {kUpgrade, [](SceneObject& root) {
            auto& burst = root.AddComponent<BurstEffect>();
            burst.lifetime = 0.8f;
            burst.gravity = -3;  // the sparks keep rising
            burst.minSpeed = 1.5f;
            burst.maxSpeed = 3.5f;
            burst.upward = 3;
            burst.alignToVelocity = true;
            AddPieces(root, burst, Spark(), {Glowing("Spark", {0.55f, 1.0f, 0.25f}, 0.5f)}, 12, 0.22f, 0.34f);
            AddFlash(root, burst, Hoop(), {0.65f, 1.0f, 0.35f, 0.9f});
            burst.flashFrom = 0.6f;
            burst.flashTo = 3.0f;
            // The ring widens for the burst's full 0.8 seconds, growing to five times its first
            // scale.
            burst.flashShare = 1.0f;
          }};
}

engine::Prefab Celebration() {
  return {kCelebration, [](SceneObject& root) {
            auto& burst = root.AddComponent<BurstEffect>();
            burst.lifetime = 1.8f;
            burst.gravity = 6;
            burst.minSpeed = 6;
            burst.maxSpeed = 11;
            burst.upward = 1.6f;
            burst.maxSpin = 720;
            // Forty pieces over five colours give eight of each.
            AddPieces(root, burst, Cube(),
                      {Glowing("Confetti", {1.0f, 0.3f, 0.45f}, 0.45f), Glowing("Confetti", {1.0f, 0.85f, 0.2f}, 0.5f),
                       Glowing("Confetti", {0.3f, 0.85f, 1.0f}, 0.45f), Glowing("Confetti", {0.5f, 1.0f, 0.35f}, 0.45f),
                       Glowing("Confetti", {0.75f, 0.45f, 1.0f}, 0.45f)},
                      40, 0.18f, 0.34f);
            AddFlash(root, burst, Hoop(), {1.0f, 0.85f, 0.3f, 0.9f});
            burst.flashFrom = 1.0f;
            burst.flashTo = 7.0f;
            // 0.45 of 1.8 seconds: the ring is gone after 0.81, leaving the confetti alone for
            // about one second more.
            burst.flashShare = 0.45f;
          }};
}

}  // namespace game::effects
