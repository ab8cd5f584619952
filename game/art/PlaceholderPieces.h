#pragma once
// Stand-in looks for the piece kinds and finishes that no gameplay code has
// registered a builder for yet: shapes and colours only, no colliders, so a
// level can be looked at (and its layout judged) before its pieces play.
// Kinds that already have a builder are left alone.
#include "game/art/LevelLook.h"

namespace game {

void RegisterPlaceholderPieces(const LevelLook& look);

}  // namespace game
