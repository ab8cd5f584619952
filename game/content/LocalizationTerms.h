#pragma once
// Reads localization/terms.json: the languages in order and every term's text
// in each of them. A gap is a mistake here rather than a fallback on screen.
#include "engine/localization/LocalizationTable.h"
#include "game/content/ContentErrors.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace game {

// The table with English as its default and current language, holding every
// text that could be read (so the terms other files use can still be checked
// when this one has a mistake); nothing when `root` is no object.
std::optional<engine::LocalizationTable> ParseLocalization(const nlohmann::json& root, const std::string& file,
                                                           ContentErrors& errors);

}  // namespace game
