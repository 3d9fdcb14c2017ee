#pragma once

#include "base/Ref.h"

#include <type_traits>
#include <utility>

namespace eng {

// Holds one reference to a counted object for as long as it lives.
template <typename T>
class RefPtr {
public:
  RefPtr() = default;
  RefPtr(T* object) : _object(object) { // NOLINT(google-explicit-constructor)
    if (_object != nullptr) {
      _object->retain();
    }
  }
  RefPtr(const RefPtr& other) : RefPtr(other._object) {}
  RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
  // A holder of a derived type hands its reference over to a holder of its base.
  template <typename U>
  requires std::is_convertible_v<U*, T*> RefPtr(RefPtr<U>&& other)
  noexcept // NOLINT(google-explicit-constructor)
      : _object(std::exchange(other._object, nullptr)) {}
  ~RefPtr() { reset(); }

  // Takes over the one reference a fresh `new` object starts with, instead of
  // adding a second one the caller would have to give back.
  static RefPtr adopt(T* object) {
    RefPtr held;
    held._object = object;
    return held;
  }

  RefPtr& operator=(const RefPtr& other) {
    if (this != &other) {
      reset(other._object);
    }
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) {
      T* previous = std::exchange(_object, std::exchange(other._object, nullptr));
      if (previous != nullptr) {
        previous->release();
      }
    }
    return *this;
  }
  RefPtr& operator=(T* object) {
    reset(object);
    return *this;
  }

  void reset(T* object = nullptr) {
    if (object != nullptr) {
      object->retain();
    }
    T* previous = std::exchange(_object, object);
    if (previous != nullptr) {
      previous->release();
    }
  }

  T* get() const { return _object; }
  T* operator->() const { return _object; }
  T& operator*() const { return *_object; }
  explicit operator bool() const { return _object != nullptr; }
  bool operator==(const T* other) const { return _object == other; }

private:
  template <typename U>
  friend class RefPtr;

  T* _object = nullptr;
};

// Builds a counted object that only this holder owns: nothing autoreleases it.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace eng
