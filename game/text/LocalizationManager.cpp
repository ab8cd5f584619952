/*
 * Forwards lookups to the shared localization table and sets that table's language on activation,
 * so texts read before then come in the language the table had.
 */
#include "game/text/LocalizationManager.h"

#include "engine/localization/DeviceLanguage.h"
#include "engine/localization/LocalizationTable.h"

namespace game {

std::string LocalizationManager::GetString(const std::string& locale) const {
  return engine::LocalizationTable::Current().GetTranslation(locale);
}

std::string LocalizationManager::GetCurrentLanguage() const {
  return engine::LocalizationTable::Current().CurrentLanguage();
}

void LocalizationManager::OnActivate() {
  // A device language outside the table leaves the table's own language.
  const auto device = override_ ? override_ : engine::DeviceLanguage::FromEnvironment();
  // An override wins over the environment; with neither, the table is not touched.
  if (device) engine::LocalizationTable::Current().SetCurrentLanguage(*device);
}

// Names are compared exactly, so plain "Chinese" gives false.
bool UsesCjkFont(const std::string& language) {
  return language == "Japanese" || language == "Chinese (Simplified)" || language == "Chinese (Traditional)" ||
         language == "Korean";
}

}  // namespace game
