#pragma once
// Where mixed sound goes: a sound device, or nowhere. The mixer asks once a
// frame how many frames the output wants, renders exactly that many and
// hands them over; an output must never block.
#include <span>

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual int SampleRate() const = 0;
  virtual int Channels() const = 0;
  // Frames to hand over now. `elapsedSeconds` is the real (unscaled) time since
  // the last call; a device with a clock of its own may go by its queue instead.
  virtual int FramesWanted(double elapsedSeconds) = 0;
  // Interleaved frames, Channels() floats each.
  virtual void Submit(std::span<const float> interleaved) = 0;
};

}  // namespace engine
