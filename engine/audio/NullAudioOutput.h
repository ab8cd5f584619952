#pragma once
// An output with no device behind it (headless runs, CI): it takes frames at
// the rate time passes, real or simulated, and discards them, so everything
// upstream of the device runs exactly as it would with sound.
#include "engine/audio/AudioOutput.h"

#include <cstdint>

namespace engine {

class NullAudioOutput : public AudioOutput {
 public:
  explicit NullAudioOutput(int sampleRate = 44100, int channels = 2);

  int SampleRate() const override { return sampleRate_; }
  int Channels() const override { return channels_; }
  int FramesWanted(double elapsedSeconds) override;
  void Submit(std::span<const float> interleaved) override;

  int64_t FramesConsumed() const { return consumed_; }

 private:
  int sampleRate_;
  int channels_;
  double elapsed_ = 0;
  int64_t owed_ = 0;  // frames promised by FramesWanted so far
  int64_t consumed_ = 0;
};

}  // namespace engine
