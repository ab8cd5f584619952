#pragma once
// The sound device, through SDL2. Frames are queued from the main thread
// (SDL plays the queue on its own thread), and the queue is kept topped up to
// a small target latency, so handing over a frame's sound never waits.
//
// When the default device cannot be opened (a machine with no sound card),
// SDL's dummy driver is used instead: no sound, but the queue drains at the
// device's rate, so timing is as with a real card.
#include "engine/audio/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SdlAudioOutput : public AudioOutput {
 public:
  struct Settings {
    int sampleRate = 44100;  // the device may choose another; see SampleRate()
    int channels = 2;
    double targetLatency = 0.06;  // seconds of sound kept queued
    int deviceBufferFrames = 512;
  };

  // Null when SDL audio cannot start at all, not even its dummy driver.
  static std::unique_ptr<SdlAudioOutput> Open(const Settings& settings);
  static std::unique_ptr<SdlAudioOutput> Open() { return Open(Settings{}); }
  // Open(), or a NullAudioOutput when that fails: always an output to mix into.
  static std::unique_ptr<AudioOutput> OpenOrNull(const Settings& settings);
  static std::unique_ptr<AudioOutput> OpenOrNull() { return OpenOrNull(Settings{}); }

  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  int SampleRate() const override { return sampleRate_; }
  int Channels() const override { return channels_; }
  // Whatever tops the queue up to the target latency; the elapsed time is not needed.
  int FramesWanted(double elapsedSeconds) override;
  void Submit(std::span<const float> interleaved) override;

  const std::string& DriverName() const { return driver_; }
  int QueuedFrames() const;
  int TargetFrames() const { return targetFrames_; }

 private:
  SdlAudioOutput(uint32_t device, int sampleRate, int channels, int targetFrames, std::string driver);

  uint32_t device_;
  int sampleRate_;
  int channels_;
  int targetFrames_;
  std::string driver_;
  bool reportedFailure_ = false;
};

}  // namespace engine
