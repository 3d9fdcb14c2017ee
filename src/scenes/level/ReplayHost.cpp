/*
 * Puts itself in front of the host services in use and either records their answers or gives
 * recorded ones. Purchases, videos, scores and the leaderboard pass through request(), which picks
 * the mode; the other calls go straight to the inner host. Reports arrive later through
 * HostCallbackQueue, observed when recording and pushed when playing back. The step counter and
 * the recorded list belong to the caller and must live until remove().
 */
#include "scenes/level/ReplayHost.h"

#include "base/Log.h"
#include "bridge/HostCallbackQueue.h"

#include <utility>

namespace ozz {

namespace {

using HostCall = ReplayFile::HostCall;

std::string callText(HostCall call, int value) {
  switch (call) {
  case HostCall::Purchase:
    return "purchase " + std::to_string(value);
  case HostCall::Video:
    return "video";
  case HostCall::Score:
    return "score " + std::to_string(value);
  case HostCall::Leaderboard:
    return "leaderboard";
  case HostCall::Report:
    break;
  }
  return "report " + std::to_string(value);
}

} // namespace

// The sink sets the mode: with one the host records, with null it plays back from _recorded.
ReplayHost::ReplayHost(Answers* sink, Answers recorded, const unsigned* step)
    : _sink(sink), _recorded(std::move(recorded)), _step(step) {}

ReplayHost* ReplayHost::install(std::unique_ptr<ReplayHost> host) {
  // Built first, so that there is a host to stand in for.
  HostServices::current();
  // Taken before the move empties the pointer. HostServices owns the object from then on, and the
  // caller only borrows it until remove().
  ReplayHost* installed = host.get();
  installed->_inner = HostServices::install(std::move(host));
  return installed;
}

ReplayHost* ReplayHost::record(Answers* answers, const unsigned* step) {
  ReplayHost* host = install(std::unique_ptr<ReplayHost>(new ReplayHost(answers, {}, step)));
  // A report is not the return value of a call, so it is caught here as it is applied, with the
  // step counter's value at that moment.
  HostCallbackQueue::getInstance().setAppliedObserver(
      [answers, step](int purchaseId, bool success) {
        answers->push_back({*step, HostCall::Report, purchaseId, success});
      });
  return host;
}

ReplayHost* ReplayHost::answer(Answers recorded, const unsigned* step) {
  return install(std::unique_ptr<ReplayHost>(new ReplayHost(nullptr, std::move(recorded), step)));
}

// Accepts null, for a player that installed no host. After the normal path the object is destroyed
// and the caller's pointer must not be used again.
void ReplayHost::remove(ReplayHost* host) {
  if (host == nullptr) {
    return;
  }
  // Only recording set an observer, so only recording clears it.
  if (host->_sink != nullptr) {
    HostCallbackQueue::getInstance().setAppliedObserver(nullptr);
  }
  if (&HostServices::current() != host) {
    eng::Log::warning("ReplayHost another host was installed over the replay's: left in place");
    // The host on top may still call this one, so it must stay alive. Forwarding is tested first
    // in request(), which keeps it from touching the caller's list and step counter once they are
    // gone.
    host->_forward = true;
    host->_sink = nullptr;
    return;
  }
  // Installing the inner host hands this one back, and it is destroyed as self goes out of scope.
  std::unique_ptr<HostServices> self = HostServices::install(std::move(host->_inner));
}

// Walks the list with its own index, separate from that of request(), since reports and requests
// lie mixed in it. It stops at the first later step, which relies on step order.
void ReplayHost::queueReportsOf(unsigned step) {
  while (_nextReport < _recorded.size()) {
    const ReplayFile::HostAnswer& answer = _recorded[_nextReport];
    if (answer.step > step) {
      break;
    }
    ++_nextReport;
    if (answer.call == HostCall::Report) {
      HostCallbackQueue::getInstance().pushPurchase(answer.value, answer.yes);
    }
  }
}

// Calls ask only when forwarding or recording; in playback the real host is never reached from
// here. Requests must come in recorded order with the same value.
template <typename Ask>
bool ReplayHost::request(HostCall call, int value, Ask ask) {
  if (_forward) {
    return ask();
  }
  if (_sink != nullptr) {
    bool taken = ask();
    _sink->push_back({*_step, call, value, taken});
    return taken;
  }
  // Reports are not answers to a request; queueReportsOf() deals with them.
  while (_nextRequest < _recorded.size() && _recorded[_nextRequest].call == HostCall::Report) {
    ++_nextRequest;
  }
  if (_nextRequest == _recorded.size() || _recorded[_nextRequest].call != call ||
      _recorded[_nextRequest].value != value) {
    // Only the first mismatch is kept, as later ones may just follow from it. The index stays put
    // and the request counts as declined.
    if (_mismatch.empty()) {
      _mismatch = "the level asked the host for " + callText(call, value) + ", recorded " +
                  (_nextRequest == _recorded.size()
                       ? std::string("nothing more")
                       : callText(_recorded[_nextRequest].call, _recorded[_nextRequest].value));
    }
    return false;
  }
  return _recorded[_nextRequest++].yes;
}

bool ReplayHost::showMoreGames() {
  return _inner->showMoreGames();
}

bool ReplayHost::showRateMe() {
  return _inner->showRateMe();
}

bool ReplayHost::showTarnwickGame() {
  return _inner->showTarnwickGame();
}

bool ReplayHost::purchaseItem(int purchaseId) {
  return request(HostCall::Purchase, purchaseId,
                 [this, purchaseId] { return _inner->purchaseItem(purchaseId); });
}

bool ReplayHost::showVideoAds() {
  // A video has no number, so 0 is passed; a parsed answer without a number also holds 0, and the
  // two compare equal.
  return request(HostCall::Video, 0, [this] { return _inner->showVideoAds(); });
}

bool ReplayHost::showInterstitialAd() {
  return _inner->showInterstitialAd();
}

bool ReplayHost::showAdView() {
  return _inner->showAdView();
}

bool ReplayHost::hideAdView() {
  return _inner->hideAdView();
}

std::optional<float> ReplayHost::getAdBannerHeight() {
  return _inner->getAdBannerHeight();
}

std::optional<bool> ReplayHost::isTiengViet() {
  return _inner->isTiengViet();
}

bool ReplayHost::analyticsSendEvent(const std::string& category, const std::string& action,
                                    const std::string& label, int value) {
  return _inner->analyticsSendEvent(category, action, label, value);
}

bool ReplayHost::remindBonusGame() {
  return _inner->remindBonusGame();
}

bool ReplayHost::submitScoreToLeaderBoard(int score) {
  return request(HostCall::Score, score,
                 [this, score] { return _inner->submitScoreToLeaderBoard(score); });
}

bool ReplayHost::showLeaderBoard() {
  return request(HostCall::Leaderboard, 0, [this] { return _inner->showLeaderBoard(); });
}

} // namespace ozz
