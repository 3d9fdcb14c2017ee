#pragma once

#include "bridge/HostServices.h"

#include <string>
#include <vector>

namespace ozz {

// The host of the desktop game, which has no store, advertising or online
// leaderboard. Purchases and rewarded videos are granted at once through the same
// report path the store uses (applied on the main thread at the next frame);
// analytics events are appended to a log file and leaderboard scores kept in a
// local file, both in the writable directory; the device language is the
// locale of the environment.
class DesktopHostServices : public HostServices {
public:
  static constexpr const char* AnalyticsFileName = "analytics.log";
  static constexpr const char* LeaderboardFileName = "leaderboard.txt";
  // How many best scores the local leaderboard keeps.
  static constexpr std::size_t LeaderboardSize = 10;
  static constexpr int VideoRewardId = 16081001;
  // What the player is told when a button asks for a page only a phone opens.
  static constexpr const char* StoreNotice = "Opens the store page on a phone";
  static constexpr const char* StoreNoticeVietnamese = "Mở trang cửa hàng trên điện thoại";
  static constexpr const char* LeaderboardNotice = "Opens the leaderboard on a phone";
  static constexpr const char* LeaderboardNoticeVietnamese = "Mở bảng xếp hạng trên điện thoại";

  // Without a directory the files go to the platform's writable directory of the
  // moment of each write.
  explicit DesktopHostServices(std::string writableDir = {});

  bool showMoreGames() override;
  bool showRateMe() override;
  bool showTarnwickGame() override;
  // Whether purchases and rewarded videos are reported as granted (the default)
  // or failed, as a store whose player cancels.
  void setGrants(bool grants) { _grants = grants; }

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

  // Best first; an unreadable or missing file is an empty board.
  std::vector<int> readLeaderboard() const;
  // The language part of a locale name ("vi_VN.UTF-8" -> Vietnamese).
  static bool isVietnameseLocale(const std::string& locale);

private:
  std::string filePath(const char* name) const;
  static void showStoreNotice();

  std::string _writableDir;
  bool _grants = true;
};

} // namespace ozz
