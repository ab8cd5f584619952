#pragma once
// A list asset seen without its element type. A collection raises nothing
// when it changes.
#include "framework/events/ArchitectureBaseAsset.h"

#include <any>
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace EventArchitecture {

class BaseCollection : public ArchitectureBaseAsset {
 public:
  using ArchitectureBaseAsset::ArchitectureBaseAsset;

  virtual size_t Count() const = 0;
  virtual const std::type_info& Type() const = 0;
  virtual std::vector<std::any> List() const = 0;
  // Out-of-range indices throw std::out_of_range; a value of another type
  // throws std::bad_any_cast.
  virtual std::any Get(size_t index) const = 0;
  virtual void Set(size_t index, const std::any& value) = 0;
  virtual bool Contains(const std::any& value) const = 0;
};

}  // namespace EventArchitecture
