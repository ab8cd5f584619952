// Every finish kind, played in-process by the built-in player in a portrait
// and a landscape window: while the finish pays, its paying element stays
// inside the frame and out from under the HUD (the top bar, the finish's
// tally, the banner). The wheel was cropped with its pointer under the level
// label; the tower's top and the bonus pad's jump happened under the HUD, and
// then the tower was seen only two rows at a time.
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Screen.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/finish/BonusWheel.h"
#include "game/finish/Finish.h"
#include "game/finish/VerticalFinisCameraController.h"
#include "game/finish/VerticalFinish.h"
#include "game/wiring/GameAssets.h"

#include "support/OneLevelContent.h"
#include "support/WiredSession.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

engine::SceneObject* Named(engine::Transform& root, const std::string& name) {
  if (root.Owner().Name() == name) return &root.Owner();
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (SceneObject* found = Named(*root.GetChild(i), name)) return found;
  return nullptr;
}

// Grows `box` to hold the screen point of `world`; false when it is behind the camera.
bool Hold(std::optional<Rect>& box, const engine::Camera& camera, const Vec3& world) {
  const Vec3 s = camera.WorldToScreenPoint(world);
  if (s.z <= camera.nearClip) return false;
  const Vec2 p{s.x, s.y};
  box = box ? Rect::FromMinMax(glm::min(box->Min(), p), glm::max(box->Max(), p)) : Rect{p.x, p.y, 0, 0};
  return true;
}

// Where the objects' meshes fall on the screen; none when any is behind the camera.
std::optional<Rect> OnScreen(const std::vector<SceneObject*>& elements, const engine::Camera& camera) {
  std::optional<Rect> box;
  for (const SceneObject* element : elements)
    for (const auto* r : element->GetComponentsInChildren<engine::MeshRenderer>()) {
      const auto* filter = r->Owner().GetComponent<engine::MeshFilter>();
      if (!filter || !filter->SharedMesh()) continue;
      for (const Vec3& v : filter->SharedMesh()->Positions())
        if (!Hold(box, camera, r->GetTransform().TransformPoint(v))) return std::nullopt;
    }
  return box;
}

// A socket's spot, a battery's size around it.
std::optional<Rect> SpotOnScreen(const Vec3& at, const engine::Camera& camera) {
  std::optional<Rect> box;
  for (int i = 0; i < 8; ++i)
    if (!Hold(box, camera, at + Vec3{i & 1 ? 0.4f : -0.4f, i & 2 ? 0.4f : -0.4f, i & 4 ? 0.4f : -0.4f}))
      return std::nullopt;
  return box;
}

// The HUD's pieces on screen now, what lies over the run: the top bar, the
// finish's tally, the level's caption and progress bar, the banner.
bool PartOfTheHud(const engine::Transform& t) {
  if (t.Owner().Name() == "Level" || t.Owner().Name() == "Progress")
    return t.Parent() && t.Parent()->Owner().Name() == "InGamePanel";
  for (const engine::Transform* at = &t; at; at = at->Parent()) {
    const std::string& name = at->Owner().Name();
    if (name == "TopBar" || name == "FinishTally" || name == "Banner") return true;
  }
  return false;
}

std::vector<std::pair<std::string, Rect>> HudRects() {
  std::vector<std::pair<std::string, Rect>> out;
  for (const auto* rect : engine::FindObjectsOfType<engine::RectTransform>()) {
    const SceneObject& o = rect->Owner();
    const bool drawn = o.GetComponent<engine::Image>() || o.GetComponent<engine::Label>();
    if (drawn && o.ActiveInHierarchy() && PartOfTheHud(rect->GetTransform()))
      out.emplace_back(o.Name(), rect->GetScreenRect());
  }
  return out;
}

struct FramingCase {
  const char* name;
  const char* finish;
  int width, height;
};

void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.name << " " << c.width << "x" << c.height; }

class FinishFraming : public ::testing::TestWithParam<FramingCase> {
 protected:
  ~FinishFraming() override {
    game.reset();
    engine::Screen::SetSize(540, 960);
  }
  game_test::OneLevelContent content{std::string("framing-") + GetParam().name + std::to_string(GetParam().width),
                                     GetParam().finish};
  std::unique_ptr<game_test::WiredSession> game;
};

// Where the element that pays at this moment of the finish falls on the
// screen: none when nothing pays yet.
enum class TowerPhase { Climbing, Framed, Jumping, OnThePad };

std::optional<std::optional<Rect>> PayingElement(const std::string& kind, SceneObject& finish, TowerPhase tower,
                                                 const engine::Camera& camera) {
  engine::Transform& piece = finish.GetTransform();
  std::vector<SceneObject*> parts;
  if (kind == "Plain") parts = {Named(piece, "EndCollider")};
  if (kind == "Bulb") parts = {Named(piece, "converter")};
  if (kind == "Crowd") parts = {Named(piece, "crowd")};
  if (kind == "Wheel") parts = {Named(piece, "wheel"), Named(piece, "pointer")};
  // The tower: the socket the last battery climbed into; once the camera is
  // back from following the jump, the end of the bonus pad the chain runs into.
  if (kind == "Tower" && tower == TowerPhase::Jumping) return std::nullopt;
  if (kind == "Tower" && tower == TowerPhase::OnThePad) parts = {Named(piece, "EndCollider")};
  if (kind == "Tower" && (tower == TowerPhase::Climbing || tower == TowerPhase::Framed)) {
    const auto* sockets = finish.GetComponent<game::VerticalFinish>();
    const int seated = std::min(sockets->EmptySocketIndex(), static_cast<int>(sockets->batterySockets.size()));
    if (seated == 0) return std::nullopt;
    const auto socket =
        SpotOnScreen(sockets->batterySockets[static_cast<size_t>(seated - 1)]->GetTransform().Position(), camera);
    if (tower == TowerPhase::Climbing || !socket) return socket;
    // Once the camera has eased back the climb reads against the whole
    // tower: its top, the beacon, stands in the frame as well.
    const auto top = OnScreen({Named(piece, "beacon")}, camera);
    if (!top) return top;
    return Rect::FromMinMax(glm::min(socket->Min(), top->Min()), glm::max(socket->Max(), top->Max()));
  }
  return OnScreen(parts, camera);
}

TEST_P(FinishFraming, ThePayingElementIsInTheFrameAndClearOfTheHud) {
  const FramingCase& c = GetParam();
  engine::Screen::SetSize(c.width, c.height);
  game_test::WiredSession::Options options;
  options.contentDir = content.Root();
  game = std::make_unique<game_test::WiredSession>(options);
  const game::GameChannels& channels = game->Assets().channels;
  bool reached = false, won = false;
  TowerPhase tower = TowerPhase::Climbing;
  std::optional<double> landed;
  std::optional<double> reachedAt;
  for (auto* channel : {channels.onReachedFinish, channels.onReachedBulbFinish, channels.onReachedMobFinish,
                        channels.onReachedFortuneFinish})
    channel->Subscribe([&] {
      reached = true;
      if (!reachedAt) reachedAt = game->rt->GetClock().Time();
    });
  channels.onGameWon->Subscribe([&] { won = true; });
  channels.onFinishAllSocketsReserved->Subscribe([&] { tower = TowerPhase::Jumping; });
  channels.onFinishFulled->Subscribe([&] { landed = game->rt->GetClock().Time(); });
  game->Start();

  const std::string kind = c.name;
  int checked = 0;
  std::optional<std::string> fault;
  for (int frame = 0; frame < 60 * 120 && !won && !fault; ++frame) {
    game->rt->Step();
    const engine::CameraRig* rig = engine::CameraRig::Find();
    const engine::Camera* camera = engine::Camera::Main();
    const double now = game->rt->GetClock().Time();
    if (tower == TowerPhase::Climbing && reachedAt &&
        now > *reachedAt + game::VerticalFinisCameraController::kTowerViewSeconds)
      tower = TowerPhase::Framed;
    if (landed && now > *landed + game::VerticalFinisCameraController::kReturnSeconds) tower = TowerPhase::OnThePad;
    if (!reached || !rig || !camera || rig->IsBlending()) continue;
    // The finish's own framing: the wheel's once it is full, the others' from the line on.
    auto* finish = engine::FindFirstObjectOfType<game::Finish>();
    const auto* live = rig->LiveCamera();
    if (!finish || !live || !live->GetTransform().IsChildOf(finish->GetTransform())) continue;
    const auto paying = PayingElement(kind, finish->Owner(), tower, *camera);
    if (!paying) continue;
    const std::optional<Rect>& at = *paying;
    const std::string when = "frame " + std::to_string(frame);
    if (!at) {
      fault = when + ": behind the camera";
      continue;
    }
    constexpr float kSlack = 2;
    if (at->x < -kSlack || at->y < -kSlack || at->x + at->width > c.width + kSlack ||
        at->y + at->height > c.height + kSlack)
      fault = when + ": outside the frame (" + std::to_string(at->x) + ", " + std::to_string(at->y) + ", " +
              std::to_string(at->width) + " x " + std::to_string(at->height) + ")";
    for (const auto& [name, hud] : HudRects())
      if (!at->Intersect(hud).IsEmpty())
        fault = when + ": under the HUD's " + name + " (at " + std::to_string(at->x) + ", " + std::to_string(at->y) +
                ", " + std::to_string(at->width) + " x " + std::to_string(at->height) + ")";
    ++checked;
  }
  EXPECT_TRUE(won);
  EXPECT_GT(checked, 30) << "frames framed by the finish's own camera";
  EXPECT_FALSE(fault) << *fault;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FinishFraming,
    ::testing::ValuesIn(std::vector<FramingCase>{
        {"Plain", R"({"kind": "plain"})", 540, 960},
        {"Bulb", R"({"kind": "bulb"})", 540, 960},
        {"Crowd", R"({"kind": "mob", "crowd": 36, "gates": 3, "gateStep": 5})", 540, 960},
        {"Tower", R"({"kind": "vertical", "sockets": 12, "bonusCoins": 10})", 540, 960},
        {"Wheel", R"({"kind": "fortune", "sockets": 10})", 540, 960},
        {"Plain", R"({"kind": "plain"})", 1280, 720},
        {"Bulb", R"({"kind": "bulb"})", 1280, 720},
        {"Crowd", R"({"kind": "mob", "crowd": 36, "gates": 3, "gateStep": 5})", 1280, 720},
        {"Tower", R"({"kind": "vertical", "sockets": 12, "bonusCoins": 10})", 1280, 720},
        {"Wheel", R"({"kind": "fortune", "sockets": 10})", 1280, 720}}),
    [](const auto& p) { return std::string(p.param.name) + std::to_string(p.param.width); });

}  // namespace
