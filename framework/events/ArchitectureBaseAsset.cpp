/*
 * Builds an asset's label; typeid on the object itself yields its most derived class.
 */
#include "framework/events/ArchitectureBaseAsset.h"

#include "framework/events/TypeName.h"

namespace EventArchitecture {

std::string ArchitectureBaseAsset::ToString() const { return Name() + " (" + DemangledName(typeid(*this)) + ")"; }

}  // namespace EventArchitecture
