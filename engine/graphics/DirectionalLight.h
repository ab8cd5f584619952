#pragma once
// A light from far away (the sun): it shines along its object's forward axis.
// The renderer uses one: the most intense of those active.
#include "engine/core/Math.h"
#include "engine/graphics/ActiveList.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class DirectionalLight : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;

  ~DirectionalLight() override;
  // The direction the light travels, in world space.
  Vec3 Direction() const;

  static const std::vector<DirectionalLight*>& Active() { return active_.Items(); }

 public:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  size_t slot_ = ActiveList<DirectionalLight>::kNone;
  static ActiveList<DirectionalLight> active_;
};

}  // namespace engine
