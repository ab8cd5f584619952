/*
 * Asks the handler anew on each call, falling back to one shared default object.
 */
#include "game/battery/ActiveConfigs.h"

#include "game/content/GameConfigs.h"
#include "game/content/GameConfigsHandler.h"

namespace game {

const GameConfigs& ActiveConfigs() {
  if (const GameConfigsHandler* handler = GameConfigsHandler::Instance())
    if (const GameConfigs* configs = handler->GetGameConfigs()) return *configs;
  // Static, so the returned reference outlives the call.
  static const GameConfigs defaults;
  return defaults;
}

}  // namespace game
