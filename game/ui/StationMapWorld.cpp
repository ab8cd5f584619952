/*
 * Builds an island in the 3D world with one spot for each entry of the station list, and returns
 * it switched off. Each spot gets a building, a locked marker, two price tags, a close-up lens and
 * an unlock flash, and the returned look carries handles to these so that the caller can switch
 * them as the station's state changes. Three small components then work by themselves while
 * active: one fits the lenses to the screen's shape, one replays the flash, and one swaps the
 * global shadow settings. The last reads the close-up lenses' active state, so switching such a
 * lens on also sharpens the shadows.
 */
#include "game/ui/StationMapWorld.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Screen.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/art/PieceArt.h"
#include "game/art/Shapes.h"
#include "game/content/CollectionContent.h"
#include "game/flow/ProjectLayers.h"
#include "game/ui/CollectionSprites.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiSprites.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

// The overview lens's place relative to the map's root. The tags take their tilt from it too, so
// moving the lens also turns them.
constexpr Vec3 kMapCameraOffset{0, 34, -30};
constexpr float kSignScale = 0.01f;

// A flat card floating over a spot, turned to face the map's camera.
engine::RectTransform& FloatingTag(SceneObject& parent, const char* name, Vec3 at, engine::Vec2 size, Color color) {
  SceneObject& o = engine::CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  // One direction for all tags, opposite to the lens's offset: they lie parallel to each other
  // instead of each aiming at the lens.
  o.GetTransform().SetRotation(engine::LookRotation(-kMapCameraOffset));
  // Turns canvas units into world units at 0.026 each, so a tag 340 wide is about 8.8 across.
  o.GetTransform().SetLocalScale(Vec3{kSignScale * 2.6f});
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(size);
  o.AddComponent<engine::Canvas>(engine::CanvasMode::WorldSpace);
  o.AddComponent<engine::Image>(color).SetSprite(sprites::Panel(64, 64, 28));
  // The target is a local height, not a step: a tag placed at 2.6 bobs between 2.6 and 2.95,
  // without end.
  engine::tweens::LocalMoveY(o.GetTransform(), at.y + 0.35f, 0.9f)
      .WithEase(engine::Ease::InOutSine)
      .WithLoops(-1, engine::LoopType::Yoyo);
  return rect;
}

// The flash of an unlock: swells and fades away each time it is shown.
class UnlockFlash : public engine::Component {
 public:
  // Starts from a small scale each time, because the last showing ended at zero. The swell is over
  // at 0.45 s and the shrinking starts at 0.6 s, leaving a short hold; by 0.95 s nothing is
  // visible. The object itself stays active, so it has to be switched off and on again to replay.
  void OnActivate() override {
    engine::Transform& t = GetTransform();
    t.SetLocalScale(Vec3{0.2f});
    engine::tweens::Scale(t, 1.4f, 0.45f).WithEase(engine::Ease::OutBack);
    engine::tweens::Scale(t, 0.0f, 0.35f).WithDelay(0.6f).WithEase(engine::Ease::InQuad);
  }
};

// Widens a lens on tall screens so the view keeps at least `minWidthDegrees` across.
class WideEnoughLens : public engine::Component {
 public:
  float heightDegrees = 50;
  float minWidthDegrees = 40;
  void OnActivate() override { Fit(); }
  void OnLateUpdate() override { Fit(); }

 private:
  // Turns the wanted width into the height angle that gives it, tan(height/2) = tan(width/2) /
  // aspect, and takes the larger of that and heightDegrees. With 58 and 44, an upright screen of
  // aspect 0.5 needs about 78 degrees and gets them; at 16:9 about 26 would do, so 58 stays. It
  // runs each late update, so a resized window is followed.
  void Fit() {
    auto* lens = Owner().GetComponent<engine::VirtualCamera>();
    const float aspect = engine::Screen::Aspect();
    // Without a lens, or with a screen of no size yet, the angle is left as it was; this also
    // keeps the division below from a zero aspect.
    if (!lens || aspect <= 0) return;
    const float needed = 2 * std::atan(std::tan(minWidthDegrees * 0.5f * engine::kDeg2Rad) / aspect) / engine::kDeg2Rad;
    lens->fieldOfView = std::max(heightDegrees, needed);
  }
};

// The map's round meshes, made once: every "Game" scene builds the map anew.
struct MapMeshes {
  engine::MeshPtr sea = engine::MakePlane(220, 220);
  engine::MeshPtr island = engine::MakeCylinder(27, 0.8f, 48, true);
  engine::MeshPtr beach = engine::MakeCylinder(28.5f, 0.5f, 48, true);
  engine::MeshPtr trunk = engine::MakeCylinder(0.2f, 1.0f, 8, true);
  engine::MeshPtr trees[2] = {engine::MakeSphere(1.1f, 12, 8), engine::MakeSphere(1.1f + 0.3f, 12, 8)};
  engine::MeshPtr ring = engine::MakeTorus(2.0f, 0.12f, 40, 6);
  engine::MeshPtr pad = engine::MakeCylinder(1.8f, 0.1f, 32, true);
  engine::MeshPtr flash = engine::MakeSphere(2.2f, 16, 10);
  // The stations' buildings.
  engine::MeshPtr pylon = engine::MakeCylinder(0.22f, 2.6f, 16, true);
  engine::MeshPtr cell = engine::MakeSphere(0.45f, 16, 10);
  engine::MeshPtr chimney = engine::MakeCylinder(0.3f, 3.6f, 16, true);
  engine::MeshPtr coil = engine::MakeTorus(0.55f, 0.13f, 24, 8);
  engine::MeshPtr drum = engine::MakeCylinder(1.0f, 2.8f, 28, true);
  engine::MeshPtr band = engine::MakeTorus(1.02f, 0.1f, 32, 8);
  engine::MeshPtr mastCell = engine::MakeSphere(0.75f, 20, 12);
  engine::MeshPtr halo = engine::MakeTorus(1.0f, 0.06f, 32, 6);
  engine::MeshPtr rock = engine::MakeCylinder(2.0f, 1.2f, 10, true);
  engine::MeshPtr crag = engine::MakeCylinder(1.35f, 1.2f, 9, true);
  engine::MeshPtr top = engine::MakeCylinder(0.7f, 1.0f, 8, true);
  engine::MeshPtr rod = engine::MakeCylinder(0.1f, 2.4f, 10, true);
  engine::MeshPtr storm = engine::MakeSphere(0.9f, 16, 10);

  // The meshes are made at the first call and then live until the program ends, so they outlast
  // any scene that uses them.
  static const MapMeshes& Get() {
    static const MapMeshes meshes;
    return meshes;
  }
};

// The sun's shadows while the map shows: spread over the island from the
// overview, drawn finer around a station seen close up (the run's settings
// blur them there and leave self-shadowing stripes on the flat tops), and
// the run's own back when the map closes.
class MapShadows : public engine::Component {
 public:
  static constexpr float kOverviewDistance = 80, kCloseDistance = 18;
  static constexpr int kOverviewMapSize = 1024, kCloseMapSize = 2048;
  // The stations' close-up cameras, filled in by the builder. Weak, so a destroyed camera just
  // stops counting.
  std::vector<engine::Weak<SceneObject>> closeUps;

  // Saving must come before applying, or the map's own values would be kept as the run's. Applying
  // at once spares the first frame the old settings.
  void OnActivate() override {
    const engine::RenderSettings& r = engine::RenderSettings::Current();
    saved_ = {r.shadowDistance, r.shadowMapSize};
    OnLateUpdate();
  }
  // One close-up camera active in the hierarchy is enough for the fine setting. Distance over map
  // size falls from 80/1024 to 18/2048, about nine times finer, at the cost of shadows beyond 18
  // units.
  void OnLateUpdate() override {
    const bool close = std::any_of(closeUps.begin(), closeUps.end(), [](const engine::Weak<SceneObject>& c) {
      return c && c.Get()->ActiveInHierarchy();
    });
    engine::RenderSettings& r = engine::RenderSettings::Current();
    r.shadowDistance = close ? kCloseDistance : kOverviewDistance;
    r.shadowMapSize = close ? kCloseMapSize : kOverviewMapSize;
  }
  // The settings are global, so what OnActivate saved has to go back here; otherwise the run would
  // keep the map's shadows.
  void OnDeactivate() override {
    engine::RenderSettings& r = engine::RenderSettings::Current();
    r.shadowDistance = saved_.first;
    r.shadowMapSize = saved_.second;
  }

 private:
  // Placeholders until OnActivate overwrites them; they would be used only by an OnDeactivate with
  // no activation before it.
  std::pair<float, int> saved_{35.0f, 512};
};

// The camera needs a VirtualCamera of its own, else the fitting does nothing. The angles are set
// after the component is added, so a fit during the adding would use the defaults until the next
// late update.
void FitLens(SceneObject& camera, float heightDegrees, float minWidthDegrees) {
  auto& fit = camera.AddComponent<WideEnoughLens>();
  fit.heightDegrees = heightDegrees;
  fit.minWidthDegrees = minWidthDegrees;
}

// Each look its own building on a common base, so the stations read apart
// from the overview: they grow from a shed to a mountain of lightning.
SceneObject& Building(SceneObject& spot, const StationData& data) {
  SceneObject& model = Child(spot, "model");
  const MapMeshes& m = MapMeshes::Get();
  const Color color = data.color;
  auto wall = art::Paint("Station Wall", color, 0.4f, 30);
  auto dark = art::Paint("Station Roof", {0.2f, 0.22f, 0.3f, 1}, 0.5f, 40);
  auto metal = art::Paint("Station Metal", {0.7f, 0.73f, 0.8f, 1}, 0.7f, 60);
  auto glass = art::Glass("Station Glow", {0.6f, 1.0f, 0.55f, 0.9f}, {0.3f, 0.8f, 0.3f, 1});
  auto spark = art::Glass("Station Spark", {1.0f, 0.9f, 0.35f, 0.95f}, {0.9f, 0.75f, 0.2f, 1});
  // The base's top is at 0.3, and the parts stand on that height, placed by their middles: the
  // Depot's hall, 1.8 high at 1.2, reaches from 0.3 to 2.1, where its roof begins.
  art::Block(model, "base", {4.4f, 0.3f, 4.4f}, art::Paint("Station Base", {0.75f, 0.77f, 0.82f, 1}), {0, 0.15f, 0});
  // A look without a case here would leave the bare base.
  switch (data.look) {
    case StationLook::Depot:  // a shed and its charging post
      art::Block(model, "hall", {3.0f, 1.8f, 2.2f}, wall, {-0.3f, 1.2f, 0.4f});
      art::Block(model, "roof", {3.4f, 0.3f, 2.6f}, dark, {-0.3f, 2.25f, 0.4f});
      art::Shape(model, "pylon", m.pylon, dark, {1.4f, 1.6f, -1.2f});
      art::Shape(model, "cell", m.cell, glass, {1.4f, 3.1f, -1.2f});
      break;
    case StationLook::Works:  // a long hall, a chimney and a stack of glowing coils
      art::Block(model, "hall", {3.8f, 1.6f, 2.0f}, wall, {0, 1.1f, 0.8f});
      for (int i = 0; i < 3; ++i) {
        SceneObject& roof = art::Block(model, "roof", {1.3f, 0.2f, 2.2f}, dark,
                                       {-1.25f + 1.25f * static_cast<float>(i), 2.1f, 0.8f});
        // The same tilt on three slabs side by side makes a saw-tooth roof.
        roof.GetTransform().SetLocalEulerAngles({0, 0, 18});
      }
      art::Shape(model, "chimney", m.chimney, dark, {-1.4f, 1.8f, -0.8f});
      for (int i = 0; i < 4; ++i)
        art::Shape(model, "coil", m.coil, i % 2 ? metal : spark,
                   {1.2f, 0.55f + 0.3f * static_cast<float>(i), -1.1f});
      break;
    case StationLook::Yard: {  // a dynamo drum in its frame, with a control hut
      SceneObject& drum = art::Shape(model, "drum", m.drum, wall, {0, 1.55f, 0.3f});
      // Lays the cylinder on its side, along x. The band below needs the same turn to wrap around
      // it, and its radius of 1.02 keeps it just outside the drum's 1.0.
      drum.GetTransform().SetLocalEulerAngles({0, 0, 90});
      SceneObject& band = art::Shape(model, "band", m.band, spark, {0, 1.55f, 0.3f});
      band.GetTransform().SetLocalEulerAngles({0, 0, 90});
      // The drum ends at 1.4 on either side and the frame's inner faces are at 1.45, so they don't
      // touch.
      for (float x : {-1.6f, 1.6f}) art::Block(model, "frame", {0.3f, 2.4f, 0.6f}, dark, {x, 1.3f, 0.3f});
      art::Block(model, "hut", {1.2f, 1.0f, 1.0f}, metal, {1.2f, 0.8f, -1.4f});
      break;
    }
    case StationLook::Tower:  // a lattice mast with a cell glowing on top
      for (float x : {-0.9f, 0.9f})
        for (float z : {-0.9f, 0.9f}) {
          SceneObject& leg = art::Block(model, "leg", {0.18f, 5.0f, 0.18f}, wall, {x * 0.6f, 2.7f, z * 0.6f});
          leg.GetTransform().SetLocalEulerAngles({z * 6, 0, -x * 6});
        }
      for (int i = 0; i < 4; ++i) {
        // The rungs narrow on the way up: 1.5, 1.25, 1.0 and 0.75 wide, at heights from 1.0 to
        // 4.45.
        const float w = 1.5f - 0.25f * static_cast<float>(i);
        art::Block(model, "rung", {w, 0.12f, w}, dark, {0, 1.0f + 1.15f * static_cast<float>(i), 0});
      }
      art::Shape(model, "cell", m.mastCell, spark, {0, 5.6f, 0});
      art::Shape(model, "halo", m.halo, glass, {0, 5.6f, 0});
      break;
    case StationLook::Peak:  // a rock with a lightning rod and a storm cell over it
      // Rock, crag, top and rod each sink 0.1 into the part below, so no gap shows: the rock ends
      // at 1.5 and the crag begins at 1.4. Change one height and the parts above it must move too.
      art::Shape(model, "rock", m.rock, art::Paint("Station Rock", {0.45f, 0.42f, 0.48f, 1}, 0.1f, 8),
                 {0, 0.9f, 0});
      art::Shape(model, "crag", m.crag, art::Paint("Station Crag", {0.55f, 0.5f, 0.56f, 1}, 0.1f, 8),
                 {0.2f, 2.0f, 0.1f});
      art::Shape(model, "top", m.top, wall, {0.3f, 3.0f, 0.1f});
      art::Shape(model, "rod", m.rod, metal, {0.3f, 4.6f, 0.1f});
      art::Shape(model, "storm", m.storm, spark, {0.3f, 6.2f, 0.1f});
      break;
  }
  return model;
}

// A tag's line: an icon and a text side by side.
void TagLine(engine::RectTransform& tag, const engine::Sprite& icon, const std::string& text, Color textColor,
             float x, float textWidth, float y = 0) {
  // The icon goes in before the text, and the builder finds the price's text by that order. Here x
  // is the icon's middle; the text starts 40 to its right, which is half the icon plus a gap of
  // 10.
  ui::Picture(tag, "Icon", icon, ui::palette::kText, ui::at::kCentre, {60, 60}, {x, y});
  ui::TextStyle style;
  style.size = 50;
  style.color = textColor;
  style.outline = 0;
  style.shadow = false;
  ui::Text(tag, "Amount", text, style, ui::at::kCentre, {textWidth, 70}, {x + 40 + textWidth / 2, y});
}

}  // namespace

// The result's stations keep the order of the input, so one index serves both. An empty list still
// gives the island and its lens, with no roads or spots.
StationMapLook BuildStationMapWorld(SceneObject& parent, const std::vector<StationData>& stations) {
  StationMapLook out;
  const MapMeshes& meshes = MapMeshes::Get();
  SceneObject& root = Child(parent, "StationMap", kMapOrigin);
  out.root = &root;
  art::Shape(root, "sea", meshes.sea, art::Paint("Map Sea", {0.16f, 0.5f, 0.85f, 1}, 0.6f, 60),
             {0, -0.4f, 0});
  // The island's top is at 0.4, the height at which spots and trees are placed; the roads, centred
  // at 0.45, lie on it. The wider beach ends lower, at 0.15, and shows as a rim above the sea.
  art::Shape(root, "island", meshes.island,
             art::Paint("Map Grass", {0.42f, 0.76f, 0.36f, 1}, 0.1f, 8), {0, 0, 4});
  art::Shape(root, "beach", meshes.beach,
             art::Paint("Map Sand", {0.96f, 0.86f, 0.6f, 1}, 0.1f, 8), {0, -0.1f, 4});
  auto road = art::Paint("Map Road", {0.45f, 0.47f, 0.55f, 1}, 0.2f, 16);
  auto tree = art::Paint("Map Tree", {0.16f, 0.52f, 0.25f, 1}, 0.1f, 8);
  auto trunk = art::Paint("Map Trunk", {0.45f, 0.3f, 0.18f, 1}, 0.1f, 8);
  // Roads from each station to the next.
  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    // A station's `at` is a point on the ground: its y is the world's z. From (0, 0) to (3, 4) the
    // road is 5 long with its middle at (1.5, 2).
    const engine::Vec2 a = stations[i].at, b = stations[i + 1].at, d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    SceneObject& piece = art::Block(root, "road", {1.2f, 0.1f, length}, road, {(a.x + b.x) * 0.5f, 0.45f, (a.y + b.y) * 0.5f});
    // The block is long in z, so the yaw is measured from z, hence atan2(x, y); the road above
    // turns by about 37 degrees.
    piece.GetTransform().SetLocalEulerAngles({0, std::atan2(d.x, d.y) * engine::kRad2Deg, 0});
  }
  // A ring of trees around the stations.
  for (int i = 0; i < 18; ++i) {
    // Eighteen steps of 20 degrees close the circle. The radius cycles through 22, 23.5 and 25
    // around the island's middle, so even the outermost crown, 1.4 wide on each side, stays within
    // the island's 27.
    const float a = static_cast<float>(i) * 20.0f * engine::kDeg2Rad, r = 22.0f + static_cast<float>(i % 3) * 1.5f;
    const Vec3 at{std::sin(a) * r, 0.4f, 4 + std::cos(a) * r};
    art::Shape(root, "trunk", meshes.trunk, trunk, at + Vec3{0, 0.5f, 0});
    art::Shape(root, "tree", meshes.trees[i % 2], tree, at + Vec3{0, 1.8f, 0});
  }

  SceneObject& camera = Child(root, "MapCamera", kMapCameraOffset);
  camera.GetTransform().SetRotation(engine::LookRotation(Vec3{0, 0, 4} - kMapCameraOffset));
  auto& lens = camera.AddComponent<engine::VirtualCamera>();
  lens.priority = 60;
  // A starting value only: once the fitting below runs, the angle is 58 or more.
  lens.fieldOfView = 50;
  FitLens(camera, 58, 44);  // every station in view below the header, also upright and wide

  const auto locked = art::Glass("Locked Spot", {1, 1, 1, 0.55f}, {0.2f, 0.2f, 0.25f, 1});
  for (const StationData& data : stations) {
    StationSpotLook look;
    SceneObject& spot = Child(root, "Station", {data.at.x, 0.4f, data.at.y});
    spot.SetLayer(layers::kStation);
    // The box stands on the spot, from 0 to 4 in height, and is a little wider than the building's
    // base of 4.4.
    spot.AddComponent<engine::BoxCollider>(Vec3{5, 4, 5}).SetCenter({0, 2, 0});
    look.spot = &spot;
    look.model = &Building(spot, data);
    // A spot starts out locked: the building is hidden and the area shown. The caller swaps the
    // two on unlocking.
    look.model->SetActive(false);

    SceneObject& area = Child(spot, "area");  // shown while locked
    art::Shape(area, "ring", meshes.ring, locked, {0, 0.1f, 0});
    art::Shape(area, "pad", meshes.pad, art::Paint("Spot Pad", {0.3f, 0.62f, 0.3f, 1}),
               {0, 0.05f, 0});
    look.areaImage = &area;

    // Every locked station says what it is and what it costs; too dear, the
    // price stays in view beside the video that opens it instead.
    engine::RectTransform& name = FloatingTag(area, "name", {0, 5.0f, 0}, {340, 74}, {0.09f, 0.12f, 0.24f, 0.92f});
    ui::TextStyle nameStyle;
    nameStyle.size = 44;
    nameStyle.outline = 0;
    nameStyle.shadow = false;
    ui::Text(name, "Name", data.name, nameStyle, ui::at::kCentre, {320, 60}).SetShrinkToFit(true, 24);
    const std::string amount = std::to_string(data.price);
    // Allows 34 units a digit, so the tags grow with the price: "250" takes 102, which makes the
    // price tag 232 wide and the advert tag 342.
    const float amountWidth = 34.0f * static_cast<float>(amount.size());
    engine::RectTransform& price =
        FloatingTag(spot, "price", {0, 2.6f, 0}, {amountWidth + 130, 96}, ui::palette::kVolt);
    TagLine(price, sprites::Coin(), amount, ui::palette::kInk, -amountWidth / 2 - 20, amountWidth);
    // Child 1 is the amount, since TagLine adds the icon first. Anything inserted before it would
    // put the wrong object in this handle.
    look.priceLabelHolder = &price.GetTransform().GetChild(1)->Owner();
    look.priceContainer = &price.Owner();

    // Takes the same place as the price tag and starts active like it, so the caller has to choose
    // which of the two shows.
    engine::RectTransform& ad = FloatingTag(spot, "advert", {0, 2.6f, 0}, {amountWidth + 240, 96}, {0.2f, 0.23f, 0.33f, 1});
    ui::Picture(ad, "Lock", sprites::Lock(), ui::palette::kText, ui::at::kLeft, {50, 50}, {40, 0});
    TagLine(ad, sprites::Coin(), amount, ui::palette::kMuted, -amountWidth / 2 - 10, amountWidth);
    engine::Image& video = ui::Card(ad, "Video", ui::palette::kGreen, ui::at::kRight, {84, 76}, {-48, 0}, 24);
    ui::Picture(*video.GetRectTransform(), "Ad", sprites::AdBadge(), ui::palette::kText, ui::at::kCentre, {54, 54});
    look.rewardedContainer = &ad.Owner();

    SceneObject& near = Child(spot, "NearCamera", {7.5f, 6.5f, -10.0f});
    // Looks from the camera's place to just above the spot's ground. The place is written out
    // twice, here and in the line above; change both together.
    near.GetTransform().SetRotation(engine::LookRotation(Vec3{0, 0.2f, 0} - Vec3{7.5f, 6.5f, -10.0f}));
    auto& close = near.AddComponent<engine::VirtualCamera>();
    // Above the overview's 60, as the overview lens stays on while a close-up shows.
    close.priority = 70;
    close.fieldOfView = 45;
    FitLens(near, 45, 34);
    near.SetActive(false);
    look.nearCam = &near;

    SceneObject& burst = Child(spot, "unlock");
    // The flash scales this holder, not the sphere, so the sphere's height scales along: its
    // middle rises from 0.3 to 2.1 as it swells.
    art::Shape(burst, "flash", meshes.flash, art::Glass("Unlock Flash", {1.0f, 0.95f, 0.5f, 0.5f}, {0.9f, 0.8f, 0.3f, 1}),
               {0, 1.5f, 0});
    burst.AddComponent<UnlockFlash>();
    burst.SetActive(false);
    look.unlockParticle = &burst;
    out.stations.push_back(look);
  }
  auto& shadows = root.AddComponent<MapShadows>();
  // Done after the loop, when each station's close-up camera exists.
  for (const StationSpotLook& spot : out.stations) shadows.closeUps.push_back(spot.nearCam);
  // Last, once the whole tree is built; activating the root later is what brings the map and its
  // shadow settings in.
  root.SetActive(false);
  return out;
}

}  // namespace game
