/*
 * Folds a store's values into one 64-bit FNV-1a hash. Each entry goes through Fnv1a::Add as key,
 * type number and text, and the map's sorted order makes the result independent of insertion
 * order.
 */
#include "engine/prefs/StoreFingerprint.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace engine {

namespace {

class Fnv1a {
 public:
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) hash_ = (hash_ ^ c) * 0x100000001b3ull;
    // A length mark keeps ("ab", "c") apart from ("a", "bc").
    for (int i = 0; i < 8; ++i) hash_ = (hash_ ^ ((bytes.size() >> (8 * i)) & 0xff)) * 0x100000001b3ull;
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::string AsText(const StoredValue& stored) {
  if (const int* i = std::get_if<int>(&stored.value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&stored.value)) {
    if (std::isnan(*f)) return {};  // kept as NULL
    // SQLite's own rendering of a real as text.
    std::unique_ptr<char, decltype(&sqlite3_free)> text(sqlite3_mprintf("%!.15g", static_cast<double>(*f)),
                                                        sqlite3_free);
    return text ? text.get() : "";
  }
  return std::get<std::string>(stored.value);
}

}  // namespace

std::string StoreFingerprint(const std::map<std::string, StoredValue>& values) {
  Fnv1a hash;
  for (const auto& [key, value] : values) {
    hash.Add(key);
    // Hashed as a field of its own: the integer 1 and the string "1" have the same text and would
    // otherwise give the same digest.
    hash.Add(std::to_string(static_cast<int>(value.GetType())));
    hash.Add(AsText(value));
  }
  // Zero-padded, so a hash with leading zeros still gives 16 digits.
  return fmt::format("{:016x}", hash.Value());
}

}  // namespace engine
