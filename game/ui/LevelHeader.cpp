#include "game/ui/LevelHeader.h"

#include "engine/core/Saturating.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/content/LevelData.h"
#include "game/flow/Level.h"
#include "game/flow/LevelSystem.h"
#include "game/text/LocalizationManager.h"
#include "game/text/LocalizedText.h"

#include <fmt/format.h>

namespace game {

std::string LevelCaption(const LevelSystem* levels) {
  const int number = engine::SaturatingAdd(levels ? levels->VirtualLevelIndexForUI() : 0, 1);
  return fmt::format("{0} {1}", LocalizationManager::Instance().GetString("InGame.Level"), number);
}

void LevelHeader::OnActivate() {
  auto& l10n = LocalizationManager::Instance();
  const engine::FontPtr font = ScreenFont(gameConfigs, l10n.GetCurrentLanguage());
  if (auto* label = levelText.Get()) {
    label->SetText(LevelCaption(gameLevelSystem));
    label->SetFont(font);
  }
  auto* label = titleText.Get();
  if (!label) return;
  const auto* level = gameLevelSystem ? dynamic_cast<const GameLevel*>(gameLevelSystem->Current()) : nullptr;
  const LevelData* data = level ? level->Data() : nullptr;
  const bool titled = data && !data->titleTerm.empty();
  label->Owner().SetActive(titled);
  if (!titled) return;
  label->SetText(l10n.GetString(data->titleTerm));
  label->SetFont(font);
}

}  // namespace game
