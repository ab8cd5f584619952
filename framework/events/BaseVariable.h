#pragma once
// A shared variable: an asset holding one value. It is a payload-less
// channel, raised on every write (also a refused one, or one that did not
// change the value), so listeners, callables and streams all hear changes.
#include "framework/events/GameEventBase.h"

#include <any>
#include <typeinfo>

namespace EventArchitecture {

class BaseVariable : public GameEventBase {
 public:
  using GameEventBase::GameEventBase;

  virtual bool IsClamped() const = 0;
  virtual bool Clampable() const = 0;
  virtual bool ReadOnly() const = 0;
  virtual const std::type_info& Type() const = 0;
  // The value without its type. Writing something of another type throws
  // std::bad_any_cast (the conversion's own failure) and raises nothing.
  virtual std::any BaseValue() const = 0;
  virtual void SetBaseValue(const std::any& value) = 0;
};

}  // namespace EventArchitecture
