#pragma once
// 32-bit arithmetic that stops at the ends of the range instead of wrapping:
// for counts (coins, levels) that a player or a damaged save can push there.
#include <climits>
#include <cmath>

namespace engine {

inline int SaturatingAdd(int a, int b) {
  int sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT_MAX : INT_MIN;
}

inline int SaturatingMul(int a, int b) {
  int product;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? INT_MAX : INT_MIN;
}

// Truncates toward zero; beyond the range gives the nearer end, NaN gives 0.
inline int SaturatingCast(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT_MAX;
  if (v < -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace engine
