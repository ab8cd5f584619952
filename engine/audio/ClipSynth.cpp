#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kPeak = 0.8f;  // headroom so a few overlapping clips stay clear of the limiter

// A private generator: drawing from the game's random source here would
// shift every gameplay draw that follows.
class Noise {
 public:
  explicit Noise(std::string_view clipName) {
    uint32_t h = 2166136261u;  // FNV-1a of the name
    for (char c : clipName) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    state_ = h ? h : 1;
  }
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

// Phase that stays continuous while the frequency moves.
class Phase {
 public:
  double Advance(double frequency, int rate) {
    const double now = phase_;
    phase_ = std::fmod(phase_ + kTwoPi * frequency / rate, kTwoPi);
    return now;
  }

 private:
  double phase_ = 0;
};

enum class Wave { Saw, Square, Triangle };

// Band-limited by summing harmonics below 0.45 of the sample rate.
float Harmonics(Wave wave, double phase, double frequency, int rate, int most) {
  double sum = 0;
  for (int k = 1; k <= most && k * frequency < 0.45 * rate; ++k) {
    if (wave == Wave::Saw) {
      sum += std::sin(k * phase) / k;
    } else if (k % 2 == 1) {
      if (wave == Wave::Square) sum += std::sin(k * phase) / k;
      else sum += ((k / 2) % 2 == 0 ? 1.0 : -1.0) * std::sin(k * phase) / (k * k);
    }
  }
  return static_cast<float>(sum);
}

// Linear rise over `attack`, then exponential fall with time constant `decay`; 0 before it starts.
float AttackDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

class OnePoleLowpass {
 public:
  OnePoleLowpass(double cutoff, int rate) : a_(static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / rate))) {}
  float Process(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_;
  float y_ = 0;
};

// Chamberlin state-variable filter, used for its band-pass output.
class BandPass {
 public:
  float Process(float x, double centre, double damping, int rate) {
    centre = std::min(centre, rate / 6.0);  // stays stable below about a sixth of the rate
    const auto f = static_cast<float>(2.0 * std::sin(kTwoPi / 2 * centre / rate));
    low_ += f * band_;
    const float high = x - low_ - static_cast<float>(damping) * band_;
    band_ += f * high;
    return band_;
  }

 private:
  float low_ = 0, band_ = 0;
};

struct Builder {
  int rate;
  std::vector<float> samples;
  Builder(int sampleRate, double seconds)
      : rate(sampleRate), samples(static_cast<size_t>(std::lround(seconds * sampleRate))) {}
  size_t Size() const { return samples.size(); }
  double T(size_t i) const { return static_cast<double>(i) / rate; }

  // Short fades so no clip starts or stops with a click, then a common peak level.
  AudioClipPtr Finish(std::string name) {
    const size_t n = samples.size();
    const size_t fadeIn = std::min(n, static_cast<size_t>(rate / 1000) + 1);
    const size_t fadeOut = std::min(n, static_cast<size_t>(rate * 8 / 1000) + 1);
    for (size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak > 0)
      for (float& s : samples) s *= kPeak / peak;
    return std::make_shared<AudioClip>(std::move(name), rate, std::move(samples));
  }
};

constexpr std::array<std::string_view, 7> kNames = {"collect", "socket", "obstacle", "coin", "jump", "success", "fail"};

}  // namespace

ClipSynth::ClipSynth(int sampleRate) : sampleRate_(sampleRate) {
  if (sampleRate < 8000) throw std::invalid_argument("ClipSynth: sample rate below 8 kHz");
}

std::span<const std::string_view> ClipSynth::Names() { return kNames; }

AudioClipPtr ClipSynth::Make(std::string_view name) const {
  if (name == "collect") return Collect();
  if (name == "socket") return Socket();
  if (name == "obstacle") return Obstacle();
  if (name == "coin") return Coin();
  if (name == "jump") return Jump();
  if (name == "success") return Success();
  if (name == "fail") return Fail();
  return nullptr;
}

AudioClipPtr ClipSynth::Collect() const {
  Builder b(sampleRate_, 0.16);
  Phase phase;
  for (size_t i = 0; i < b.Size(); ++i) {
    const double t = b.T(i);
    const double f = 880.0 * std::exp2(std::min(t, 0.09) / 0.09);  // up one octave, then held
    const double p = phase.Advance(f, b.rate);
    const double tone = std::sin(p) + 0.35 * std::sin(2 * p) + 0.12 * std::sin(3 * p);
    b.samples[i] = static_cast<float>(tone) * AttackDecay(t, 0.004, 0.05);
  }
  return b.Finish("collect");
}

AudioClipPtr ClipSynth::Socket() const {
  Builder b(sampleRate_, 0.24);
  Noise noise("socket");
  OnePoleLowpass clickBody(2500, b.rate);
  Phase zap, hum;
  for (size_t i = 0; i < b.Size(); ++i) {
    const double t = b.T(i);
    // The contact: a bright tick of noise (high-passed by removing its low part).
    const float n = noise.Next();
    const float click = (n - clickBody.Process(n)) * static_cast<float>(std::exp(-t / 0.0025));
    // The spark: a buzzing saw sweeping down from 1.6 kHz.
    const double tz = t - 0.004;
    const double fz = 250.0 + 1350.0 * std::exp(-std::max(tz, 0.0) / 0.035);
    const float buzz = 0.75f + 0.25f * static_cast<float>(std::sin(kTwoPi * 90.0 * t));
    const float spark = Harmonics(Wave::Saw, zap.Advance(fz, b.rate), fz, b.rate, 12) * buzz *
                        AttackDecay(tz, 0.002, 0.06);
    // Mains hum fading under it.
    const float mains = Harmonics(Wave::Square, hum.Advance(120.0, b.rate), 120.0, b.rate, 9) *
                        static_cast<float>(std::exp(-t / 0.08));
    b.samples[i] = click + 0.6f * spark + 0.25f * mains;
  }
  return b.Finish("socket");
}

AudioClipPtr ClipSynth::Obstacle() const {
  Builder b(sampleRate_, 0.34);
  Noise noise("obstacle");
  OnePoleLowpass dull1(1800, b.rate), dull2(1800, b.rate);
  Phase thud;
  const int holdFor = std::max(1, b.rate / 3000);  // sample-and-hold at ~3 kHz makes the noise gritty
  float held = 0;
  for (size_t i = 0; i < b.Size(); ++i) {
    const double t = b.T(i);
    const double f = 45.0 + 110.0 * std::exp(-t / 0.04);  // falls from 155 Hz to a low boom
    const float body = static_cast<float>(std::sin(thud.Advance(f, b.rate))) * AttackDecay(t, 0.003, 0.1);
    if (i % static_cast<size_t>(holdFor) == 0) held = noise.Next();
    const float crunch = dull2.Process(dull1.Process(held)) * AttackDecay(t, 0.001, 0.035);
    b.samples[i] = body + 0.9f * crunch;
  }
  return b.Finish("obstacle");
}

AudioClipPtr ClipSynth::Coin() const {
  Builder b(sampleRate_, 0.45);
  constexpr double kFirst = 987.77;    // B5
  constexpr double kSecond = 1318.51;  // E6
  constexpr double kSwitch = 0.08;
  Phase phase;
  for (size_t i = 0; i < b.Size(); ++i) {
    const double t = b.T(i);
    const double f = t < kSwitch ? kFirst : kSecond;
    const double p = phase.Advance(f, b.rate);
    const double tone = std::sin(p) + 0.2 * std::sin(3 * p) + 0.07 * std::sin(5 * p);
    const float env = t < kSwitch ? AttackDecay(t, 0.002, 1.0) : static_cast<float>(std::exp(-(t - kSwitch) / 0.14));
    b.samples[i] = static_cast<float>(tone) * env;
  }
  return b.Finish("coin");
}

AudioClipPtr ClipSynth::Jump() const {
  constexpr double kLength = 0.4;
  Builder b(sampleRate_, kLength);
  Noise noise("jump");
  BandPass air, air2;  // two in a row: steeper skirts, so the sweep is heard
  Phase thump;
  for (size_t i = 0; i < b.Size(); ++i) {
    const double t = b.T(i);
    const double u = t / kLength;
    const double ft = 70.0 + 60.0 * std::exp(-t / 0.03);
    const float push = static_cast<float>(std::sin(thump.Advance(ft, b.rate))) * AttackDecay(t, 0.002, 0.045);
    // The air: band-passed noise sweeping up three octaves as it swells and fades.
    const double centre = 400.0 * std::exp2(3.0 * u);
    const float swell = static_cast<float>(std::pow(std::sin(kTwoPi / 2 * u), 1.5));
    const float whoosh = air2.Process(air.Process(noise.Next(), centre, 0.5, b.rate), centre, 0.5, b.rate) * swell;
    b.samples[i] = 0.8f * push + 1.5f * whoosh;
  }
  return b.Finish("jump");
}

AudioClipPtr ClipSynth::Success() const {
  Builder b(sampleRate_, 0.8);
  constexpr std::array<double, 4> kNotes = {523.25, 659.25, 783.99, 1046.50};  // C5 E5 G5 C6
  std::array<Phase, 4> phases;
  for (size_t i = 0; i < b.Size(); ++i) {
    const double t = b.T(i);
    float sum = 0;
    for (size_t k = 0; k < kNotes.size(); ++k) {
      const double start = 0.1 * static_cast<double>(k);
      const double p = phases[k].Advance(kNotes[k], b.rate);
      const float env = AttackDecay(t - start, 0.005, k + 1 == kNotes.size() ? 0.22 : 0.09);
      sum += static_cast<float>(std::sin(p) + 0.12 * std::sin(2 * p)) * env;
    }
    b.samples[i] = sum;
  }
  return b.Finish("success");
}

AudioClipPtr ClipSynth::Fail() const {
  Builder b(sampleRate_, 0.95);
  constexpr std::array<double, 4> kNotes = {392.00, 369.99, 349.23, 329.63};  // G4 F#4 F4 E4
  constexpr double kStep = 0.18;
  Phase phase;
  for (size_t i = 0; i < b.Size(); ++i) {
    const double t = b.T(i);
    const size_t k = std::min(static_cast<size_t>(t / kStep), kNotes.size() - 1);
    const double local = t - kStep * static_cast<double>(k);
    const bool last = k + 1 == kNotes.size();
    double f = kNotes[k];
    float env;
    if (last) {
      f *= 1.0 + 0.015 * std::sin(kTwoPi * 6.0 * local);  // the last note wavers as it dies
      env = AttackDecay(local, 0.01, 0.25);
    } else {
      // Held, with a short gap before the next note.
      env = std::min({1.0f, static_cast<float>(local / 0.01), static_cast<float>((kStep - local) / 0.02)});
    }
    b.samples[i] = Harmonics(Wave::Triangle, phase.Advance(f, b.rate), f, b.rate, 9) * env;
  }
  return b.Finish("fail");
}

}  // namespace engine
