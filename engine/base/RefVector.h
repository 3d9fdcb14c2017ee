/*
 * Pairs every pointer in the vector with one reference: adding retains, removing releases, and
 * moves or swaps transfer references without touching the counts. Removal takes an entry out
 * before releasing it, because a release may run a destructor that comes back to this list. Null
 * is never stored, so walks need no check for it.
 */
#pragma once

#include "base/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

// An ordered list that retains what it holds. Observer lists and item lists use
// it; copying the list retains every element again, which is how a walk that may
// change the list keeps its elements alive.
template <typename T>
class RefVector {
public:
  RefVector() = default;
  RefVector(const RefVector& other) : _items(other._items) { retainAll(); }
  // The references travel with the pointers; clearing the source makes sure its destructor
  // releases none of them.
  RefVector(RefVector&& other) noexcept : _items(std::move(other._items)) { other._items.clear(); }
  ~RefVector() { clear(); }

  RefVector& operator=(const RefVector& other) {
    if (this != &other) {
      // The new elements are retained before the old ones are released, so an object in both lists
      // never drops to zero on the way.
      RefVector copy(other);
      swap(copy);
    }
    return *this;
  }
  RefVector& operator=(RefVector&& other) noexcept {
    if (this != &other) {
      clear();
      _items = std::move(other._items);
      other._items.clear();
    }
    return *this;
  }

  void swap(RefVector& other) noexcept { _items.swap(other._items); }

  void pushBack(T* object) {
    if (object == nullptr) {
      return;
    }
    object->retain();
    _items.push_back(object);
  }

  void insert(std::size_t index, T* object) {
    if (object == nullptr) {
      return;
    }
    object->retain();
    // An index past the end appends: 9 in a list of 3 becomes 3.
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, _items.size())),
                  object);
  }

  // Removes every entry equal to the object and releases each.
  void eraseObject(const T* object) {
    // Matches are gathered here because remove_if leaves unspecified values past its new end.
    // Erasing A from [A, B, A] leaves [B] and releases A twice.
    std::vector<T*> removed;
    auto it = std::remove_if(_items.begin(), _items.end(), [&](T* entry) {
      if (entry == object) {
        removed.push_back(entry);
        return true;
      }
      return false;
    });
    _items.erase(it, _items.end());
    for (T* entry : removed) {
      entry->release();
    }
  }

  void erase(std::size_t index) {
    if (index >= _items.size()) {
      return;
    }
    T* entry = _items[index];
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
    entry->release();
  }

  void clear() {
    // Swapping first means that a destructor run by one of these releases finds the list already
    // empty.
    std::vector<T*> old;
    old.swap(_items);
    for (T* entry : old) {
      entry->release();
    }
  }

  bool contains(const T* object) const {
    return std::find(_items.begin(), _items.end(), object) != _items.end();
  }
  std::ptrdiff_t indexOf(const T* object) const {
    auto it = std::find(_items.begin(), _items.end(), object);
    return it == _items.end() ? -1 : it - _items.begin();
  }

  void reserve(std::size_t n) { _items.reserve(n); }
  std::size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  T* at(std::size_t index) const { return _items.at(index); }
  T* operator[](std::size_t index) const { return _items[index]; }
  T* front() const { return _items.front(); }
  T* back() const { return _items.back(); }

  // These are plain vector iterators, so a loop whose body may change the list must walk a copy.
  typename std::vector<T*>::const_iterator begin() const { return _items.begin(); }
  typename std::vector<T*>::const_iterator end() const { return _items.end(); }

private:
  void retainAll() {
    for (T* entry : _items) {
      entry->retain();
    }
  }

  std::vector<T*> _items;
};

} // namespace eng
