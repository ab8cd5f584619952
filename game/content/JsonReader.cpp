/*
 * Reads content files and turns their JSON into typed values, collecting mistakes in a
 * ContentErrors list so that one bad value does not stop the rest. LoadFile takes text checked by
 * ReadText and parses it; a JsonReader then wraps one object together with its file name and its
 * path inside the file. The typed getters look their key up through Find, which records it as
 * read, and fall back to the default or an empty result when the value is missing or wrong. Object
 * and ObjectArray hand out readers for nested objects that report to the same list. Finish belongs
 * after the last read, since it reports every key not yet asked for.
 */
#include "game/content/JsonReader.h"

#include "engine/text/Utf8.h"
#include "game/content/ContentLimits.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace game {

using nlohmann::json;

namespace {

// A JSON number that a float holds: finite and within the float's range.
std::optional<float> AsFloat(const json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // Tested as a double before the cast, because converting a value outside the float's range is
  // undefined: 1e39 is refused here.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

}  // namespace

// A value that is not an object is reported once. Lookups on it then act as if every key were
// absent and Finish returns at once, so no further errors follow from it.
JsonReader::JsonReader(const json& value, std::string file, std::string entry, ContentErrors& errors)
    : value_(value), file_(std::move(file)), entry_(std::move(entry)), errors_(errors) {
  if (!value_.is_object()) errors_.Add(file_, entry_, "expected an object");
}

std::optional<std::string> JsonReader::ReadText(const std::filesystem::path& path, const std::string& displayName,
                                                ContentErrors& errors) {
  // The error_code form does not throw on a missing file. When the size cannot be had, the check
  // is skipped and opening the file below reports the problem.
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > content_limits::kMaxFileBytes) {
    errors.Add(displayName, "", fmt::format("is larger than the {} MiB a content file may be",
                                            content_limits::kMaxFileBytes >> 20));
    return std::nullopt;
  }
  // Binary mode keeps the bytes as they are on disk, so the byte positions in the messages match
  // the file even where text mode would translate line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.Add(displayName, "", "cannot be read");
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // An empty file sets the fail state of buffer, not of in, so it passes as empty text and
  // LoadFile then reports it as invalid JSON.
  if (in.bad()) {
    errors.Add(displayName, "", "cannot be read");
    return std::nullopt;
  }
  std::string text = buffer.str();
  // The size again, as read: the file may have grown since it was measured.
  if (text.size() > content_limits::kMaxFileBytes) {
    errors.Add(displayName, "", fmt::format("is larger than the {} MiB a content file may be",
                                            content_limits::kMaxFileBytes >> 20));
    return std::nullopt;
  }
  // NUL is valid UTF-8, so the check below would let it through.
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    errors.Add(displayName, "", fmt::format("holds a NUL byte (byte {}): content files are UTF-8 text", nul));
    return std::nullopt;
  }
  if (const auto bad = engine::FirstInvalidUtf8(text)) {
    errors.Add(displayName, "", fmt::format("is not UTF-8 text (byte {}); save it as UTF-8", *bad));
    return std::nullopt;
  }
  return text;
}

std::optional<json> JsonReader::LoadFile(const std::filesystem::path& path, const std::string& displayName,
                                         ContentErrors& errors) {
  // ReadText has already reported why it failed, so nothing is added here.
  const auto text = ReadText(path, displayName, errors);
  if (!text) return std::nullopt;
  // parse_error derives from json::exception, so its handler has to come first; it is also the one
  // that knows the byte position.
  try {
    // Comments help designers annotate levels; allow them.
    return json::parse(*text, nullptr, true, true);
  } catch (const json::parse_error& e) {
    errors.Add(displayName, "", fmt::format("is not valid JSON (byte {}: {})", e.byte, e.what()));
  } catch (const json::exception& e) {
    // A number too large for a double (1e999) and the like.
    errors.Add(displayName, "", fmt::format("holds a value that cannot be read ({})", e.what()));
  }
  return std::nullopt;
}

// With entry "levels[2]" and key "id" this gives "levels[2].id"; at the top level the key stands
// alone.
std::string JsonReader::EntryOf(const std::string& key) const { return entry_.empty() ? key : entry_ + "." + key; }

// An empty key puts the mistake on the object itself.
void JsonReader::Error(const std::string& key, const std::string& message) const {
  errors_.Add(file_, key.empty() ? entry_ : EntryOf(key), message);
}

// Does not mark the key as read: one that is tested here but not fetched is still reported by
// Finish.
bool JsonReader::Has(const std::string& key) const { return value_.is_object() && value_.contains(key); }

// The key is recorded before the lookup, whatever the outcome, so a value rejected for its type is
// not reported a second time as unknown. A JSON null counts as present and gives a pointer, which
// the typed getters then refuse.
const json* JsonReader::Find(const std::string& key) {
  read_.insert(key);
  if (!value_.is_object()) return nullptr;
  auto it = value_.find(key);
  return it == value_.end() ? nullptr : &*it;
}

// For values whose shape the caller checks itself; the key still counts as read.
const json* JsonReader::Raw(const std::string& key) { return Find(key); }

bool JsonReader::Bool(const std::string& key, bool def) {
  const json* v = Find(key);
  if (!v) return def;
  if (!v->is_boolean()) {
    Error(key, "expected true or false");
    return def;
  }
  return v->get<bool>();
}

// Both bounds are inclusive. A number written as 2.0 is a float to the parser and is refused, even
// though its value is whole.
int JsonReader::Int(const std::string& key, int def, int min, int max) {
  const json* v = Find(key);
  if (!v) return def;
  if (!v->is_number_integer()) {
    Error(key, "expected a whole number");
    return def;
  }
  // A huge unsigned value would wrap into range as int64.
  const bool huge = v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
  // 18446744073709551615 would become -1 as int64 and could pass a range that admits -1. Capped at
  // INT64_MAX it lies above every int maximum.
  const auto n = huge ? INT64_MAX : v->get<int64_t>();
  if (n < min || n > max) {
    Error(key, fmt::format("{} is out of range [{}, {}]", n, min, max));
    return def;
  }
  return static_cast<int>(n);
}

float JsonReader::Float(const std::string& key, float def, float min, float max) {
  const json* v = Find(key);
  if (!v) return def;
  if (!v->is_number()) {
    Error(key, "expected a number");
    return def;
  }
  const double d = v->get<double>();
  // Compared as floats, so that a bound such as 0.1 admits the value written as 0.1.
  const bool fits = std::isfinite(d) && std::abs(d) <= std::numeric_limits<float>::max();
  // As a double, 0.1 is slightly less than 0.1f (about 0.1000000015), so comparing doubles would
  // refuse it against a minimum of 0.1f. Testing fits first also keeps the casts away from values
  // a float cannot hold.
  if (!fits || static_cast<float>(d) < min || static_cast<float>(d) > max) {
    Error(key, fmt::format("{} is out of range [{}, {}]", d, min, max));
    return def;
  }
  return static_cast<float>(d);
}

std::string JsonReader::String(const std::string& key, const std::string& def) {
  const json* v = Find(key);
  if (!v) return def;
  if (!v->is_string()) {
    Error(key, "expected a string");
    return def;
  }
  return v->get<std::string>();
}

// An absent key returns the default without comparing it to the list, so a caller may use a
// default outside the list to mean "not set".
std::string JsonReader::Choice(const std::string& key, const std::string& def, const std::vector<std::string>& allowed) {
  const bool present = Has(key);
  std::string s = String(key, def);
  if (!present) return s;
  for (const auto& a : allowed)
    if (a == s) return s;
  std::string list;
  for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
  Error(key, fmt::format("'{}' is not one of: {}", s, list));
  return def;
}

// Returns nothing on a bad value and reports nothing, leaving the message to the caller. Two
// numbers are enough: [1, 2] becomes (1, 2, 0).
std::optional<engine::Vec3> JsonReader::ParseVector3(const json& v) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return std::nullopt;
  float c[3] = {0, 0, 0};
  for (size_t i = 0; i < v.size(); ++i) {
    const auto f = AsFloat(v[i]);
    if (!f) return std::nullopt;
    c[i] = *f;
  }
  return engine::Vec3{c[0], c[1], c[2]};
}

engine::Vec2 JsonReader::Vector2(const std::string& key, engine::Vec2 def) {
  const json* v = Find(key);
  if (!v) return def;
  // The array and size test guards the indexing: on a const value, operator[] throws for a
  // non-array and is undefined past the end.
  const auto x = v->is_array() && v->size() == 2 ? AsFloat((*v)[0]) : std::nullopt;
  const auto y = v->is_array() && v->size() == 2 ? AsFloat((*v)[1]) : std::nullopt;
  if (!x || !y) {
    Error(key, "expected [x, y]");
    return def;
  }
  return {*x, *y};
}

engine::Vec3 JsonReader::Vector3(const std::string& key, engine::Vec3 def) {
  const json* v = Find(key);
  if (!v) return def;
  auto p = ParseVector3(*v);
  if (!p) {
    Error(key, "expected [x, y, z]");
    return def;
  }
  return *p;
}

std::optional<engine::Color> JsonReader::ParseColor(const json& v) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    unsigned bytes[4] = {0, 0, 0, 255};
    // Each step takes two digits after the '#': "#ff8000" gives 255, 128 and 0 at i = 0, 2 and 4,
    // and alpha keeps its preset 255. The nine-character form runs one more step and fills alpha.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      const std::string hex = s.substr(i + 1, 2);
      // Needed before stoul, which would accept a sign or a leading space ("+8") and throw when it
      // finds no digit.
      if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
      bytes[i / 2] = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
    }
    return engine::Color::FromBytes(static_cast<int>(bytes[0]), static_cast<int>(bytes[1]),
                                    static_cast<int>(bytes[2]), static_cast<int>(bytes[3]));
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      const auto f = AsFloat(v[i]);
      // Array channels are fractions and are not rescaled, so [255, 0, 0] is refused. With three
      // channels alpha stays 1.
      if (!f || !(*f >= 0.0f && *f <= 1.0f)) return std::nullopt;
      c[i] = *f;
    }
    return engine::Color{c[0], c[1], c[2], c[3]};
  }
  return std::nullopt;
}

engine::Color JsonReader::ColorValue(const std::string& key, engine::Color def) {
  const json* v = Find(key);
  if (!v) return def;
  auto c = ParseColor(*v);
  if (!c) {
    Error(key, "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] with channels 0-1");
    return def;
  }
  return *c;
}

// A bad element is reported and left out while the rest are kept, so [1, "a", 3] returns 1 and 3
// with an error at index 1. Positions in the result can therefore differ from those in the file.
// An absent key and an empty list look the same to the caller.
std::vector<float> JsonReader::FloatArray(const std::string& key) {
  std::vector<float> out;
  const json* v = Find(key);
  if (!v) return out;
  if (!v->is_array()) {
    Error(key, "expected a list of numbers");
    return out;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    const auto f = AsFloat((*v)[i]);
    if (!f) {
      Error(fmt::format("{}[{}]", key, i), "expected a finite number");
      continue;
    }
    out.push_back(*f);
  }
  return out;
}

std::vector<std::string> JsonReader::StringArray(const std::string& key) {
  std::vector<std::string> out;
  const json* v = Find(key);
  if (!v) return out;
  if (!v->is_array()) {
    Error(key, "expected a list of strings");
    return out;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_string()) {
      Error(fmt::format("{}[{}]", key, i), "expected a string");
      continue;
    }
    out.push_back((*v)[i].get<std::string>());
  }
  return out;
}

// Elements may mix the forms ParseColor takes, since each one is parsed on its own.
std::vector<engine::Color> JsonReader::ColorArray(const std::string& key) {
  std::vector<engine::Color> out;
  const json* v = Find(key);
  if (!v) return out;
  if (!v->is_array()) {
    Error(key, "expected a list of colours");
    return out;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    auto c = ParseColor((*v)[i]);
    if (!c) {
      Error(fmt::format("{}[{}]", key, i), "expected a colour: \"#rrggbb\" or [r, g, b, a]");
      continue;
    }
    out.push_back(*c);
  }
  return out;
}

// Returns nothing both for an absent key and for a wrong type, but only the second is reported.
// The child needs its own Finish, as the parent's goes through the parent's keys alone.
std::optional<JsonReader> JsonReader::Object(const std::string& key) {
  const json* v = Find(key);
  if (!v) return std::nullopt;
  if (!v->is_object()) {
    Error(key, "expected an object");
    return std::nullopt;
  }
  return JsonReader(*v, file_, EntryOf(key), errors_);
}

std::vector<JsonReader> JsonReader::ObjectArray(const std::string& key) {
  std::vector<JsonReader> out;
  const json* v = Find(key);
  if (!v) return out;
  if (!v->is_array()) {
    Error(key, "expected a list");
    return out;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    // The index is the one in the file, so later entries keep their true position in messages even
    // after an earlier one is skipped.
    const std::string entry = fmt::format("{}[{}]", EntryOf(key), i);
    if (!(*v)[i].is_object()) {
      errors_.Add(file_, entry, "expected an object");
      continue;
    }
    out.emplace_back((*v)[i], file_, entry, errors_);
  }
  return out;
}

// A key that is read only under some condition must still be asked for when that condition fails,
// or it is reported here.
void JsonReader::Finish() {
  if (!value_.is_object()) return;
  for (auto it = value_.begin(); it != value_.end(); ++it) {
    if (!read_.count(it.key())) Error(it.key(), "unknown key");
  }
}

}  // namespace game
