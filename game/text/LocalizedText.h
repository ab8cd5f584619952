#pragma once
// A label that shows the translation of a term, in the font the language
// needs. The text is taken each time the label becomes active.
#include "engine/scene/Component.h"
#include "engine/text/Font.h"

#include <string>

namespace game {

class GameConfigs;

// The font rule of the screens: the CJK slot for Japanese, Chinese and
// Korean, the default slot otherwise; the engine's faces when the
// configuration leaves a slot empty.
engine::FontPtr ScreenFont(const GameConfigs* configs, const std::string& language);

class LocalizedText : public engine::Component {
 public:
  std::string term;
  GameConfigs* gameConfigs = nullptr;

  // Sets the label on this object now.
  void Refresh();

  void OnActivate() override { Refresh(); }
  std::string TypeName() const override { return "LocalizedText"; }
};

}  // namespace game
