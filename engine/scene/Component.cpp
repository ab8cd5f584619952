/*
 * Passes enable and destroy requests to the scene manager's Lifecycle, which makes the state
 * changes, and builds readable names for logs.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) { owner_->GetScene().Manager().GetLifecycle().SetEnabled(*this, enabled); }

// Set before OnActivate and cleared before OnDeactivate, so it reads true inside the first hook
// and false inside the second.
bool Component::IsActiveAndEnabled() const { return activated_; }

void Component::Destroy() { owner_->GetScene().Manager().GetLifecycle().RequestDestroy(*this); }

std::string Component::TypeName() const {
  int status = 0;
  // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter; if it fails, the raw
  // typeid name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(*this).name());
}

std::string Component::ToString() const { return owner_->Name() + " (" + TypeName() + ")"; }

}  // namespace engine
