#pragma once

#include "base/Ref.h"

#include <type_traits>
#include <utility>

namespace eng {

// What becomes of an instance nobody destroyed when the process exits. Caches of
// pictures, fonts and frames are kept: nodes and the device may outlive the order
// in which statics go. Those that own threads or files go with the statics.
enum class AtExit { Keep, Destroy };

// The one instance of T, built on first use and dropped by destroyInstance(), so
// that the next getInstance() starts afresh (tests, a reloaded record). A counted T
// is let go through release(), any other is deleted. A class whose constructor is
// private befriends this template.
template <typename T, AtExit WhenExiting = AtExit::Keep>
class Singleton {
public:
  static T* getInstance() {
    T*& instance = slot().instance;
    if (instance == nullptr) {
      instance = new T();
    }
    return instance;
  }

  // The instance if one is built, without building one.
  static T* getInstanceIfAlive() { return slot().instance; }

  static void destroyInstance() { destroy(std::exchange(slot().instance, nullptr)); }

protected:
  Singleton() = default;
  ~Singleton() = default;

private:
  // Kept instances sit behind a plain pointer, so that a static destructor that
  // still asks for one finds it.
  struct Keeper {
    T* instance = nullptr;
  };
  struct Owner {
    T* instance = nullptr;
    ~Owner() { destroy(std::exchange(instance, nullptr)); }
  };
  using Slot = std::conditional_t<WhenExiting == AtExit::Destroy, Owner, Keeper>;

  static Slot& slot() {
    static Slot held;
    return held;
  }

  static void destroy(T* instance) {
    if (instance == nullptr) {
      return;
    }
    if constexpr (std::is_base_of_v<Ref, T>) {
      instance->release();
    } else {
      delete instance;
    }
  }
};

} // namespace eng
