#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// One frame's worth of sound (1/60 s at 44.1 kHz, stereo) with N overlapping
// voices at a pitch that needs interpolation, as during a rising-pitch streak.
void BM_MixFrame(benchmark::State& state) {
  const auto voices = static_cast<int>(state.range(0));
  Runtime rt;
  auto& mixer = rt.AddSubsystem<AudioMixer>(std::make_unique<NullAudioOutput>(44100, 2));
  AudioSource& source = rt.Scenes().CreateScene("S").CreateObject("o").AddComponent<AudioSource>();
  source.SetPitch(1.37f);
  auto clip = std::make_shared<AudioClip>("long", 44100, std::vector<float>(44100 * 10, 0.1f));
  std::vector<float> block(735 * 2);
  for (auto _ : state) {
    if (source.VoiceCount() < static_cast<size_t>(voices)) {
      state.PauseTiming();  // keep exactly N voices playing
      source.Stop();
      for (int i = 0; i < voices; ++i) source.PlayOneShot(clip);
      state.ResumeTiming();
    }
    mixer.Render(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * 735);
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(8)->Arg(32);

void BM_SynthesizeAllClips(benchmark::State& state) {
  const ClipSynth synth;
  for (auto _ : state)
    for (auto name : ClipSynth::Names()) benchmark::DoNotOptimize(synth.Make(name));
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

}  // namespace
