/*
 * Checks synthesised clips by measuring them, not by comparing them with stored samples. Level,
 * peak and end points are read straight from the samples, while pitch is found by scanning a range
 * of frequencies for the strongest one, over the whole clip or over a slice of it. Comparing
 * slices shows whether a sound rises or falls. The last test makes sure that synthesis repeats
 * exactly and draws nothing from the global random source.
 */
#include "engine/audio/ClipSynth.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using namespace engine;

namespace {

// Strongest frequency between lo and hi (in steps of 10 Hz) over samples [from, to).
double DominantFrequency(const AudioClip& clip, double lo = 40, double hi = 4000, size_t from = 0,
                         size_t to = SIZE_MAX) {
  const auto s = clip.Samples();
  to = std::min(to, s.size());
  // Starting below zero lets the first candidate win even over silence or an empty range, so the
  // result is then lo. On a tie the lower frequency stays.
  double best = 0, bestPower = -1;
  for (double f = lo; f <= hi; f += 10) {
    // Goertzel: the power of one frequency without a full transform.
    const double k = 2 * std::cos(2 * M_PI * f / clip.SampleRate());
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < to; ++i) {
      const double s0 = s[i] + k * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    // The last two filter states are enough to give the power at f. Candidates lie 10 Hz apart, so
    // callers need a tolerance of at least half that.
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    if (power > bestPower) {
      bestPower = power;
      best = f;
    }
  }
  return best;
}

// A clip without samples would give 0 / 0, which is NaN, and the caller's greater-than check fails
// on it as it should.
double Rms(const AudioClip& clip) {
  double sum = 0;
  for (float v : clip.Samples()) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(clip.SampleCount()));
}

TEST(ClipSynth, EveryClipIsAudibleWithinFullScaleAndFreeOfClicks) {
  for (int rate : {22050, 44100, 48000}) {
    const ClipSynth synth(rate);
    for (std::string_view name : ClipSynth::Names()) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(rate));
      const AudioClipPtr clip = synth.Make(name);
      ASSERT_TRUE(clip);
      EXPECT_EQ(clip->Name(), name);
      EXPECT_EQ(clip->SampleRate(), rate);
      EXPECT_GT(Rms(*clip), 0.05);
      float peak = 0;
      for (float v : clip->Samples()) {
        // This check has to come before the peak: std::max(peak, NaN) keeps the old peak, so a NaN
        // would otherwise slip through.
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
      }
      EXPECT_LE(peak, 0.8f + 1e-6f);
      // A clip that starts or ends away from zero makes the output jump, which is heard as a
      // click.
      EXPECT_LT(std::fabs(clip->Samples().front()), 0.01f);
      EXPECT_LT(std::fabs(clip->Samples().back()), 0.01f);
    }
  }
  EXPECT_EQ(ClipSynth().Make("kazoo"), nullptr);
}

// Dominant frequency over a part of the clip, given as fractions of its length.
double DominantIn(const AudioClip& clip, double from, double to, double lo = 300, double hi = 4000) {
  const auto n = static_cast<double>(clip.SampleCount());
  return DominantFrequency(clip, lo, hi, static_cast<size_t>(from * n), static_cast<size_t>(to * n));
}

TEST(ClipSynth, ClipsDifferInLengthAndPitchTheWayTheirNamesSay) {
  const ClipSynth synth;
  std::map<std::string, double> length;
  for (std::string_view name : ClipSynth::Names()) length[std::string(name)] = synth.Make(name)->Length();
  for (auto& [a, la] : length) {
    EXPECT_LT(la, 1.0) << a;  // one-shots stay short
    for (auto& [b, lb] : length) {
      // Comparing names this way takes each pair once and never a clip with itself.
      if (a < b) {
        EXPECT_GT(std::fabs(la - lb), 0.03) << a << " and " << b;
      }
    }
  }

  EXPECT_LT(DominantFrequency(*synth.Obstacle()), 200);  // a low thud
  EXPECT_GT(DominantFrequency(*synth.Collect()), 850);   // a bright blip
  // The coin is two notes, B5 then E6.
  const auto coin = synth.Coin();
  // The first note lasts 0.08 s, turned here into a fraction of the clip; in a clip of 0.4 s the
  // cut would be at 0.2. On the 10 Hz grid the nearest candidates are 990 and 1320, inside the
  // tolerance of 20.
  const double cut = 0.08 / coin->Length();
  EXPECT_NEAR(DominantIn(*coin, 0, cut), 988, 20);
  EXPECT_NEAR(DominantIn(*coin, cut, 1), 1318, 20);
  // Rising and falling shapes: the end against the start.
  EXPECT_GT(DominantIn(*synth.Collect(), 0.75, 1), 1.5 * DominantIn(*synth.Collect(), 0, 0.25));
  EXPECT_GT(DominantIn(*synth.Jump(), 0.6, 0.9), 2 * DominantIn(*synth.Jump(), 0.1, 0.3));
  EXPECT_GT(DominantIn(*synth.Success(), 0.5, 1), DominantIn(*synth.Success(), 0, 0.12));
  EXPECT_LT(DominantIn(*synth.Fail(), 0.6, 1), DominantIn(*synth.Fail(), 0, 0.18));
  // The search in the tail starts at 150 Hz, because a falling sound may end below the usual lower
  // limit of 300.
  EXPECT_GT(DominantIn(*synth.Socket(), 0.02, 0.1), DominantIn(*synth.Socket(), 0.5, 1, 150));  // the zap falls
}

TEST(ClipSynth, NoiseIsDeterministicAndLeavesTheGameRandomSourceAlone) {
  Random::Global().Seed(1234);
  // Both generators start from the same seed, so their next numbers agree at the end only if
  // making clips took none from the global one.
  Random reference(1234);
  const auto a = ClipSynth().Jump();
  ClipSynth().Success();  // making other clips first changes nothing
  const auto b = ClipSynth().Jump();
  // The lengths must match before std::equal runs, since it reads as many samples from the second
  // clip as the first one has.
  ASSERT_EQ(a->SampleCount(), b->SampleCount());
  EXPECT_TRUE(std::equal(a->Samples().begin(), a->Samples().end(), b->Samples().begin()));
  for (std::string_view name : ClipSynth::Names()) ClipSynth().Make(name);
  EXPECT_EQ(Random::Global().NextU64(), reference.NextU64());
}

}  // namespace
