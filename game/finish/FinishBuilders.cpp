// Looks, colliders and components of the finish lines.
#include "game/finish/FinishBuilders.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "game/art/PieceArt.h"
#include "game/battery/BulbGroup.h"
#include "game/battery/PieceBuilders.h"
#include "game/finish/BulbFinish.h"
#include "game/finish/Finish.h"
#include "game/finish/FinishMoments.h"
#include "game/finish/TriggerEntries.h"
#include "game/flow/PieceBehaviours.h"
#include "game/flow/ProjectLayers.h"
#include "game/content/LevelEnding.h"
#include "game/content/PieceKinds.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kLineWidth = 9.0f;
constexpr float kRoadStripWidth = 6.0f;  // the road's width: the strip stops at its kerbs
constexpr float kBulbLane = 6.0f;  // wall faces: the first battery keeps one unit inside, at the lane's +-5

// The materials the finish pieces share. The initialisers run when the struct is constructed,
// which Look() does once.
struct FinishLook {
  engine::MaterialPtr checker = art::Textured(
      "Finish Checker", art::CheckerTexture("Checker", Color::White(), {0.06f, 0.06f, 0.08f, 1}, 8), {6, 1});
  engine::MaterialPtr pillar = art::Paint("Finish Pillar", {0.95f, 0.95f, 0.97f, 1}, 0.6f, 40);
  engine::MaterialPtr energy = art::Glass("Energy Curtain", {0.35f, 0.9f, 1.0f, 0.35f}, {0.2f, 0.6f, 0.8f, 1});
  engine::MaterialPtr coil = art::Paint("Coil", {0.3f, 0.95f, 1.0f, 1}, 1.0f, 90, {0.2f, 0.7f, 0.9f, 1});
  engine::MaterialPtr housing = art::Paint("Converter", {0.2f, 0.22f, 0.3f, 1}, 0.8f, 60);
  engine::MaterialPtr stage = art::Paint("Bulb Stage", {0.2f, 0.16f, 0.38f, 1}, 0.7f, 50);
  engine::MaterialPtr wall = art::Paint("Bulb Wall", {0.95f, 0.75f, 0.15f, 1}, 0.7f, 50, {0.15f, 0.1f, 0.0f, 1});
  engine::MaterialPtr bulbOff = art::Glass("Bulb Off", {0.7f, 0.72f, 0.78f, 0.85f});
  engine::MaterialPtr bulbLit = art::Paint("Bulb Lit", {1.0f, 0.92f, 0.5f, 1}, 1.0f, 90, {1.0f, 0.8f, 0.3f, 1});
  engine::MaterialPtr halo = art::Glass("Bulb Halo", {1.0f, 0.85f, 0.3f, 0.3f}, {0.9f, 0.7f, 0.2f, 1});
  engine::MaterialPtr post = art::Paint("Bulb Post", {0.25f, 0.25f, 0.3f, 1}, 0.6f, 40);
};

// Built on the first call rather than at program start, then kept, so all finishes draw with the
// same material objects.
const FinishLook& Look() {
  static const FinishLook look;
  return look;
}


// The gate's place follows from the road left: with 30 units it stands at z = 6 and the camera at
// z = -6, 9 up. Pitched down 31 degrees, the view's centre drops about 7.2 over those 12 units and
// meets the curtain about 1.8 above the road, inside its 2.6 height. Moving the camera or the gate
// alone breaks that aim.
void BuildPlainFinish(SceneObject& piece, const PieceData&, const PieceContext& ctx, const ChainPieceWiring& w) {
  auto& finish = piece.AddComponent<Finish>();
  finish.onReachedFinish = w.onReachedFinish;
  FinishRoadLine(piece, kLineWidth, kRoadStripWidth, Look().checker);
  const float endZ = EndColliderDistance(ctx.roadLength);
  FinishEndGate(piece, endZ, 8, ctx.roadLength, w);
  FinishCelebrationAt(piece, {0, 2.5f, endZ}, w);
  // Behind and above the end gate: the chain runs in from the bottom and vanishes into the curtain.
  // High enough that the line's banner stays below the view of the gate.
  finish.finishCamera = &FinishCamera(piece, "plainCamera", {0, 9, endZ - 12}, 31, 62);
}

// Two bulbs on posts at 1.3 either side of x, with one trigger 2.2 wide between them, so a battery
// has to pass between the posts to touch it. Both bulbs and halos belong to one BulbGroup and
// light together as a pair.
void BulbPair(SceneObject& parent, float x, float z) {
  const FinishLook& look = Look();
  SceneObject& group = Child(parent, "bulbs", {x, 0, z});
  Trigger(group, {2.2f, 1.5f, 0.8f}, {0, 0.75f, 0});
  auto& bulbs = group.AddComponent<BulbGroup>();
  bulbs.lightMat = look.bulbLit;
  for (float side : {-1.0f, 1.0f}) {
    const float bx = side * 1.3f;
    art::Shape(group, "post", engine::MakeCylinder(0.07f, 1.1f, 10, true), look.post, {bx, 0.55f, 0});
    art::Shape(group, "socket", engine::MakeCylinder(0.16f, 0.18f, 14, true), look.post, {bx, 1.14f, 0});
    SceneObject& bulb = art::Shape(group, "bulb", engine::MakeSphere(0.36f, 18, 14), look.bulbOff, {bx, 1.5f, 0});
    SceneObject& halo = art::Shape(group, "halo", engine::MakeSphere(0.75f, 18, 14), look.halo, {bx, 1.5f, 0});
    halo.SetActive(false);
    (side < 0 ? bulbs.leftBulb : bulbs.rightBulb) = bulb.GetComponent<engine::MeshRenderer>();
    (side < 0 ? bulbs.leftFX : bulbs.rightFX) = &halo;
  }
}

// A wide stage after the line, walled at +-6: the player weaves through rows of bulbs, then
// every battery pays as it falls into the converter at the end.
void BuildBulbFinish(SceneObject& piece, const PieceData&, const PieceContext& ctx, const ChainPieceWiring& w) {
  // At least 4 units are laid out even on a shorter road: a roadLength of 1 still gives a
  // converter at z = 2 and an end gate at z = 3.
  const float left = std::max(ctx.roadLength, 4.0f);
  const float converterZ = BulbZoneLength(left);
  const float endZ = converterZ + 1.0f;
  const float stageLength = left + 2;
  const FinishLook& look = Look();

  auto& finish = piece.AddComponent<BulbFinish>();
  // A channel apart from the plain finish's, so that a listener such as FinishPayoff can tell that
  // there are bulbs to light.
  finish.onReachedFinish = w.onReachedBulbFinish;
  finish.payCoins = w.payBonus;
  FinishLine(piece, kLineWidth, Look().checker);

  // The stage starts one unit before the line and ends one past the road: with left = 30 it is 32
  // long, centred at 15, and spans -1 to 31. The collider is sunk by half its height so that its
  // top is the road surface.
  SceneObject& stage = Child(piece, "stage", {0, 0, stageLength * 0.5f - 1});
  stage.SetLayer(layers::kRoad);
  stage.AddComponent<engine::BoxCollider>(Vec3{2 * kBulbLane, 1, stageLength}, Vec3{0, -0.5f, 0});
  art::Block(stage, "floor", {2 * kBulbLane, 0.02f, stageLength}, look.stage, {0, 0.008f, 0});
  for (float side : {-1.0f, 1.0f}) {
    // Half the wall's 0.4 thickness is added to the lane, which puts the inner face exactly at 6.
    SceneObject& wall = Child(piece, "wall", {side * (kBulbLane + 0.2f), 0.6f, stageLength * 0.5f - 1});
    wall.SetLayer(layers::kWall);
    wall.AddComponent<engine::BoxCollider>(Vec3{0.4f, 1.2f, stageLength});
    art::Block(wall, "look", {0.4f, 1.2f, stageLength}, look.wall, {0, 0, 0});
  }

  int row = 0;
  // Rows alternate left and right, starting left, and stop 2.5 short of the converter. With the
  // converter at 12 they stand at z = 3.5 and 7; with it at 5 there is no row at all.
  for (float z = 3.5f; z < converterZ - 2.5f; z += 3.5f, ++row) BulbPair(piece, row % 2 == 0 ? -2.8f : 2.8f, z);

  SceneObject& converter = Child(piece, "converter", {0, 0, converterZ});
  auto& body = converter.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the converter stays where it is placed instead of falling or
  // being pushed by the batteries.
  body.SetKinematic(true);
  body.SetUseGravity(false);
  // Deep enough to hold the spot where the chain comes to rest, like the end gate.
  const float converterDepth = std::max(1.2f, left - converterZ + 2.0f);
  // The offset keeps the front face 0.6 before the converter whatever the depth. With left = 30
  // and the converter at 12, the depth is 20 and the trigger spans 11.4 to 31.4, past the road's
  // end.
  Trigger(converter, {2 * kBulbLane, 2, converterDepth}, {0, 1, converterDepth * 0.5f - 0.6f});
  converter.AddComponent<TriggerEntries>();
  finish.coverterRigidbody = &body;
  // Four coils, at -4.5, -1.5, 1.5 and 4.5; the limit lies just above the last one so that it is
  // included.
  for (float x = -4.5f; x <= 4.6f; x += 3.0f) {
    SceneObject& coil =
        art::Shape(converter, "coil", engine::MakeTorus(0.8f, 0.09f, 28, 8), look.coil, {x, 1.1f, -0.3f});
    coil.GetTransform().SetLocalEulerAngles({90, 0, 0});
  }
  FinishEndGate(piece, endZ, 2 * kBulbLane, left, w);
  FinishCelebrationAt(piece, {0, 2.0f, converterZ}, w);
  // Over the line, looking down the stage: the bulbs below, the converter in the middle of the screen.
  finish.finishCamera = &FinishCamera(piece, "bulbCamera", {0, 10, -2}, 30, 58);
}

}  // namespace

// The trigger sits on the piece itself, where the Finish component receives its entries; a child
// object would not serve the same way. It stands on the road and is one unit deep, centred on the
// line.
void FinishLine(SceneObject& piece, float width, const engine::MaterialPtr& banner) {
  Trigger(piece, {width, kFinishLineHeight, 1}, {0, kFinishLineHeight * 0.5f, 0});
  const FinishLook& look = Look();
  for (float side : {-1.0f, 1.0f})
    art::Shape(piece, "pillar", engine::MakeCylinder(0.18f, 3.4f, 16, true), look.pillar,
               {side * width * 0.5f, 1.7f, 0});
  if (banner) art::Block(piece, "banner", {width, 0.7f, 0.12f}, banner, {0, 3.2f, 0});
}

void FinishRoadLine(SceneObject& piece, float width, float stripWidth, const engine::MaterialPtr& chequer) {
  // The null banner leaves the trigger and pillars, so both kinds of line notice the chain alike.
  FinishLine(piece, width, nullptr);
  const FinishLook& look = Look();
  // Just above the road and under every battery: drawn as a marking, never over the chain.
  art::Block(piece, "strip", {stripWidth, 0.02f, 0.9f}, chequer, {0, 0.02f, 0});
  for (float side : {-1.0f, 1.0f})
    art::Shape(piece, "lamp", engine::MakeSphere(0.3f, 16, 10), look.coil, {side * width * 0.5f, 3.55f, 0});
}

// Where the chain's batteries leave it: an energy curtain they vanish into.
// The trigger reaches past the road's end, where the chain comes to rest: a
// battery that becomes first is pulled onto the container's spot in one step
// at the bulb finish, and must land inside it rather than jump across.
SceneObject& FinishEndGate(SceneObject& piece, float z, float width, float roadEnd, const ChainPieceWiring& w) {
  SceneObject& end = Child(piece, "EndCollider", {0, 0, z});
  end.SetTag("EndCollider");
  // Reaches two units past the road's end: a gate at 6 on a road of 30 is 26 deep and spans 6 to
  // 32. The floor of 1 covers a gate placed beyond the road's end.
  const float depth = std::max(1.0f, roadEnd - z + 2.0f);
  Trigger(end, {width, 3, depth}, {0, 1.5f, depth * 0.5f});
  const FinishLook& look = Look();
  SceneObject& curtain = art::Block(end, "curtain", {width, 2.6f, 0.05f}, look.energy, {0, 1.3f, 0.2f});
  auto& pop = end.AddComponent<EndGatePop>();
  pop.spark = w.spark;
  pop.curtain = &curtain;
  // Offset by half their own width, the posts leave the full gate width open between them; the
  // lintel's extra 0.6 covers both.
  for (float side : {-1.0f, 1.0f})
    art::Block(end, "post", {0.3f, 2.9f, 0.4f}, look.housing, {side * (width * 0.5f + 0.15f), 1.45f, 0.2f});
  art::Block(end, "lintel", {width + 0.6f, 0.35f, 0.5f}, look.housing, {0, 2.9f, 0.2f});
  return end;
}

// Confetti bursts at this child's own position, so `at` is where it appears, relative to the
// parent.
void FinishCelebrationAt(SceneObject& parent, const Vec3& at, const ChainPieceWiring& w) {
  auto& party = Child(parent, "celebration", at).AddComponent<FinishCelebration>();
  party.onGameWon = w.onGameWon;
  party.celebrate = w.celebrate;
}

SceneObject& FinishCamera(SceneObject& piece, const char* name, const Vec3& at, float pitch, float fieldOfView) {
  SceneObject& cam = Child(piece, name, at);
  cam.GetTransform().SetLocalEulerAngles({pitch, 0, 0});
  cam.AddComponent<engine::VirtualCamera>().fieldOfView = fieldOfView;
  // Finish::OnReachedFinish switches it on; left active, it could take the view before the chain
  // arrives.
  cam.SetActive(false);
  return cam;
}

// Like the bulb stage, it begins one unit before the line, so there is no gap under the chain as
// it crosses.
void FinishStage(SceneObject& piece, float width, float length, const engine::MaterialPtr& floor) {
  SceneObject& stage = Child(piece, "stage", {0, 0, length * 0.5f - 1});
  stage.SetLayer(layers::kRoad);
  stage.AddComponent<engine::BoxCollider>(Vec3{width, 1, length}, Vec3{0, -0.5f, 0});
  art::Block(stage, "floor", {width, 0.02f, length}, floor, {0, 0.008f, 0});
}

namespace {
// Looks in the level's settings first, then in the kind's parameter list, and gives JSON null when
// neither has the name. The list is keyed without the prefix: "finish:bulb" is looked up as
// "bulb". A value present in the level wins whatever its type, so the default does not replace one
// of the wrong type.
nlohmann::json FinishSetting(const PieceData& data, const std::string& name) {
  const nlohmann::json& values = data.settings.Values();
  if (auto it = values.find(name); it != values.end()) return *it;
  const std::string kind = data.kind.rfind("finish:", 0) == 0 ? data.kind.substr(7) : data.kind;
  for (const ParamSpec& p : FinishParams(kind))
    if (p.name == name) return p.defaultValue;
  return nullptr;
}
}  // namespace

int FinishInt(const PieceData& data, const std::string& name) {
  const nlohmann::json v = FinishSetting(data, name);
  return v.is_number() ? v.get<int>() : 0;
}

std::string FinishString(const PieceData& data, const std::string& name) {
  const nlohmann::json v = FinishSetting(data, name);
  return v.is_string() ? v.get<std::string>() : std::string{};
}

// A fifth of the road, at most 8 and at least 2, or half the road when that is shorter: 30 gives
// 6, 50 gives 8, 6 gives 2 and 2 gives 1. The lower bound stays at or below 2, so clamp's limits
// cannot cross.
float EndColliderDistance(float roadLeft) { return std::clamp(roadLeft * 0.2f, std::min(2.0f, roadLeft * 0.5f), 8.0f); }

// Two fifths of the road, held between 3 (or half a short road) and 24: 30 gives 12, 100 gives 24
// and 5 gives 2.5.
float BulbZoneLength(float roadLeft) { return std::clamp(roadLeft * 0.4f, std::min(3.0f, roadLeft * 0.5f), 24.0f); }

// The plain and bulb builders are registered here by name; the other three kinds have registration
// functions of their own.
void RegisterFinishPieces(const ChainPieceWiring& wiring) {
  RegisterPieceBehaviour("finish:plain", Batched(BuildPlainFinish, wiring));
  RegisterPieceBehaviour("finish:bulb", Batched(BuildBulbFinish, wiring));
  RegisterCrowdFinish(wiring);
  RegisterVerticalFinish(wiring);
  RegisterFortuneFinish(wiring);
}

void RegisterChainPieces(const ChainPieceWiring& wiring) {
  RegisterTrackPieces(wiring);
  RegisterGatePieces();
  RegisterToyPieces(wiring);
  RegisterMomentPieces();
  RegisterFinishPieces(wiring);
}

}  // namespace game
