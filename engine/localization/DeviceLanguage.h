#pragma once
// The language the player's desktop asks for, as one of the names the game's
// localization table uses ("English", "French", ..., "Chinese (Simplified)",
// "Chinese (Traditional)"). Any other language gives no match, and the table
// keeps its own language.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DeviceLanguage {
 public:
  // The twelve names, in the order the game lists them.
  static const std::vector<std::string>& Supported();

  // Reads the environment much as gettext does: each entry of the
  // colon-separated LANGUAGE list in turn (the first one we have wins), then
  // the locale, which is the first of LC_ALL, LC_MESSAGES and LANG that is
  // set; a locale in another language gives no match. Empty values and
  // "C"/"POSIX" name no language and are skipped (gettext would stop there):
  // scripts and containers set LC_ALL=C for tool output, while LANG still
  // holds the player's language.
  static std::optional<std::string> FromEnvironment();

  // Maps a locale such as "fr_FR.UTF-8", "pt_BR", "es_ES@euro", "zh_TW" or a
  // language tag such as "zh-Hans", "zh-Hant-HK", "de". Chinese is simplified
  // unless the script says Hant or, with no script, the region is TW, HK or MO.
  static std::optional<std::string> FromLocale(std::string_view locale);

  // What a player may type after --language: a table name in any case
  // ("Japanese", "chinese (traditional)") or a locale or tag ("ja", "zh-TW").
  static std::optional<std::string> FromName(std::string_view name);
  // The message for a name FromName does not know, listing the accepted ones.
  static std::string UnknownNameMessage(std::string_view name);
};

}  // namespace engine
