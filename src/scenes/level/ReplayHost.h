#pragma once

#include "bridge/HostServices.h"
#include "scenes/level/ReplayFile.h"

#include <memory>
#include <string>
#include <vector>

namespace ozz {

// Stands between a level and the host while a replay is recorded or played. It
// records what the host answers (a request taken or declined, the report on a
// purchase or video), each with the step it came in; or, playing back, gives the
// recorded answers in their place, so that a replay buys, shows and submits
// nothing and plays the same whatever the host of the day would say. Every other
// call goes on to the host it stands in for.
class ReplayHost : public HostServices {
public:
  using Answers = std::vector<ReplayFile::HostAnswer>;

  // Installed in place of the host in use until remove(); `step` is the
  // recording's step counter, read at each answer.
  static ReplayHost* record(Answers* answers, const unsigned* step);
  static ReplayHost* answer(Answers recorded, const unsigned* step);
  // Puts back the host it stood in for, if it is still the one in use.
  static void remove(ReplayHost* host);

  // Playing back: queues the reports recorded in `step`, to be applied after it
  // as the host's were.
  void queueReportsOf(unsigned step);
  // Playing back: the first request that was not the recorded one, or empty.
  const std::string& getMismatch() const { return _mismatch; }

  bool showMoreGames() override;
  bool showRateMe() override;
  bool showTarnwickGame() override;
  bool purchaseItem(int purchaseId) override;
  bool showVideoAds() override;
  bool showInterstitialAd() override;
  bool showAdView() override;
  bool hideAdView() override;
  std::optional<float> getAdBannerHeight() override;
  std::optional<bool> isTiengViet() override;
  bool analyticsSendEvent(const std::string& category, const std::string& action,
                          const std::string& label, int value) override;
  bool remindBonusGame() override;
  bool submitScoreToLeaderBoard(int score) override;
  bool showLeaderBoard() override;

private:
  ReplayHost(Answers* sink, Answers recorded, const unsigned* step);
  static ReplayHost* install(std::unique_ptr<ReplayHost> host);
  template <typename Ask>
  bool request(ReplayFile::HostCall call, int value, Ask ask);

  std::unique_ptr<HostServices> _inner;
  Answers* _sink;
  Answers _recorded;
  const unsigned* _step;
  std::size_t _nextRequest = 0;
  std::size_t _nextReport = 0;
  std::string _mismatch;
  // Left installed under another host: it only passes calls on.
  bool _forward = false;
};

} // namespace ozz
