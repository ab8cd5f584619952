#pragma once
// The chain's tests run on a headless "Game" scene (support/ChainScene.h).
#include "support/ChainScene.h"
#include "support/GameTestSupport.h"

#include "engine/physics/BoxCollider.h"
#include "engine/time/Clock.h"

#include <string>

namespace chain_test {

class ChainTest : public game_test::GameTest {
 protected:
  ChainScene chain{rt, scene};

  // One frame holding exactly one physics step: the chain moves as far per frame as per step.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) rt.Step(engine::Clock::kFixedDelta);
  }
  // A tagged trigger standing in the road at distance z (the chain starts at 0).
  engine::SceneObject& TriggerAt(const std::string& tag, float z, engine::Vec3 size = {6, 2, 1}, float x = 0) {
    engine::SceneObject& o = scene.CreateObject(tag);
    o.SetTag(tag);
    o.GetTransform().SetPosition({x, size.y * 0.5f, z});
    o.AddComponent<engine::BoxCollider>(size).SetTrigger(true);
    return o;
  }
  void Grow(int extra) {
    for (int i = 0; i < extra; ++i) chain.container->SpawnBattery();
  }
  int Count() const { return chain.container->GetBatteryCount(); }
  game::Battery* At(int i) const { return chain.container->GetBatteryByIndex(i); }
};

// Counts the raises of a channel.
struct RaiseCounter {
  explicit RaiseCounter(EventArchitecture::GameEventBase& channel)
      : subscription(channel.Subscribe([this] { ++count; })) {}
  int count = 0;
  engine::ScopedSubscription subscription;
};

}  // namespace chain_test
