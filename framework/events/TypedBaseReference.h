#pragma once
// A constant-or-variable reference (the typed form of BaseReference): reads
// and writes go to the constant when `useConstant` is set or no variable is
// given, else to the variable (whose writes raise it).
#include "framework/events/Action.h"
#include "framework/events/BaseReference.h"
#include "framework/events/IGameEventListener.h"
#include "framework/events/ValueText.h"

#include <utility>

namespace EventArchitecture {

template <class TBase, class TVariable>
class TypedBaseReference : public BaseReference {
 public:
  TypedBaseReference() = default;
  explicit TypedBaseReference(TBase constant) : useConstant(true), constantValue(std::move(constant)) {}

  // Designer-set. Variable assets outlive every scene object, so a plain pointer does.
  bool useConstant = false;
  TBase constantValue{};
  TVariable* variable = nullptr;

  TBase Value() const { return UsesConstant() ? constantValue : variable->Value(); }
  // Without a variable the reference switches to constant mode and keeps the value.
  void SetValue(const TBase& value) {
    if (UsesConstant()) {
      useConstant = true;
      constantValue = value;
    } else {
      variable->SetValue(value);
    }
  }
  bool IsValueDefined() const { return useConstant || variable; }

  // Forwarded to the variable; ignored without one.
  void AddListener(IGameEventListener* listener) const {
    if (variable) variable->AddListener(listener);
  }
  void RemoveListener(IGameEventListener* listener) const {
    if (variable) variable->RemoveListener(listener);
  }
  void AddListener(const Action<>& action) const {
    if (variable) variable->AddListener(action);
  }
  void RemoveListener(const Action<>& action) const {
    if (variable) variable->RemoveListener(action);
  }

  std::string ToString() const override { return ToText(Value()); }

 private:
  bool UsesConstant() const { return useConstant || !variable; }
};

}  // namespace EventArchitecture
