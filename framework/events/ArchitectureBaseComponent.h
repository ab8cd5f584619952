#pragma once
// Base of the listener components placed on scene objects.
#include "engine/scene/Component.h"

#include <string>

namespace EventArchitecture {

class ArchitectureBaseComponent : public engine::Component {
 public:
  // A designer's note; nothing reads it at run time.
  std::string developerDescription;
};

}  // namespace EventArchitecture
