// Looks, colliders and components of the powered props: the toy, the chain
// toy with its tower, the helicopter, the battery lights, the generator, and
// the socket roads whose groups the level builder fills.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/art/Palette.h"
#include "game/art/PieceArt.h"
#include "game/battery/ChainToy.h"
#include "game/battery/PieceBuilders.h"
#include "game/battery/PoweredProps.h"
#include "game/battery/SocketGlow.h"
#include "game/battery/Toy.h"
#include "game/content/PieceKinds.h"
#include "game/flow/Environment.h"
#include "game/flow/PieceBehaviours.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Scales the colour channels only; alpha becomes 1 whatever the input had.
Color Dim(Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// The toy set's colours, made once so the renderer draws the props together.
struct PropMaterials {
  Palette palette = Palette::Default();
  engine::MaterialPtr toyBody = art::Paint("Toy Body", palette.gateGood, 0.5f, 40);
  engine::MaterialPtr toyTrim = art::Paint("Toy Trim", palette.ramp, 0.5f, 40);
  engine::MaterialPtr toyLid = art::Paint("Toy Lid", palette.multiplier, 0.6f, 50);
  engine::MaterialPtr tyre = art::Paint("Tyre", {0.12f, 0.12f, 0.15f, 1}, 0.2f, 10);
  engine::MaterialPtr darkMetal = art::Paint("Prop Dark Metal", {0.22f, 0.23f, 0.27f, 1}, 0.7f, 50);
  engine::MaterialPtr metal = art::Paint("Prop Metal", palette.blade, 1.0f, 80);
  engine::MaterialPtr socket = art::Paint("Prop Socket", palette.socket, 0.7f, 50);
  engine::MaterialPtr lamp = art::Paint("Toy Lamp", palette.bulb, 0.5f, 30, Dim(palette.bulb, 0.8f));
  engine::MaterialPtr socketWaiting =
      art::Paint("Chain Socket Waiting", palette.hazard, 0.5f, 30, Dim(palette.hazard, 0.6f));
  engine::MaterialPtr socketPowered =
      art::Paint("Chain Socket Powered", palette.speedUp, 0.5f, 30, Dim(palette.speedUp, 0.7f));
  engine::MaterialPtr cable = art::Paint("Cable", {0.1f, 0.1f, 0.12f, 1}, 0.3f, 20);
  engine::MaterialPtr intake = art::Paint("Toy Intake", {0.04f, 0.04f, 0.06f, 1}, 0.1f, 8);
  engine::MaterialPtr spark = art::Glass("Spark", {0.6f, 0.95f, 1.0f, 0.9f}, {0.4f, 0.9f, 1.0f, 1});
  engine::MaterialPtr tower = art::Paint("Tower", palette.ramp, 0.4f, 30);
  engine::MaterialPtr cabin = art::Paint("Cabin", palette.gateGood, 0.5f, 40, Dim(palette.gateGood, 0.2f));
  engine::MaterialPtr heliBody = art::Paint("Helicopter Body", palette.hazard, 0.7f, 60);
  engine::MaterialPtr cockpit = art::Glass("Cockpit", {0.55f, 0.85f, 1.0f, 0.75f}, {0.1f, 0.2f, 0.3f, 1});
  engine::MaterialPtr board = art::Paint("Light Board", {0.16f, 0.17f, 0.22f, 1}, 0.3f, 20);
  engine::MaterialPtr batteryOff = art::Paint("Battery Unlit", {0.3f, 0.32f, 0.38f, 1}, 0.3f, 20);
  engine::MaterialPtr batteryLit =
      art::Paint("Battery Lit", palette.speedUp, 0.5f, 30, Dim(palette.speedUp, 0.9f));
  engine::MaterialPtr copper = art::Paint("Copper", {0.85f, 0.5f, 0.25f, 1}, 1.0f, 90);
  engine::MaterialPtr hazard =
      art::Textured("Prop Hazard", art::StripeTexture("Prop Hazard Stripes", {1.0f, 0.8f, 0.1f, 1},
                                                      {0.08f, 0.08f, 0.1f, 1}, 4),
                    {1, 1});
  engine::MaterialPtr coil = art::Glass("Coil Glow", {0.45f, 0.9f, 1.0f, 0.8f}, {0.3f, 0.8f, 1.0f, 1});
  // One tint per group of a socket road, so the shuffle reads on screen.
  engine::MaterialPtr lanes[4] = {
      art::Paint("Lane A", Dim(palette.gateGood, 0.85f), 0.2f, 10),
      art::Paint("Lane B", Dim(palette.ramp, 0.85f), 0.2f, 10),
      art::Paint("Lane C", Dim(palette.multiplier, 0.85f), 0.2f, 10),
      art::Paint("Lane D", Dim(palette.speedUp, 0.85f), 0.2f, 10),
  };
};

const PropMaterials& Props() {
  // Built on the first call and shared by every prop made here, so changing one of these materials
  // changes all pieces that use it. To alter a single prop, give its renderer another material, as
  // SocketGlow does.
  static const PropMaterials materials;
  return materials;
}

// A straight run of cable on the ground between two points of the piece.
void Cable(SceneObject& piece, const Vec3& from, const Vec3& to, const engine::MaterialPtr& material) {
  const Vec3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  SceneObject& run = art::Block(piece, "cable", {0.08f, 0.04f, length + 0.08f}, material, (from + to) * 0.5f);
  run.GetTransform().SetLocalEulerAngles({0, std::atan2(d.x, d.z) * engine::kRad2Deg, 0});
}

// A toy charging box on wheels: sockets in rows on its deck, a lid hinged at
// the far end standing open, two lamps facing the chain.
void BuildToy(SceneObject& piece, const PieceData& data, const PieceContext&, const ChainPieceWiring& wiring) {
  const PropMaterials& m = Props();
  const int sockets = std::max(1, PieceInt(data, "sockets"));
  const float width = PieceFloat(data, "width");
  const int columns = std::min(sockets, 4);
  const int rows = (sockets + columns - 1) / columns;
  constexpr float pitch = 0.75f;
  const float bodyWidth = std::max(columns * pitch + 0.5f, std::min(width * 0.75f, 4.0f));
  const float depth = rows * pitch + 0.7f;
  constexpr float deckY = 1.0f, front = 0.35f;

  // The chain meets the trigger at the toy's near face.
  engine::BoxCollider& trigger = Trigger(piece, {width, 1.6f, 0.6f}, {0, 0.8f, 0.1f});
  SceneObject& body = Child(piece, "body");
  art::BevelBlock(body, "chassis", {bodyWidth, 0.8f, depth}, m.toyBody, {0, 0.6f, front + depth * 0.5f});
  art::BevelBlock(body, "deck", {bodyWidth + 0.1f, 0.12f, depth + 0.1f}, m.toyTrim, {0, deckY + 0.04f, front + depth * 0.5f});
  // The chain drives into the toy: a dark intake across its front, framed in
  // warning stripes, with the bumper split to the corners beside it.
  const float mouthWidth = bodyWidth - 0.7f;
  art::Block(body, "intake", {mouthWidth, 0.52f, 0.04f}, m.intake, {0, 0.42f, front - 0.01f});
  art::Block(body, "intake lintel", {mouthWidth + 0.1f, 0.1f, 0.08f}, m.hazard, {0, 0.73f, front - 0.02f});
  for (float side : {-1.0f, 1.0f}) {
    art::BevelBlock(body, "bumper", {0.4f, 0.25f, 0.2f}, m.toyTrim,
                    {side * (bodyWidth * 0.5f - 0.1f), 0.35f, front - 0.05f});
    art::Shape(body, "lamp", engine::MakeSphere(0.12f, 12, 8), m.lamp, {side * bodyWidth * 0.32f, 0.88f, front - 0.02f});
    for (float along : {front + 0.35f, front + depth - 0.35f}) {
      SceneObject& wheel =
          art::Shape(body, "wheel", engine::MakeCylinder(0.28f, 0.22f, 16, true), m.tyre,
                     {side * (bodyWidth * 0.5f + 0.05f), 0.28f, along});
      wheel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    }
  }

  auto& toy = piece.AddComponent<Toy>();
  toy.baseCollider = &trigger;
  toy.root = &body;
  toy.offerBatteries = wiring.offerToyBatteries;
  const float left = -(columns - 1) * pitch * 0.5f;
  for (int i = 0; i < sockets; ++i) {
    const int row = i / columns, column = i % columns;
    const Vec3 at{left + column * pitch, deckY + 0.12f, front + 0.35f + row * pitch + 0.15f};
    art::Block(body, "cradle", {0.6f, 0.06f, 0.62f}, m.socket, at + Vec3{0, -0.02f, 0});
    SceneObject& socket = Child(body, "socket", at + Vec3{0, 0.22f, 0});
    toy.batterySockets.emplace_back(&socket);
  }
  // Hinged at the far end; closing turns it down flat over the sockets.
  SceneObject& hinge = Child(body, "cover", {0, deckY + 0.72f, front + depth});
  art::BevelBlock(hinge, "lid", {bodyWidth + 0.1f, 0.1f, depth + 0.05f}, m.toyLid, {0, 0, -depth * 0.5f});
  art::Block(hinge, "handle", {bodyWidth * 0.4f, 0.12f, 0.12f}, m.toyTrim, {0, 0.08f, -depth + 0.12f});
  // The lid's inside faces the chain while it stands open: a charge screen
  // with a lit bolt (its top is the lid's free end).
  const float screenWidth = bodyWidth * 0.8f, screenDepth = depth * 0.78f;
  art::Block(hinge, "screen", {screenWidth, 0.02f, screenDepth}, m.board, {0, -0.06f, -depth * 0.5f});
  art::Block(hinge, "screen frame", {screenWidth + 0.12f, 0.015f, screenDepth + 0.12f}, m.toyTrim,
             {0, -0.052f, -depth * 0.5f});
  const float bolt = screenDepth * 0.5f;
  const struct {
    float x, z, length, angle;
  } strokes[] = {{0.07f, -0.64f, bolt, -28}, {0, -0.5f, screenWidth * 0.22f, 90}, {-0.07f, -0.36f, bolt, -28}};
  for (const auto& st : strokes)
    art::Block(hinge, "bolt", {0.2f, 0.02f, st.length}, m.lamp, {st.x * screenWidth, -0.075f, st.z * depth})
        .GetTransform()
        .SetLocalEulerAngles({0, st.angle, 0});
  hinge.GetTransform().SetLocalEulerAngles({115, 0, 0});
  toy.cover = &hinge;
}

// Sockets in a row down the road, a cable from each to the next and on along
// the road's right edge to a tower whose cabin the spark lifts. The tower
// stands `towerDistance` past the last socket: the chain completes the row at
// the last socket and runs on, so a tower beside the sockets would already be
// behind the camera when the spark reached it.
void BuildChainToy(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const PropMaterials& m = Props();
  const int count = std::max(1, PieceInt(data, "sockets"));
  const float spacing = PieceFloat(data, "spacing");
  const float last = (count - 1) * spacing;
  const float towerZ = last + PieceFloat(data, "towerDistance");
  constexpr float towerX = 4.6f, edgeX = 3.4f, rowX = 0.75f, cableY = 0.03f, sparkY = 0.3f;
  const std::string tag = PieceTag(data);

  auto& toy = piece.AddComponent<ChainToy>();
  for (int i = 0; i < count; ++i) {
    SceneObject& socket = Child(piece, "chain socket", {0, 0, i * spacing});
    socket.SetTag(tag);
    Trigger(socket, {1.3f, 1.0f, 1.0f}, {0, 0.5f, 0});
    // Child 0: the socket's own cap, switched on once a battery sits in it.
    SceneObject& cap = Child(socket, "cap", {0, -0.05f, 0});
    cap.AddComponent<engine::BoxCollider>(Vec3{1.1f, 0.1f, 0.6f}).SetEnabled(false);
    art::Block(cap, "cradle", {1.3f, 0.1f, 0.75f}, m.socket, {0, 0.01f, 0});
    for (float side : {-1.0f, 1.0f})
      art::Block(cap, "contact", {0.08f, 0.34f, 0.34f}, m.metal, {side * 0.6f, 0.22f, 0});
    SceneObject& light = art::Shape(cap, "light", engine::MakeSphere(0.1f, 12, 8), m.socketWaiting, {0, 0.14f, 0.46f});
    auto& glow = socket.AddComponent<SocketGlow>();
    glow.light = light.GetComponent<engine::MeshRenderer>();
    glow.poweredMat = m.socketPowered;
    glow.waitingTag = tag;
    toy.sockets.emplace_back(&socket);
  }
  // The cable's corners, from the row to the tower's foot.
  const Vec3 corners[] = {{rowX, cableY, -0.3f}, {rowX, cableY, last}, {edgeX, cableY, last + 1.5f},
                          {edgeX, cableY, towerZ}, {towerX - 0.6f, cableY, towerZ}};
  for (size_t i = 0; i + 1 < std::size(corners); ++i) Cable(piece, corners[i], corners[i + 1], m.cable);

  // The tower and its cabin (the elevator the path ends on).
  // Larger than the sockets: it is seen from afar.
  SceneObject& tower = Child(piece, "tower", {towerX, 0, towerZ});
  tower.GetTransform().SetLocalScale({1.4f, 1.4f, 1.4f});
  for (float side : {-1.0f, 1.0f})
    art::Block(tower, "rail", {0.16f, 4.4f, 0.16f}, m.tower, {side * 0.55f, 2.2f, 0.5f});
  art::BevelBlock(tower, "base", {1.6f, 0.2f, 1.6f}, m.darkMetal, {0, 0.1f, 0.5f});
  art::BevelBlock(tower, "top", {1.4f, 0.16f, 0.5f}, m.tower, {0, 4.45f, 0.5f});
  SceneObject& lamp = art::Shape(tower, "lamp", engine::MakeSphere(0.26f, 16, 10), m.lamp, {0, 4.8f, 0.5f});
  SceneObject& cabin = Child(tower, "cabin", {0, 0.6f, 0.5f});
  art::BevelBlock(cabin, "box", {0.9f, 0.8f, 0.9f}, m.cabin, {0, 0.4f, 0});
  art::Block(cabin, "battery", {0.3f, 0.5f, 0.05f}, m.lamp, {0, 0.45f, -0.47f});

  // Along the sockets, then the cable, corner to corner (a smooth curve would
  // swing out over the water on the long run); the last point rides on the cabin.
  auto& path = Child(piece, "spark path").AddComponent<engine::SplinePath>();
  const Vec3 sharp{0, 0, 0};  // no handles: straight from point to point
  for (const Vec3& p : {Vec3{0, sparkY, 0}, Vec3{0, sparkY, last}, Vec3{edgeX, sparkY, last + 1.5f},
                        Vec3{edgeX, sparkY, towerZ}, Vec3{towerX - 0.6f, sparkY, towerZ},
                        Vec3{towerX, 0.84f, towerZ + 0.7f}})
    path.AppendLocalPoint({p, sharp, sharp});
  SceneObject& spark = Child(piece, "spark");
  art::Shape(spark, "core", engine::MakeSphere(0.3f, 12, 8), m.spark);
  art::Shape(spark, "halo", engine::MakeTorus(0.5f, 0.07f, 20, 6), m.spark).GetTransform().SetLocalEulerAngles(
      {90, 0, 0});
  auto& follower = spark.AddComponent<engine::SplineFollower>();
  follower.SetPath(&path);
  follower.applyRotation = false;
  spark.SetActive(false);

  // The cabin rides up, the lamp pops: played when the spark arrives.
  auto& rise = cabin.AddComponent<engine::TweenAnimation>();
  rise.kind = engine::TweenKind::LocalMoveY;
  rise.endValue = {3.4f, 0, 0, 0};
  rise.duration = 1.0f;
  rise.ease = engine::Ease::InOutSine;
  auto& pop = lamp.AddComponent<engine::TweenAnimation>();
  pop.kind = engine::TweenKind::PunchScale;
  pop.endValue = {0.6f, 0.6f, 0.6f, 0};
  pop.duration = 0.6f;
  pop.loops = 3;

  toy.electricFX = &follower;
  toy.splinePath = &path;
  toy.elevatorOrigin = &cabin;
  toy.animations = {&rise, &pop};
}

void BuildHelicopter(SceneObject& piece, const PieceData&, const PieceContext&) {
  const PropMaterials& m = Props();
  // The nose points to +z and the tail boom reaches back along -z, so the box is shifted 0.4
  // backwards and covers z -2.5 to 1.7.
  Trigger(piece, {2.4f, 1.8f, 4.2f}, {0, 0.9f, -0.4f});
  // All visible parts hang under this child. Helicopter::Play tilts it and moves it forward, so
  // the propellers go along while the piece itself only rises.
  SceneObject& body = Child(piece, "body", {0, 0.75f, 0});
  art::Shape(body, "cabin", engine::MakeSphere(0.7f, 20, 14), m.heliBody).GetTransform().SetLocalScale({1, 0.9f, 1.35f});
  art::Shape(body, "cockpit", engine::MakeSphere(0.5f, 16, 10), m.cockpit, {0, 0.14f, 0.5f})
      .GetTransform()
      .SetLocalScale({1, 0.8f, 1});
  art::Block(body, "boom", {0.18f, 0.18f, 1.9f}, m.heliBody, {0, 0.12f, -1.55f});
  art::Block(body, "fin", {0.06f, 0.55f, 0.35f}, m.toyTrim, {0, 0.38f, -2.4f});
  for (float side : {-1.0f, 1.0f}) {
    art::Block(body, "skid", {0.08f, 0.08f, 1.7f}, m.darkMetal, {side * 0.5f, -0.7f, 0});
    art::Block(body, "strut", {0.06f, 0.3f, 0.06f}, m.darkMetal, {side * 0.5f, -0.55f, 0.35f});
  }
  art::Shape(body, "mast", engine::MakeCylinder(0.07f, 0.3f, 10, true), m.darkMetal, {0, 0.72f, 0});
  // Its crossed blades lie flat in x and z, matching the spin about y that Helicopter::Play gives
  // it.
  SceneObject& big = Child(body, "big propeller", {0, 0.86f, 0});
  art::Block(big, "blade", {3.4f, 0.04f, 0.2f}, m.darkMetal, {0, 0, 0});
  art::Block(big, "blade", {0.2f, 0.04f, 3.4f}, m.darkMetal, {0, 0, 0});
  // These blades stand upright in x and y, because this propeller is spun about z.
  SceneObject& small = Child(body, "small propeller", {0, 0.3f, -2.62f});
  art::Block(small, "blade", {0.8f, 0.08f, 0.04f}, m.metal, {0, 0, 0});
  art::Block(small, "blade", {0.08f, 0.8f, 0.04f}, m.metal, {0, 0, 0});
  auto& heli = piece.AddComponent<Helicopter>();
  heli.bigPropeller = &big;
  heli.smallPropeller = &small;
  heli.root = &body;
}

// A board on a post facing the chain: four battery outlines whose bars light.
void BuildBatteryLights(SceneObject& piece, const PieceData&, const PieceContext&) {
  const PropMaterials& m = Props();
  Trigger(piece, {3.4f, 3.4f, 0.4f}, {0, 1.7f, 0});
  art::Block(piece, "post", {0.18f, 2.0f, 0.18f}, m.darkMetal, {0, 1.0f, 0.1f});
  SceneObject& panel = Child(piece, "panel", {0, 2.6f, 0});
  art::BevelBlock(panel, "board", {3.3f, 1.4f, 0.12f}, m.board, {0, 0, 0});
  art::Block(panel, "frame", {3.45f, 0.1f, 0.16f}, m.toyTrim, {0, 0.72f, 0});
  art::Block(panel, "frame", {3.45f, 0.1f, 0.16f}, m.toyTrim, {0, -0.72f, 0});
  auto& lights = piece.AddComponent<BatteryAnimation>();
  for (int i = 0; i < 4; ++i) {
    const float x = -1.2f + 0.8f * static_cast<float>(i);
    art::Block(panel, "shell", {0.5f, 0.95f, 0.05f}, m.batteryOff, {x, -0.05f, -0.08f});
    art::Block(panel, "tip", {0.22f, 0.1f, 0.05f}, m.batteryOff, {x, 0.48f, -0.08f});
    SceneObject& bar = art::Block(panel, "charge", {0.38f, 0.82f, 0.05f}, m.batteryLit, {x, -0.05f, -0.12f});
    bar.SetActive(false);
    lights.batteryImages.emplace_back(&bar);
  }
}

void BuildSocketGenerator(SceneObject& piece, const PieceData&, const PieceContext&) {
  const PropMaterials& m = Props();
  Trigger(piece, {2.2f, 2.2f, 1.8f}, {0, 1.1f, 0});
  art::Block(piece, "housing", {2.0f, 1.2f, 1.5f}, m.darkMetal, {0, 0.6f, 0});
  art::Block(piece, "stripe", {2.05f, 0.22f, 1.55f}, m.hazard, {0, 0.35f, 0});
  for (float side : {-1.0f, 1.0f}) {
    art::Shape(piece, "coil", engine::MakeCylinder(0.28f, 0.9f, 16, true), m.copper, {side * 0.55f, 1.65f, 0});
    art::Shape(piece, "coil cap", engine::MakeSphere(0.2f, 12, 8), m.metal, {side * 0.55f, 2.18f, 0});
  }
  SceneObject& ring = art::Shape(piece, "ring", engine::MakeTorus(0.75f, 0.06f, 28, 8), m.coil, {0, 2.0f, 0});
  // Decoration that needs no Play: it turns from the moment the piece is built, 360 degrees every
  // 3 s, or 120 a second.
  engine::tweens::LocalRotateBy(ring.GetTransform(), {0, 360, 0}, 3.0f)
      .WithEase(engine::Ease::Linear)
      .WithLoops(-1, engine::LoopType::Incremental);
  art::Block(piece, "plug", {0.5f, 0.4f, 0.25f}, m.socket, {0, 0.8f, -0.8f});
  piece.AddComponent<SocketGenerator>();
}

// A stretch of road in lanes, one tinted pad per group; the pad rides with
// its group, so where the shuffle put each group shows.
void BuildSocketRoad(SceneObject& piece, const PieceData& data, const PieceContext&) {
  const PropMaterials& m = Props();
  const PieceKind* kind = FindPieceKind(data.kind);
  const int groups = kind ? kind->socketGroups : 3;
  const bool wide = groups == 4;
  const float step = wide ? 4.0f : PieceFloat(data, "xPos");
  const float first = wide ? -6.0f : -step;
  const float length = PieceFloat(data, "length");
  const float width = step * static_cast<float>(groups);
  Trigger(piece, {width, 0.5f, length}, {0, 0.25f, length * 0.5f});
  for (float end : {0.0f, length})
    art::Block(piece, "edge", {width, 0.03f, 0.3f}, m.hazard, {0, 0.015f, end});
  std::vector<engine::Weak<SceneObject>> containers;
  for (int g = 0; g < groups; ++g) {
    SceneObject& group = Child(piece, "group", {first + step * static_cast<float>(g), 0, 0});
    group.AddComponent<SocketGroup>().group = g;
    art::Block(group, "pad", {step * kSocketLaneShare, 0.02f, length - 0.4f}, m.lanes[g % 4],
               {0, 0.012f, length * 0.5f});
    containers.emplace_back(&group);
  }
  if (wide) {
    piece.AddComponent<RandomSocketWideRoad>().containers = std::move(containers);
  } else {
    auto& road = piece.AddComponent<RandomSocketRoad>();
    road.xPos = step;
    road.containers = std::move(containers);
  }
}

}  // namespace

void RegisterToyPieces(const ChainPieceWiring& wiring) {
  RegisterPieceBehaviour("toy", Batched(BuildToy, wiring));
  RegisterPieceBehaviour("chain-toy", Batched(BuildChainToy));
  RegisterPieceBehaviour("helicopter", Batched(BuildHelicopter));
  RegisterPieceBehaviour("battery-lights", Batched(BuildBatteryLights));
  RegisterPieceBehaviour("socket-generator", Batched(BuildSocketGenerator));
  RegisterPieceBehaviour("socket-road", Batched(BuildSocketRoad));
  RegisterPieceBehaviour("socket-wide-road", Batched(BuildSocketRoad));
}

}  // namespace game
