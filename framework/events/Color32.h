#pragma once
#include <cstdint>

namespace EventArchitecture {

// A colour of four 8-bit channels.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
};

}  // namespace EventArchitecture
