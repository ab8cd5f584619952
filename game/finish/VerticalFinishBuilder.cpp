// The vertical finish: a twin-pillar socket tower over the road just after
// the line, climbed battery by battery, and a golden bonus pad at the road's
// end that the rest of the chain jumps to; every battery crossing the pad's
// converter pays the finish's bonus coins.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/FollowConstraint.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/art/PieceArt.h"
#include "game/battery/PieceBuilders.h"
#include "game/finish/FinishBuilders.h"
#include "game/battery/BatteryContainer.h"
#include "game/finish/TriggerEntries.h"
#include "game/finish/VerticalFinisCameraController.h"
#include "game/finish/VerticalFinish.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kTowerZ = 7.0f;
constexpr float kPillarX = 1.8f;
constexpr float kSocketX = 1.25f;
constexpr float kFirstSocketY = 1.6f;
constexpr float kTowerClimb = 30.0f;  // the sockets spread up this far, within row limits

struct TowerLook {
  engine::MaterialPtr banner = art::Textured(
      "Tower Banner", art::StripeTexture("Tower Stripes", {0.3f, 0.85f, 1.0f, 1}, {0.1f, 0.12f, 0.3f, 1}, 8),
      {4, 1});
  engine::MaterialPtr pillar = art::Paint("Tower Steel", {0.22f, 0.3f, 0.52f, 1}, 0.9f, 70);
  engine::MaterialPtr stripe = art::Paint("Tower Light", {0.35f, 0.95f, 1.0f, 1}, 1.0f, 90, {0.2f, 0.6f, 0.8f, 1});
  engine::MaterialPtr socket = art::Paint("Tower Socket", {0.12f, 0.12f, 0.16f, 1}, 0.7f, 50);
  engine::MaterialPtr ring = art::Paint("Tower Ring", {1.0f, 0.85f, 0.3f, 1}, 1.0f, 90, {0.5f, 0.35f, 0.05f, 1});
  engine::MaterialPtr pad = art::Textured(
      "Bonus Pad", art::ChevronTexture("Bonus Chevrons", {1.0f, 0.55f, 0.1f, 1}, {1.0f, 0.8f, 0.22f, 1}), {1, 1},
      {0.3f, 0.2f, 0.0f, 1});
  engine::MaterialPtr padEdge = art::Paint("Bonus Pad Edge", {0.55f, 0.25f, 0.9f, 1}, 0.8f, 60);
};

constexpr engine::Color kMeterPanel{0.1f, 0.12f, 0.3f, 0.85f};

const TowerLook& Look() {
  static const TowerLook look;
  return look;
}

// The lens in the tower camera's rig: to the right of the chain and a little
// behind the line, low, turned toward the tower, so the tower is seen from
// the front and side as it fills.
constexpr engine::Vec3 kTowerLens{10.0f, -8.0f, -9.0f};
constexpr engine::Vec3 kTowerLensAngles{2, -37, 0};
constexpr float kTowerLensFieldOfView = 55;

// The tower's own camera, following the chain like the run camera until the
// line and then rising with the climb.
void TowerCamera(SceneObject& piece, SceneObject& tower, float towerTop, SceneObject& pad,
                 const ChainPieceWiring& w) {
  SceneObject& rig = Child(piece, "towerCameraRig");
  auto& constraint = rig.AddComponent<engine::FollowConstraint>();
  constraint.constrainY = false;  // the controller owns the height
  if (!BatteryContainer::IsInstanceNull()) constraint.SetSource(&BatteryContainer::Instance().Owner());
  constraint.SwitchOnWithOffset({0, 0, 0}, engine::kIdentity);
  SceneObject& lens = Child(rig, "towerCamera", kTowerLens);
  lens.GetTransform().SetLocalEulerAngles(kTowerLensAngles);
  auto& virtualCamera = lens.AddComponent<engine::VirtualCamera>();
  virtualCamera.fieldOfView = kTowerLensFieldOfView;
  lens.SetActive(false);

  auto& controller = rig.AddComponent<VerticalFinisCameraController>();
  controller.onReachedFinish = w.onReachedFinish;
  controller.onGameEnded = w.onGameEnded;
  controller.onGameWon = w.onGameWon;
  controller.onGameLost = w.onGameLost;
  controller.onFinishFulled = w.onFinishFulled;
  controller.parentConstraint = &constraint;
  controller.camera = &virtualCamera;
  controller.readout = BatteryContainerReadout();
  controller.fullSource = &pad;
  controller.tower = &tower;
  controller.towerHeight = towerTop;
}

void BuildVerticalFinish(SceneObject& piece, const PieceData& data, const PieceContext& ctx,
                         const ChainPieceWiring& w) {
  const TowerLook& look = Look();
  const int sockets = std::max(1, FinishInt(data, "sockets"));
  const int bonusCoins = FinishInt(data, "bonusCoins");
  const float roadEnd = std::max(ctx.roadLength, kTowerZ + 14);
  const int rows = (sockets + 1) / 2;
  const float rowHeight = std::clamp(kTowerClimb / static_cast<float>(rows), 1.4f, 3.0f);
  const float towerHeight = kFirstSocketY + static_cast<float>(rows) * rowHeight + 1.0f;

  auto& finish = piece.AddComponent<VerticalFinish>();
  finish.onReachedFinish = w.onReachedFinish;
  finish.onFinishFulled = w.onFinishFulled;
  finish.onFinishAllSockectReserved = w.onFinishAllSocketsReserved;
  finish.bonusCoins = bonusCoins;
  FinishLine(piece, 9, look.banner);

  SceneObject& tower = Child(piece, "tower", {0, 0, kTowerZ});
  for (float side : {-1.0f, 1.0f}) {
    art::Block(tower, "pillar", {0.7f, towerHeight, 0.9f}, look.pillar, {side * kPillarX, towerHeight * 0.5f, 0});
    art::Block(tower, "light", {0.12f, towerHeight - 0.6f, 0.95f}, look.stripe,
               {side * (kPillarX + 0.36f), towerHeight * 0.5f, 0});
  }
  art::Block(tower, "crown", {2 * kPillarX + 1.2f, 0.6f, 1.1f}, look.pillar, {0, towerHeight + 0.3f, 0});
  art::Shape(tower, "beacon", engine::MakeSphere(0.5f, 16, 12), look.ring, {0, towerHeight + 1.0f, 0});
  // A meter up the left pillar: how many batteries reach each row.
  for (int row = 0; row < rows; ++row) {
    const float y = kFirstSocketY + static_cast<float>(row) * rowHeight;
    art::MakeSign(tower, {1.8f, 1.3f}, {-kPillarX - 1.4f, y, -0.5f}, kMeterPanel,
                  std::to_string(std::min(sockets, 2 * (row + 1))));
  }
  for (int i = 0; i < sockets; ++i) {
    const float x = i % 2 == 0 ? -kSocketX : kSocketX;
    const float y = kFirstSocketY + static_cast<float>(i / 2) * rowHeight;
    SceneObject& holder = art::Shape(tower, "socket", engine::MakeCylinder(0.32f, 0.35f, 14, true), look.socket,
                                     {x, y, -0.55f});
    holder.GetTransform().SetLocalEulerAngles({90, 0, 0});
    SceneObject& ring = art::Shape(tower, "ring", engine::MakeTorus(0.36f, 0.05f, 18, 6), look.ring, {x, y, -0.72f});
    ring.GetTransform().SetLocalEulerAngles({90, 0, 0});
    finish.batterySockets.emplace_back(&Child(tower, "seat", {x, y, -0.9f}));
  }

  // The bonus pad, where the chain lands and runs on into the converter.
  const float padStart = kTowerZ + 3;
  const float endZ = std::max(padStart + 6, roadEnd - 3);
  art::Block(piece, "pad", {6.4f, 0.05f, endZ - padStart}, look.pad, {0, 0.03f, (padStart + endZ) * 0.5f});
  for (float side : {-1.0f, 1.0f})
    art::Block(piece, "padEdge", {0.3f, 0.25f, endZ - padStart}, look.padEdge,
               {side * 3.35f, 0.12f, (padStart + endZ) * 0.5f});
  // Skirts over the road's bare sides and end under the pad.
  for (float side : {-1.0f, 1.0f})
    art::Block(piece, "padSkirt", {0.1f, 1.0f, roadEnd - padStart}, look.padEdge,
               {side * 3.52f, -0.4f, (padStart + roadEnd) * 0.5f});
  art::Block(piece, "padSkirt", {7.14f, 1.0f, 0.1f}, look.padEdge, {0, -0.4f, roadEnd + 0.05f});
  finish.bonusPoint = &Child(piece, "bonusPoint", {0, 0.5f, endZ - 2.5f});

  SceneObject& converter = Child(piece, "converter", {0, 0, endZ - 1.2f});
  auto& body = converter.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  body.SetUseGravity(false);
  const float depth = std::max(1.2f, roadEnd - (endZ - 1.2f) + 2.0f);
  Trigger(converter, {6.4f, 2.5f, depth}, {0, 1.25f, depth * 0.5f});
  auto& entries = converter.AddComponent<TriggerEntries>();
  if (w.payBonus && bonusCoins > 0) {
    auto pay = w.payBonus;
    entries.Entered()
        .Subscribe([pay, bonusCoins](const engine::Weak<engine::Collider>& weak) {
          engine::Collider* c = weak.Get();
          if (c && c->Owner().CompareTag("Battery")) pay(c->GetTransform().Position(), bonusCoins);
        })
        .AddTo(converter);
  }
  FinishEndGate(piece, endZ, 6.4f, roadEnd, w);
  // What each battery crossing the converter pays, over it.
  if (bonusCoins > 0)
    art::MakeSign(piece, {3.0f, 1.5f}, {0, 3.6f, endZ - 1.2f}, kMeterPanel, "+" + std::to_string(bonusCoins));
  FinishCelebrationAt(piece, {0, 2.0f, endZ - 1.2f}, w);
  TowerCamera(piece, tower, towerHeight + 1.5f, *finish.bonusPoint, w);  // up to the beacon's top
}

}  // namespace

void RegisterVerticalFinish(const ChainPieceWiring& wiring) {
  RegisterPieceBehaviour("finish:vertical", Batched(BuildVerticalFinish, wiring));
}

}  // namespace game
