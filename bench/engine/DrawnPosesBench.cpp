// What drawing between physics steps costs: a chain of N batteries, each
// moved in the steps and carrying three drawn parts, as the game's chain does.
//   BM_DrawnPoses/N        the drawn pose of every part for one frame
//   BM_StepNoting/N/on|off one frame with its physics step, the motion noted or not
// Run: build/release/bench/bench_engine --benchmark_filter='Drawn|Noting'
#include "engine/runtime/Runtime.h"
#include "engine/scene/DrawnPoses.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

class Walker : public Component {
 public:
  void OnFixedStep() override {
    Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + Vec3{0, 0, 0.2f});
  }
};

struct Chain {
  Runtime rt;
  Scene& scene = rt.Scenes().CreateScene("Bench");
  std::vector<const Transform*> parts;

  Chain(int count, bool noting) {
    rt.Scenes().Motion().SetRecording(noting);
    for (int i = 0; i < count; ++i) {
      SceneObject& battery = scene.CreateObject("battery");
      battery.GetTransform().SetLocalPosition({0, 0, -0.7f * static_cast<float>(i)});
      battery.AddComponent<Walker>();
      SceneObject& model = scene.CreateObject("model", &battery.GetTransform());
      for (int p = 0; p < 3; ++p) parts.push_back(&scene.CreateObject("part", &model.GetTransform()).GetTransform());
    }
    // Frames until one has had a step: every battery has moved.
    const int64_t steps = rt.GetClock().FixedStepCount();
    while (rt.GetClock().FixedStepCount() == steps) rt.Step();
  }
};

void BM_DrawnPoses(benchmark::State& state) {
  Chain chain(static_cast<int>(state.range(0)), true);
  DrawnPoses poses;
  const float fraction = static_cast<float>(chain.rt.GetClock().FixedStepFraction());
  size_t moved = 0;
  for (auto _ : state) {
    poses.Begin(chain.rt.Scenes().Motion(), fraction);
    moved = 0;
    for (const Transform* t : chain.parts) {
      const Mat4& drawn = poses.World(*t);
      benchmark::DoNotOptimize(drawn);
      moved += &drawn != &t->LocalToWorld();
    }
  }
  // Every part is drawn a little back along its battery's step.
  if (moved != chain.parts.size()) state.SkipWithError("not every part was drawn between the steps");
  state.counters["parts"] = static_cast<double>(moved);
}
BENCHMARK(BM_DrawnPoses)->Arg(70)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StepNoting(benchmark::State& state) {
  const bool noting = state.range(1) != 0;
  Chain chain(static_cast<int>(state.range(0)), noting);
  // Three frames hold two steps and a frame in between: a step's worth.
  for (auto _ : state) chain.rt.StepFrames(3);
  const size_t noted = chain.rt.Scenes().Motion().MoveCount();
  if (noted != (noting ? static_cast<size_t>(state.range(0)) : 0u)) state.SkipWithError("the steps' motion was not noted as asked");
  state.counters["noted"] = static_cast<double>(noted);
}
BENCHMARK(BM_StepNoting)->ArgsProduct({{70, 1000}, {0, 1}})->ArgNames({"batteries", "noting"})->Unit(benchmark::kMicrosecond);

}  // namespace
