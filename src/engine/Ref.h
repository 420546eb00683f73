#pragma once
#include <cassert>
#include <memory>

namespace eg {

// A weak handle to a scene object or to a behaviour on one. It stays valid
// while the object's memory exists, which is until the end of the frame in
// which the object was destroyed; after that Get() answers nullptr.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      alive_ = object->LifetimeToken();
      ptr_ = object;
    }
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : alive_(other.alive_), ptr_(other.ptr_) {}

  T* Get() const { return (alive_ && *alive_) ? ptr_ : nullptr; }
  bool Exists() const { return Get() != nullptr; }
  explicit operator bool() const { return Exists(); }
  T* operator->() const {
    assert(Exists());
    return ptr_;
  }
  T& operator*() const {
    assert(Exists());
    return *ptr_;
  }
  // Identity, whether alive or not.
  T* Raw() const { return ptr_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }
  friend bool operator==(const Ref& a, const T* b) { return a.ptr_ == b; }
  void Reset() {
    alive_.reset();
    ptr_ = nullptr;
  }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<const bool> alive_;
  T* ptr_ = nullptr;
};

}  // namespace eg
