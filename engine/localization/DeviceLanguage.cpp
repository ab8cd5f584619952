/*
 * Turns locale strings, environment variables and typed names into one of the language names the
 * game lists. The environment path and the typed-name path both end in FromLocale, which cuts its
 * input down to a language code and looks that up, deciding Chinese by script and region instead.
 * An empty optional means that nothing matched. The only data shared between calls is constant, so
 * calls do not affect each other.
 */
#include "engine/localization/DeviceLanguage.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

constexpr const char* kSimplified = "Chinese (Simplified)";
constexpr const char* kTraditional = "Chinese (Traditional)";

// ISO 639-1 codes of the languages we have ("in" is Indonesian's withdrawn
// code, still found in old locale settings). Chinese is decided separately.
constexpr std::array<std::pair<std::string_view, const char*>, 11> kCodes = {{
    {"en", "English"},
    {"fr", "French"},
    {"de", "German"},
    {"id", "Indonesian"},
    {"in", "Indonesian"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"pt", "Portuguese"},
    {"ru", "Russian"},
    {"es", "Spanish"},
}};

// The cast to unsigned char is needed: std::tolower is undefined for negative values, which a
// plain char holding a non-ASCII byte can have.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool AllAlpha(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Keeps empty parts, so "a::b" split at ":" gives "a", "" and "b". The result has at least one
// part even for empty input, which FromLocale relies on when it takes parts.front(). The parts are
// views into `s`, whose text must outlive them.
std::vector<std::string_view> Split(std::string_view s, std::string_view separators) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // With <= a trailing separator still yields its empty last part: for "fr:" the start reaches 3,
  // the size, and "" is added.
  while (start <= s.size()) {
    const size_t end = s.find_first_of(separators, start);
    const size_t stop = end == std::string_view::npos ? s.size() : end;
    parts.push_back(s.substr(start, stop - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// True for values that say nothing about a language.
bool NamesNoLanguage(std::string_view value) {
  // Cutting the codeset first makes "C.UTF-8" count as "c".
  const std::string base = Lower(value.substr(0, value.find_first_of(".@")));
  return base.empty() || base == "c" || base == "posix";
}

std::optional<std::string> NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

}  // namespace

const std::vector<std::string>& DeviceLanguage::Supported() {
  static const std::vector<std::string> names = {
      "English", "French", "German", "Indonesian", "Italian", "Japanese", "Korean",
      "Portuguese", "Russian", "Spanish", kSimplified, kTraditional,
  };
  return names;
}

std::optional<std::string> DeviceLanguage::FromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier], or a tag: language[-script][-region]
  locale = Trim(locale);
  // This must come before the split, because a codeset can contain a separator: "zh_TW.UTF-8"
  // would otherwise give "TW.UTF" as its second part, the region would be missed and the answer
  // would be simplified.
  locale = locale.substr(0, locale.find_first_of(".@"));
  const auto parts = Split(locale, "_-");
  const std::string language = Lower(parts.front());

  if (language == "zh") {
    std::string script, region;
    for (size_t i = 1; i < parts.size(); ++i) {
      const auto& part = parts[i];
      // A part is recognized by its form: four letters are a script, two letters or three digits a
      // region. The first of each counts and other parts are skipped, so "zh-Hant-HK" gives "hant"
      // and "hk".
      if (part.size() == 4 && AllAlpha(part) && script.empty()) {
        script = Lower(part);
      } else if (((part.size() == 2 && AllAlpha(part)) || (part.size() == 3 && AllDigits(part))) && region.empty()) {
        region = Lower(part);
      }
    }
    // The script outranks the region: "zh-Hans-HK" is simplified although HK alone would mean
    // traditional.
    if (script == "hant") return kTraditional;
    if (script == "hans") return kSimplified;
    if (region == "tw" || region == "hk" || region == "mo") return kTraditional;
    return kSimplified;
  }
  for (const auto& [code, name] : kCodes)
    if (code == language) return name;
  return std::nullopt;
}

std::optional<std::string> DeviceLanguage::FromEnvironment() {
  if (auto list = NonEmptyEnv("LANGUAGE")) {
    // An entry in a language we lack does not end the search: "nl:fr" gives French. The entries
    // are views into `list`, which lives until the end of this if.
    for (std::string_view entry : Split(*list, ":")) {
      if (NamesNoLanguage(entry)) continue;
      if (auto name = FromLocale(entry)) return name;
    }
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto value = NonEmptyEnv(variable);
    if (!value || NamesNoLanguage(*value)) continue;
    // The first variable that names a language decides, as for any POSIX
    // program: LC_ALL=nl_NL means Dutch even when LANG says French.
    return FromLocale(*value);
  }
  return std::nullopt;
}

std::optional<std::string> DeviceLanguage::FromName(std::string_view name) {
  name = Trim(name);
  if (name.empty()) return std::nullopt;
  const std::string lowered = Lower(name);
  // Full names come first, since FromLocale knows only codes. Both sides are lowercased, but the
  // result has the table's own spelling: "JAPANESE" gives "Japanese".
  for (const auto& supported : Supported())
    if (Lower(supported) == lowered) return supported;
  if (NamesNoLanguage(name)) return std::nullopt;
  return FromLocale(name);
}

std::string DeviceLanguage::UnknownNameMessage(std::string_view name) {
  return fmt::format("unknown language '{}'; use one of: {}, or a language code such as fr, pt_BR or zh-TW", name,
                     fmt::join(Supported(), ", "));
}

}  // namespace engine
