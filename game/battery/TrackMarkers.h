#pragma once
// Markers on pieces whose effect is the battery's own reaction to their tags
// ("JumpButton", "Overpass").
#include "engine/scene/Component.h"

namespace game {

class JumpButton : public engine::Component {};
class Overpass : public engine::Component {};

}  // namespace game
