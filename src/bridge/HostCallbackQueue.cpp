/*
 * Collects reports from the host and applies them later, when drain is called. The push methods
 * only append under the mutex, so they may run on other threads; drain takes the whole batch and
 * hands it in order of arrival to apply. A purchase must match a pending request in the ledger
 * before it reaches the observer and the shop.
 */
#include "bridge/HostCallbackQueue.h"

#include "base/Log.h"
#include "bridge/HostRequestLedger.h"
#include "data/GameShopManager.h"

#include <utility>

namespace ozz {

HostCallbackQueue& HostCallbackQueue::getInstance() {
  static HostCallbackQueue queue;
  return queue;
}

void HostCallbackQueue::pushPurchase(int purchaseId, bool success) {
  std::lock_guard<std::mutex> lock(_mutex);
  _reports.push_back({Report::Kind::Purchase, purchaseId, success});
}

void HostCallbackQueue::pushSignInSuccess() {
  std::lock_guard<std::mutex> lock(_mutex);
  // The id 0 is only a filler; apply does not read it for a sign-in.
  _reports.push_back({Report::Kind::SignIn, 0, true});
}

std::size_t HostCallbackQueue::pendingCount() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _reports.size();
}

std::size_t HostCallbackQueue::drain() {
  std::deque<Report> taken;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Swapping lets the lock go before anything is applied, so a report pushed meanwhile neither
    // blocks nor deadlocks. If two are taken and a third arrives, drain returns 2 and the third
    // waits for the next call.
    taken.swap(_reports);
  }
  for (const Report& report : taken) {
    apply(report);
  }
  return taken.size();
}

void HostCallbackQueue::setAppliedObserver(AppliedObserver observer) {
  // The mutex does not cover the observer, so set it on the thread that drains.
  _applied = std::move(observer);
}

void HostCallbackQueue::apply(const Report& report) {
  switch (report.kind) {
  case Report::Kind::Purchase:
    // Settled first, so a report without a pending request changes nothing in the shop, though
    // drain still counts it.
    if (!HostRequestLedger::getInstance().settle(report.purchaseId)) {
      eng::Log::warning("HostCallbackQueue purchase %d %s answers no pending request: ignored",
                        report.purchaseId, report.success ? "succeeded" : "failed");
      break;
    }
    eng::Log::print("HostCallbackQueue purchase %d %s", report.purchaseId,
                    report.success ? "succeeded" : "failed");
    // The observer is optional and is told before the shop is updated.
    if (_applied) {
      _applied(report.purchaseId, report.success);
    }
    GameShopManager::getInstance()->updateForIAP(report.purchaseId, report.success);
    break;
  case Report::Kind::SignIn:
    // The leaderboard needs nothing from a sign-in; the report is accepted and dropped.
    eng::Log::print("HostCallbackQueue sign-in succeeded");
    break;
  }
}

} // namespace ozz
