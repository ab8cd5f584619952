#pragma once
// A variable of type T (the typed form of BaseVariable).
//
// A write goes through ValueToStore: a read-only variable keeps its value
// (and warns, if asked to), a clamped one limits the value where the type
// supports limits, and then the variable is raised in every case.
#include "engine/core/Log.h"
#include "framework/events/BaseVariable.h"
#include "framework/events/ValueText.h"

#include <utility>

namespace EventArchitecture {

template <class T>
class TypedBaseVariable : public BaseVariable {
 public:
  using ValueType = T;

  explicit TypedBaseVariable(std::string name = {}, T initial = T{})
      : BaseVariable(std::move(name)), value_(std::move(initial)) {}

  // Designer-set.
  bool readOnly = false;
  bool raiseWarning = true;
  bool isClamped = false;
  T minClampedValue{};
  T maxClampedValue{};

  virtual T Value() const { return value_; }
  virtual void SetValue(const T& value) {
    value_ = ValueToStore(value);
    Raise();
  }
  virtual T MinClampValue() const { return Clampable() ? minClampedValue : T{}; }
  virtual T MaxClampValue() const { return Clampable() ? maxClampedValue : T{}; }
  // The value a write of `value` stores.
  virtual T ValueToStore(const T& value) const {
    if (ReadOnly()) {
      if (raiseWarning) engine::Log::Warning("Tried to set value on {}, but value is readonly!", Name());
      return value_;
    }
    if (Clampable() && IsClamped()) return ClampValue(value);
    return value;
  }
  virtual T ValueToStore(const TypedBaseVariable& other) const { return ValueToStore(other.Value()); }
  virtual T ClampValue(const T& value) const { return value; }

  operator T() const { return Value(); }

  bool IsClamped() const override { return isClamped; }
  bool Clampable() const override { return false; }
  bool ReadOnly() const override { return readOnly; }
  const std::type_info& Type() const override { return typeid(T); }
  std::any BaseValue() const override { return value_; }
  void SetBaseValue(const std::any& value) override {
    const T& typed = std::any_cast<const T&>(value);
    value_ = ValueToStore(typed);
    Raise();
  }

  std::string ToString() const override { return ToText(value_); }

 protected:
  T value_;
};

}  // namespace EventArchitecture
