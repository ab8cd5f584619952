// Cost of building a level scene, paid on every level load: the road's curve,
// its meshes, and the whole scene with pieces (placeholder looks) and scenery.
#include <benchmark/benchmark.h>

#include "engine/runtime/Runtime.h"
#include "game/art/LevelLook.h"
#include "game/art/PlaceholderPieces.h"
#include "game/content/ContentSet.h"
#include "game/level/LevelBuilder.h"
#include "game/flow/PieceBehaviours.h"
#include "game/flow/RoadPath.h"

#include <stdexcept>

namespace {

// The longest shipped level.
const game::LevelData& Longest() {
  // Loaded on the first call and kept until the program ends, so both benchmarks share one load
  // and the returned reference stays valid. A failed load throws with the formatted mistakes.
  static const game::ContentSet content = [] {
    game::ContentErrors errors;
    auto set = game::LoadContent(game::DefaultContentDir(), errors);
    if (!set) throw std::runtime_error(errors.Format());
    return std::move(*set);
  }();
  const game::LevelData* best = nullptr;
  // The strict comparison keeps the earlier level when two are equally long.
  for (const auto* level : content.LevelsInOrder())
    if (!best || level->PolylineLength() > best->PolylineLength()) best = level;
  return *best;
}

void BM_RoadPath(benchmark::State& state) {
  const game::LevelData& level = Longest();
  for (auto _ : state) {
    game::RoadPath path(level);
    benchmark::DoNotOptimize(path.LevelLength());
  }
}
BENCHMARK(BM_RoadPath)->Unit(benchmark::kMicrosecond);

void BM_BuildLevelScene(benchmark::State& state) {
  const game::LevelData& level = Longest();
  const game::LevelLook look = game::LevelLook::Make();
  // Placeholders only: a game session run before may have left its own builders.
  game::ClearPieceBehaviours();
  game::RegisterPlaceholderPieces(look);
  engine::Runtime rt;
  int n = 0;
  for (auto _ : state) {
    const std::string name = "Level" + std::to_string(n++);
    engine::Scene& scene = rt.Scenes().CreateScene(name);
    game::BuildLevelScene(scene, level, look);
    state.PauseTiming();
    rt.Scenes().UnloadScene(name);
    rt.Step();
    state.ResumeTiming();
  }
  state.counters["length"] = game::RoadPath(level).LevelLength();
}
BENCHMARK(BM_BuildLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace
