#pragma once
// The menu's header: the level's number, as the HUD shows it in the run, and
// its title in the player's language (none for an untitled level).
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Label;
}

namespace game {

class GameConfigs;
class LevelSystem;

// "Level N" in the language in use, N counting from 1.
std::string LevelCaption(const LevelSystem* levels);

class LevelHeader : public engine::Component {
 public:
  LevelSystem* gameLevelSystem = nullptr;
  GameConfigs* gameConfigs = nullptr;
  engine::Weak<engine::Label> levelText;
  engine::Weak<engine::Label> titleText;

  void OnActivate() override;
  std::string TypeName() const override { return "LevelHeader"; }
};

}  // namespace game
