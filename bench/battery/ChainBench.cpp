// One frame of a run holding exactly one physics step, with the whole chain
// at work: steering the first battery, every follower catching up and rolling,
// the physics world stepping, the pieces met, the run speed and the per-frame
// watchers. Headless: no window, no renderer. A fixed number of steps on a
// deep ground, checked afterwards: every battery must still stand on it.
// BM_BareBulletFloor, at the same numbers of bodies and triggers, is the
// floor to compare each case with, measured in the same run.
#include <benchmark/benchmark.h>


#include "bench/physics/BareBulletFloor.h"
#include "engine/core/Log.h"
#include "game/battery/BatteryPrefab.h"
#include "tests/support/ChainScene.h"

namespace {

constexpr int kSteps = 1000;
constexpr float kGroundDepth = 50;
// A battery touches the ground while its capsule crosses the ground's top (y = 0):
// its foot at most a little above it and its top still above it (resting bodies sink in a little).
constexpr float kAboveGround = 0.05f;
constexpr float kBelowGround = 2 * game::kBatteryRadius;

// Triggers across the road, evenly from the chain's tail to past where its
// head ends up, tagged with a tag no battery reacts to: the chain keeps its
// size, and every battery passes through a trigger every few steps.
void PlaceTriggers(chain_test::ChainScene& chain, int count, float from, float to) {
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& o = chain.scene.CreateObject("trigger");
    o.SetTag("Marker");
    const float z = from + (to - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    o.GetTransform().SetPosition({0, 1, z});
    o.AddComponent<engine::BoxCollider>(engine::Vec3{6, 2, 1}).SetTrigger(true);
  }
}

void BM_ChainStep(benchmark::State& state) {
  const int batteries = static_cast<int>(state.range(0));
  const int triggers = static_cast<int>(state.range(1));
  engine::Log::SetEnabled(false);
  engine::Runtime rt;
  engine::Scene& scene = rt.Scenes().CreateScene("Game");
  chain_test::ChainScene chain(rt, scene, 1e5f, kGroundDepth);
  chain.pool->poolingItems.front().amount = batteries;  // no copies made while measuring
  rt.Step(engine::Clock::kFixedDelta);
  const float head = 0.6f * static_cast<float>(batteries);  // room on the road behind for the whole chain
  chain.follower->SetDistance(head);
  rt.Step(engine::Clock::kFixedDelta);
  for (int i = 1; i < batteries; ++i) chain.container->SpawnBattery();
  PlaceTriggers(chain, triggers, 0, head + 0.02f * kSteps * chain.configs.forwardSpeed + 20);
  chain.StartRun();
  // A finger held and swept from side to side, so steering does its full work every step.
  chain.script.Press(2, {270, 480});
  // Scripted only as far as the run goes: the script is searched every frame.
  for (int64_t f = 3; f < kSteps + 200; f += 40) chain.script.Drag(f, f + 19, {370, 480}).Drag(f + 20, f + 39, {170, 480});
  for (int i = 0; i < 60; ++i) rt.Step(engine::Clock::kFixedDelta);

  for (auto _ : state) rt.Step(engine::Clock::kFixedDelta);

  int off = 0;
  for (const game::Battery* b : chain.container->Batteries())
    if (const float y = b->GetTransform().Position().y; y > kAboveGround || y < -kBelowGround) ++off;
  if (chain.container->GetBatteryCount() != batteries || off > 0)
    state.SkipWithError("the chain lost batteries or left the ground");
  state.counters["batteries"] = chain.container->GetBatteryCount();
  state.counters["off_ground"] = off;
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"batteries", "triggers"});
  for (int batteries : {10, 100, 1000})
    for (int triggers : {0, 200}) b->Args({batteries, triggers});
  b->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ChainStep)->Apply(Cases);

void BM_BareBulletFloor(benchmark::State& state) {
  bench_floor::BareBulletStep(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_BareBulletFloor)->Apply(Cases);

}  // namespace
