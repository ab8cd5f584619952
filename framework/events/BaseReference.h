#pragma once
// A small value embedded in a component or asset that holds either a
// constant or a variable to read through.
#include <memory>
#include <string>

namespace EventArchitecture {

class BaseReference {
 public:
  virtual ~BaseReference() = default;
  // A new reference of the same class with the same mode, constant and
  // variable (the variable is shared, not copied).
  virtual std::unique_ptr<BaseReference> CreateCopy() const = 0;
  virtual std::string ToString() const = 0;
};

}  // namespace EventArchitecture
