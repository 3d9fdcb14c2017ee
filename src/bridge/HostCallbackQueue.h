#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace ozz {

// What the host reports back (a finished purchase or video, a sign-in) may arrive
// on any of its threads. The entry points only queue the report here; the game
// applies it on its main thread at the start of the next frame, where the shop
// model and the screens may be changed safely. A purchase report is applied only
// when it answers a request still pending in the HostRequestLedger.
class HostCallbackQueue {
public:
  static HostCallbackQueue& getInstance();

  // Safe from any thread.
  void pushPurchase(int purchaseId, bool success);
  void pushSignInSuccess();
  std::size_t pendingCount() const;

  // Main thread only: applies every report queued so far, in arrival order, and
  // returns how many were applied. Reports queued while applying wait for the
  // next call.
  std::size_t drain();

  // Hears each purchase report applied (one that settled a request), as it is
  // applied; main thread only. An empty observer stops it.
  using AppliedObserver = std::function<void(int purchaseId, bool success)>;
  void setAppliedObserver(AppliedObserver observer);

private:
  struct Report {
    enum class Kind { Purchase, SignIn };
    Kind kind;
    int purchaseId;
    bool success;
  };

  void apply(const Report& report);

  mutable std::mutex _mutex;
  std::deque<Report> _reports;
  AppliedObserver _applied;
};

} // namespace ozz
