#pragma once
// Lists the manager data assets, in the designer's order.
#include "engine/scene/DataAsset.h"

#include <vector>

namespace EventArchitecture {

class Managers final : public engine::DataAsset {
 public:
  using engine::DataAsset::DataAsset;

  // Designer-set.
  std::vector<engine::DataAsset*> managers;

  const std::vector<engine::DataAsset*>& GetManagers() const { return managers; }
};

}  // namespace EventArchitecture
