/*
 * Opens real SDL audio outputs, mostly on SDL's dummy driver, and checks how much they ask for and
 * how the queue drains. The driver is chosen through an environment variable that belongs to the
 * whole process, so the fixture saves it before each test and puts it back afterwards. A test is
 * skipped where SDL audio cannot start. The last test sends a clip from a source through the mixer
 * to the device within one frame.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace engine;

namespace {

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    if (old) previous_ = old;
    // Kept apart from the text so that a variable set to an empty string is restored as such and
    // not removed.
    hadPrevious_ = old != nullptr;
  }
  void TearDown() override {
    if (hadPrevious_) setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }
  // The variable stays set after the call, until the next change or TearDown.
  std::unique_ptr<SdlAudioOutput> OpenWithDriver(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    return SdlAudioOutput::Open();
  }

 private:
  std::string previous_;
  bool hadPrevious_ = false;
};

TEST_F(SdlAudioOutputTest, DummyDeviceTakesFramesUpToTheTargetAndDrainsThem) {
  auto out = OpenWithDriver("dummy");
  if (!out) GTEST_SKIP() << "SDL audio cannot start on this machine";
  EXPECT_EQ(out->DriverName(), "dummy");
  EXPECT_GT(out->SampleRate(), 0);
  EXPECT_EQ(out->Channels(), 2);

  const int target = out->TargetFrames();
  // The target is 60 ms of sound, 2880 frames at 48000 Hz, with one frame allowed for rounding.
  EXPECT_NEAR(target, 0.06 * out->SampleRate(), 1);
  const int first = out->FramesWanted(0);
  EXPECT_GT(first, 0);
  EXPECT_LE(first, target);
  out->Submit(std::vector<float>(static_cast<size_t>(first * out->Channels()), 0.0f));
  // What is wanted is the gap between the target and the queue, so queued frames and new ones
  // together stay within the target.
  EXPECT_EQ(out->FramesWanted(0), target - out->QueuedFrames());
  EXPECT_LE(out->FramesWanted(1.0), target);  // elapsed time never makes it ask for more than the target

  // SDL plays the queue on its own thread; it empties without us.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The deadline makes a device that never drains fail the test after five seconds instead of
  // blocking it.
  while (out->QueuedFrames() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(out->QueuedFrames(), 0);
  EXPECT_EQ(out->FramesWanted(0), target);
}

TEST_F(SdlAudioOutputTest, UnusableDriverFallsBackToDummy) {
  auto out = OpenWithDriver("no-such-driver");
  if (!out) GTEST_SKIP() << "SDL audio cannot start on this machine";
  EXPECT_EQ(out->DriverName(), "dummy");
  // The first output is closed before the variable is changed and another one is opened.
  out.reset();
  // The fallback did not stick: the next open goes by the environment again.
  auto again = OpenWithDriver("dummy");
  ASSERT_TRUE(again);
}

TEST_F(SdlAudioOutputTest, DefaultDriverGivesADeviceOrTheDummy) {
  unsetenv("SDL_AUDIODRIVER");
  auto out = SdlAudioOutput::Open();
  if (!out) GTEST_SKIP() << "SDL audio cannot start on this machine";
  EXPECT_FALSE(out->DriverName().empty());
  EXPECT_GT(out->FramesWanted(0), 0);
}

TEST_F(SdlAudioOutputTest, MixerPlaysThroughTheDeviceInTheFrameLoop) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Runtime rt;
  auto& mixer = rt.AddSubsystem<AudioMixer>(SdlAudioOutput::OpenOrNull());
  // The mixer may have been given another kind of output when no device opened. The cast then
  // yields null and the test is skipped.
  auto* device = dynamic_cast<SdlAudioOutput*>(&mixer.Output());
  if (!device) GTEST_SKIP() << "SDL audio cannot start on this machine";
  AudioSource& source = rt.Scenes().CreateScene("S").CreateObject("o").AddComponent<AudioSource>();
  // Making the clip at the mixer's own rate lets it play without a change of speed.
  source.PlayOneShot(ClipSynth(mixer.SampleRate()).Coin());
  rt.Step();
  EXPECT_GT(device->QueuedFrames(), 0);
  EXPECT_LE(device->QueuedFrames(), device->TargetFrames());
  EXPECT_TRUE(source.IsPlaying());  // a 60 ms queue holds only part of the chime
}

}  // namespace
