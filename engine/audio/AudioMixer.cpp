/*
 * Mixes the registered sources into one block per update and hands it to an output. OnUpdate asks
 * the output how many frames it wants, Render clears the block, lets each live source mix into it
 * and limits the peaks, and Submit passes it on. Sources are held weakly and point back to their
 * mixer, so list and pointer must change together.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {}

AudioMixer::~AudioMixer() {
  // A source can outlive the mixer and must not keep a pointer to it.
  for (auto& s : sources_)
    if (AudioSource* source = s.Get()) source->mixer_ = nullptr;
}

void AudioMixer::Register(AudioSource& source) {
  if (source.mixer_ == this) return;
  // A source belongs to one mixer at a time, so it leaves the old one first.
  if (source.mixer_) source.mixer_->Unregister(source);
  sources_.emplace_back(&source);
  source.mixer_ = this;
}

void AudioMixer::Unregister(AudioSource& source) {
  if (source.mixer_ != this) return;
  std::erase_if(sources_, [&](const Weak<AudioSource>& s) { return s.Identity() == &source; });
  source.mixer_ = nullptr;
}

void AudioMixer::Render(std::span<float> interleaved) {
  std::fill(interleaved.begin(), interleaved.end(), 0.0f);
  const int channels = Channels();
  const int rate = SampleRate();
  std::erase_if(sources_, [](const Weak<AudioSource>& s) { return !s; });
  for (auto& s : sources_) s->MixInto(interleaved, channels, rate);
  for (float& v : interleaved) v = Limit(v);
}

void AudioMixer::OnUpdate() {
  const double elapsed = Runtime::HasCurrent() ? Runtime::Current().GetClock().UnscaledDelta() : 0.0;
  const int most = static_cast<int>(kMaxBlockSeconds * SampleRate());
  // Caps the block at kMaxBlockSeconds, however much the output asks for after a long frame.
  const int frames = std::clamp(output_->FramesWanted(elapsed), 0, most);
  if (frames == 0) return;
  block_.resize(static_cast<size_t>(frames) * static_cast<size_t>(Channels()));
  Render(block_);
  output_->Submit(block_);
}

float AudioMixer::Limit(float sample) {
  const float magnitude = std::fabs(sample);
  if (magnitude <= kLimiterKnee) return sample;
  constexpr float room = 1.0f - kLimiterKnee;
  // Slope 1 at the knee, so the bend is inaudible at its start.
  return std::copysign(kLimiterKnee + room * std::tanh((magnitude - kLimiterKnee) / room), sample);
}

}  // namespace engine
