/*
 * Maps layer numbers to names and back, and builds bit masks from names; the static Layers calls
 * need a current runtime, whose table they use.
 */
#include "engine/scene/Layers.h"

#include "engine/runtime/Runtime.h"

namespace engine {

void LayerTable::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) names_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& LayerTable::NameOf(int layer) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  return layer >= 0 && layer < 32 ? names_[static_cast<size_t>(layer)] : empty;
}

int LayerTable::NameToLayer(const std::string& name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

uint32_t LayerTable::Mask(std::initializer_list<const char*> names) const {
  uint32_t m = 0;
  for (const char* n : names) {
    const int l = NameToLayer(n);
    // Layers 0 and 3 give 1 | 8 = 9.
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

int Layers::NameToLayer(const std::string& name) { return Runtime::Current().GetLayers().NameToLayer(name); }
const std::string& Layers::NameOf(int layer) { return Runtime::Current().GetLayers().NameOf(layer); }
uint32_t Layers::Mask(std::initializer_list<const char*> names) { return Runtime::Current().GetLayers().Mask(names); }

}  // namespace engine
