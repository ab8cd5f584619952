// Cost of a physics step with N bodies resting inside a trigger volume, with
// and without a TriggerStay raiser on it: the raiser's tag test, log line and
// one timer per body per step, against the world's own stay notifications.
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/PhysicsEventRaisers.h"

#include <benchmark/benchmark.h>

namespace {

void StepsWithBodiesInAVolume(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  const bool raiser = state.range(1) != 0;
  engine::Log::SetEnabled(false);  // as in the running game
  engine::Runtime rt;
  rt.AddSubsystem<engine::PhysicsWorld>();
  engine::Scene& scene = rt.Scenes().CreateScene("Bench");
  engine::SceneObject& volume = scene.CreateObject("volume");
  volume.AddComponent<engine::BoxCollider>(engine::Vec3{40, 4, 40}).SetTrigger(true);
  int64_t heard = 0;
  if (raiser) {
    auto& stay = volume.AddComponent<EventArchitecture::TriggerStay>();
    stay.tag = "Battery";
    stay.OnHappened().Add([&heard](engine::Collider*) { ++heard; });
  }
  for (int i = 0; i < bodies; ++i) {
    engine::SceneObject& o = scene.CreateObject("battery");
    o.SetTag("Battery");
    o.GetTransform().SetPosition({static_cast<float>(i % 30) - 15, 0, static_cast<float>(i / 30) - 15});
    o.AddComponent<engine::SphereCollider>(0.25f);
    o.AddComponent<engine::Rigidbody>().SetKinematic(true);
  }
  rt.Step(engine::Clock::kFixedDelta);
  for (auto _ : state) rt.Step(engine::Clock::kFixedDelta);
  state.counters["invocations/step"] = benchmark::Counter(static_cast<double>(heard) / state.iterations());
}

BENCHMARK(StepsWithBodiesInAVolume)->ArgsProduct({{10, 100, 500}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
