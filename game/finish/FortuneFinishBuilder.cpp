// The fortune finish: rows of sockets on a violet stage after the line and,
// beyond them, the bonus wheel rising out of the floor as the sockets fill.
// Its pieces carry the prizes; the pointer at the top picks the one the
// wheel stops on.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/art/PieceArt.h"
#include "game/battery/PieceBuilders.h"
#include "game/content/PieceKinds.h"
#include "game/finish/BonusWheel.h"
#include "game/finish/FinishBuilders.h"
#include "game/finish/FortuneFinish.h"
#include "game/finish/NeedleSwing.h"
#include "game/flow/ProjectLayers.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr int kSocketsPerRow = 8;
constexpr float kSocketSpacing = 0.7f;
constexpr float kFirstRowZ = 2.5f;
constexpr float kRowSpacing = 1.1f;
constexpr float kWheelRadius = 4.2f;
constexpr float kWheelGap = 5.0f;  // from the last socket row to the wheel

struct WheelLook {
  engine::MaterialPtr banner = art::Textured(
      "Fortune Banner", art::CheckerTexture("Fortune Checker", {1.0f, 0.82f, 0.25f, 1}, {0.45f, 0.15f, 0.6f, 1}, 8),
      {6, 1});
  engine::MaterialPtr stage = art::Paint("Fortune Stage", {0.28f, 0.14f, 0.42f, 1}, 0.6f, 40);
  engine::MaterialPtr socket = art::Paint("Fortune Socket", {0.14f, 0.12f, 0.2f, 1}, 0.7f, 50);
  engine::MaterialPtr ring = art::Paint("Fortune Ring", {1.0f, 0.85f, 0.3f, 1}, 1.0f, 90, {0.5f, 0.35f, 0.05f, 1});
  engine::MaterialPtr rim = art::Paint("Wheel Rim", {1.0f, 0.82f, 0.25f, 1}, 1.0f, 90, {0.35f, 0.25f, 0.0f, 1});
  engine::MaterialPtr hub = art::Paint("Wheel Hub", {0.95f, 0.95f, 1.0f, 1}, 1.0f, 90);
  engine::MaterialPtr stand = art::Paint("Wheel Stand", {0.25f, 0.22f, 0.32f, 1}, 0.7f, 50);
  engine::MaterialPtr pointer = art::Paint("Wheel Pointer", {0.95f, 0.2f, 0.3f, 1}, 0.9f, 70, {0.3f, 0.0f, 0.05f, 1});
  engine::MaterialPtr prize = art::Paint("Wheel Prize", {1.0f, 0.95f, 0.55f, 1}, 1.0f, 90, {0.9f, 0.7f, 0.15f, 1});
  engine::MaterialPtr pieces[4] = {art::Paint("Piece Coral", {1.0f, 0.42f, 0.38f, 1}, 0.6f, 40),
                                   art::Paint("Piece Teal", {0.2f, 0.75f, 0.78f, 1}, 0.6f, 40),
                                   art::Paint("Piece Gold", {1.0f, 0.78f, 0.22f, 1}, 0.6f, 40),
                                   art::Paint("Piece Violet", {0.6f, 0.38f, 0.95f, 1}, 0.6f, 40)};
};

const WheelLook& Look() {
  static const WheelLook look;
  return look;
}

// A piece's label shows only once the rising wheel has lifted it out of the
// floor: world labels draw over the floor that hides the rest of the wheel.
class LabelAboveFloor : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> label;
  engine::Weak<engine::SceneObject> floor;
  void OnUpdate() override {
    engine::SceneObject* l = label.Get();
    engine::SceneObject* f = floor.Get();
    if (!l || !f) return;
    const bool above = l->GetTransform().Position().y > f->GetTransform().Position().y + 0.45f;
    if (l->ActiveSelf() != above) l->SetActive(above);
  }
};

// A slice of the wheel, `degrees` wide, as seen from its piece's own origin
// half a radius out along +y: faces front and back, and its rim.
engine::MeshPtr WedgeMesh(float degrees, float radius, float thickness) {
  auto m = std::make_shared<engine::Mesh>("Wheel Piece");
  constexpr int kSteps = 6;
  const float h = thickness * 0.5f;
  const Vec3 centre{0, -radius * 0.5f, 0};
  auto rim = [&](int i, float z) {
    const float a = (degrees * (static_cast<float>(i) / kSteps - 0.5f)) * 3.14159265f / 180.0f;
    return Vec3{radius * std::sin(a), radius * std::cos(a) - radius * 0.5f, z};
  };
  for (int i = 0; i < kSteps; ++i) {
    art::Facet(*m, centre + Vec3{0, 0, -h}, rim(i, -h), rim(i + 1, -h));  // faces the camera (-z)
    art::Facet(*m, centre + Vec3{0, 0, h}, rim(i + 1, h), rim(i, h));
    art::Facet(*m, rim(i, -h), rim(i + 1, h), rim(i + 1, -h));  // the rim, facing out
    art::Facet(*m, rim(i, -h), rim(i, h), rim(i + 1, h));
  }
  m->MarkChanged();
  return m;
}

// The wheel turns about the road's direction. Its pieces are laid out around
// it at their resting angles, each a spoke-shaped slab with its prize label.
SceneObject& BuildWheel(SceneObject& container, SceneObject& floor, const std::vector<int>& prizes,
                        BonusWheel& wheel) {
  const WheelLook& look = Look();
  SceneObject& turning = Child(container, "wheel");
  turning.GetTransform().SetLocalEulerAngles({0, 180, 180});
  const Vec3 centre = turning.GetTransform().Position();
  const int n = static_cast<int>(prizes.size());
  const float step = 360.0f / static_cast<float>(n);
  const float width = 2.0f * 3.14159265f * kWheelRadius / static_cast<float>(n) * 0.96f;
  for (int i = 0; i < n; ++i) {
    const engine::Quat spoke = engine::AngleAxis(step * static_cast<float>(i), {0, 0, 1});
    SceneObject& piece = Child(turning, "piece");
    piece.GetTransform().SetPositionAndRotation(centre + engine::Rotate(spoke, Vec3{0, kWheelRadius * 0.5f, 0}),
                                                spoke);
    piece.SetLayer(layers::kWheelPiece);
    art::Shape(piece, "slice", WedgeMesh(step, kWheelRadius, 0.3f), look.pieces[i % 4]);
    auto& collider = piece.AddComponent<engine::BoxCollider>(Vec3{width, kWheelRadius, 0.3f});
    collider.SetTrigger(true);
    auto& value = piece.AddComponent<BonusWheelPiece>();
    value.diamondValue = prizes[static_cast<size_t>(i)];
    art::Sign sign = art::MakeSign(piece, {1.5f, 0.9f}, {0, kWheelRadius * 0.25f, -0.2f}, {0, 0, 0, 0},
                                   std::to_string(prizes[static_cast<size_t>(i)]) + "x");
    value.valueText = sign.label;
    auto& reveal = piece.AddComponent<LabelAboveFloor>();
    reveal.label = sign.canvas;
    reveal.floor = &floor;
  }
  art::Shape(turning, "rim", engine::MakeTorus(kWheelRadius, 0.22f, 48, 8), look.rim).GetTransform()
      .SetLocalEulerAngles({0, 0, 90});
  art::Shape(turning, "hub", engine::MakeCylinder(0.7f, 0.6f, 24, true), look.hub).GetTransform()
      .SetLocalEulerAngles({0, 0, 90});
  wheel.wheel = &turning;
  wheel.numberOfPiece = n;
  return turning;
}

void BuildFortuneFinish(SceneObject& piece, const PieceData& data, const PieceContext& ctx,
                        const ChainPieceWiring& w) {
  const WheelLook& look = Look();
  const int sockets = std::max(1, FinishInt(data, "sockets"));
  std::vector<int> prizes = ParseWheelPrizes(FinishString(data, "prizes"));
  if (prizes.empty()) prizes = ParseWheelPrizes("2,5,1,10,3,1,4,2,6,3");
  const int rows = (sockets + kSocketsPerRow - 1) / kSocketsPerRow;
  const float wheelZ = kFirstRowZ + static_cast<float>(rows) * kRowSpacing + kWheelGap;
  const float length = std::max(ctx.roadLength, wheelZ + 4);

  auto& finish = piece.AddComponent<FortuneFinish>();
  finish.onReachedFinish = w.onReachedFortuneFinish;
  finish.onFortuneFulled = w.onFortuneFinishFulled;
  finish.onStartSpin = w.onStartSpin;
  finish.spark = w.spark;
  FinishRoadLine(piece, 9, 9, look.banner);
  FinishStage(piece, 12, length + 2, look.stage);

  for (int i = 0; i < sockets; ++i) {
    const int row = i / kSocketsPerRow, column = i % kSocketsPerRow;
    const int inRow = std::min(kSocketsPerRow, sockets - row * kSocketsPerRow);
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * kSocketSpacing;
    const float z = kFirstRowZ + static_cast<float>(row) * kRowSpacing;
    art::Shape(piece, "socket", engine::MakeCylinder(0.26f, 0.12f, 14, true), look.socket, {x, 0.06f, z});
    art::Shape(piece, "ring", engine::MakeTorus(0.28f, 0.04f, 16, 6), look.ring, {x, 0.13f, z});
    finish.batterySockets.emplace_back(&Child(piece, "seat", {x, 0.25f, z}));
  }

  // The wheel starts low, only its rim's top out of the floor, and rises by
  // FortuneFinish::kWheelRise as the sockets fill: it stands high enough on
  // its legs that every step of the rise shows.
  const float finalY = FortuneFinish::kWheelRise - kWheelRadius + 0.4f;
  SceneObject& container = Child(piece, "bonusWheel", {0, finalY - FortuneFinish::kWheelRise, wheelZ});
  container.GetTransform().SetLocalEulerAngles({0, -90, 0});  // its x axis runs along the road
  finish.bonusWheelContainer = &container;
  auto& wheel = container.AddComponent<BonusWheel>();
  wheel.gameManager = w.gameManager;
  wheel.onStartSpin = w.onStartSpin;
  wheel.payCoins = w.payBonus;
  wheel.prizeMaterial = look.prize;
  BuildWheel(container, piece, prizes, wheel);
  FinishCelebrationAt(container, {0, 0, 0}, w);
  // The pointer stands over the top of the wheel; its ray runs down into the top piece.
  SceneObject& pointer = Child(container, "pointer", {0, kWheelRadius + 0.9f, 0});
  art::Shape(pointer, "tip", engine::MakeCylinder(0.12f, 0.9f, 10, true), look.pointer, {0, -0.2f, 0});
  art::Shape(pointer, "cap", engine::MakeSphere(0.32f, 14, 10), look.pointer, {0, 0.35f, 0});
  auto& needle = pointer.AddComponent<engine::Rigidbody>();
  needle.SetKinematic(true);
  needle.SetUseGravity(false);
  finish.needle = &needle;
  auto& swing = pointer.AddComponent<NeedleSwing>();
  swing.body = &needle;
  swing.wheel = &wheel;
  wheel.rayOrigin = &Child(pointer, "rayOrigin", {0, 0.4f, 0});
  wheel.directionPoint = &Child(container, "directionPoint", {0, 0, 0});
  // The stands hold the wheel from behind (the container's +x runs away down the road).
  for (float side : {-1.0f, 1.0f})
    art::Block(container, "stand", {0.4f, finalY, 0.4f}, look.stand, {0.5f, -finalY * 0.5f, side * (kWheelRadius * 0.6f)});

  // The finish's camera looks at the wheel where it stops rising, far enough
  // back for the whole rim and the pointer, the pointer clear of the top bar.
  finish.virtualCam = &FinishCamera(piece, "fortuneCamera", {0, finalY + 1.0f, wheelZ - 18}, 2, 55);
}

}  // namespace

void RegisterFortuneFinish(const ChainPieceWiring& wiring) {
  RegisterPieceBehaviour("finish:fortune", Batched(BuildFortuneFinish, wiring));
}

}  // namespace game
