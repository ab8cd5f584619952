#pragma once
// A designer-edited curve: keyframes joined by cubic Hermite segments. The
// segment from key i to key i+1 leaves key i along its out tangent and enters
// key i+1 along its in tangent (tangents are slopes, value per unit time).
// Outside the keys the curve holds the first or last value.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys may come in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: starts and stops smoothly.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Inserts a key, keeping the keys sorted (a key at an existing time goes after it).
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }

  // Same keys in the same order (lists of curves look curves up by value).
  bool operator==(const AnimationCurve&) const = default;

  // 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
