// Cost of reloading the "Game" scene, paid each time a level is won, lost or
// restarted: the old scenes torn down and the run's whole scene built again
// (hub, handlers, chain, camera, screens). The level's own scene comes in on
// the frame after; its build is BM_BuildLevelScene's.
#include <benchmark/benchmark.h>

#include "bench/support/BenchGame.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/LevelLoader.h"
#include "game/wiring/GameAssets.h"

#include <functional>

namespace {

size_t CountObjects(const engine::Scene& scene) {
  size_t n = 0;
  std::function<void(const engine::SceneObject&)> visit = [&](const engine::SceneObject& o) {
    ++n;
    for (const engine::Transform* child : o.GetTransform().Children()) visit(child->Owner());
  };
  for (const engine::SceneObject* root : scene.RootObjects()) visit(*root);
  return n;
}

void BM_ReloadGameScene(benchmark::State& state) {
  static const game::ContentSet content = benchgame::LoadShippedContent();
  engine::Log::SetEnabled(false);  // each build of the screens says which singletons it found
  benchgame::GameWorld world(content, {.physics = true});
  engine::SceneManager& scenes = world.runtime.Scenes();
  const engine::Scene* game = scenes.GetSceneByName(game::kGameSceneName);
  const size_t objects = game ? CountObjects(*game) : 0;
  if (objects == 0) state.SkipWithError("no Game scene to reload");
  for (auto _ : state) {
    world.session->Assets().levelLoader->RestartLevel();
    world.runtime.Step();  // the reload itself
    state.PauseTiming();
    const engine::Scene* fresh = scenes.GetSceneByName(game::kGameSceneName);
    // A scene built anew, object for object as big as the first.
    if (!fresh || fresh == game || CountObjects(*fresh) != objects) {
      state.SkipWithError("the reload did not build the Game scene again");
      break;
    }
    game = fresh;
    world.runtime.StepFrames(2);  // the level's scene comes in
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_ReloadGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
