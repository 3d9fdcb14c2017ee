/*
 * Counts unanswered requests per purchase identifier, and keeps an entry only while its count is
 * above zero. Two requests for one identifier take two reports to settle; a third finds no entry
 * and gets false.
 */
#include "bridge/HostRequestLedger.h"

namespace ozz {

HostRequestLedger& HostRequestLedger::getInstance() {
  static HostRequestLedger ledger;
  return ledger;
}

void HostRequestLedger::expect(int purchaseId) {
  ++_pending[purchaseId];
}

bool HostRequestLedger::settle(int purchaseId) {
  auto it = _pending.find(purchaseId);
  if (it == _pending.end()) {
    return false;
  }
  if (--it->second == 0) {
    _pending.erase(it);
  }
  return true;
}

int HostRequestLedger::pendingFor(int purchaseId) const {
  auto it = _pending.find(purchaseId);
  return it == _pending.end() ? 0 : it->second;
}

void HostRequestLedger::clear() {
  _pending.clear();
}

} // namespace ozz
