#pragma once
// The project's table of named physics layers (numbers 0-31).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class LayerTable {
 public:
  LayerTable() { names_[0] = "Default"; }
  void SetName(int layer, std::string name);
  const std::string& NameOf(int layer) const;
  // -1 when no layer has that name.
  int NameToLayer(const std::string& name) const;
  // Bit mask of the named layers; unknown names add nothing.
  uint32_t Mask(std::initializer_list<const char*> names) const;

 private:
  std::array<std::string, 32> names_;
};

// Game-facing view of the current runtime's table.
struct Layers {
  static int NameToLayer(const std::string& name);
  static const std::string& NameOf(int layer);
  static uint32_t Mask(std::initializer_list<const char*> names);
};

}  // namespace engine
