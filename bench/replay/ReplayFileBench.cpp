// Writing a replay happens once at the end of a run and reading it once
// before one; both should stay well under a loading screen for long sessions.
// The argument is the session length in minutes of steady dragging (60 moves
// a second).
#include <benchmark/benchmark.h>

#include "engine/replay/ReplayFile.h"

namespace {

engine::ReplayData DraggingSession(int64_t minutes) {
  engine::ReplayData replay;
  replay.version = "0.1.0";
  replay.frames = minutes * 60 * 60;
  replay.options.Set("--levels", "5");
  for (int64_t f = 1; f <= replay.frames; ++f) {
    const auto phase = f == 1 ? engine::PointerPhase::Down : engine::PointerPhase::Move;
    replay.events.push_back({f, {0, phase, {270.0f + static_cast<float>(f % 97) / 3.0f, 300.0f}}});
  }
  return replay;
}

void BM_EncodeReplay(benchmark::State& state) {
  const engine::ReplayData replay = DraggingSession(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(engine::EncodeReplay(replay));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(replay.events.size()));
}
BENCHMARK(BM_EncodeReplay)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_DecodeReplay(benchmark::State& state) {
  const std::string text = engine::EncodeReplay(DraggingSession(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::DecodeReplay(text, "0.1.0"));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 3600);
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeReplay)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
