#pragma once
// Readable C++ type names for log lines and object names ("game::BatteryContainer").
#include <string>
#include <typeinfo>

namespace EventArchitecture {

std::string DemangledName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return DemangledName(typeid(T));
}

}  // namespace EventArchitecture
