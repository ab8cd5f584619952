/*
 * Owns the data assets, activating them in the order added and deactivating them in reverse, so
 * later assets can still use earlier ones while closing down.
 */
#include "engine/scene/DataAsset.h"

namespace engine {

AssetRegistry::~AssetRegistry() { DeactivateAll(); }

void AssetRegistry::Add(std::unique_ptr<DataAsset> asset) {
  DataAsset& a = *asset;
  assets_.push_back(std::move(asset));
  if (active_ && !a.active_) {
    a.active_ = true;
    a.OnActivate();
  }
}

void AssetRegistry::ActivateAll() {
  active_ = true;
  // Index walk: activation may add further assets.
  for (size_t i = 0; i < assets_.size(); ++i) {
    DataAsset& a = *assets_[i];
    if (a.active_) continue;
    // Set before the hook, so a nested ActivateAll does not activate this asset twice.
    a.active_ = true;
    a.OnActivate();
  }
}

void AssetRegistry::DeactivateAll() {
  if (!active_) return;
  active_ = false;
  for (auto it = assets_.rbegin(); it != assets_.rend(); ++it) {
    DataAsset& a = **it;
    if (!a.active_) continue;
    a.active_ = false;
    a.OnDeactivate();
  }
}

}  // namespace engine
