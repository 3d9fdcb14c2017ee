#pragma once

#include <map>

namespace ozz {

// The requests made of the host (a gem pack sent to the store, a rewarded video
// shown) that it has not answered yet. A report from the host settles one of
// them; a report that matches none (a purchase reported twice, a video nobody
// asked for) is not applied. Main thread only, like the reports' application.
class HostRequestLedger {
public:
  static HostRequestLedger& getInstance();

  void expect(int purchaseId);
  // True, and the request forgotten, when one was pending for the identifier.
  bool settle(int purchaseId);
  int pendingFor(int purchaseId) const;
  void clear();

private:
  std::map<int, int> _pending;
};

} // namespace ozz
