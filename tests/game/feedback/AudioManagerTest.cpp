/*
 * Checks how sound and vibration respond to play calls and to their off switches. Make puts an
 * audio source and its manager on one object with synthesized clips, and the tests read pitch,
 * volume and mute back from that source. The switches are followed through the stored preferences,
 * where 1 means off.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticController.h"

#include "support/GameTestSupport.h"

using namespace game;

namespace {

class AudioManagerTest : public game_test::GameTest {
 protected:
  AudioManager& Make() {
    auto& o = scene.CreateObject("audio");
    auto& source = o.AddComponent<engine::AudioSource>();
    auto& manager = o.AddComponent<AudioManager>();
    manager.audioSource = &source;
    engine::ClipSynth synth;
    manager.socketClip = synth.Socket();
    manager.coinClip = synth.Coin();
    return manager;
  }
};

// Each sound adds 0.2 to the pitch, so three sounds 0.1 seconds apart give 1.0 + 3 * 0.2 = 1.6.
TEST_F(AudioManagerTest, PitchClimbsWithQuickSoundsAndSettlesAfterAQuietMoment) {
  auto& manager = Make();
  auto* source = manager.audioSource.Get();
  for (int i = 0; i < 3; ++i) {
    manager.PlaySocketClip();
    rt.RunFor(0.1);
  }
  EXPECT_NEAR(source->Pitch(), 1.6f, 1e-5f);
  rt.RunFor(0.25);
  EXPECT_FLOAT_EQ(source->Pitch(), 1.0f);
  // Twenty steps of 0.2 would reach 5.0, so this runs into the cap of 3.0.
  for (int i = 0; i < 20; ++i) manager.PlaySocketClip();
  EXPECT_FLOAT_EQ(source->Pitch(), 3.0f);
}

TEST_F(AudioManagerTest, CoinLeavesTheVolumeLowAndTheSwitchPersistsInverted) {
  auto& manager = Make();
  manager.PlayCoinClip();
  EXPECT_FLOAT_EQ(manager.audioSource->Volume(), 0.35f);
  EXPECT_TRUE(manager.IsActive());
  manager.DisableSound();
  EXPECT_TRUE(manager.audioSource->IsMuted());
  EXPECT_EQ(engine::Preferences::GetInt("sound-enabled"), 1);
  // Reopening the preferences makes the next check depend on what was stored.
  prefs.Reopen();
  EXPECT_FALSE(manager.IsActive());
}

TEST_F(AudioManagerTest, VibrationSwitchPersistsInverted) {
  auto& haptics = scene.CreateObject("haptics").AddComponent<HapticController>();
  EXPECT_TRUE(haptics.IsActive());
  haptics.DisableHaptic();
  EXPECT_EQ(engine::Preferences::GetInt("vibrate-enabled"), 1);
  prefs.Reopen();
  EXPECT_FALSE(haptics.IsActive());
  haptics.HeavyImpact();  // no effect either way
}

}  // namespace
