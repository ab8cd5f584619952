/*
 * Keeps one rule per key, a type with bounds or a text check, and tests values against it. The
 * chained Int, Float and Text calls fill the table, a later call for a key replacing the earlier
 * rule; Problem then looks the key up.
 */
#include "engine/prefs/StoredRanges.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

namespace {

const char* TypeName(StoredValue::Type type) {
  switch (type) {
    case StoredValue::Type::Int:
      return "an integer";
    case StoredValue::Type::Float:
      return "a number";
    case StoredValue::Type::String:
      break;
  }
  return "a text";
}

}  // namespace

StoredRanges& StoredRanges::Int(const std::string& key, int min, int max) {
  ranges_.insert_or_assign(key, Range{StoredValue::Type::Int, static_cast<double>(min), static_cast<double>(max), {}});
  return *this;
}

StoredRanges& StoredRanges::Float(const std::string& key, float min, float max) {
  ranges_.insert_or_assign(key, Range{StoredValue::Type::Float, min, max, {}});
  return *this;
}

StoredRanges& StoredRanges::Text(const std::string& key, TextCheck check) {
  ranges_.insert_or_assign(key, Range{StoredValue::Type::String, 0, 0, std::move(check)});
  return *this;
}

std::string StoredRanges::Problem(const std::string& key, const StoredValue& value) const {
  const auto it = ranges_.find(key);
  if (it == ranges_.end()) return {};
  const Range& range = it->second;
  // Must come before the value tests: past it, the value's type selects the matching part of the
  // rule.
  if (value.GetType() != range.type)
    return fmt::format("{} where {} belongs", TypeName(value.GetType()), TypeName(range.type));
  if (const int* i = std::get_if<int>(&value.value)) {
    if (*i < range.min || *i > range.max) return fmt::format("{}, not from {} to {}", *i, range.min, range.max);
  } else if (const float* f = std::get_if<float>(&value.value)) {
    // Written as a negated "inside" test because NaN fails both comparisons, so it is reported;
    // the form used for integers would let it through.
    if (!(*f >= range.min && *f <= range.max)) return fmt::format("{}, not from {} to {}", *f, range.min, range.max);
  } else if (range.check) {
    // A rule with an empty check accepts whatever text it is given.
    return range.check(std::get<std::string>(value.value));
  }
  return {};
}

}  // namespace engine
