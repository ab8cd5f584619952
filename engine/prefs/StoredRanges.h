#pragma once
// What each stored value may be, key by key. A value outside its range is
// damage as much as a flipped byte is: a record of two billion batteries or a
// quit time in 1970 is not progress to play on.
#include "engine/prefs/StoredValue.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class StoredRanges {
 public:
  // Why a text may not be stored; empty when it may.
  using TextCheck = std::function<std::string(const std::string&)>;

  StoredRanges& Int(const std::string& key, int min, int max);
  StoredRanges& Float(const std::string& key, float min, float max);
  StoredRanges& Text(const std::string& key, TextCheck check);

  bool Covers(const std::string& key) const { return ranges_.count(key) != 0; }

  // Why `value` may not be stored under `key` (outside its range, or of
  // another type); empty when it may, and for a key without a range.
  std::string Problem(const std::string& key, const StoredValue& value) const;

 private:
  struct Range {
    StoredValue::Type type;
    double min = 0, max = 0;
    TextCheck check;
  };
  std::map<std::string, Range> ranges_;
};

}  // namespace engine
