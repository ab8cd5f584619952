#pragma once
// A designer's pick of a scene: its name, its build-list position (-1 when
// it is not in the build list) and whether it is switched on there.
#include <string>

namespace EventArchitecture {

struct SceneInfo {
  std::string sceneName;
  int sceneIndex = -1;
  bool isSceneEnabled = false;

  bool IsSceneInBuildSettings() const { return sceneIndex != -1; }
  bool operator==(const SceneInfo&) const = default;
};

}  // namespace EventArchitecture
