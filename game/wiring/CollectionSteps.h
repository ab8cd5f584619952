#pragma once
// The "Game" scene's steps for the collections beside the run: the skin shop
// with its camera, the station map, the chest room, the leaderboard, the
// menu's buttons for them, and the way from a won run's screen through the
// leaderboard (and the chest room when three keys are held) to the next level.
#include "game/autoplay/AutoCollector.h"
#include "game/ui/CollectionScreens.h"

#include <vector>

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace game {

struct GameAssets;
struct GameScreens;

// What the steps hand each other and the built-in player.
struct CollectionsParts {
  CollectionRefs refs;
  screens::MenuButtons menu;
  screens::ChestRoomParts chestRoom;
  screens::SkinShopParts shop;
  screens::LeaderboardParts leaderboard;      // after a win
  screens::LeaderboardParts leaderboardView;  // from the menu
  CollectionsView view;
  // Buttons the built-in player presses whenever they show, in this order.
  std::vector<engine::Weak<engine::Button>> buttons;
};

CollectionsParts StartCollections(const GameAssets& assets, GameScreens& screens);
void AddSkinShop(engine::Scene& scene, GameScreens& screens, CollectionsParts& parts);
void AddStationMap(engine::Scene& scene, GameScreens& screens, CollectionsParts& parts);
void AddChestRoom(GameScreens& screens, CollectionsParts& parts);
void AddLeaderboard(GameScreens& screens, CollectionsParts& parts);
// After a win: the reward is paid, the level moves on (`advance`) and the
// run's keys are kept, all in the one press that takes the reward; then the
// leaderboard, the chest room when three keys are held, and `next`.
void AddWinSequence(GameScreens& screens, CollectionsParts& parts, std::function<void()> advance,
                    std::function<void()> next);

}  // namespace game
