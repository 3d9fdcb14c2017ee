#pragma once

#include "bridge/HostServices.h"

#include <memory>
#include <string>
#include <vector>

namespace ozz::test {

// A host that takes every request and writes down what it was asked, so that a
// test can check which store requests and analytics events a rule sent.
class RecordingHost : public HostServices {
public:
  std::vector<std::string>& calls;

  explicit RecordingHost(std::vector<std::string>& log) : calls(log) {}

  bool showMoreGames() override { return note("showMoreGames"); }
  bool showRateMe() override { return note("showRateMe"); }
  bool showTarnwickGame() override { return note("showTarnwickGame"); }
  bool purchaseItem(int purchaseId) override {
    return note("purchaseItem " + std::to_string(purchaseId));
  }
  bool showVideoAds() override { return note("showVideoAds"); }
  bool showInterstitialAd() override { return note("showInterstitialAd"); }
  bool showAdView() override { return note("showAdView"); }
  bool hideAdView() override { return note("hideAdView"); }
  std::optional<float> getAdBannerHeight() override { return std::nullopt; }
  std::optional<bool> isTiengViet() override { return std::nullopt; }
  bool analyticsSendEvent(const std::string& category, const std::string& action,
                          const std::string& label, int value) override {
    return note("event " + category + "/" + action + "/" + label + "/" + std::to_string(value));
  }
  bool remindBonusGame() override { return note("remindBonusGame"); }
  bool submitScoreToLeaderBoard(int score) override {
    return note("submitScore " + std::to_string(score));
  }
  bool showLeaderBoard() override { return note("showLeaderBoard"); }

private:
  bool note(const std::string& call) {
    calls.push_back(call);
    return true;
  }
};

// Installs a recording host for the life of the guard and puts the previous one back.
class RecordingHostGuard {
public:
  RecordingHostGuard() : _previous(HostServices::install(std::make_unique<RecordingHost>(calls))) {}
  ~RecordingHostGuard() { HostServices::install(std::move(_previous)); }
  RecordingHostGuard(const RecordingHostGuard&) = delete;
  RecordingHostGuard& operator=(const RecordingHostGuard&) = delete;

  std::vector<std::string> calls;

private:
  std::unique_ptr<HostServices> _previous;
};

} // namespace ozz::test
