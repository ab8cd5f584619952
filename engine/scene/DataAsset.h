#pragma once
// Data assets live for the whole application: channels, configuration and
// state. The runtime activates them before the first scene and deactivates
// them at quit; code finds them by type, as from resource folders.
#include "engine/core/Weak.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class DataAsset : public Trackable {
 public:
  explicit DataAsset(std::string name = {}) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool IsActive() const { return active_; }

  // Read persisted values here; the preference store is open by then.
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}

 private:
  friend class AssetRegistry;
  std::string name_;
  bool active_ = false;
};

class AssetRegistry {
 public:
  AssetRegistry() = default;
  AssetRegistry(const AssetRegistry&) = delete;
  AssetRegistry& operator=(const AssetRegistry&) = delete;
  ~AssetRegistry();

  // Adds an asset; it is activated at once if the registry already is.
  template <class T, class... Args>
  T& Create(Args&&... args) {
    auto a = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *a;
    Add(std::move(a));
    return ref;
  }
  void Add(std::unique_ptr<DataAsset> asset);

  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (auto& a : assets_)
      if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* FindFirst() const {
    for (auto& a : assets_)
      if (auto* t = dynamic_cast<T*>(a.get())) return t;
    return nullptr;
  }

  void ActivateAll();
  void DeactivateAll();
  bool IsActive() const { return active_; }
  size_t Count() const { return assets_.size(); }

 private:
  std::vector<std::unique_ptr<DataAsset>> assets_;
  bool active_ = false;
};

}  // namespace engine
