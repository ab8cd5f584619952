/*
 * Builds a prefab copy inside a batch, in the parent's scene if there is one.
 */
#include "engine/scene/Prefab.h"

#include "engine/runtime/Runtime.h"

namespace engine {

SceneObject& Instantiate(const Prefab& prefab, Transform* parent, bool active) {
  Runtime& rt = Runtime::Current();
  Lifecycle::Batch batch(rt.GetLifecycle());
  SceneObject& o = rt.Scenes().SceneForNewObjects().CreateObject(prefab.name, parent);
  // Switched off before the build, so components added to it are not queued for creation.
  if (!active) o.SetActive(false);
  if (prefab.build) prefab.build(o);
  return o;
}

}  // namespace engine
