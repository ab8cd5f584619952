#pragma once
// The skin shop's showroom: the selected skin's battery turning on a stand,
// and the shop's lens placed every frame so that the stand fills the part of
// the screen the shop leaves for it (between its title and its panel), in a
// portrait phone and a landscape window alike.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace engine {
class SceneObject;
class MeshFilter;
class MeshRenderer;
class RectTransform;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class GameConfigs;
class SkinManager;

class SkinPreviewFraming : public engine::Component {
 public:
  // ---- designer-set ----
  engine::Weak<engine::RectTransform> area;  // the screen's room for the stand
  engine::Weak<engine::SceneObject> target;  // the middle of what is shown
  engine::Vec2 targetSize{2, 3.4f};          // world units that must fit the room, across and up
  engine::Vec3 viewDirection{-0.45f, -0.3f, 1};  // from the lens to the target
  float fill = 0.85f;                            // of the room's height (or width) the target takes

  void OnLateUpdate() override;
  std::string TypeName() const override { return "SkinPreviewFraming"; }
};

// Shows the equipped skin on its holder, following it as the shop equips another.
// A skin won at the roulette waits until the roulette lands, then pops in:
// showing it at payment would give the prize away.
class SkinPreviewModel : public engine::Component {
 public:
  const GameConfigs* gameConfigs = nullptr;
  engine::Weak<engine::MeshFilter> meshFilter;
  engine::Weak<engine::MeshRenderer> meshRenderer;
  engine::Weak<SkinManager> shop;

  int ShownSkin() const { return shown_; }

  void OnActivate() override;
  void OnUpdate() override;
  std::string TypeName() const override { return "SkinPreviewModel"; }

 private:
  void Show(int index, bool reveal);

  int shown_ = -1;
  std::optional<int> held_;
  engine::Tween revealTween_;
};

inline constexpr engine::Vec3 kShowroomOrigin{0, -600, 0};

// The stand with its turning battery under `parent`, at kShowroomOrigin, and
// its lens framed into `area` (inactive: the shop's camera switches it).
struct Showroom {
  engine::SceneObject* lens = nullptr;
  SkinPreviewModel* model = nullptr;
};
Showroom BuildSkinShowroom(engine::SceneObject& parent, const GameConfigs* configs, engine::RectTransform& area,
                           SkinManager* shop);

}  // namespace game
