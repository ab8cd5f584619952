#pragma once
// The smaller pieces of the publisher bridge: run reports, the A/B cohort,
// the cross-promotion switch and two thin SDK hooks.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/scene/DataAsset.h"

#include <string>

namespace EventArchitecture {
class GameEventBase;
}

namespace game {

class Currency;
class LevelSystem;

class LumakitReporter : public engine::DataAsset {
 public:
  LumakitReporter() : DataAsset("LumakitReporter") {}
  Currency* currency = nullptr;
  LevelSystem* levels = nullptr;

  void OnGameStart();
  void OnGameLost();
  void OnGameWon();

 private:
  std::string LevelName() const;
};

class ABTestHandler : public engine::Component {
 public:
  static ABTestHandler* Instance() { return instance_.Get(); }
  std::string cohort;

  void SetAB();
  bool IsSmallPromo() const { return isSmallPromo_; }
  bool IsLevel3Promo() const { return isLevel3Promo_; }
  bool IsDefaultPromo() const { return isDefaultPromo_; }

 private:
  static inline engine::Weak<ABTestHandler> instance_;
  bool isSmallPromo_ = false;
  bool isLevel3Promo_ = false;
  bool isDefaultPromo_ = false;
};

class CrossPromotionHandler : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> crossPromo;  // carries the area's UI rectangle
  LevelSystem* gameLevelSystem = nullptr;

  void OnFirstFrame() override;
  void SetABContent();

 private:
  void SizeSmallPromo(engine::SceneObject& area);
};

class DalvexHandler : public engine::Component {
 public:
  EventArchitecture::GameEventBase* onLevelLoaded = nullptr;
  void OnCreate() override;
  void OnDeactivate() override;

 private:
  int initToken_ = 0;
};

class MarrowkitInjection : public engine::Component {
 public:
  static MarrowkitInjection* Instance() { return instance_.Get(); }
  void OnCreate() override { instance_ = this; }

 private:
  // Hooks the SDK may look for; nothing in the game calls them.
  bool IsRewardedVideoAvailable() const { return true; }
  void TrackCustomEvent(const std::string&) {}
  static inline engine::Weak<MarrowkitInjection> instance_;
};

}  // namespace game
