#pragma once
// Reads one JSON object of a content file, checking types and ranges as it
// goes and remembering which keys were read, so that Finish() can report
// every key nobody asked for (usually a typo). Missing keys take the default.
#include "engine/core/Math.h"
#include "game/content/ContentErrors.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game {

class JsonReader {
 public:
  JsonReader(const nlohmann::json& value, std::string file, std::string entry, ContentErrors& errors);

  // Parses a whole file; reports unreadable files and syntax errors.
  // A content file's text: at most content_limits::kMaxFileBytes of UTF-8
  // without NUL bytes, as every content file must be. Nothing, with the
  // mistake added, otherwise.
  static std::optional<std::string> ReadText(const std::filesystem::path& path, const std::string& displayName,
                                             ContentErrors& errors);
  static std::optional<nlohmann::json> LoadFile(const std::filesystem::path& path, const std::string& displayName,
                                                ContentErrors& errors);

  bool IsObject() const { return value_.is_object(); }
  bool Has(const std::string& key) const;
  const std::string& File() const { return file_; }
  const std::string& Entry() const { return entry_; }
  std::string EntryOf(const std::string& key) const;
  ContentErrors& Errors() const { return errors_; }
  void Error(const std::string& key, const std::string& message) const;

  bool Bool(const std::string& key, bool def);
  int Int(const std::string& key, int def, int min = INT32_MIN, int max = INT32_MAX);
  float Float(const std::string& key, float def, float min = -INFINITY, float max = INFINITY);
  std::string String(const std::string& key, const std::string& def);
  // A string that must be one of `allowed`.
  std::string Choice(const std::string& key, const std::string& def, const std::vector<std::string>& allowed);
  engine::Vec2 Vector2(const std::string& key, engine::Vec2 def);
  engine::Vec3 Vector3(const std::string& key, engine::Vec3 def);
  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with channels 0-1.
  engine::Color ColorValue(const std::string& key, engine::Color def);
  std::vector<float> FloatArray(const std::string& key);
  std::vector<std::string> StringArray(const std::string& key);
  std::vector<engine::Color> ColorArray(const std::string& key);

  // Nested object / array of objects; errors when present with the wrong type.
  std::optional<JsonReader> Object(const std::string& key);
  std::vector<JsonReader> ObjectArray(const std::string& key);
  // The raw value (marks the key as read).
  const nlohmann::json* Raw(const std::string& key);

  // Reports every key that was never read. Call once all reads are done.
  void Finish();

  static std::optional<engine::Vec3> ParseVector3(const nlohmann::json& v);
  static std::optional<engine::Color> ParseColor(const nlohmann::json& v);

 private:
  const nlohmann::json* Find(const std::string& key);

  const nlohmann::json& value_;
  std::string file_;
  std::string entry_;
  ContentErrors& errors_;
  std::set<std::string> read_;
};

}  // namespace game
