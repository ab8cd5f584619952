/*
 * Expands one 64-bit seed into four state words and derives the other draws from NextU64. Each
 * draw advances the shared state, so adding, dropping or reordering calls changes the results that
 * follow.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (auto& s : s_) s = SplitMix(x);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

// The top 53 bits fill a double's precision exactly; the largest result is 1 - 2^-53.
double Random::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span of two ints can exceed INT_MAX.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    // limit is a multiple of span. Scaled down to a maximum of 255 and a span of 10, it is 250, so
    // each remainder comes from 25 values.
    r = NextU64();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // Dividing 24 bits by 2^24 - 1 makes both ends reachable.
  const double u = static_cast<double>(NextU64() >> 40) / static_cast<double>((1ull << 24) - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

Random& Random::Global() {
  static Random instance;
  return instance;
}

}  // namespace engine
