/*
 * Keeps values in a deque and offers them two ways: typed methods for code that knows T, and
 * std::any overrides for code holding only a BaseCollection. Searches are linear and use T's ==,
 * so pointer elements match by address.
 */
#pragma once
// A list asset of T, in list order. Add keeps the values unique; everything
// else behaves as on a plain list, and bad indices throw std::out_of_range.
#include "framework/events/BaseCollection.h"
#include "framework/events/PayloadTypes.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace EventArchitecture {

template <class T>
class Collection : public BaseCollection {
 public:
  using ValueType = T;
  using BaseCollection::BaseCollection;
  using BaseCollection::Contains;

  // The reference stays valid across Add, because appending to a deque moves no elements, but not
  // across an insertion or removal in the middle.
  T& operator[](size_t index) { return list_.at(index); }
  const T& operator[](size_t index) const { return list_.at(index); }

  // Only this path checks for duplicates; Insert, Set and operator[] can still create them. A
  // floating-point NaN never equals itself, so it is appended each time.
  void Add(const T& value) {
    if (!Contains(value)) list_.push_back(value);
  }
  void Remove(const T& value) {
    // Removes the first match only; an absent value is ignored.
    auto it = std::find(list_.begin(), list_.end(), value);
    if (it != list_.end()) list_.erase(it);
  }
  bool Contains(const T& value) const { return std::find(list_.begin(), list_.end(), value) != list_.end(); }
  // -1 when absent.
  int IndexOf(const T& value) const {
    auto it = std::find(list_.begin(), list_.end(), value);
    return it == list_.end() ? -1 : static_cast<int>(it - list_.begin());
  }
  void RemoveAt(size_t index) {
    // Checked by hand, since erase at a bad position is undefined behaviour rather than an
    // exception.
    if (index >= list_.size()) throw std::out_of_range("Collection::RemoveAt");
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // index may equal Count (append).
  void Insert(size_t index, const T& value) {
    if (index > list_.size()) throw std::out_of_range("Collection::Insert");
    list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(index), value);
  }
  void Clear() { list_.clear(); }
  std::vector<T> ToArray() const { return {list_.begin(), list_.end()}; }

  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }

  size_t Count() const override { return list_.size(); }
  const std::type_info& Type() const override { return typeid(T); }
  std::vector<std::any> List() const override { return {list_.begin(), list_.end()}; }
  std::any Get(size_t index) const override { return list_.at(index); }
  // The cast needs exactly T, with no numeric conversion: an int32_t given to a collection of
  // int64_t throws and leaves the element as it was.
  void Set(size_t index, const std::any& value) override { list_.at(index) = std::any_cast<const T&>(value); }
  bool Contains(const std::any& value) const override {
    // The pointer form of any_cast returns null on a type mismatch, so a value of another type
    // counts as absent instead of throwing.
    const T* typed = std::any_cast<T>(&value);
    return typed && Contains(*typed);
  }

  std::string ToString() const override {
    return "Collection<" + std::string(PayloadName<T>::value) + ">(" + std::to_string(list_.size()) + ")";
  }

 private:
  // A deque, not a vector: vector<bool> hands out proxies instead of bool&.
  std::deque<T> list_;
};

}  // namespace EventArchitecture
