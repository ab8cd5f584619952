#pragma once
// One playing clip: where it is in the clip, in clip samples. The owning
// source decides how fast it advances (pitch and the rate conversion) and how
// loud it is; a voice only reads its clip with linear interpolation.
#include "engine/audio/AudioClip.h"

namespace engine {

class Voice {
 public:
  explicit Voice(AudioClipPtr clip) : clip_(std::move(clip)) {}

  // Adds the next `frames` frames to every channel of the interleaved `out`,
  // advancing `step` clip samples per frame and scaling by `gain`. A gain of 0
  // still advances, so a silent voice ends when an audible one would.
  // Returns false once the clip has been played to its end.
  bool MixInto(float* out, int frames, int channels, double step, float gain);

  bool Finished() const { return position_ >= static_cast<double>(clip_->SampleCount()); }
  double Position() const { return position_; }
  const AudioClip& Clip() const { return *clip_; }

 private:
  AudioClipPtr clip_;
  double position_ = 0;
};

}  // namespace engine
