/*
 * Refresh takes the translation and the current language from LocalizationManager and sets the
 * label's text and font together, so a later change of language shows only after another Refresh.
 */
#include "game/text/LocalizedText.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Label.h"
#include "game/content/GameConfigs.h"
#include "game/text/LocalizationManager.h"

namespace game {

engine::FontPtr ScreenFont(const GameConfigs* configs, const std::string& language) {
  // Korean without a configured NotoFont gets CjkBold; English without any configuration gets
  // Default.
  if (UsesCjkFont(language)) {
    if (configs && configs->NotoFont()) return configs->NotoFont();
    return engine::FontLibrary::CjkBold();
  }
  if (configs && configs->DefaultFont()) return configs->DefaultFont();
  return engine::FontLibrary::Default();
}

void LocalizedText::Refresh() {
  auto* label = Owner().GetComponent<engine::Label>();
  if (!label) return;
  auto& l10n = LocalizationManager::Instance();
  label->SetText(l10n.GetString(term));
  label->SetFont(ScreenFont(gameConfigs, l10n.GetCurrentLanguage()));
}

}  // namespace game
