#pragma once
// The loading overlay with its bar, shown on the first showing of the game
// scene after each launch: "Loading" holds 1 from then until the game quits.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class LoadingScreen : public engine::Component {
 public:
  static constexpr float kDuration = 2.0f;

  engine::Weak<engine::Image> loadingBar;
  engine::Weak<engine::SceneObject> root;
  std::string loading = "Loading";
  int isLoaded = 0;

  void OnActivate() override;
  std::string TypeName() const override { return "LoadingScreen"; }

 private:
  bool quitHooked_ = false;
};

}  // namespace game
