#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ozz {

// Everything the game asks of the application around it: store, advertising,
// analytics, rating and promotion pages, reminders, device language and the
// leaderboard. The build links exactly one implementation as the platform's host
// (the Android host over JNI, or the desktop stand-in); tests install their own.
//
// A request answers whether the host took it. A host that lacks a feature
// declines, and the caller carries on with its default.
class HostServices {
public:
  virtual ~HostServices() = default;

  virtual bool showMoreGames() = 0;
  virtual bool showRateMe() = 0;
  virtual bool showTarnwickGame() = 0;
  virtual bool purchaseItem(int purchaseId) = 0;
  virtual bool showVideoAds() = 0;
  virtual bool showInterstitialAd() = 0;
  virtual bool showAdView() = 0;
  virtual bool hideAdView() = 0;
  virtual std::optional<float> getAdBannerHeight() = 0;
  virtual std::optional<bool> isTiengViet() = 0;
  virtual bool analyticsSendEvent(const std::string& category, const std::string& action,
                                  const std::string& label, int value) = 0;
  virtual bool remindBonusGame() = 0;
  virtual bool submitScoreToLeaderBoard(int score) = 0;
  virtual bool showLeaderBoard() = 0;

  // The host in use: the platform's host, built on first use, unless one was installed.
  static HostServices& current();
  // Replaces the host in use and hands back the previous one (none if never built).
  static std::unique_ptr<HostServices> install(std::unique_ptr<HostServices> host);
};

// The platform's host, never none. Defined by the one host implementation the
// build links in.
std::unique_ptr<HostServices> createPlatformHost();

} // namespace ozz
