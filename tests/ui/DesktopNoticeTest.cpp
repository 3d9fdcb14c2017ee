/*
 * Checks that a desktop button answers with a short on-screen notice in the chosen language. Each
 * case gives a host call and the text expected; the test presses it twice, reads the label and
 * then steps the clock until the notice has gone.
 */
#include "bridge/desktop/DesktopNotice.h"

#include "2d/Label.h"
#include "UiFixture.h"
#include "bridge/desktop/DesktopHostServices.h"
#include "core/IngameManager.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace ozz {
namespace {

// Gives the first label's text, or an empty string when there is no notice or it has no label, so
// a comparison fails plainly instead of following a null pointer.
std::string noticeText() {
  eng::Node* notice = DesktopNotice::current();
  if (notice == nullptr) {
    return {};
  }
  for (eng::Node* child : notice->getChildren()) {
    if (auto* label = dynamic_cast<eng::Label*>(child)) {
      return label->getString();
    }
  }
  return {};
}

struct NoticeCase {
  const char* name;
  // Holds a member function pointer, so the host is passed as its argument when called.
  std::function<bool(DesktopHostServices&)> press;
  LangType lang;
  std::string text;
};

class DesktopNoticeTest : public test::UiFixture, public ::testing::WithParamInterface<NoticeCase> {
protected:
  void TearDown() override {
    // The language sits in a shared manager and would otherwise carry over from a Vietnamese case
    // into the next test.
    IngameManager::getInstance()->setLangType(LangType::English);
    UiFixture::TearDown();
  }
};

// A button whose page only a phone opens is still answered, on screen, briefly.
TEST_P(DesktopNoticeTest, TheHostAnswersOnScreenThenTheNoticeGoes) {
  const NoticeCase& c = GetParam();
  IngameManager::getInstance()->setLangType(c.lang);
  std::filesystem::path dir =
      std::filesystem::path(eng::FileUtils::getInstance()->getWritablePath()) / "notice";
  // Starts from an empty folder, so that a score stored by an earlier case cannot affect the best
  // score shown.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  DesktopHostServices host(dir.string());
  // The leaderboard texts end in this 1234. Submitting a score must not raise a notice itself.
  ASSERT_TRUE(host.submitScoreToLeaderBoard(1234));
  EXPECT_EQ(DesktopNotice::current(), nullptr);
  EXPECT_TRUE(c.press(host));
  EXPECT_EQ(noticeText(), c.text);
  // A second press shows one notice, not two.
  c.press(host);
  int notices = 0;
  for (eng::Node* child : _scene->getChildren()) {
    notices += child->getTag() == DesktopNotice::Tag ? 1 : 0;
  }
  EXPECT_EQ(notices, 1);
  // The extra 0.2 s is twelve frames of margin for the removal after the fade.
  seconds(DesktopNotice::ShownSeconds + DesktopNotice::FadeSeconds + 0.2f);
  EXPECT_EQ(DesktopNotice::current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DesktopNoticeTest,
    ::testing::Values(NoticeCase{"rate", &DesktopHostServices::showRateMe, LangType::English,
                                 "Opens the store page on a phone"},
                      NoticeCase{"moreGames", &DesktopHostServices::showMoreGames,
                                 LangType::English, "Opens the store page on a phone"},
                      NoticeCase{"otherGame", &DesktopHostServices::showTarnwickGame,
                                 LangType::Vietnamese, "Mở trang cửa hàng trên điện thoại"},
                      NoticeCase{"leaderboard", &DesktopHostServices::showLeaderBoard,
                                 LangType::English, "Opens the leaderboard on a phone, best 1234"},
                      NoticeCase{"leaderboardVietnamese", &DesktopHostServices::showLeaderBoard,
                                 LangType::Vietnamese,
                                 "Mở bảng xếp hạng trên điện thoại, cao nhất 1234"}),
    [](const auto& each) { return std::string(each.param.name); });

} // namespace
} // namespace ozz
