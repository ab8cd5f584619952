#pragma once
// A component that plays clips as one-shots. Any number may overlap (up to
// kMaxVoices; a new one beyond that replaces the oldest). Pitch, volume and
// mute belong to the source and act at once on everything it is playing.
//
// Pitch is the playback rate: 2 plays an octave up in half the time. A pitch
// of 0 or below (the game lets it drift down to -1) holds every voice where
// it is and makes no sound; playback resumes when the pitch is positive again.
//
// A source plays through the runtime's AudioMixer while it is active and
// enabled; deactivating it stops what it plays, and without a mixer nothing
// plays at all.
#include "engine/audio/AudioClip.h"
#include "engine/audio/Voice.h"
#include "engine/scene/Component.h"

#include <span>
#include <vector>

namespace engine {

class AudioMixer;

class AudioSource : public Component {
 public:
  static constexpr size_t kMaxVoices = 32;

  ~AudioSource() override;

  // Ignored for a null or empty clip, and while the source is inactive.
  void PlayOneShot(AudioClipPtr clip);
  void Stop();
  // True while any one-shot has samples left, including one held by pitch <= 0.
  bool IsPlaying() const { return !voices_.empty(); }
  size_t VoiceCount() const { return voices_.size(); }

  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  float Volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  bool IsMuted() const { return muted_; }
  // Muted voices keep advancing, so they end when they would have been heard to end.
  void SetMute(bool muted) { muted_ = muted; }

  // Adds this source's voices to an interleaved block at the output's rate.
  void MixInto(std::span<float> interleaved, int channels, int outputRate);

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class AudioMixer;
  void Attach();
  void Detach();

  std::vector<Voice> voices_;
  float pitch_ = 1;
  float volume_ = 1;
  bool muted_ = false;
  AudioMixer* mixer_ = nullptr;
};

}  // namespace engine
