#include "game/flow/Environment.h"

#include "engine/core/Random.h"
#include "engine/spline/SplinePath.h"

namespace game {

void PlatformInfo::OnCreate() {
  // The spline component on the same object, when the designer left it unset.
  if (!spline) spline = Owner().GetComponent<engine::SplinePath>();
}

void EnvironmentRoot::FindPlatforms() { platformInfos_ = Owner().GetComponentsInChildren<PlatformInfo>(false); }

namespace {

// Picks `picks` entries at random, placing each at the next x and removing it.
void Shuffle(std::vector<engine::Weak<engine::SceneObject>>& containers, int picks, float firstX, float step) {
  if (containers.empty()) return;
  float x = firstX;
  for (int i = 0; i < picks && !containers.empty(); ++i) {
    const int r = engine::Random::Global().Range(0, static_cast<int>(containers.size()));
    if (auto* o = containers[static_cast<size_t>(r)].Get()) {
      engine::Transform& t = o->GetTransform();
      engine::Vec3 p = t.LocalPosition();
      p.x = x;
      t.SetLocalPosition(p);
    }
    containers.erase(containers.begin() + r);
    x += step;
  }
}

}  // namespace

void RandomSocketRoad::OnActivate() { Shuffle(containers, 3, -xPos, xPos); }

void RandomSocketWideRoad::OnActivate() { Shuffle(containers, 4, -6.0f, 4.0f); }

}  // namespace game
