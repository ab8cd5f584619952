#pragma once
// The light of a track socket: it turns from waiting to powered once a
// battery has plugged in (the socket then drops its waiting tag).
#include <string>

#include "engine/core/Weak.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class SocketGlow : public engine::Component {
 public:
  engine::Weak<engine::MeshRenderer> light;
  engine::MaterialPtr poweredMat;
  std::string waitingTag = "Socket";  // "ChainSocket" on a chain toy

  void OnFirstFrame() override;
};

}  // namespace game
