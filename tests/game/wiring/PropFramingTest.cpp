// The shipped toy level, played in-process by the built-in player in a
// portrait and a landscape window: each powered prop's moment plays inside
// the run camera's frame. The full toy flew up behind the camera, the
// helicopter took off past the edge of the frame and the chain toy's spark
// and cabin moved after the chain had run past them.
#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "game/flow/GameManager.h"
#include "game/battery/ChainToy.h"
#include "game/battery/PoweredProps.h"
#include "game/battery/Toy.h"

#include "support/OneLevelContent.h"
#include "support/WiredSession.h"

#include <map>
#include <string>

namespace {

using engine::Vec3;

bool InFrame(const engine::Camera& camera, const Vec3& world) {
  const Vec3 s = camera.WorldToScreenPoint(world);
  return s.z > camera.nearClip && s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(engine::Screen::Width()) &&
         s.y <= static_cast<float>(engine::Screen::Height());
}

// Seconds a moment lasted and how many of them its moving part spent in the frame.
struct Moment {
  double seconds = 0;
  double seen = 0;
};

struct Window {
  int width, height;
};

void PrintTo(const Window& w, std::ostream* out) { *out << w.width << "x" << w.height; }

class PropFraming : public ::testing::TestWithParam<Window> {
 protected:
  ~PropFraming() override { engine::Screen::SetSize(540, 960); }
  game_test::OneLevelContent content{"props-" + std::to_string(GetParam().width), "", "toy-box"};
};

TEST_P(PropFraming, EveryPoweredPropsMomentPlaysInTheFrame) {
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  game_test::WiredSession::Options options;
  options.contentDir = content.Root();
  game_test::WiredSession game(options);
  game.Start();

  std::map<std::string, Moment> moments;
  std::map<std::string, double> started;
  // A moment runs for `length` seconds from the first frame `now` holds.
  auto track = [&](const std::string& name, bool now, double length, const Vec3& at, const engine::Camera& camera,
                   double dt) {
    const double t = game.rt->GetClock().Time();
    if (now && !started.count(name)) started[name] = t;
    if (!started.count(name) || t > started[name] + length) return;
    moments[name].seconds += dt;
    if (InFrame(camera, at)) moments[name].seen += dt;
  };

  bool sparkArrived = false;
  double cabinFrom = -1;
  for (int frame = 0; frame < 60 * 60 && !game.Assets().gameManager->IsGameEnded(); ++frame) {
    const double before = game.rt->GetClock().Time();
    game.rt->Step();
    const double dt = game.rt->GetClock().Time() - before;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) continue;
    for (auto* toy : engine::FindObjectsOfType<game::Toy>())
      if (toy->SocketCount() < 8)  // the big toy's flight waits behind the offer's video
        track("toy flies away", toy->IsFull(), 1.0, toy->root.Get()->GetTransform().Position(), *camera, dt);
    for (auto* heli : engine::FindObjectsOfType<game::Helicopter>())
      track("helicopter takes off", heli->HasTakenOff(), 1.0, heli->root.Get()->GetTransform().Position(), *camera,
            dt);
    for (auto* toy : engine::FindObjectsOfType<game::ChainToy>()) {
      const engine::SplineFollower* spark = toy->electricFX.Get();
      if (!sparkArrived && spark->follow && spark->IsAtEnd()) {
        sparkArrived = true;
        cabinFrom = game.rt->GetClock().Time();
      }
      if (!sparkArrived) track("spark runs", spark->follow, 10.0, spark->GetTransform().Position(), *camera, dt);
      track("cabin rises", sparkArrived, 1.0, toy->elevatorOrigin.Get()->GetTransform().Position(), *camera, dt);
    }
    for (auto* lights : engine::FindObjectsOfType<game::BatteryAnimation>())
      track("lights light", lights->batteryImages.back().Get()->ActiveSelf(), 0.5,
            lights->batteryImages.back().Get()->GetTransform().Position(), *camera, dt);
  }
  EXPECT_GE(cabinFrom, 0) << "the spark never reached the tower";
  for (const char* name : {"toy flies away", "helicopter takes off", "spark runs", "cabin rises", "lights light"}) {
    ASSERT_TRUE(moments.count(name)) << name << ": never played";
    const Moment& m = moments[name];
    // Most of the moment in view; its very end may leave the frame.
    EXPECT_GE(m.seen, 0.6 * m.seconds) << name << ": in the frame " << m.seen << " s of " << m.seconds << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PropFraming, ::testing::Values(Window{540, 960}, Window{1280, 720}),
                         [](const auto& p) { return std::to_string(p.param.width) + "x" + std::to_string(p.param.height); });

}  // namespace
