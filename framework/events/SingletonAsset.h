#pragma once
// Base of data assets of which one should exist (T is the concrete class
// deriving from SingletonAsset<T>). Instance() looks the asset up among the
// application's data assets on first use and keeps it; while none is found
// every call looks again and may return nullptr.
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/DataAsset.h"
#include "framework/events/TypeName.h"

namespace EventArchitecture {

template <class T>
class SingletonAsset : public engine::DataAsset {
 public:
  using engine::DataAsset::DataAsset;

  static T* Instance() {
    if (T* found = instance_.Get()) return found;
    const std::vector<T*> all = engine::Runtime::Current().Assets().template FindAll<T>();
    if (all.empty()) {
      engine::Log::Error("Something is wrong. Can't find the object - {}. Make sure it's on the Resources folder.",
                         FullTypeName<T>());
      return nullptr;
    }
    if (all.front()) instance_ = all.front();
    if (all.size() > 1)
      engine::Log::Error("You have more than 1 object of type - {}. Choosing first.", FullTypeName<T>());
    return instance_.Get();
  }

 private:
  // Weak: a runtime's assets die with it, and a later runtime must look again.
  static inline engine::Weak<T> instance_;
};

}  // namespace EventArchitecture
