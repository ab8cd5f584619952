/*
 * Plays sounds, some with a pitch step that later falls back to 1, and keeps the mute state of two
 * components in line with one stored switch. At its start each component reads the switch and
 * calls EnableSound or DisableSound, which set that component's own source and hand the same value
 * to StoreSoundEnabled.
 */
#include "game/feedback/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/reactive/FrameStreams.h"
#include "game/content/GameConfigs.h"

namespace game {

// The number is inverted, 0 for on, so with nothing stored yet the sound is on.
bool IsSoundEnabled() { return engine::Preferences::GetInt("sound-enabled", 0) == 0; }
// Each "Game" scene stores the setting it has just read: only a change is worth a durable write.
void StoreSoundEnabled(bool enabled) {
  if (IsSoundEnabled() != enabled) engine::Preferences::SetInt("sound-enabled", enabled ? 0 : 1);
}

void AudioManager::OnActivate() {
  instance_ = this;
  if (IsActive()) {
    EnableSound();
  } else {
    DisableSound();
  }
}

void AudioManager::Play(const engine::AudioClipPtr& clip, float pitchChange, bool changesPitch) {
  if (auto* s = audioSource.Get()) s->PlayOneShot(clip);
  if (changesPitch) ChangePitch(pitchChange);
}

void AudioManager::PlayCoinClip() {
  if (auto* s = audioSource.Get()) {
    s->PlayOneShot(coinClip);
    // Coins come in showers; every later sound stays at this volume.
    s->SetVolume(0.35f);
  }
}

void AudioManager::ChangePitch(float d) {
  // Dropping the pending timer restarts the wait, so the pitch returns to 1 only after a pause
  // since the last change.
  disposable_.Dispose();
  engine::AudioSource* s = audioSource.Get();
  if (!s) return;
  // Steps add up on the current pitch: with 0.2 each it goes 1, 1.2, 1.4 and so on until it is
  // held at 3.
  s->SetPitch(engine::Clamp(s->Pitch() + d, -1.0f, 3.0f));
  const float delay = gameConfigs ? gameConfigs->PitchDefaultDuration() : 0.3f;
  engine::Weak<engine::AudioSource> weak(s);
  disposable_ = engine::streams::Timer(delay).Subscribe([weak] {
    if (auto* src = weak.Get()) src->SetPitch(1.0f);
  });
  disposable_.AddTo(*this);
}

void AudioManager::EnableSound() {
  if (auto* s = audioSource.Get()) s->SetMute(false);
  StoreSoundEnabled(true);
}

void AudioManager::DisableSound() {
  if (auto* s = audioSource.Get()) s->SetMute(true);
  StoreSoundEnabled(false);
}

void PlaySound::OnCreate() {
  if (IsActive()) {
    EnableSound();
  } else {
    DisableSound();
  }
}

void PlaySound::PlayRandom() {
  if (sounds.empty()) return;
  PlaySoundByClip(sounds[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(sounds.size())))]);
}

void PlaySound::PlaySoundAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(sounds.size())) return;
  PlaySoundByClip(sounds[static_cast<size_t>(index)]);
}

void PlaySound::PlaySoundByClip(const engine::AudioClipPtr& clip) {
  if (auto* s = source.Get()) s->PlayOneShot(clip);
}

void PlaySound::EnableSound() {
  if (auto* s = source.Get()) s->SetMute(false);
  StoreSoundEnabled(true);
}

void PlaySound::DisableSound() {
  // Mutes this component's source alone, though the stored switch changed below is shared with
  // AudioManager.
  if (auto* s = source.Get()) s->SetMute(true);
  StoreSoundEnabled(false);
}

}  // namespace game
