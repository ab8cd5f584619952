#pragma once
// A template object: a name and the code that fills a fresh object with its
// children and components. Instantiating builds the copy as one batch, so the
// copy's components are created together once it is complete.
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>

namespace engine {

struct Prefab {
  std::string name;
  std::function<void(SceneObject& root)> build;
  bool IsValid() const { return static_cast<bool>(build); }
};

// The copy is named after the prefab; `active` false leaves it inactive (and uncreated).
SceneObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool active = true);

}  // namespace engine
