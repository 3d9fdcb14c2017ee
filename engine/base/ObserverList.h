#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

// The observers of one subject, retained while registered. A notification tells
// those registered when it starts, each kept alive while told, and keeps the
// subject alive too: an observer may unregister itself or another, register a new
// one, or let go of the subject while it is told. Outside nested notifications
// the walk reuses one buffer, so telling observers every frame does not allocate.
template <typename T>
class ObserverList {
public:
  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;

  // Nothing happens for nullptr.
  void add(T* observer) { _observers.pushBack(observer); }
  void remove(const T* observer) {
    if (observer != nullptr) {
      _observers.eraseObject(observer);
    }
  }

  void clear() { _observers.clear(); }

  std::size_t size() const { return _observers.size(); }
  bool empty() const { return _observers.empty(); }
  bool contains(const T* observer) const { return _observers.contains(observer); }

  // Calls tell(observer) for each observer, in registration order.
  template <typename Tell>
  void notify(Ref* subject, Tell&& tell) {
    RefPtr<Ref> keepAlive(subject);
    std::vector<T*> nested;
    const bool outermost = !_walking;
    std::vector<T*>& walk = outermost ? _walk : nested;
    _walking = true;
    walk.assign(_observers.begin(), _observers.end());
    for (T* observer : walk) {
      observer->retain();
    }
    for (T* observer : walk) {
      tell(observer);
    }
    // A nested notification walks a buffer of its own, so letting go here (a
    // destructor that notifies again) leaves this walk as it is.
    for (T* observer : walk) {
      observer->release();
    }
    walk.clear();
    if (outermost) {
      _walking = false;
    }
  }

private:
  RefVector<T> _observers;
  std::vector<T*> _walk;
  bool _walking = false;
};

} // namespace eng
