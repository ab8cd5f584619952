#pragma once
// Base of channel, variable and collection assets. They are data assets:
// created by the app's wiring, alive for the whole application.
#include "engine/scene/DataAsset.h"

#include <string>

namespace EventArchitecture {

class ArchitectureBaseAsset : public engine::DataAsset {
 public:
  using engine::DataAsset::DataAsset;

  // "<asset name> (<class>)"; channels, variables and collections give their own.
  virtual std::string ToString() const;

  // A designer's note; nothing reads it at run time.
  std::string developerDescription;
};

}  // namespace EventArchitecture
