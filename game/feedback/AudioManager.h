#pragma once
// Every gameplay sound plays through one source. Socket and collect sounds
// raise its pitch a little, so a quick series climbs in tone; the pitch falls
// back to 1 after a short quiet moment. "sound-enabled" (0 on, 1 off) mutes it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Weak.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class GameConfigs;

// The stored switch, shared by the manager and PlaySound.
bool IsSoundEnabled();
void StoreSoundEnabled(bool enabled);

class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance() { return instance_.Get(); }

  engine::Weak<engine::AudioSource> audioSource;
  engine::AudioClipPtr collectBatteryClip;
  engine::AudioClipPtr socketClip;
  engine::AudioClipPtr obstacleClip;
  engine::AudioClipPtr coinClip;
  engine::AudioClipPtr pistonClip;
  engine::AudioClipPtr toyFillClip, failClip, successClip;
  GameConfigs* gameConfigs = nullptr;

  void PlaySocketClip() { Play(socketClip, 0.2f); }
  void PlayFinishSocketClip() { Play(socketClip, 0.01f); }
  void PlayLuggageClip() { Play(socketClip, 0.025f); }
  void PlayCollectClip() { Play(collectBatteryClip, 0.2f); }
  void PlayObstacleClip() { Play(obstacleClip, -0.05f); }
  void PlayCoinClip();
  void PlayJumpClip() { Play(pistonClip, 0.0f, false); }

  bool IsActive() const { return IsSoundEnabled(); }
  void EnableSound();
  void DisableSound();

  void OnActivate() override;

 private:
  void Play(const engine::AudioClipPtr& clip, float pitchChange, bool changesPitch = true);
  void ChangePitch(float d);

  static inline engine::Weak<AudioManager> instance_;
  engine::Subscription disposable_;
};

// Plays designer-chosen clips on its own source, following the sound switch.
class PlaySound : public engine::Component {
 public:
  std::vector<engine::AudioClipPtr> sounds;
  engine::Weak<engine::AudioSource> source;

  void PlayRandom();
  void PlaySoundAtIndex(int index);
  void PlaySoundByClip(const engine::AudioClipPtr& clip);
  bool IsActive() const { return IsSoundEnabled(); }
  void EnableSound();
  void DisableSound();

  void OnCreate() override;
};

}  // namespace game
