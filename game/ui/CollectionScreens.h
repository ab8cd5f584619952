#pragma once
// The screens beside the run: the chest room, the skin shop, the station
// map's buttons and close-up, the leaderboard, and the menu's buttons that
// open the shop, the map and the board. Each builds under `parent` (the
// game's screen canvas), starts hidden, and returns what the wiring and the
// built-in player need.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "framework/events/TypedGameEvents.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
class SceneObject;
}  // namespace engine
namespace EventArchitecture {
class GameEventBase;
class IntGameEvent;
}  // namespace EventArchitecture

namespace game {

class ChestManager;
class Currency;
class GameConfigs;
class LeaderboardPanel;
class SkinData;
class SkinManager;
class Station;
struct CollectionContent;
struct StationData;

struct CollectionRefs {
  GameConfigs* gameConfigs = nullptr;
  Currency* currency = nullptr;
  SkinData* skinData = nullptr;
  EventArchitecture::GameEventBase* onClickShopButton = nullptr;
  EventArchitecture::GameEventBase* onExitShop = nullptr;
  EventArchitecture::GameEventBase* onClickMapButton = nullptr;
  EventArchitecture::GameEventBase* onExitMap = nullptr;
  EventArchitecture::GameEventBase* onGameWon = nullptr;
  EventArchitecture::IntGameEvent* onChestOpened = nullptr;
  EventArchitecture::StringGameEvent* onStationRewarded = nullptr;
  const CollectionContent* content = nullptr;
};

namespace screens {

struct ChestRoomParts {
  ChestManager* manager = nullptr;
  std::vector<engine::Weak<engine::Button>> chests;
};
ChestRoomParts BuildChestRoom(engine::RectTransform& parent, const CollectionRefs& refs);

struct SkinShopParts {
  engine::SceneObject* screen = nullptr;
  SkinManager* manager = nullptr;
  engine::RectTransform* preview = nullptr;  // where the selected skin shows, between the title and the panel
};
SkinShopParts BuildSkinShop(engine::RectTransform& parent, const CollectionRefs& refs);

struct LeaderboardParts {
  engine::SceneObject* screen = nullptr;
  LeaderboardPanel* panel = nullptr;
};
// `climb`: the showing after a win, which moves the player up; otherwise a look at the standing.
LeaderboardParts BuildLeaderboard(engine::RectTransform& parent, const CollectionRefs& refs, bool climb);

// How many of the map's stations are open, "n/5", with a bar that fills as they open.
class StationGoal : public engine::Component {
 public:
  std::vector<engine::Weak<Station>> stations;
  engine::Weak<engine::Label> text;
  engine::Weak<engine::Image> fill;
  void OnActivate() override { Refresh(); }
  void OnLateUpdate() override { Refresh(); }

 private:
  void Refresh();
  int unlocked_ = -1;
};

// The map's own screen (title, the goal and the way back) and each station's close-up screen.
struct MapScreenParts {
  engine::SceneObject* screen = nullptr;
  engine::Button* exitButton = nullptr;
  StationGoal* goal = nullptr;  // its stations are the wiring's to give
};
MapScreenParts BuildMapScreen(engine::RectTransform& parent, const CollectionRefs& refs);
struct CloseUpParts {
  engine::SceneObject* screen = nullptr;
  engine::Button* backButton = nullptr;
};
CloseUpParts BuildStationCloseUp(engine::RectTransform& parent, const StationData& station, const CollectionRefs& refs,
                                 engine::SceneObject* mapScreen = nullptr);

// The menu's round buttons for the shop, the map and the board.
struct MenuButtons {
  engine::Button* shop = nullptr;
  engine::Button* map = nullptr;
  engine::Button* leaderboard = nullptr;
};
MenuButtons BuildCollectionButtons(engine::RectTransform& startScreen);

}  // namespace screens
}  // namespace game
