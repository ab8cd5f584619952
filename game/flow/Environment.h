#pragma once
// A level scene's road: its platforms (each a stretch of the chain's path,
// given by marker points or a spline of its own), gathered by the root's
// EnvironmentRoot, and the road pieces that shuffle their socket groups.
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace engine {
class SplinePath;
}

namespace game {

class PlatformInfo : public engine::Component {
 public:
  // Marker points in path order; used when there is no spline.
  std::vector<engine::Weak<engine::SceneObject>> points;
  engine::Weak<engine::SplinePath> spline;

  void OnCreate() override;
};

class EnvironmentRoot : public engine::Component {
 public:
  const std::vector<PlatformInfo*>& PlatformInfos() const { return platformInfos_; }
  // Every PlatformInfo on this object and its active descendants, in hierarchy order.
  void FindPlatforms();

 private:
  std::vector<PlatformInfo*> platformInfos_;
};

class Road : public engine::Component {
 public:
  engine::Weak<engine::SceneObject> endPoint;
  engine::SceneObject* EndPoint() const { return endPoint.Get(); }
};

// One group of a socket road: the object its pieces stand on. `road` is the
// road's index among the level's pieces, `group` its number on the road; the
// shuffle moves the object, and the pieces with it.
class SocketGroup : public engine::Component {
 public:
  int road = -1;
  int group = -1;
  std::string TypeName() const override { return "SocketGroup"; }
};

// Places three socket groups at -xPos, 0 and +xPos in a random order, once.
class RandomSocketRoad : public engine::Component {
 public:
  std::vector<engine::Weak<engine::SceneObject>> containers;
  float xPos = 3.0f;
  void OnActivate() override;
};

// The same with four groups at -6, -2, 2 and 6.
class RandomSocketWideRoad : public engine::Component {
 public:
  std::vector<engine::Weak<engine::SceneObject>> containers;
  void OnActivate() override;
};

}  // namespace game
