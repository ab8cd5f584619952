/*
 * Plays clips of constant level through sources and compares what the mixer renders, or how many
 * frames a voice lasts, with numbers worked out by hand. A clip given to a source becomes a voice,
 * and rendering mixes the voices and moves them on. Most tests share a fixture whose output runs
 * at 1000 Hz, so one frame is a millisecond, and they pull frames themselves instead of running
 * the frame loop. The later tests step a runtime, to check how a source finds its mixer and how
 * fast the silent output consumes frames.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using namespace engine;

namespace {

// The default rate equals the fixture's output rate, so at pitch 1 each sample lasts one frame. A
// constant level also makes the result independent of where between two samples a voice is read.
AudioClipPtr Constant(int samples, float value, int rate = 1000) {
  return std::make_shared<AudioClip>("constant", rate, std::vector<float>(static_cast<size_t>(samples), value));
}

// Members are initialised in the order they are declared: the runtime must come first because the
// mixer, the scene and the source are all created inside it.
class AudioMixerTest : public ::testing::Test {
 protected:
  explicit AudioMixerTest(int channels = 1)
      : mixer(rt.AddSubsystem<AudioMixer>(std::make_unique<NullAudioOutput>(1000, channels))) {}

  std::vector<float> Render(int frames) {
    // The buffer holds one value per channel for each frame, so 50 stereo frames give 100 values.
    std::vector<float> out(static_cast<size_t>(frames * mixer.Channels()));
    mixer.Render(out);
    return out;
  }
  // Frames rendered, one at a time, until the source has nothing left to play.
  int FramesUntilDone(const AudioSource& s) {
    int frames = 0;
    // The cap turns a voice that never ends into a failed comparison instead of a hung test. Each
    // step renders the whole mixer, so voices of other sources advance too.
    while (s.IsPlaying() && frames < 100000) {
      Render(1);
      ++frames;
    }
    return frames;
  }

  Runtime rt;
  AudioMixer& mixer;
  Scene& scene = rt.Scenes().CreateScene("S");
  AudioSource& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
};

// A voice advances by pitch * clipRate / 1000 samples per frame. Pitch 2 on a 2000 Hz clip moves 4
// samples a frame, so 1000 samples last 250 frames. Pitch 3 needs 333.3 frames, and the partly
// used last one counts, giving 334.
struct PitchCase {
  float pitch;
  int clipRate;
  int expectedFrames;  // for 1000 clip samples at an output rate of 1000
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.pitch << ", clip at " << c.clipRate << " Hz"; }

class PitchLength : public AudioMixerTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchLength, PlaybackLengthFollowsPitchAndClipRate) {
  const PitchCase c = GetParam();
  source.SetPitch(c.pitch);
  source.PlayOneShot(Constant(1000, 0.5f, c.clipRate));
  EXPECT_EQ(FramesUntilDone(source), c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchLength,
                         ::testing::Values(PitchCase{1.0f, 1000, 1000}, PitchCase{2.0f, 1000, 500},
                                           PitchCase{0.5f, 1000, 2000}, PitchCase{3.0f, 1000, 334},
                                           PitchCase{1.0f, 500, 2000},  // a clip at half the output rate
                                           PitchCase{2.0f, 2000, 250}));

TEST_F(AudioMixerTest, PitchChangeActsOnAVoiceAlreadyPlaying) {
  source.PlayOneShot(Constant(1000, 0.5f));
  Render(500);
  source.SetPitch(2.0f);
  // The first 500 frames used 500 samples at pitch 1. The other 500 go by at two per frame, which
  // leaves 250 frames.
  EXPECT_EQ(FramesUntilDone(source), 250);
}

// The audible run is measured first and serves as the yardstick, so the test needs no frame count
// of its own for pitch 1.3.
TEST_F(AudioMixerTest, MutedVoiceIsSilentAndEndsWhenAnAudibleOneWould) {
  source.SetPitch(1.3f);
  source.PlayOneShot(Constant(1000, 0.5f));
  const int audible = FramesUntilDone(source);

  source.SetMute(true);
  source.PlayOneShot(Constant(1000, 0.5f));
  const auto first = Render(100);
  for (float v : first) ASSERT_EQ(v, 0.0f);
  // The 100 frames already rendered in silence are part of the muted voice's life and have to be
  // added back.
  EXPECT_EQ(100 + FramesUntilDone(source), audible);

  source.SetMute(false);  // unmuting brings sound back
  source.PlayOneShot(Constant(1000, 0.5f));
  EXPECT_FLOAT_EQ(Render(1)[0], 0.5f);
}

class StereoMixerTest : public AudioMixerTest {
 protected:
  StereoMixerTest() : AudioMixerTest(2) {}
};

TEST_F(StereoMixerTest, VolumeScalesEverySampleOnEveryChannel) {
  source.SetVolume(0.4f);
  source.PlayOneShot(Constant(100, 0.5f));
  // 0.5 * 0.4 = 0.2, well under the limiter's knee, so the limiter leaves the product as it is.
  for (float v : Render(50)) EXPECT_NEAR(v, 0.2f, 1e-6f);
  source.SetVolume(0.0f);
  for (float v : Render(10)) EXPECT_EQ(v, 0.0f);
  // Volumes outside 0 to 1 are clamped to the nearer end, not rejected.
  source.SetVolume(7.0f);
  EXPECT_EQ(source.Volume(), 1.0f);
  source.SetVolume(-1.0f);
  EXPECT_EQ(source.Volume(), 0.0f);
}

TEST_F(AudioMixerTest, OverlappingOneShotsSumAndTheSumIsLimited) {
  AudioSource& other = scene.CreateObject("other").AddComponent<AudioSource>();
  source.PlayOneShot(Constant(100, 0.3f));
  source.PlayOneShot(Constant(50, 0.2f));
  other.PlayOneShot(Constant(100, -0.1f));
  EXPECT_EQ(source.VoiceCount(), 2u);
  auto out = Render(80);
  // 0.3 + 0.2 - 0.1 = 0.4 while all three play. After frame 50 the 0.2 clip is over and 0.3 - 0.1
  // = 0.2 remains.
  EXPECT_NEAR(out[10], 0.4f, 1e-6f);   // all three
  EXPECT_NEAR(out[60], 0.2f, 1e-6f);   // the short one has ended
  EXPECT_EQ(source.VoiceCount(), 1u);  // and is gone
  source.Stop();

  // Stopping one source leaves the other with 20 of its 100 samples, so the raw sum here is 6 *
  // 0.7 - 0.1 = 4.1. Only the limiter can bring that down to full scale.
  for (int i = 0; i < 6; ++i) source.PlayOneShot(Constant(100, 0.7f));
  out = Render(10);
  EXPECT_GT(out[0], AudioMixer::kLimiterKnee);
  EXPECT_LE(out[0], 1.0f);
}

TEST(AudioLimiter, PassesQuietSoundAndBendsLoudSoundBelowFullScale) {
  for (float v : {0.0f, 0.25f, -0.5f, AudioMixer::kLimiterKnee}) EXPECT_EQ(AudioMixer::Limit(v), v);
  float previous = AudioMixer::kLimiterKnee;
  // Each result must exceed the one before, so louder input stays louder after limiting, and
  // negative input must mirror positive input exactly.
  for (float v : {0.81f, 0.9f, 1.0f, 1.5f}) {
    const float limited = AudioMixer::Limit(v);
    EXPECT_GT(limited, previous) << v;
    EXPECT_LT(limited, 1.0f) << v;
    EXPECT_EQ(AudioMixer::Limit(-v), -limited);
    previous = limited;
  }
  // For very large input the bound includes 1.0 itself, since a float close enough to full scale
  // rounds to it.
  for (float v : {4.0f, 100.0f, 1e30f}) {
    EXPECT_LE(AudioMixer::Limit(v), 1.0f);
    EXPECT_GE(AudioMixer::Limit(-v), -1.0f);
  }
  // Smooth at the knee: no jump in level just above it.
  EXPECT_NEAR(AudioMixer::Limit(0.801f), 0.801f, 1e-4f);
}

TEST_F(AudioMixerTest, PitchAtOrBelowZeroHoldsVoicesSilentlyUntilItRises) {
  for (float held : {0.0f, -0.05f, -1.0f}) {
    source.SetPitch(held);
    source.PlayOneShot(Constant(1000, 0.5f));
    for (float v : Render(300)) ASSERT_EQ(v, 0.0f) << held;
    EXPECT_TRUE(source.IsPlaying());
    source.SetPitch(1.0f);
    // All 1000 frames are still to come after 300 were rendered, which shows that a held voice
    // keeps its position, also when the pitch is negative.
    EXPECT_EQ(FramesUntilDone(source), 1000) << held;
  }
  // Held voices cannot pile up without bound.
  source.SetPitch(0.0f);
  // The source is idle at this point, so the count starts from zero and the last ten plays go
  // beyond the limit.
  for (size_t i = 0; i < AudioSource::kMaxVoices + 10; ++i) source.PlayOneShot(Constant(10, 0.1f));
  EXPECT_EQ(source.VoiceCount(), AudioSource::kMaxVoices);
}

TEST_F(AudioMixerTest, OnlyActiveSourcesPlay) {
  SceneObject& owner = source.Owner();
  source.PlayOneShot(Constant(1000, 0.5f));
  owner.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());  // deactivating stops it
  EXPECT_EQ(mixer.SourceCount(), 0u);
  source.PlayOneShot(Constant(1000, 0.5f));
  EXPECT_FALSE(source.IsPlaying());  // inactive: ignored
  owner.SetActive(true);
  source.PlayOneShot(Constant(1000, 0.5f));
  EXPECT_TRUE(source.IsPlaying());

  // A null clip and a clip without samples add no voice; the count of one is the voice started
  // just before.
  source.PlayOneShot(nullptr);
  source.PlayOneShot(Constant(0, 0.0f));
  EXPECT_EQ(source.VoiceCount(), 1u);

  owner.Destroy();
  // The count is checked after a full step, so the test does not require Destroy to take effect at
  // once.
  rt.Step();
  EXPECT_EQ(mixer.SourceCount(), 0u);
  Render(10);  // nothing dangles
}

TEST(AudioSourceWithoutMixer, PlaysNothingUntilAMixerExists) {
  Runtime rt;
  AudioSource& source = rt.Scenes().CreateScene("S").CreateObject("o").AddComponent<AudioSource>();
  source.PlayOneShot(Constant(100, 0.5f));
  EXPECT_FALSE(source.IsPlaying());
  // A mixer added after the source woke up is found on the next play.
  auto& mixer = rt.AddSubsystem<AudioMixer>();
  source.PlayOneShot(Constant(100, 0.5f));
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(mixer.SourceCount(), 1u);
}

struct RateCase {
  int sampleRate;
  double frameDelta;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.sampleRate << " Hz, frames of " << c.frameDelta << " s"; }

class NullOutputRate : public ::testing::TestWithParam<RateCase> {};

// The frame deltas include one that gives no whole number of frames: 22050 * 0.0173 = 381.465. An
// output that rounded down in each step would lose 0.465 frames a step, over 50 in two seconds, so
// the remainder has to be carried.
TEST_P(NullOutputRate, ConsumesOneSecondOfFramesPerSimulatedSecond) {
  const RateCase c = GetParam();
  Runtime rt({.simulatedClock = true, .simulatedFrameDelta = c.frameDelta});
  auto& mixer = rt.AddSubsystem<AudioMixer>(std::make_unique<NullAudioOutput>(c.sampleRate, 2));
  rt.RunFor(2.0);
  const auto& output = static_cast<const NullAudioOutput&>(mixer.Output());
  // The small addition keeps a product that lands a hair below a whole number from being floored
  // one frame too low.
  const auto expected = static_cast<int64_t>(std::floor(rt.GetClock().UnscaledTime() * c.sampleRate + 1e-6));
  EXPECT_EQ(output.FramesConsumed(), expected);
  // The run may miss two seconds by up to one step, which at 44100 Hz and 60 steps a second is 735
  // frames.
  EXPECT_NEAR(static_cast<double>(output.FramesConsumed()), 2.0 * c.sampleRate, c.frameDelta * c.sampleRate);
}

INSTANTIATE_TEST_SUITE_P(Cases, NullOutputRate,
                         ::testing::Values(RateCase{44100, 1.0 / 60}, RateCase{48000, 1.0 / 60},
                                           RateCase{44100, 1.0 / 30}, RateCase{22050, 0.0173}));

TEST(AudioMixerFrameLoop, SoundPlaysOnWhileTheTimeScaleIsZero) {
  Runtime rt;
  rt.AddSubsystem<AudioMixer>(std::make_unique<NullAudioOutput>(1000, 1));
  AudioSource& source = rt.Scenes().CreateScene("S").CreateObject("o").AddComponent<AudioSource>();
  // With scaled time at a standstill, the 500 ms clip must still be playing after 0.4 s and be
  // over after 0.6 s, so the audio follows unscaled time.
  Time::SetTimeScale(0);
  source.PlayOneShot(Constant(500, 0.5f));  // half a second
  rt.RunFor(0.4);
  EXPECT_TRUE(source.IsPlaying());
  rt.RunFor(0.2);
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
