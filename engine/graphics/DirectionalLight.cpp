/*
 * Each light joins a shared list while active and remembers its own slot there, so leaving needs
 * no search.
 */
#include "engine/graphics/DirectionalLight.h"

#include "engine/scene/Transform.h"

namespace engine {

ActiveList<DirectionalLight> DirectionalLight::active_;

// Keeps a destroyed light's pointer out of the list; after OnDeactivate this does nothing.
DirectionalLight::~DirectionalLight() {
  active_.Remove(slot_, [](DirectionalLight& l) -> size_t& { return l.slot_; });
}

Vec3 DirectionalLight::Direction() const { return GetTransform().Forward(); }

void DirectionalLight::OnActivate() { active_.Add(this, slot_); }

void DirectionalLight::OnDeactivate() {
  active_.Remove(slot_, [](DirectionalLight& l) -> size_t& { return l.slot_; });
}

}  // namespace engine
