/*
 * Holds one-shot voices in starting order and adds them to the block passed to MixInto, dropping
 * those that have finished. Activation links the source to the runtime's AudioMixer, and
 * PlayOneShot tries again if there is no link yet. Attach leaves setting mixer_ to Register, so
 * mixer_ is tested again after the call.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Math.h"
#include "engine/runtime/Runtime.h"

namespace engine {

AudioSource::~AudioSource() { Detach(); }

void AudioSource::PlayOneShot(AudioClipPtr clip) {
  if (!clip || clip->SampleCount() == 0 || !IsActiveAndEnabled()) return;
  if (!mixer_) Attach();  // the mixer may have been added after this source woke up
  if (!mixer_) return;
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.emplace_back(std::move(clip));
}

void AudioSource::Stop() { voices_.clear(); }

void AudioSource::SetVolume(float volume) { volume_ = volume > 0 ? Clamp01(volume) : 0.0f; }

void AudioSource::MixInto(std::span<float> interleaved, int channels, int outputRate) {
  if (!(pitch_ > 0) || voices_.empty()) return;
  const float gain = muted_ ? 0.0f : volume_;
  const int frames = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
  size_t kept = 0;
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    // Clip samples per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output gives 1.0.
    const double step = static_cast<double>(pitch_) * v.Clip().SampleRate() / outputRate;
    if (!v.MixInto(interleaved.data(), frames, channels, step, gain)) continue;
    // Survivors move down without changing order, so the front stays the oldest voice, the one
    // PlayOneShot evicts.
    if (kept != i) voices_[kept] = std::move(v);
    ++kept;
  }
  voices_.erase(voices_.begin() + static_cast<ptrdiff_t>(kept), voices_.end());
}

void AudioSource::OnActivate() { Attach(); }

void AudioSource::OnDeactivate() {
  Stop();
  Detach();
}

void AudioSource::Attach() {
  if (mixer_ || !Runtime::HasCurrent()) return;
  if (auto* mixer = Runtime::Current().Find<AudioMixer>()) mixer->Register(*this);
}

void AudioSource::Detach() {
  if (mixer_) mixer_->Unregister(*this);
}

}  // namespace engine
