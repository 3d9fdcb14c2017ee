/*
 * Gives tests one observer class for each shop observer interface, all passing their callback to
 * the same counter, so a test can read how often it was told and run code at that very moment.
 */
#pragma once

#include "base/RefPtr.h"
#include "shop/ColectItemObserver.h"
#include "shop/DressupItemObserver.h"
#include "shop/ExchangeItemObserver.h"
#include "shop/GameShopObserver.h"
#include "shop/LevelShopObserver.h"

#include <functional>

namespace ozz::test {

// Counts notifications; an optional action runs on each one (for example an
// observer that removes itself while being told).
struct NotifyCounter {
  int count = 0;
  std::function<void()> onNotify;

  void told() {
    // Counted before the action runs, so an action reading the count finds itself included. The
    // check is needed because calling an empty std::function throws.
    ++count;
    if (onNotify) {
      onNotify();
    }
  }
};

class CountingCollectObserver : public ColectItemObserver, public NotifyCounter {
public:
  void updateColectItemView() override { told(); }
};

class CountingDressupObserver : public DressupItemObserver, public NotifyCounter {
public:
  void changeStateButton() override { told(); }
};

class CountingExchangeObserver : public ExchangeItemObserver, public NotifyCounter {
public:
  void updateExchangeItemView() override { told(); }
};

class CountingGameShopObserver : public GameShopObserver, public NotifyCounter {
public:
  void updateGameShopView() override { told(); }
};

class CountingLevelShopObserver : public LevelShopObserver, public NotifyCounter {
public:
  void updateLevelShopView() override { told(); }
};

} // namespace ozz::test
