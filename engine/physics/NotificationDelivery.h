#pragma once
// Internal to engine/physics: hands a step's notifications to the components
// of both sides, safe against anything the receivers do meanwhile.
#include "engine/physics/PairTracker.h"

#include <vector>

namespace engine::bullet {

void Deliver(const std::vector<Notification>& notifications);

}  // namespace engine::bullet
