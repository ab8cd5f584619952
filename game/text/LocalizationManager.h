#pragma once
// The screens' front to the localization table: picks the table's language
// from the device's language when it becomes active, translates terms and
// names the current language (screens choose their font by it).
#include "framework/events/Singleton.h"

#include <optional>
#include <string>

namespace game {


class LocalizationManager : public EventArchitecture::Singleton<LocalizationManager> {
 public:
  std::string GetString(const std::string& locale) const;
  std::string GetCurrentLanguage() const;

  void OnActivate() override;

  // The device language for this process; the --language option sets it.
  static void OverrideDeviceLanguage(std::optional<std::string> language) { override_ = std::move(language); }

 private:
  static inline std::optional<std::string> override_;
};

// Whether the language needs the CJK font slot.
bool UsesCjkFont(const std::string& language);

}  // namespace game
