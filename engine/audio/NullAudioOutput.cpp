#include "engine/audio/NullAudioOutput.h"

#include <cmath>
#include <stdexcept>

namespace engine {

NullAudioOutput::NullAudioOutput(int sampleRate, int channels) : sampleRate_(sampleRate), channels_(channels) {
  if (sampleRate <= 0 || channels <= 0) throw std::invalid_argument("NullAudioOutput: rate and channels must be positive");
}

int NullAudioOutput::FramesWanted(double elapsedSeconds) {
  if (elapsedSeconds > 0) elapsed_ += elapsedSeconds;
  // From the total time, not a sum of rounded parts: 60 frames of 1/60 s are
  // exactly one second of samples. The tiny bias absorbs the sum's rounding.
  const auto due = static_cast<int64_t>(std::floor(elapsed_ * sampleRate_ + 1e-6));
  const int64_t wanted = due - owed_;
  owed_ = due;
  return static_cast<int>(wanted);
}

void NullAudioOutput::Submit(std::span<const float> interleaved) {
  consumed_ += static_cast<int64_t>(interleaved.size()) / channels_;
}

}  // namespace engine
