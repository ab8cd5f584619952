#include "engine/audio/Voice.h"

#include <cmath>

namespace engine {

bool Voice::MixInto(float* out, int frames, int channels, double step, float gain) {
  const auto samples = clip_->Samples();
  const auto count = static_cast<double>(samples.size());
  // Positions are taken from the block start rather than summed, so the end of
  // the voice does not depend on whether its samples were read.
  const double start = position_;
  if (gain != 0.0f) {
    for (int i = 0; i < frames; ++i) {
      const double p = start + step * i;
      if (p >= count) break;
      const auto index = static_cast<size_t>(p);
      const auto frac = static_cast<float>(p - static_cast<double>(index));
      const float a = samples[index];
      const float b = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
      const float v = (a + (b - a) * frac) * gain;
      float* frame = out + static_cast<ptrdiff_t>(i) * channels;
      for (int c = 0; c < channels; ++c) frame[c] += v;
    }
  }
  position_ = start + step * frames;
  return !Finished();
}

}  // namespace engine
