// The crowd finish: a wide red-and-orange plaza after the line, a row of gates
// riding a conveyor across it, and the crowd standing behind them, waiting
// for the batteries the player throws.
#include <algorithm>
#include <string>

#include "engine/graphics/MeshShapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/art/Palette.h"
#include "game/art/PieceArt.h"
#include "game/battery/GateAnimator.h"
#include "game/battery/Multiplier.h"
#include "game/battery/PieceBuilders.h"
#include "game/finish/CrowdFinishParts.h"
#include "game/finish/FinishBuilders.h"
#include "game/finish/MobFinish.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kPlazaWidth = 16.0f;
constexpr float kConveyorZ = 8.0f;
// Half the plaza's width, so the gates travel from one edge of it to the other.
constexpr float kConveyorHalfSpan = 8.0f;
constexpr float kGateWidth = 2.4f;
// Distance from the finish line to the first row; the crowd's depth, the celebration and the
// catcher are all measured from here.
constexpr float kCrowdZ = 15.0f;
constexpr float kCrowdSpacing = 1.3f;
constexpr int kCrowdColumns = 9;

// The materials shared by the finish's parts. Gates and members take them from here instead of
// painting their own, so a new gate or member adds no material.
struct CrowdLook {
  engine::MaterialPtr banner = art::Textured(
      "Crowd Banner", art::StripeTexture("Crowd Stripes", {1.0f, 0.42f, 0.12f, 1}, {0.12f, 0.1f, 0.16f, 1}, 8),
      {4, 1});
  engine::MaterialPtr plaza = art::Paint("Crowd Plaza", {0.42f, 0.16f, 0.2f, 1}, 0.5f, 30);
  engine::MaterialPtr lane = art::Paint("Crowd Lane", {1.0f, 0.55f, 0.2f, 1}, 0.6f, 40, {0.25f, 0.1f, 0.0f, 1});
  engine::MaterialPtr rail = art::Paint("Conveyor Rail", {0.2f, 0.2f, 0.26f, 1}, 0.8f, 60);
  engine::MaterialPtr gate = art::Paint("Crowd Gate", {1.0f, 0.8f, 0.3f, 1}, 1.0f, 80, {0.25f, 0.15f, 0.0f, 1});
  engine::MaterialPtr skin = art::Paint("Crowd Skin", {0.96f, 0.78f, 0.62f, 1}, 0.2f, 10);
  engine::MaterialPtr shirts[4] = {art::Paint("Crowd Red", {0.9f, 0.2f, 0.25f, 1}, 0.3f, 20),
                                   art::Paint("Crowd Violet", {0.55f, 0.3f, 0.9f, 1}, 0.3f, 20),
                                   art::Paint("Crowd Teal", {0.15f, 0.7f, 0.7f, 1}, 0.3f, 20),
                                   art::Paint("Crowd Amber", {1.0f, 0.7f, 0.15f, 1}, 0.3f, 20)};
};

const CrowdLook& Look() {
  // Built on the first call rather than at program start, then kept for every later crowd finish.
  static const CrowdLook look;
  return look;
}

// Builds one gate on the conveyor, with its origin on the ground midway between the posts. The
// same value goes to the sign and to the Multiplier, so what the player reads is what the gate
// holds: 3 shows as "X3".
SceneObject& Gate(SceneObject& conveyor, float x, int value, const ChainPieceWiring& w) {
  const CrowdLook& look = Look();
  SceneObject& gate = Child(conveyor, "gate", {x, 0, 0});
  for (float side : {-1.0f, 1.0f})
    art::Block(gate, "post", {0.18f, 2.6f, 0.18f}, look.gate, {side * kGateWidth * 0.5f, 1.3f, 0});
  art::Block(gate, "beam", {kGateWidth + 0.2f, 0.18f, 0.2f}, look.gate, {0, 2.6f, 0});
  const Color purple = Palette::Default().multiplier;
  // The alpha of 0.7 lets the crowd show through the sign.
  art::Sign sign = art::MakeSign(gate, {kGateWidth, 1.8f}, {0, 1.4f, 0}, {purple.r, purple.g, purple.b, 0.7f},
                                 "X" + std::to_string(value));
  // Fills the opening from post to post and from the ground up to the beam; the centre lies at
  // half the height for that reason.
  Trigger(gate, {kGateWidth, 2.6f, 0.6f}, {0, 1.3f, 0});
  auto& holder = gate.AddComponent<Multiplier>();
  holder.multiplierValue = value;
  holder.multiplierText = sign.label;
  // Above the beam, which sits at 2.6, so whatever appears here starts clear of the gate.
  SceneObject& cannon = Child(gate, "gemCannonSpawnPoint", {0, 3.0f, 0});
  auto& paying = gate.AddComponent<CrowdGate>();
  // CrowdGate refers to the Multiplier instead of holding a number of its own, so the value has
  // one place to change.
  paying.multiplier = &holder;
  paying.gemCannonSpawnPoint = &cannon;
  paying.addBonus = w.addBonus;
  return gate;
}

// Builds one standing figure. Its looks follow from the index alone, so the same crowd comes out
// on each build.
void Member(SceneObject& crowd, const Vec3& at, int index, const ChainPieceWiring& w) {
  const CrowdLook& look = Look();
  SceneObject& member = Child(crowd, "member", at);
  // Steps through four heights out of order: indices 0 to 3 give 1.3, 1.75, 1.6 and 1.45, then it
  // repeats, so neighbours in a row differ.
  const float height = 1.3f + 0.15f * static_cast<float>((index * 7) % 4);
  art::Shape(member, "body", engine::MakeCylinder(0.3f, height, 12, true), look.shirts[index % 4],
             {0, height * 0.5f, 0});
  art::Shape(member, "head", engine::MakeSphere(0.24f, 14, 10), look.skin, {0, height + 0.22f, 0});
  // Arms up: the crowd cheers the batteries on.
  for (float side : {-1.0f, 1.0f}) {
    // The next shirt colour along, so the arms stand out against the body.
    SceneObject& arm = art::Block(member, "arm", {0.12f, 0.7f, 0.12f}, look.shirts[(index + 1) % 4],
                                  {side * 0.4f, height + 0.05f, 0});
    // The sign follows the side, which tilts both arms outward.
    arm.GetTransform().SetLocalEulerAngles({0, 0, side * -25.0f});
  }
  // Grows with the figure and stands on the ground: a height of 1.3 gives a box 1.7 tall centred
  // at 0.85.
  Trigger(member, {0.9f, height + 0.4f, 0.8f}, {0, (height + 0.4f) * 0.5f, 0});
  member.AddComponent<CrowdMember>().payBonus = w.payBonus;
}

// Lays the finish out along +z from the line: lane, conveyor, crowd, catcher. The crowd's depth is
// worked out first because the stage length, the celebration and the catcher depend on it.
void BuildCrowdFinish(SceneObject& piece, const PieceData& data, const PieceContext& ctx, const ChainPieceWiring& w) {
  const CrowdLook& look = Look();
  const int crowd = FinishInt(data, "crowd");
  const int gates = FinishInt(data, "gates");
  const int step = FinishInt(data, "gateStep");
  // Rounds up so a part-filled last row still counts: 20 people in 9 columns make 3 rows, and none
  // make 0.
  const int rows = (crowd + kCrowdColumns - 1) / kCrowdColumns;
  const float crowdDepth = static_cast<float>(rows) * kCrowdSpacing;
  // The road's length is a minimum; a deep crowd extends it. Three rows are 3.9 deep and need
  // 24.9, which leaves 3 units of floor behind the catcher's centre.
  const float length = std::max(ctx.roadLength, kCrowdZ + crowdDepth + 6);

  auto& finish = piece.AddComponent<MobFinish>();
  finish.onReachedFinish = w.onReachedMobFinish;
  finish.onReachedMobFinish = w.onReachedMobFinish;
  // No banner over the line: the finish's camera looks over the queue from behind it.
  FinishLine(piece, 9, nullptr);
  art::Block(piece, "lineStripe", {9, 0.03f, 0.8f}, look.banner, {0, 0.03f, 0});
  FinishStage(piece, kPlazaWidth, length + 2, look.plaza);
  // Centred at half its own length, so it starts at the line and ends 2 units before the crowd.
  art::Block(piece, "lane", {5.0f, 0.03f, kCrowdZ - 2}, look.lane, {0, 0.02f, (kCrowdZ - 2) * 0.5f});

  // The conveyor: gates ride +x from one end to the other and start over.
  SceneObject& conveyor = Child(piece, "conveyor", {0, 0, kConveyorZ});
  art::Block(conveyor, "rail", {2 * kConveyorHalfSpan, 0.12f, 0.5f}, look.rail, {0, 0.06f, 0});
  auto& animator = conveyor.AddComponent<GateAnimator>();
  animator.spawnPoint = &Child(conveyor, "spawnPoint", {-kConveyorHalfSpan, 0, 0});
  animator.despawnPoint = &Child(conveyor, "despawnPoint", {kConveyorHalfSpan, 0, 0});
  // With no gates the spacing is unused, and the check avoids dividing by zero.
  const float spacing = gates > 0 ? 2 * kConveyorHalfSpan / static_cast<float>(gates) : 0;
  for (int i = 0; i < gates; ++i) {
    // The half step centres the row: 4 gates are 4 apart at -6, -2, 2 and 6, leaving 2 at either
    // end, so the gap stays 4 across the restart too. With a step of 2 they carry 2, 4, 6 and 8.
    animator.gates.emplace_back(
        &Gate(conveyor, -kConveyorHalfSpan + spacing * (static_cast<float>(i) + 0.5f), step * (i + 1), w));
  }

  SceneObject& people = Child(piece, "crowd", {0, 0, kCrowdZ});
  for (int i = 0; i < crowd; ++i) {
    const int row = i / kCrowdColumns, column = i % kCrowdColumns;
    // Centres the nine columns on the road, from -5.2 to 5.2. Odd rows shift by half a space,
    // 0.65, so people stand in the gaps of the row in front.
    const float x = (static_cast<float>(column) - (kCrowdColumns - 1) * 0.5f) * kCrowdSpacing +
                    (row % 2 ? kCrowdSpacing * 0.5f : 0.0f);
    Member(people, {x, 0, static_cast<float>(row) * kCrowdSpacing}, i, w);
  }
  // Over the middle of the crowd's depth, whatever the number of rows.
  FinishCelebrationAt(piece, {0, 2.5f, kCrowdZ + crowdDepth * 0.5f}, w);
  SceneObject& catcher = Child(piece, "catcher", {0, 0, kCrowdZ + crowdDepth + 3});
  // Reaches 10 units past the plaza on each side, so it also spans the path of throws that leave
  // at an angle.
  Trigger(catcher, {kPlazaWidth + 20, 8, 2}, {0, 2, 0});
  catcher.AddComponent<ThrowCatcher>();

  // The finish's own camera: high behind the queue, looking over the gates onto the crowd.
  finish.virtualCam = &FinishCamera(piece, "crowdCamera", {0, 11, -5}, 36, 62);
}

}  // namespace

void RegisterCrowdFinish(const ChainPieceWiring& wiring) {
  // The key must match the behaviour name that pieces ask for. The wiring is bound in here because
  // the builder needs it for the channels and payouts of its parts.
  RegisterPieceBehaviour("finish:mob", Batched(BuildCrowdFinish, wiring));
}

}  // namespace game
