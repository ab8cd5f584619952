#pragma once
// A camera placement the rig can hand to the main camera: its object's
// transform gives position and rotation, fieldOfView the lens. Making the
// object active makes it live (the rig blends over to it); deactivating it
// hands back to the camera that was live before.
#include "engine/scene/Component.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  // The highest priority is live; among equals, the most recently activated.
  int priority = 0;

  bool IsLive() const;

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
