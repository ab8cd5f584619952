#pragma once
// Weak references to things that can be destroyed while others still hold
// them (scene objects, components, assets). A Weak<T> answers "gone" once its
// target has been destroyed, the way a stale handle should.
#include <memory>

namespace engine {

class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() = default;

  std::weak_ptr<const void> AliveToken() const { return token_; }
  bool IsAlive() const { return token_ != nullptr; }

 protected:
  // Called once the object is truly gone (not when destruction is merely requested).
  void ExpireToken() { token_.reset(); }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* target) : ptr_(target) {
    if (target) token_ = target->AliveToken();
  }
  Weak(T& target) : Weak(&target) {}
  template <class U>
  Weak(const Weak<U>& other) : ptr_(other.Get()) {
    if (ptr_) token_ = ptr_->AliveToken();
  }

  T* Get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // The raw target even if destroyed; only for identity comparisons.
  const T* Identity() const { return ptr_; }
  bool operator==(const Weak& o) const { return ptr_ == o.ptr_; }
  bool operator==(const T* p) const { return ptr_ == p; }
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
