#pragma once
// The station map's 3D overview: an island far below the road with a spot
// per station (its locked marker, its price or advertisement tag, its model
// once unlocked), the map's camera and a close-up camera per station.
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

struct StationData;

struct StationSpotLook {
  engine::SceneObject* spot = nullptr;  // carries the tap collider on the "Station" layer
  engine::SceneObject* model = nullptr;
  engine::SceneObject* areaImage = nullptr;
  engine::SceneObject* priceContainer = nullptr;
  engine::SceneObject* rewardedContainer = nullptr;
  engine::SceneObject* priceLabelHolder = nullptr;  // its Label shows the price
  engine::SceneObject* nearCam = nullptr;
  engine::SceneObject* unlockParticle = nullptr;
};

struct StationMapLook {
  engine::SceneObject* root = nullptr;  // inactive until the map opens
  std::vector<StationSpotLook> stations;
};

inline constexpr engine::Vec3 kMapOrigin{0, -300, 0};

StationMapLook BuildStationMapWorld(engine::SceneObject& parent, const std::vector<StationData>& stations);

}  // namespace game
