#pragma once
// Software mixing of every active AudioSource into the output's format, once
// a frame after the components' updates. It renders as many frames as the
// output asks for, so it never waits for the device.
//
// Sound follows real (unscaled) time: while the game's time scale is 0 (a
// paused run) one-shots already started play out instead of freezing mid-note.
//
// The sum of all voices passes a soft limiter: untouched up to kLimiterKnee,
// then bent smoothly towards, and never beyond, full scale.
#include "engine/audio/AudioOutput.h"
#include "engine/core/Weak.h"
#include "engine/runtime/Subsystem.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class AudioSource;

class AudioMixer : public Subsystem {
 public:
  static constexpr float kLimiterKnee = 0.8f;
  // The most rendered in one frame, however long the frame took.
  static constexpr double kMaxBlockSeconds = 0.25;

  // Without an output, a NullAudioOutput at 44.1 kHz stereo.
  explicit AudioMixer(std::unique_ptr<AudioOutput> output = nullptr);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  AudioOutput& Output() const { return *output_; }
  int SampleRate() const { return output_->SampleRate(); }
  int Channels() const { return output_->Channels(); }

  // Sources register themselves while active.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  size_t SourceCount() const { return sources_.size(); }

  // Overwrites `interleaved` (whole frames of Channels() floats) with the next
  // frames of every source, advancing their voices.
  void Render(std::span<float> interleaved);

  void OnUpdate() override;

  static float Limit(float sample);

 private:
  std::unique_ptr<AudioOutput> output_;
  std::vector<Weak<AudioSource>> sources_;
  std::vector<float> block_;
};

}  // namespace engine
