#pragma once
// The one random source of the game. Every draw goes through it so that a run
// is reproducible from its seed. The generator (xoshiro256**) and the range
// mappings are our own, so results do not depend on the standard library.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t Seed() const { return seed_; }

  uint64_t NextU64();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1).
  double NextDouble();

  // The process-wide source used by game code.
  static Random& Global();

 private:
  uint64_t seed_ = 1;
  uint64_t s_[4] = {};
};

}  // namespace engine
