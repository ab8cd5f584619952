// Looks, colliders and components of the pieces standing on the road.
#include <cmath>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/art/BatterySkins.h"
#include "game/art/Palette.h"
#include "game/art/PieceArt.h"
#include "game/battery/CollectableBattery.h"
#include "game/battery/FailArea.h"
#include "game/battery/Key.h"
#include "game/battery/Obstacle.h"
#include "game/battery/PieceBuilders.h"
#include "game/battery/RampAnimation.h"
#include "game/battery/RotateTrapAnimation.h"
#include "game/battery/SocketGlow.h"
#include "game/battery/TrackMarkers.h"
#include "game/flow/PieceBehaviours.h"
#include "game/flow/ProjectLayers.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

const Color kHazardYellow{1.0f, 0.8f, 0.1f, 1};
const Color kInk{0.08f, 0.08f, 0.1f, 1};

// Scales the three colour channels by f and sets alpha to 1 whatever c carried, so a see-through
// colour comes back opaque.
Color Dim(Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// The world's palette, so the pieces belong to the same toy set as the road and scenery.
struct PieceMaterials {
  Palette palette = Palette::Default();
  engine::MaterialPtr metal = art::Paint("Metal", palette.blade, 1.0f, 80);
  engine::MaterialPtr darkMetal = art::Paint("Dark Metal", {0.22f, 0.23f, 0.27f, 1}, 0.7f, 50);
  engine::MaterialPtr hazard =
      art::Textured("Hazard", art::StripeTexture("Hazard Stripes", kHazardYellow, kInk, 4), {1, 1});
  engine::MaterialPtr redWhite = art::Textured(
      "Red White", art::StripeTexture("Red White Stripes", palette.curb, palette.curbAlternate, 3), {1, 4});
  engine::MaterialPtr collectGlow = art::Glass("Collect Glow", {0.3f, 0.95f, 1.0f, 0.8f}, {0.2f, 0.7f, 0.8f, 1});
  engine::MaterialPtr gem = art::Paint("Gem", palette.gem, 1.0f, 110, Dim(palette.gem, 0.3f));
  engine::MaterialPtr gemSparkle = art::Glass("Gem Sparkle", {1.0f, 0.8f, 0.92f, 0.3f}, Dim(palette.gem, 0.35f));
  engine::MaterialPtr buttonTop = art::Paint("Jump Button", palette.marker, 0.6f, 40, Dim(palette.marker, 0.3f));
  engine::MaterialPtr socket = art::Paint("Socket", palette.socket, 0.7f, 50);
  engine::MaterialPtr socketWaiting = art::Paint("Socket Waiting", palette.hazard, 0.5f, 30, Dim(palette.hazard, 0.6f));
  engine::MaterialPtr socketPowered =
      art::Paint("Socket Powered", palette.speedUp, 0.5f, 30, Dim(palette.speedUp, 0.7f));
  // Danger reads red and black, and nothing else in the set is: the gates that give are blue and purple.
  engine::MaterialPtr dangerRed = art::Paint("Danger Red", {0.9f, 0.08f, 0.1f, 1}, 0.9f, 60, {0.22f, 0.0f, 0.0f, 1});
  engine::MaterialPtr ink = art::Paint("Danger Ink", kInk, 0.4f, 30);
  engine::MaterialPtr dangerStripes = art::Textured(
      "Danger Stripes", art::StripeTexture("Red Black Stripes", {0.9f, 0.08f, 0.1f, 1}, kInk, 4), {1, 1},
      {0.12f, 0.0f, 0.0f, 1});
  engine::MaterialPtr pitFloor = art::Paint("Pit Floor", {0.06f, 0.02f, 0.03f, 1}, 0.0f, 8, {0.12f, 0.0f, 0.02f, 1});
  engine::MaterialPtr spikes = art::Paint("Spikes", {0.5f, 0.52f, 0.58f, 1}, 1.0f, 40);
};

// Builds the set on the first call and hands out the same one for the rest of the run. A change
// made to one of these materials would show on every piece that uses it, so a look that depends on
// a piece's own size gets its material in that piece's builder instead.
const PieceMaterials& Colors() {
  static const PieceMaterials materials;
  return materials;
}

// Meshes every piece of a kind shows alike, made once so the renderer draws them together.
struct PieceMeshes {
  engine::MeshPtr collectGlow = engine::MakeTorus(0.42f, 0.05f, 32, 8);
  engine::MeshPtr gem = art::GemMesh(0.32f);
  engine::MeshPtr gemSparkle = engine::MakeSphere(0.42f, 12, 8);
};

// Holds only meshes of fixed size. Those cut to a piece's width, such as the saw blade, are made
// in their builders.
const PieceMeshes& Meshes() {
  static const PieceMeshes meshes;
  return meshes;
}

// Endless turn about y, and a gentle bob: loose things on the road look alive.
void Hover(SceneObject& o, float secondsPerTurn, float bob) {
  // Linear easing keeps the speed even across the seam between loops, and Incremental starts each
  // turn where the last one ended; an eased turn would slow down and speed up once per round.
  engine::tweens::LocalRotateBy(o.GetTransform(), {0, 360, 0}, secondsPerTurn)
      .WithEase(engine::Ease::Linear)
      .WithLoops(-1, engine::LoopType::Incremental);
  // The target is worked out from the present height, so the object must stand in its final place
  // before Hover is called. A gem at y 0.65 with bob 0.1 swings between 0.65 and 0.75, taking 0.8
  // seconds each way.
  engine::tweens::LocalMoveY(o.GetTransform(), o.GetTransform().LocalPosition().y + bob, 0.8f)
      .WithEase(engine::Ease::InOutSine)
      .WithLoops(-1, engine::LoopType::Yoyo);
}

void BuildCollectable(SceneObject& piece, const PieceData& data, const PieceContext&) {
  piece.SetTag(PieceTag(data));
  Trigger(piece, {1.0f, 1.0f, 1.0f}, {0, 0.5f, 0});
  const BatterySkins& skins = BatterySkins::Shared();
  // Turn and bob go to this node while the mesh below it holds the fixed roll. The battery thus
  // lies on its side and still turns about the upright axis.
  SceneObject& spinner = Child(piece, "spinner", {0, 0.4f, 0});
  SceneObject& mesh = Child(spinner, "mesh");
  mesh.GetTransform().SetLocalEulerAngles({0, 0, 90});
  // Takes the first battery mesh as the starting look, so skins.meshes must not be empty.
  auto& filter = mesh.AddComponent<engine::MeshFilter>(skins.meshes.front());
  auto& renderer = mesh.AddComponent<engine::MeshRenderer>(skins.defaultSkinMat);
  SceneObject& crown = art::Shape(mesh, "crown", skins.crownMesh, skins.crownMaterial, {0, 0.3f, 0});
  // Hangs from the first crown, so its offset counts from there: 0.3 - 0.62 puts it at -0.32 in
  // the mesh's space, near the other end. Being a child, it is also hidden when the crown is
  // switched off below.
  art::Shape(crown, "crownLow", skins.crownMesh, skins.crownMaterial, {0, -0.62f, 0});
  crown.SetActive(false);
  auto& loose = piece.AddComponent<CollectableBattery>();
  loose.meshFilter = &filter;
  loose.meshRenderer = &renderer;
  // Attached to the piece and not to the spinner, so the ring stays flat on the road while the
  // battery bobs above it.
  art::Shape(piece, "glow", Meshes().collectGlow, Colors().collectGlow, {0, 0.04f, 0});
  Hover(spinner, 2.5f, 0.12f);
}

void BuildGem(SceneObject& piece, const PieceData& data, const PieceContext&) {
  piece.SetTag(PieceTag(data));
  Trigger(piece, {0.9f, 1.2f, 0.9f}, {0, 0.6f, 0});
  SceneObject& gem = art::Shape(piece, "gem", Meshes().gem, Colors().gem, {0, 0.65f, 0});
  art::Shape(gem, "sparkle", Meshes().gemSparkle, Colors().gemSparkle);
  Hover(gem, 1.6f, 0.1f);
}

// A saw blade spinning at battery height over a red and black target on the road.
void BuildSlicer(SceneObject& piece, const PieceData& data, const PieceContext& ctx, const ChainPieceWiring& w) {
  (void)ctx;
  const float width = PieceFloat(data, "width");
  piece.SetTag(PieceTag(data));
  Trigger(piece, {width, 0.8f, width}, {0, 0.4f, 0});
  const PieceMaterials& p = Colors();
  const float radius = width * 0.5f;
  // The target is wider than the blade, so the danger shows from far down the road.
  const float target = radius + 0.3f;
  art::Shape(piece, "target", engine::MakeCylinder(target + 0.06f, 0.02f, 32, true), p.ink, {0, 0.012f, 0});
  art::Shape(piece, "target red", art::WedgeDiscMesh(target, 12, false), p.dangerRed, {0, 0.026f, 0});
  // A saw standing across the road, facing the chain, out of a striped
  // housing: its disc and teeth show from far down the road, as a flat blade's
  // edge does not. The red disc and black bar show the turn.
  // A wide slicer keeps a saw of standing height; its target marks the whole danger.
  const float saw = std::min(radius * 1.4f, 1.3f);
  const float axle = saw * 0.75f;
  art::BevelBlock(piece, "housing", {saw * 2 + 0.4f, 0.34f, 0.55f}, p.hazard, {0, 0.17f, 0});
  for (float side : {-1.0f, 1.0f})
    art::Block(piece, "guard", {0.14f, axle + 0.1f, 0.3f}, p.ink, {side * (saw + 0.13f), (axle + 0.1f) * 0.5f, 0});
  SceneObject& stand = Child(piece, "stand", {0, axle, 0});
  stand.GetTransform().SetLocalEulerAngles({90, 0, 0});
  SceneObject& blade = art::Shape(stand, "blade", art::SawBladeMesh(saw, 12, 0.08f), p.metal);
  art::Shape(blade, "disc", engine::MakeCylinder(saw * 0.66f, 0.1f, 24, true), p.dangerRed);
  art::Block(blade, "bar", {saw * 1.2f, 0.12f, 0.14f}, p.ink, {0, 0, 0});
  art::Shape(blade, "hub", engine::MakeCylinder(0.14f, 0.14f, 16, true), p.ink);
  if (!PieceBool(data, "spinning")) return;
  auto& spin = blade.AddComponent<RotateTrapAnimation>();
  // Fast, yet slow enough for ten teeth to be seen turning rather than strobing.
  spin.duration = 0.5f;
  auto& obstacle = piece.AddComponent<Obstacle>();
  obstacle.onGameStart = w.onGameStart;
  engine::Weak<RotateTrapAnimation> weak(&spin);
  obstacle.onStart.Add([weak] {
    if (RotateTrapAnimation* s = weak.Get()) s->Play();
  });
}

// A slab rising from the road to `height` over `length`, its arrows scrolling up the slope.
void BuildJumpRamp(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float length = PieceFloat(data, "length"), height = PieceFloat(data, "height"),
              width = PieceFloat(data, "width");
  // The angle is in radians, and run is the length along the slope. A ramp 4 long and 3 high gives
  // 0.64 radians (36.9 degrees) and a run of 5.
  const float slope = std::atan2(height, length);
  const float run = std::hypot(length, height);
  constexpr float thickness = 0.2f;
  // Unit vector pointing up and back out of the slope; for the 4 by 3 ramp it is {0, 0.8, -0.6}.
  const Vec3 normal{0, std::cos(slope), -std::sin(slope)};
  SceneObject& surface = Child(piece, "surface");
  surface.SetLayer(layers::kRamp);
  // Starts at the middle of the line from road to lip and sinks the slab by half its thickness
  // along the normal, so the top face, not the centre, runs through both ends. For the 4 by 3 ramp
  // the centre moves from {0, 1.5, 2} to {0, 1.42, 2.06}.
  surface.GetTransform().SetLocalPosition(Vec3{0, height * 0.5f, length * 0.5f} - normal * (thickness * 0.5f));
  // The minus sign lifts the far end, as a positive turn about x would push it down.
  surface.GetTransform().SetLocalEulerAngles({-slope * engine::kRad2Deg, 0, 0});
  surface.AddComponent<engine::BoxCollider>(Vec3{width, thickness, run});
  // The arrow repeats follow the ramp's shape: a run of 5 at width 2 gives 5 repeats, while a
  // short wide ramp is held at 1. RampAnimation below must get this same material, the one the
  // deck wears.
  auto arrows = art::Textured("Ramp Arrows", art::ChevronTexture("Ramp Chevrons", {1, 1, 1, 1}, Colors().palette.ramp),
                              {1, std::max(1.0f, run / width * 2)}, Dim(Colors().palette.ramp, 0.25f));
  art::Block(surface, "deck", {width, thickness, run}, arrows, {0, 0, 0});
  auto& scroll = piece.AddComponent<RampAnimation>();
  scroll.arrowMat = arrows;
  const PieceMaterials& p = Colors();
  for (float side : {-1.0f, 1.0f})
    art::Block(piece, "rail", {0.12f, 0.12f, run}, p.hazard,
               {side * (width * 0.5f + 0.06f), height * 0.5f + 0.06f, length * 0.5f})
        .GetTransform()
        .SetLocalEulerAngles({-slope * engine::kRad2Deg, 0, 0});
  // Its back face ends 0.005 short of the lip, which keeps the upright from showing past the
  // deck's end.
  art::Block(piece, "support", {width, height, 0.15f}, p.darkMetal, {0, height * 0.5f, length - 0.08f});

  // The tag and trigger sit on this child rather than on the piece, so a battery meets them at the
  // top and not at the foot. The trigger covers the last 0.8 units before the lip, from 0.3 below
  // its height to 1.0 above.
  SceneObject& launch = Child(piece, "launch", {0, height, length - 0.4f});
  launch.SetTag(PieceTag(data));
  Trigger(launch, {width, 1.3f, 0.8f}, {0, 0.35f, 0});
}

void BuildJumpButton(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float width = PieceFloat(data, "width");
  piece.SetTag(PieceTag(data));
  Trigger(piece, {width, 0.8f, 1.2f}, {0, 0.4f, 0});
  piece.AddComponent<JumpButton>();
  const PieceMaterials& p = Colors();
  // The visible button stops growing at a width of 2.4: width 2 gives a radius of 0.9, width 6
  // gives 1.08. The trigger keeps the full width, so a battery passing beside a small button still
  // sets it off.
  const float r = std::min(width, 2.4f) * 0.45f;
  art::Shape(piece, "rim", engine::MakeCylinder(r + 0.12f, 0.06f, 28, true), p.darkMetal, {0, 0.03f, 0});
  art::Shape(piece, "button", engine::MakeCylinder(r, 0.1f, 28, true), p.buttonTop, {0, 0.07f, 0});
  art::Shape(piece, "ring", engine::MakeTorus(r * 0.6f, 0.04f, 28, 8), p.metal, {0, 0.13f, 0});
}

// A low bar across the road; the trigger in front of it hops the first battery over.
void BuildOverpass(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float width = PieceFloat(data, "width");
  piece.SetTag(PieceTag(data));
  Trigger(piece, {width, 1.2f, 0.6f}, {0, 0.6f, 0});
  piece.AddComponent<Overpass>();
  const PieceMaterials& p = Colors();
  // Stands 1.6 units past the trigger's centre. The trigger ends at z 0.3 and the bar begins at
  // 1.45, which leaves 1.15 units for the hop to gain height.
  art::Block(piece, "bar", {width, 0.18f, 0.3f}, p.hazard, {0, 0.22f, 1.6f});
  for (float side : {-1.0f, 1.0f})
    art::Block(piece, "pier", {0.2f, 0.3f, 0.3f}, p.darkMetal, {side * width * 0.5f, 0.15f, 1.6f});
}

void BuildTurn(SceneObject& piece, const PieceData& data, const PieceContext&) {
  piece.SetTag(PieceTag(data));
  Trigger(piece, {7, 1.5f, 1}, {0, 0.75f, 0});
  const PieceMaterials& p = Colors();
  // Rails on both sides that the wall probes see: the first battery keeps off them through the bend.
  for (float side : {-1.0f, 1.0f}) {
    // With a thickness of 0.3 the inner faces lie at 3.5 on either side, just where the 7 wide
    // trigger ends. The rails run from z -1 to 9, so they begin before the trigger and reach well
    // past it.
    SceneObject& rail = Child(piece, "rail", {side * 3.65f, 0.4f, 4});
    rail.SetLayer(layers::kTurnWall);
    rail.AddComponent<engine::BoxCollider>(Vec3{0.3f, 0.8f, 10});
    art::Block(rail, "look", {0.3f, 0.8f, 10}, p.redWhite, {0, 0, 0});
  }
}

void BuildSpeedPad(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float width = PieceFloat(data, "width");
  // Any direction other than "down" counts as speeding up.
  const bool up = PieceString(data, "direction") != "down";
  std::string tag = PieceTag(data);
  if (!up && tag == "IncreaseSpeed") tag = "DecreaseSpeed";  // the kind's tag is the speed-up one
  piece.SetTag(tag);
  Trigger(piece, {width, 1.0f, 2.4f}, {0, 0.5f, 0});
  const Color ground = up ? Colors().palette.speedUp : Colors().palette.speedDown;
  // Dividing by the pad's depth of 2.4 keeps the arrows in proportion: a pad 4.8 wide shows two
  // side by side instead of one stretched.
  auto arrows =
      art::Textured(up ? "Speed Up Arrows" : "Slow Down Arrows",
                    art::ChevronTexture("Pad Chevrons", {1, 1, 1, 1}, ground), {width / 2.4f, 1}, Dim(ground, 0.3f));
  SceneObject& pad = art::Block(piece, "pad", {width, 0.03f, 2.4f}, arrows, {0, 0.015f, 0});
  // Half a turn about y makes the same arrow texture point against the way of travel.
  if (!up) pad.GetTransform().SetLocalEulerAngles({0, 180, 0});
  piece.AddComponent<RampAnimation>().arrowMat = arrows;
}

// A cradle beside the road that takes one battery; child 0 is the cover that closes over it.
void BuildSocket(SceneObject& piece, const PieceData& data, const PieceContext&) {
  piece.SetTag(PieceTag(data));
  Trigger(piece, {1.3f, 1.0f, 1.3f}, {0, 0.5f, 0});
  // Has to be made before the other children, since its place as child 0 marks it as the cover.
  SceneObject& cap = Child(piece, "cap", {0, -0.05f, 0});
  // The collider starts switched off, so an open socket has no solid cover in the way.
  cap.AddComponent<engine::BoxCollider>(Vec3{1.1f, 0.1f, 0.6f}).SetEnabled(false);
  const PieceMaterials& p = Colors();
  art::Block(piece, "cradle", {1.3f, 0.1f, 0.75f}, p.socket, {0, -0.04f, 0});
  for (float side : {-1.0f, 1.0f})
    art::Block(piece, "contact", {0.08f, 0.34f, 0.34f}, p.metal, {side * 0.6f, 0.17f, 0});
  SceneObject& light =
      art::Shape(piece, "light", engine::MakeSphere(0.09f, 12, 8), p.socketWaiting, {0, 0.09f, -0.46f});
  auto& glow = piece.AddComponent<SocketGlow>();
  // The light begins in the waiting material; SocketGlow gets its renderer and the powered
  // material to change it with.
  glow.light = light.GetComponent<engine::MeshRenderer>();
  glow.poweredMat = p.socketPowered;
}

// A pit of spikes framed in red and black.
void BuildFailArea(SceneObject& piece, const PieceData& data, const PieceContext&, const ChainPieceWiring& w) {
  const float length = PieceFloat(data, "length"), width = PieceFloat(data, "width");
  piece.SetTag(PieceTag(data));
  // Reaches a little above the road: a battery rolling over it falls in, one jumping over it does not.
  Trigger(piece, {width, 0.8f, length}, {0, -0.1f, 0});
  piece.AddComponent<FailArea>().gameManager = w.gameManager;
  const PieceMaterials& p = Colors();
  constexpr float kRim = 0.25f;
  art::Block(piece, "floor", {width, 0.02f, length}, p.pitFloor, {0, 0.012f, 0});
  art::Shape(piece, "spikes", art::SpikeFieldMesh(width - 2 * kRim, length - 2 * kRim, 0.7f, 0.4f), p.spikes,
             {0, 0.02f, 0});
  auto rim = [&](const Vec3& size, const Vec3& at) { art::Block(piece, "rim", size, p.dangerStripes, at); };
  for (float end : {-1.0f, 1.0f}) {
    rim({width, 0.06f, kRim}, {0, 0.03f, end * (length - kRim) * 0.5f});
    rim({kRim, 0.06f, length}, {end * (width - kRim) * 0.5f, 0.03f, 0});
  }
}

void BuildWall(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const float length = PieceFloat(data, "length"), offset = PieceFloat(data, "offset");
  // Any side other than "right" puts the wall on the left.
  const float side = PieceString(data, "side") == "right" ? 1.0f : -1.0f;
  constexpr float thickness = 0.4f, height = 1.0f;
  // The offset is measured to the inner face, not the centre: offset 3 places the centre at 3.2,
  // and the free road still ends at 3.
  SceneObject& wall = Child(piece, "wall", {side * (offset + thickness * 0.5f), height * 0.5f, 0});
  wall.SetTag(PieceTag(data));
  wall.SetLayer(layers::kWall);
  wall.AddComponent<engine::BoxCollider>(Vec3{thickness, height, length});
  // One repeat for every 1.5 units of length, so a wall of 6 shows 4; anything shorter than 1.5
  // still gets a whole one.
  auto stripes = art::Textured("Wall Stripes", art::StripeTexture("Wall Hazard", kHazardYellow, kInk, 4),
                               {1, std::max(1.0f, length / 1.5f)});
  art::Block(wall, "look", {thickness, height, length}, stripes, {0, 0, 0});
}

}  // namespace

void RegisterTrackPieces(const ChainPieceWiring& wiring) {
  RegisterPieceBehaviour("collectable", Batched(BuildCollectable));
  RegisterPieceBehaviour("gem", Batched(BuildGem));
  RegisterPieceBehaviour("key", Batched(BuildKeyPiece, wiring));
  RegisterPieceBehaviour("slicer", Batched(BuildSlicer, wiring));
  RegisterPieceBehaviour("jump-ramp", Batched(BuildJumpRamp));
  RegisterPieceBehaviour("jump-button", Batched(BuildJumpButton));
  RegisterPieceBehaviour("overpass", Batched(BuildOverpass));
  RegisterPieceBehaviour("turn", Batched(BuildTurn));
  RegisterPieceBehaviour("speed-pad", Batched(BuildSpeedPad));
  RegisterPieceBehaviour("socket", Batched(BuildSocket));
  RegisterPieceBehaviour("fail-area", Batched(BuildFailArea, wiring));
  RegisterPieceBehaviour("wall", Batched(BuildWall));
}

}  // namespace game
