#include "game/ui/ChainCountBadge.h"

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battery/Battery.h"
#include "game/battery/BatteryContainer.h"
#include "game/content/GameConfigs.h"
#include "game/flow/GameManager.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiSprites.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// The leading battery while a run is on and before the finish's tally takes over.
const Battery* Leader(const GameManager* manager) {
  if (!manager || !manager->IsGameStarted() || manager->IsGameEnded() || BatteryContainer::IsInstanceNull())
    return nullptr;
  const BatteryContainer& chain = BatteryContainer::Instance();
  if (chain.IsReachedFinish()) return nullptr;
  return chain.GetFirstBattery();
}

// `at` moved square to the view so that a badge of `half` world units each
// way lies wholly on screen, `margin` pixels in from its edges: a chain
// running along a curb would carry the badge past the side.
engine::Vec3 KeptOnScreen(const engine::Camera& camera, engine::Vec3 at, engine::Vec2 half, float margin) {
  const engine::Vec3 centre = camera.WorldToScreenPoint(at);
  if (centre.z <= camera.nearClip) return at;
  const engine::Transform& view = camera.GetTransform();
  const engine::Vec3 right = view.Right(), up = view.Up();
  // Pixels per world unit at the badge's depth, along each screen axis.
  const float perX = camera.WorldToScreenPoint(at + right).x - centre.x;
  const float perY = camera.WorldToScreenPoint(at + up).y - centre.y;
  if (perX <= 0 || perY <= 0) return at;
  auto inside = [margin](float c, float halfPixels, float extent) {
    const float lo = margin + halfPixels, hi = extent - margin - halfPixels;
    return lo > hi ? extent * 0.5f : std::clamp(c, lo, hi);
  };
  const float x = inside(centre.x, half.x * perX, static_cast<float>(engine::Screen::Width()));
  const float y = inside(centre.y, half.y * perY, static_cast<float>(engine::Screen::Height()));
  return at + right * ((x - centre.x) / perX) + up * ((y - centre.y) / perY);
}

}  // namespace

bool ChainCountBadge::IsShowing() const {
  const engine::SceneObject* b = badge.Get();
  return b && b->ActiveSelf();
}

void ChainCountBadge::OnLateUpdate() {
  engine::SceneObject* b = badge.Get();
  if (!b) return;
  const Battery* leader = gameConfigs ? Leader(gameManager) : nullptr;
  if (b->ActiveSelf() != (leader != nullptr)) b->SetActive(leader != nullptr);
  if (!leader) {
    shown_ = -1;
    return;
  }
  const GameConfigs& configs = *gameConfigs;
  engine::Transform& t = b->GetTransform();
  const engine::Vec3 base = leader->GetTransform().Position();
  // Square to the view, so the number reads on every bend of the road; to
  // the left of the "+N" that pickups raise on the right of the leader; and
  // as large on screen with a long chain as with a short one, whose camera is nearer.
  engine::Vec3 up{0, 1, 0}, left{0, 0, 0};
  zoom_ = 1;
  const engine::Camera* camera = engine::Camera::Main();
  if (camera) {
    const engine::Transform& view = camera->GetTransform();
    t.SetRotation(view.Rotation());
    left = -view.Right();
    zoom_ = std::clamp(glm::length(base - view.Position()) / kViewDistance, kMinZoom, kMaxZoom);
  }
  engine::Vec3 at = base + (up * configs.ChainBadgeHeight() + left * configs.ChainBadgeAside()) * zoom_;
  // Room for the pop's overshoot as well as the resting size.
  const float scale = RestingScale() * 1.25f;
  if (camera) at = KeptOnScreen(*camera, at, engine::Vec2{kWidth, kHeight} * (0.5f * scale), kScreenMargin);
  t.SetPosition(at);
  if (!pop_.IsActive()) t.SetLocalScale(engine::Vec3{RestingScale()});
  Show(BatteryContainer::Instance().GetBatteryCount());
}

float ChainCountBadge::RestingScale() const {
  return gameConfigs ? gameConfigs->ChainBadgeSize() * zoom_ / kHeight : 0.0f;
}

void ChainCountBadge::Show(int count) {
  if (count == shown_) return;
  const bool first = shown_ < 0;
  shown_ = count;
  if (engine::Label* l = countText.Get()) l->SetText("x" + std::to_string(count));
  // A slight pop on a change; a gate's batteries arriving one a frame ride on the pop already playing.
  engine::SceneObject* b = badge.Get();
  if (first || !b || pop_.IsActive()) return;
  engine::Transform& t = b->GetTransform();
  const float scale = RestingScale();
  t.SetLocalScale(engine::Vec3{scale});
  const float punch = scale * 0.25f;
  pop_ = engine::tweens::PunchScale(t, {punch, punch, punch}, 0.18f, 3, 1).BoundTo(*this);
}

ChainCountBadge& BuildChainCountBadge(GameConfigs* configs, GameManager* gameManager) {
  engine::Lifecycle::Batch batch(engine::Runtime::Current().GetLifecycle());
  engine::SceneObject& holder = engine::CreateObject("ChainCountBadge");
  auto& out = holder.AddComponent<ChainCountBadge>();
  out.gameConfigs = configs;
  out.gameManager = gameManager;

  engine::SceneObject& o = engine::CreateObject("Badge");
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({ChainCountBadge::kWidth, ChainCountBadge::kHeight});
  o.AddComponent<engine::Canvas>(engine::CanvasMode::WorldSpace);
  using namespace ui;
  const engine::Color pill{palette::kCardDeep.r, palette::kCardDeep.g, palette::kCardDeep.b, 0.88f};
  engine::Image& face = Card(rect, "Pill", pill, at::kCentre, {ChainCountBadge::kWidth, ChainCountBadge::kHeight},
                             {0, 0}, 32);
  face.SetRaycastTarget(false);
  engine::RectTransform& row = *face.GetRectTransform();
  Picture(row, "Battery", sprites::Battery(), palette::kText, at::kLeft, {46, 46}, {32, 0});
  TextStyle number;
  number.size = 38;
  number.outline = 3.5f;
  out.countText = &Text(row, "Count", "x0", number, at::kLeft, {92, 54}, {104, 2});
  o.SetActive(false);
  out.badge = &o;
  return out;
}

}  // namespace game
