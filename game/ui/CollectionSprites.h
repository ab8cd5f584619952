#pragma once
// Pictures of the chest room, the skin shop, the station map and the
// leaderboard, painted in code like the rest of the UI.
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace game::sprites {

// A used key slot: the key's outline, dark.
engine::Sprite KeySlot();
engine::Sprite Chest();
engine::Sprite OpenChest();
engine::Sprite Check();
engine::Sprite Star();
engine::Sprite Skip();  // skip the level
engine::Sprite Tap();   // tap here
engine::Sprite Lock();
engine::Sprite MapPin();
engine::Sprite Trophy();
engine::Sprite Hanger();  // the skin shop's button
// Skin `index` (0-11) as a battery in its colours.
engine::Sprite SkinIcon(int index);
// A flag of even stripes, across (horizontal) or down.
engine::Sprite Flag(const std::vector<engine::Color>& stripes, bool horizontal);

}  // namespace game::sprites
