#pragma once
// Paints the sky, the fog and the water from the stored colour theme when
// the "Game" scene starts, and moves the stored theme on by one every third
// level (virtual level 0, 3, 6, ...), so the next start shows the next one.
#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

class LevelSystem;

class CostumeZoningHandler : public engine::Component {
 public:
  static constexpr const char* colorSaveKey = "_zone_color";
  static constexpr const char* waterSave01Key = "_WaterColor";
  static constexpr const char* groundSaveKey = "_BaseColor";

  const LevelSystem* gameLevelSystem = nullptr;
  std::vector<engine::Color> skyboxColors;  // one per theme: their number is the number of themes
  std::vector<engine::Color> water01Colors;
  std::vector<engine::Color> fogColors;
  engine::MaterialPtr waterMat;

  // The stored theme, brought back into the table (a save from a longer table
  // of themes starts the table over).
  int StoredTheme() const;
  void OnFirstFrame() override;
  std::string TypeName() const override { return "CostumeZoningHandler"; }
};

}  // namespace game
