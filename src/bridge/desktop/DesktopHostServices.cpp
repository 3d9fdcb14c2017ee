/*
 * Serves the host requests locally. Purchases and videos queue their report in HostCallbackQueue
 * before the call returns, with the outcome taken from _grants, and a later drain applies it. Page
 * requests show a notice instead, and advertising and reminder requests do nothing yet count as
 * taken. Analytics events are appended to one file, while each new score makes the leaderboard
 * file be read, merged and rewritten whole.
 */
#include "bridge/desktop/DesktopHostServices.h"

#include "base/Log.h"
#include "bridge/HostCallbackQueue.h"
#include "bridge/desktop/DesktopNotice.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

namespace ozz {

namespace {
// Analytics lines are tab-separated; a tab or line break inside a field would
// split the record, so they become blanks.
std::string field(const std::string& text) {
  // Works on a copy, one blank for each character replaced, so a field keeps its length.
  std::string out = text;
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return out;
}
} // namespace

DesktopHostServices::DesktopHostServices(std::string writableDir)
    : _writableDir(std::move(writableDir)) {}

// The directory is resolved on each call, so reads and writes both follow a change of the
// platform's writable path. The slash is added here: "/tmp" gives "/tmp/analytics.log".
std::string DesktopHostServices::filePath(const char* name) const {
  std::string dir =
      _writableDir.empty() ? eng::FileUtils::getInstance()->getWritablePath() : _writableDir;
  return dir + "/" + name;
}

bool DesktopHostServices::showMoreGames() {
  eng::Log::print("DesktopHostServices no more-games page on the desktop");
  showStoreNotice();
  return true;
}

bool DesktopHostServices::showRateMe() {
  eng::Log::print("DesktopHostServices no rating page on the desktop");
  showStoreNotice();
  return true;
}

bool DesktopHostServices::showTarnwickGame() {
  eng::Log::print("DesktopHostServices no other-game page on the desktop");
  showStoreNotice();
  return true;
}

void DesktopHostServices::showStoreNotice() {
  DesktopNotice::show(StoreNotice, StoreNoticeVietnamese);
}

bool DesktopHostServices::purchaseItem(int purchaseId) {
  eng::Log::print("DesktopHostServices purchase %d %s", purchaseId,
                  _grants ? "granted" : "refused");
  // A refusal is a report with success false, while the call still returns true. Returning false
  // would make JNIWrapper take the ledger entry back, and the report would then find no request to
  // settle.
  HostCallbackQueue::getInstance().pushPurchase(purchaseId, _grants);
  return true;
}

bool DesktopHostServices::showVideoAds() {
  eng::Log::print("DesktopHostServices rewarded video counted as %s",
                  _grants ? "watched" : "skipped");
  HostCallbackQueue::getInstance().pushPurchase(VideoRewardId, _grants);
  return true;
}

bool DesktopHostServices::showInterstitialAd() {
  return true;
}

bool DesktopHostServices::showAdView() {
  return true;
}

bool DesktopHostServices::hideAdView() {
  return true;
}

// Zero and not an empty optional, which JNIWrapper would turn into 101.
std::optional<float> DesktopHostServices::getAdBannerHeight() {
  // The desktop shows no banner.
  return 0.0f;
}

std::optional<bool> DesktopHostServices::isTiengViet() {
  // The precedence the C library gives the locale variables for messages.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, and the first non-empty one decides alone: LC_ALL=C with
    // LANG=vi_VN.UTF-8 answers false.
    if (value != nullptr && value[0] != '\0') {
      return isVietnameseLocale(value);
    }
  }
  return false;
}

bool DesktopHostServices::isVietnameseLocale(const std::string& locale) {
  // Without a separator find_first_of gives npos and the whole name is kept, so "vi" matches, as
  // does "VI_VN" after lowering. "vie" does not.
  std::string language = locale.substr(0, locale.find_first_of("_.@"));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language == "vi";
}

bool DesktopHostServices::analyticsSendEvent(const std::string& category, const std::string& action,
                                             const std::string& label, int value) {
  std::ofstream out(filePath(AnalyticsFileName), std::ios::app);
  out << field(category) << '\t' << field(action) << '\t' << field(label) << '\t' << value << '\n';
  // Output is buffered, so a write error may surface only at the flush. The check after it covers
  // the opening, the writing and the flush together.
  out.flush();
  if (!out) {
    eng::Log::warning("DesktopHostServices cannot write %s", AnalyticsFileName);
    return false;
  }
  return true;
}

bool DesktopHostServices::remindBonusGame() {
  return true;
}

std::vector<int> DesktopHostServices::readLeaderboard() const {
  std::vector<int> scores;
  std::string content;
  if (!eng::FileUtils::readFile(filePath(LeaderboardFileName), content)) {
    return scores;
  }
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) {
    // A file that went through an editor or another system may end its lines with CR.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    int score = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), score);
    // Keeps a line only if all of it is one int: "120" counts, while an empty line, "12a", " 12"
    // and a number too large for int are skipped without spoiling the rest.
    if (error == std::errc() && end == line.data() + line.size()) {
      scores.push_back(score);
    }
  }
  // The order is restored on every read, since the file may have been edited. The binary search in
  // submitScoreToLeaderBoard() and the use of front() as the best score both depend on it.
  std::sort(scores.begin(), scores.end(), std::greater<>());
  if (scores.size() > LeaderboardSize) {
    scores.resize(LeaderboardSize);
  }
  return scores;
}

bool DesktopHostServices::submitScoreToLeaderBoard(int score) {
  std::vector<int> scores = readLeaderboard();
  // Finds the first score lower than the new one, so the list stays descending and a tie goes
  // after its equals: 70 into 90, 70, 50 gives 90, 70, 70, 50. On a full board a score no better
  // than the tenth lands eleventh and is cut off below.
  scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
  if (scores.size() > LeaderboardSize) {
    scores.resize(LeaderboardSize);
  }
  std::string content;
  for (int entry : scores) {
    content += std::to_string(entry) + "\n";
  }
  if (!eng::FileUtils::writeStringToFile(content, filePath(LeaderboardFileName))) {
    eng::Log::warning("DesktopHostServices cannot write %s", LeaderboardFileName);
    return false;
  }
  return true;
}

bool DesktopHostServices::showLeaderBoard() {
  std::vector<int> scores = readLeaderboard();
  eng::Log::print("DesktopHostServices leaderboard, %zu scores", scores.size());
  for (std::size_t i = 0; i < scores.size(); ++i) {
    eng::Log::print("DesktopHostServices %zu. %d", i + 1, scores[i]);
  }
  std::string english = LeaderboardNotice;
  std::string vietnamese = LeaderboardNoticeVietnamese;
  // front() needs at least one score; an empty board shows the plain notice.
  if (!scores.empty()) {
    english += ", best " + std::to_string(scores.front());
    vietnamese += ", cao nhất " + std::to_string(scores.front());
  }
  DesktopNotice::show(english, vietnamese);
  return true;
}

} // namespace ozz
