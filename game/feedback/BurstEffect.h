#pragma once
// A short burst played each time its object is activated: pieces thrown out
// from the centre that fall, spin and shrink away, and a flash that swells
// and fades. When the burst is over the object deactivates itself, which
// hands a pooled copy back to the pool.
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class BurstEffect : public engine::Component {
 public:
  struct Piece {
    engine::Weak<engine::SceneObject> object;
    float size = 0.2f;  // scale at the start
    // Set at each start.
    engine::Vec3 velocity{0, 0, 0};
    engine::Vec3 spin{0, 0, 0};  // degrees per second
  };

  // ---- set by the template ----
  float lifetime = 0.6f;  // seconds of scaled time
  float gravity = 10;
  float minSpeed = 2, maxSpeed = 4;
  // How strongly the pieces head upward: 0 every way alike, larger narrows toward up.
  float upward = 0.5f;
  float maxSpin = 360;
  // Pieces point along their flight (sparks) instead of tumbling.
  bool alignToVelocity = false;
  std::vector<Piece> pieces;

  engine::Weak<engine::SceneObject> flash;
  engine::MaterialPtr flashMaterial;  // this copy's own, so fading it fades no other copy
  float flashFrom = 0.3f, flashTo = 1.5f;
  float flashAlpha = 0.8f;
  // Share of the lifetime over which the flash swells and fades.
  float flashShare = 0.6f;

  float Age() const { return age_; }

  void OnActivate() override;
  void OnUpdate() override;
  std::string TypeName() const override { return "BurstEffect"; }

 private:
  void Pose(float t);
  float age_ = 0;
};

}  // namespace game
