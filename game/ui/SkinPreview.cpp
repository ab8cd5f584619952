/*
 * Builds a small 3D showroom for battery skins and keeps a camera framing it inside a given UI
 * area. BuildSkinShowroom makes the set, the turning battery and the lens, and wires up the two
 * components. SkinPreviewModel follows the selected skin and holds a change back while the shop is
 * rolling. SkinPreviewFraming places the lens again each late update, so it follows changes to the
 * window or the area.
 */
#include "game/ui/SkinPreview.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Screen.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/tween/Tweens.h"
#include "game/art/BatterySkins.h"
#include "game/art/PieceArt.h"
#include "game/art/Shapes.h"
#include "game/battery/BatterySkin.h"
#include "game/economy/SkinShop.h"

#include <algorithm>
#include <cmath>

namespace game {

void SkinPreviewFraming::OnLateUpdate() {
  auto* lens = Owner().GetComponent<engine::VirtualCamera>();
  const engine::RectTransform* room = area.Get();
  const engine::SceneObject* at = target.Get();
  if (!lens || !room || !at) return;
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  const engine::Rect r = room->GetScreenRect();
  // A zero size would divide by zero below, so the lens keeps its last pose instead.
  if (w <= 0 || h <= 0 || r.IsEmpty()) return;
  // Half the view's height at depth 1: a 32 degree lens gives about 0.287, so at depth 10 the view
  // is about 5.7 units tall. The larger of the two depths below wins, so the target fits both
  // ways.
  const float tanHalf = std::tan(lens->fieldOfView * 0.5f * engine::kDeg2Rad);
  const float aspect = w / h;
  // The depth at which the target fits the room, by its height and by its width.
  const float depth = std::max(targetSize.y / (2 * tanHalf * fill * r.height / h),
                               targetSize.x / (2 * tanHalf * aspect * fill * r.width / w));
  // The ray through the room's middle, in the lens's own frame, turned onto the view direction.
  const engine::Vec2 ndc{r.Center().x / w * 2 - 1, r.Center().y / h * 2 - 1};
  const engine::Vec3 ray = engine::Normalized(engine::Vec3{ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1});
  const engine::Vec3 view = engine::Normalized(viewDirection);
  // Read from the right: the inverse turns the ray onto the forward axis, then the second rotation
  // turns forward onto the view direction. The target so appears in the room's middle, not the
  // screen's.
  const engine::Quat rotation = engine::LookRotation(view) * glm::inverse(engine::LookRotation(ray, {0, 1, 0}));
  engine::Transform& t = GetTransform();
  t.SetRotation(rotation);
  // Depth runs along the lens's forward axis, but the step back follows the slanted ray, whose z
  // is the cosine between them: depth 8 with z 0.8 means 10 units.
  t.SetPosition(at->GetTransform().Position() - view * (depth / ray.z));
}

void SkinPreviewModel::OnActivate() {
  SelectedSkinChanges()
      .Subscribe([this](const int& index) {
        const SkinManager* s = shop.Get();
        // During a roll the new index is only held, and a later one replaces it. With nothing
        // shown yet (shown_ negative) it goes straight through, so the stand is not left waiting.
        if (s && s->IsRolling() && shown_ >= 0) {
          held_ = index;
          return;
        }
        Show(index, false);
      })
      .AddToActivePeriod(*this);
}

void SkinPreviewModel::OnUpdate() {
  if (!held_) return;
  const SkinManager* s = shop.Get();
  // The held skin comes out with the reveal once the roll ends, or if the shop no longer exists.
  if (s && s->IsRolling()) return;
  const int index = *held_;
  held_.reset();
  Show(index, true);
}

void SkinPreviewModel::Show(int index, bool reveal) {
  if (!gameConfigs) return;
  ApplyBatterySkin(meshFilter.Get(), meshRenderer.Get(), *gameConfigs, index);
  shown_ = index;
  if (!reveal) return;
  // A quick squash-and-grow, so the new skin reads as the prize arriving.
  engine::Transform& t = GetTransform();
  // The old tween has to end before the scale is read; a half-grown size would otherwise become
  // the new rest size.
  revealTween_.Kill(true);
  const engine::Vec3 rest = t.LocalScale();
  t.SetLocalScale(rest * 0.55f);
  revealTween_ = engine::tweens::Scale(t, rest, 0.3f).WithEase(engine::Ease::OutBack).BoundTo(*this);
}

namespace {
constexpr float kBatteryHeight = 2.4f;
}  // namespace

Showroom BuildSkinShowroom(engine::SceneObject& parent, const GameConfigs* configs, engine::RectTransform& area,
                           SkinManager* shop) {
  Showroom out;
  engine::SceneObject& room = Child(parent, "Showroom", kShowroomOrigin);
  art::Shape(room, "floor", engine::MakeCylinder(14, 0.2f, 48, true), art::Paint("Showroom Floor", {0.16f, 0.2f, 0.38f, 1}, 0.2f, 16),
             {0, -0.1f, 0});
  art::Shape(room, "stand", engine::MakeCylinder(1.5f, 0.5f, 40, true),
             art::Paint("Showroom Stand", {0.93f, 0.94f, 0.98f, 1}, 0.5f, 40), {0, 0.25f, 0});
  art::Shape(room, "rim", engine::MakeTorus(1.5f, 0.08f, 48, 8),
             art::Glass("Showroom Rim", {1.0f, 0.84f, 0.18f, 1}, {0.9f, 0.7f, 0.1f, 1}), {0, 0.5f, 0});

  // The battery stands on the stand, kBatteryHeight tall, and turns.
  engine::SceneObject& turn = Child(room, "turntable", {0, 0.5f, 0});
  // One turn takes seven seconds; linear easing and incremental loops carry the angle on without a
  // pause or jump at the seam.
  engine::tweens::LocalRotateBy(turn.GetTransform(), {0, 360, 0}, 7.0f)
      .WithEase(engine::Ease::Linear)
      .WithLoops(-1, engine::LoopType::Incremental);
  const engine::MeshPtr& mesh = BatterySkins::Shared().meshes.front();
  const engine::Bounds& bounds = mesh->GetBounds();
  // Scales whatever mesh comes first to the fixed height, with a floor against a flat one. A mesh
  // 1.2 tall with its lowest point at -0.6 gets scale 2 and is raised by 1.2, so its base meets
  // the stand.
  const float scale = kBatteryHeight / std::max(bounds.Size().y, 1e-3f);
  engine::SceneObject& battery = Child(turn, "battery", {0, -bounds.min.y * scale, 0});
  battery.GetTransform().SetLocalScale(engine::Vec3{scale});
  auto& filter = battery.AddComponent<engine::MeshFilter>(mesh);
  auto& renderer = battery.AddComponent<engine::MeshRenderer>(BatterySkins::Shared().defaultSkinMat);
  // Skin 9's crown, shown by the skin rule for that skin only.
  AddVisual(battery, "crown", BatterySkins::Shared().crownMesh, {BatterySkins::Shared().crownMaterial}, {0, 0, 0})
      .SetActive(false);
  auto& model = battery.AddComponent<SkinPreviewModel>();
  model.gameConfigs = configs;
  model.meshFilter = &filter;
  model.meshRenderer = &renderer;
  model.shop = shop;
  out.model = &model;

  engine::SceneObject& lens = Child(room, "ShopLens", {0, 3, -8});
  auto& camera = lens.AddComponent<engine::VirtualCamera>();
  camera.priority = 50;
  camera.fieldOfView = 32;
  auto& framing = lens.AddComponent<SkinPreviewFraming>();
  framing.area = &area;
  // The aim sits at 0.5 + 2.4 * 0.45 = 1.58, a little below the battery's middle at 1.7, and the
  // framed height of 3.1 leaves a margin around it.
  framing.target = &Child(room, "aim", {0, 0.5f + kBatteryHeight * 0.45f, 0});
  framing.targetSize = {3.2f, kBatteryHeight + 0.7f};
  // The lens starts inactive and is handed out, so the caller decides when it takes the view.
  lens.SetActive(false);
  out.lens = &lens;
  return out;
}

}  // namespace game
