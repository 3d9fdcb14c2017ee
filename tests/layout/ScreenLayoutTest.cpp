// Every screen and dialog a player meets, opened through the real scenes over the
// shipped assets and data, in both languages: no label or button out of place and
// no picture asked for that does not exist.
#include "layout/IntendedOverlaps.h"
#include "layout/KnownLayoutFaults.h"
#include "layout/LayoutAudit.h"
#include "layout/LongestShippedTexts.h"

#include "2d/Director.h"
#include "base/Log.h"
#include "bridge/desktop/DesktopHostServices.h"
#include "core/ButtonType.h"
#include "core/GameMode.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "core/ItemID.h"
#include "data/GameShopManager.h"
#include "data/LevelDataManager.h"
#include "input/FocusNavigator.h"
#include "model/BaseCharacter.h"
#include "model/ChallengeObject.h"
#include "model/Level.h"
#include "model/LevelChallenge.h"
#include "renderer/GoldenImage.h"
#include "scenes/HomeScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/SceneTestFixture.h"
#include "scenes/SelectLevelScene.h"
#include "scenes/SelectLevelView.h"
#include "scenes/SettingDialogView.h"
#include "scenes/SpinBonusCoinDialogView.h"
#include "scenes/level/LevelScene.h"
#include "shop/GameShop.h"
#include "shop/GameShopView.h"
#include "shop/LevelShop.h"
#include "shop/ShopColectItem.h"
#include "ui/BasicMenuItem.h"
#include "ui/ConfirmType.h"
#include "widgets/PageView.h"
#include "widgets/Slider.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ozz::test {
namespace {

class ScreenLayoutTest;

// The name serves three times: in failure reports, in the golden frame's file name and in the
// test's own name. It must therefore be unique and made of letters, digits and spaces, the spaces
// becoming underscores.
struct ScreenCase {
  std::string name;
  std::function<void(ScreenLayoutTest&)> open;
};

const std::vector<ScreenCase>& screens();

// The parameter is the index of a screen in screens() and the language to show it in. Helpers are
// public and static so that the screens' lambdas, written outside the class, can call them without
// the fixture they are handed.
class ScreenLayoutTest : public SceneTestFixture,
                         public testing::WithParamInterface<std::tuple<std::size_t, LangType>> {
public:
  void SetUp() override {
    SceneTestFixture::SetUp();
    // Screens to be looked at by eye: the player's full 1280 x 768, written to a
    // folder rather than held against the small goldens.
    if (snapshotFolder() != nullptr) {
      // At this size the captured frame no longer matches the goldens' 320 x 192, so the test
      // below skips the golden comparison.
      ASSERT_TRUE(openHeadlessDirector(1280, 768));
    }
    // Lines are gathered from before the database is opened until the test ends, so a picture
    // missing on a screen passed on the way counts too.
    eng::Log::setSink([this](const std::string& line) { log.push_back(line); });
    IngameManager* record = IngameManager::getInstance();
    record->initDatabase();
    record->setLangType(std::get<1>(GetParam()));
    // With today's date on record, the daily wheel does not open over the home screen. The wheel
    // cases overwrite this before they go home.
    record->setBonusDaily(GameUtils::getNowDate());
    record->setModeGame(GameMode::Arcade);
  }

  void TearDown() override {
    // The sink holds a pointer to this fixture, so it has to go before the fixture does.
    eng::Log::setSink({});
    SceneTestFixture::TearDown();
  }

  static const char* snapshotFolder() { return std::getenv("OZZARD_LAYOUT_SNAPSHOT_DIR"); }

  static IngameManager* record() { return IngameManager::getInstance(); }
  static void run(float seconds) { SceneTestFixture::run(seconds); }

  // Through the loading screen to a destination, as the game goes.
  static void go(LoadingType type) {
    // The destination is recorded first because the loading scene takes it from there. Three
    // seconds are enough for the loading to end and the destination to stand on the screen.
    record()->setLoadingType(type);
    eng::Director::getInstance()->runWithScene(LoadingScene::createScene());
    run(3.0f);
  }

  template <typename T>
  static T* layer() {
    return screen<T>();
  }

  static HomeScene* home() {
    go(LoadingType::Home);
    return layer<HomeScene>();
  }

  static SelectLevelScene* map(int unlockedLevel) {
    // Level and chapter are recorded together, from the same number, so the map never opens on a
    // chapter that disagrees with its level.
    record()->setNowUserLevel(unlockedLevel);
    record()->setNowUserChapter(IngameManager::getChapter(unlockedLevel));
    record()->setNowUserChapterShowDialog(IngameManager::getChapter(unlockedLevel));
    go(LoadingType::SelectLevel);
    return layer<SelectLevelScene>();
  }

  static LevelScene* level(int number, GameMode mode = GameMode::Arcade) {
    record()->setModeGame(mode);
    record()->setNowLevel(number);
    // The player's unlocked level follows the one opened but never drops below 1. Everything is
    // recorded before the loading scene starts.
    record()->setNowUserLevel(std::max(number, 1));
    go(LoadingType::Level);
    return layer<LevelScene>();
  }

  // Play started: the level shop closed and the quest shown and gone.
  static LevelScene* playing(int number, GameMode mode = GameMode::Arcade) {
    LevelScene* scene = level(number, mode);
    // An arcade level waits at its shop until playGame() is called, while a classic one starts by
    // itself. Both then run 4.5 seconds, long enough for the quest to come and go.
    if (scene != nullptr && mode == GameMode::Arcade) {
      scene->playGame();
    }
    run(4.5f);
    return scene;
  }

  // The clock runs out with every target reached, or none.
  static void finish(LevelScene* scene, bool won) {
    if (won) {
      // The goals are read from the level and the counts reached are written to the character's
      // progress, which are two separate objects.
      for (ChallengeObject* target : scene->getLevel()->getLevelChallenge()->getChallengeObjs()) {
        scene->getCharacter()->getProgressChallenge()->setTargetOfObjByID(target->getID(),
                                                                          target->getTarget());
      }
    }
    scene->getCharacter()->setRemainingTime(1);
    // The clock is set in two places, and this one must come after the loop, which would otherwise
    // leave a time target filled to its full value instead of 1. With one second left, four
    // seconds of play see the level end and its dialog open.
    scene->getCharacter()->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeTime, 1);
    run(4.0f);
  }

  // Every counter of the HUD at the most digits a player can see: 5-digit gold and
  // two-digit counts of the items a target asks for.
  static void widest(LevelScene* scene) {
    LevelChallenge* progress = scene->getCharacter()->getProgressChallenge();
    // It is the targets that are raised here, not the counts reached. The clock, the touches and
    // the dragon keep the targets their level gives them, and anything else that is not gold gets
    // 99.
    for (ChallengeObject* target : progress->getChallengeObjs()) {
      ItemID id = target->getID();
      if (id == ItemID::ChallengeGold) {
        target->setTarget(99999);
      } else if (id != ItemID::ChallengeTime && id != ItemID::ChallengeTouches &&
                 id != ItemID::DragonTarget) {
        target->setTarget(99);
      }
    }
    run(0.5f);
  }

  // The most gold and gems a player's balances show.
  static void openShopExchange() {
    SelectLevelScene* scene = map(7);
    scene->clickShopBtn();
    run(0.8f);
    if (GameShopView* shop = scene->getGameShopView()) {
      // The tab is chosen through the handler the view has for its tab buttons, so the page
      // changes the way it does for a player.
      shop->selectedMenuItem(shop->getTabButtons().at(GameShopView::ExchangeTab).get());
    }
    run(0.5f);
  }

  static void largestBalances() {
    // Callers set these before opening a screen, so that its labels are made with the widest
    // numbers from the start.
    record()->setNowUserCash(9999999.0f);
    record()->setTotalDiamond(9999);
  }

  static void giveEveryOffer(const eng::RefVector<ShopColectItem>& items,
                             const LongestShippedTexts::InBoth& text) {
    // Both languages are written each time, so one screen case serves the English and the
    // Vietnamese run. The texts have to be in place before the view that shows them is made.
    for (ShopColectItem* item : items) {
      item->setDescription(text.english);
      item->setVNDescription(text.vietnamese);
    }
  }

  std::vector<std::string> log;
};

const std::vector<ScreenCase>& screens() {
  using T = ScreenLayoutTest;
  // The list is built once, on the first call, so it is ready whether the registration of the
  // tests or a running test asks first. Its order must not change while the program runs, as tests
  // find their screen by index.
  static const std::vector<ScreenCase> all = [] {
    std::vector<ScreenCase> list = {
        {"logo",
         [](T&) {
           T::record()->setLoadingType(LoadingType::Launch);
           eng::Director::getInstance()->runWithScene(LoadingScene::createScene());
           T::run(0.5f);
         }},
        {"loading",
         [](T&) {
           T::record()->setLoadingType(LoadingType::Home);
           eng::Director::getInstance()->runWithScene(LoadingScene::createScene());
           // Only 0.3 seconds, against the 3 that go() runs, so the loading screen is still there
           // when it is audited.
           T::run(0.3f);
         }},
        {"home", [](T&) { T::home(); }},
        {"settings",
         [](T&) {
           T::home()->processClick(ButtonType::Setting);
           T::run(0.5f);
         }},
        {"settings music focused",
         [](T&) {
           HomeScene* home = T::home();
           home->processClick(ButtonType::Setting);
           T::run(0.5f);
           // The keys' focus on the music's volume, framed with its icon.
           if (auto* settings = dynamic_cast<SettingDialogView*>(home->getDialog())) {
             eng::Director::getInstance()->getFocusNavigator()->focusOn(
                 settings->getSlider(SettingDialogView::MusicSliderTag), home);
           }
           T::run(0.1f);
         }},
        {"about",
         [](T&) {
           T::home()->processClick(ButtonType::About);
           T::run(0.5f);
         }},
        {"exit",
         [](T&) {
           T::home()->processClick(ButtonType::Exit);
           T::run(0.5f);
         }},
        {"exit other games notice",
         [](T&) {
           T::home()->processClick(ButtonType::Exit);
           T::run(0.5f);
           // The desktop's answer to a page only a phone opens, over the dialog whose
           // button asked for it.
           DesktopHostServices().showMoreGames();
           T::run(0.1f);
         }},
        {"wheel",
         [](T&) {
           T::record()->setBonusDaily("");
           T::home();
         }},
        {"wheel prize",
         [](T&) {
           T::record()->setBonusDaily("");
           HomeScene* home = T::home();
           // The wheel slows over several turns: the prize shows seconds after it
           // stopped growing faster. Wait for the prize, then let its amount grow.
           auto* wheel = dynamic_cast<SpinBonusCoinDialogView*>(home->getDialog());
           if (wheel != nullptr) {
             wheel->startSpin();
             // At most 300 steps of a tenth of a second, or 30 seconds of play, so a wheel that
             // gives no prize cannot hang the test.
             for (int i = 0; i < 300 && !wheel->getPrizeGiven(); ++i) {
               T::run(0.1f);
             }
           }
           T::run(0.3f);
         }},
        {"chapter keys",
         [](T&) {
           T::map(7)->showChapterItemDialog();
           T::run(0.6f);
         }},
        {"chapter keys complete",
         [](T&) {
           // The relics are unlocked before the map is made, so the dialog opens with the whole
           // set found.
           for (int level : chapterRelicLevelsOf(1)) {
             T::record()->unlockChapterItem(level);
           }
           T::map(20)->showChapterItemDialog();
           T::run(0.6f);
         }},
        {"map after a level",
         [](T&) {
           // The map is opened, left for a level and opened again, to catch what shows only on a
           // later visit.
           T::map(7);
           T::level(7);
           T::map(7);
         }},
        {"game shop after a level",
         [](T&) {
           T::map(7)->clickShopBtn();
           T::run(0.8f);
           T::level(7);
           SelectLevelScene* scene = T::map(7);
           scene->clickShopBtn();
           T::run(0.8f);
           // A purchase's burst of coins and of gems over the balances.
           if (GameShopView* shop = scene->getGameShopView()) {
             shop->setCashLabelView(900.0f);
             shop->setDiamondLabelView(7);
           }
           T::run(0.3f);
         }},
        {"game shop items",
         [](T&) {
           T::map(7)->clickShopBtn();
           T::run(0.8f);
         }},
        {"game shop exchange", [](T&) { T::openShopExchange(); }},
        {"not enough gold to buy",
         [](T&) {
           T::map(7)->createConfirmDialog(ConfirmType::NotEnoughCashToBuy);
           T::run(0.5f);
         }},
        {"not enough gems to exchange",
         [](T&) {
           T::map(7)->createConfirmDialog(ConfirmType::NotEnoughGemsToExchange);
           T::run(0.5f);
         }},
        {"store",
         [](T&) {
           T::map(7)->createIAPLayer();
           T::run(0.8f);
         }},
        {"level shop", [](T&) { T::level(94); }},
        {"quest",
         [](T&) {
           T::level(94)->playGame();
           // 0.8 seconds catch the quest while it is still up; playing() waits 4.5 for it to be
           // gone.
           T::run(0.8f);
         }},
        {"hud", [](T&) { T::playing(94); }},
        {"hud dragon", [](T&) { T::playing(LevelScene::DragonLevel); }},
        {"hud classic",
         [](T&) {
           // The classic run is reset before the level is opened, so nothing of an earlier run
           // shows in it. The other classic cases do the same.
           T::record()->resetClassicMode(5);
           T::playing(1, GameMode::Classic);
         }},
        {"pause",
         [](T&) {
           T::playing(94)->createPauseDialog();
           T::run(0.5f);
         }},
        {"pause classic",
         [](T&) {
           T::record()->resetClassicMode(5);
           T::playing(1, GameMode::Classic)->createPauseDialog();
           T::run(0.5f);
         }},
        {"finished won",
         [](T&) {
           LevelScene* scene = T::playing(94);
           T::finish(scene, true);
         }},
        {"finished lost",
         [](T&) {
           LevelScene* scene = T::playing(94);
           T::finish(scene, false);
         }},
        {"finished dragon",
         [](T&) {
           LevelScene* scene = T::playing(LevelScene::DragonLevel);
           T::finish(scene, true);
         }},
        {"finished classic won",
         [](T&) {
           T::record()->resetClassicMode(5);
           LevelScene* scene = T::playing(1, GameMode::Classic);
           T::finish(scene, true);
         }},
        {"finished classic lost",
         [](T&) {
           T::record()->resetClassicMode(5);
           LevelScene* scene = T::playing(1, GameMode::Classic);
           // Every second chance of the run taken: the run ends at once.
           T::record()->setSaveMeTimes(3);
           T::finish(scene, false);
         }},
        {"finished classic run over",
         [](T&) {
           T::record()->resetClassicMode(5);
           LevelScene* scene = T::playing(1, GameMode::Classic);
           T::finish(scene, false);
           // With chances left, running out of time first offers another go. Giving up answers
           // that offer, and only then does the run end.
           scene->processClick(ButtonType::GiveUp);
           T::run(3.0f);
         }},
        {"hud widest",
         [](T&) {
           LevelScene* scene = T::playing(94);
           // Here it is the gold reached that is widened, to five digits; the classic case below
           // goes to seven.
           scene->getCharacter()->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeGold,
                                                                             99999);
           T::run(0.5f);
         }},
        {"hud classic widest",
         [](T&) {
           T::record()->resetClassicMode(5);
           LevelScene* scene = T::playing(1, GameMode::Classic);
           scene->getCharacter()->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeGold,
                                                                             9999999);
           T::run(0.5f);
         }},
        {"game shop items longest texts",
         [](T&) {
           T::giveEveryOffer(GameShopManager::getInstance()->getGameShop()->getCollectItems(),
                             LongestShippedTexts::get().catalogueDescription);
           T::map(7)->clickShopBtn();
           T::run(0.8f);
         }},
        {"level shop longest texts",
         [](T&) {
           LevelScene* scene = T::level(94);
           // The items come with the level, so they can be changed only after it has opened. By
           // then its shop is already on the screen with the old texts, which is why it is removed
           // and made again.
           T::giveEveryOffer(LevelDataManager::getInstance()->getLevelShop()->getItems(),
                             LongestShippedTexts::get().levelShopDescription);
           scene->removeChildByTag(LevelScene::ShopTag);
           scene->createShopLevel();
           T::run(0.8f);
         }},
        {"hud most power ups",
         [](T&) {
           LevelScene* scene = T::playing(94);
           for (ChallengeObject* button : scene->getCharacter()->getButtonItems()) {
             button->setTarget(99);
           }
           T::run(0.5f);
         }},
        {"game shop items largest counts",
         [](T&) {
           T::largestBalances();
           for (ShopColectItem* item :
                GameShopManager::getInstance()->getGameShop()->getCollectItems()) {
             item->setNowQuantity(99);
           }
           T::map(7)->clickShopBtn();
           T::run(0.8f);
         }},
        {"game shop exchange largest counts",
         [](T&) {
           T::largestBalances();
           T::openShopExchange();
         }},
        {"level shop largest counts",
         [](T&) {
           // The level opens at its shop, so the balances are set first and the shop is made with
           // them.
           T::largestBalances();
           T::level(94);
         }},
        {"dragon ending",
         [](T&) {
           T::playing(LevelScene::DragonLevel)->showEndingDialog();
           T::run(0.8f);
         }},
    };
    for (int page = 0; page <= SelectLevelView::LastStartPage; ++page) {
      list.push_back({"map page " + std::to_string(page + 1), [page](T&) {
                        // Each page is opened with a level of its own unlocked, 20 apart: page 0
                        // with level 1, page 1 with 21, page 2 with 41. The number is captured by
                        // value, as the lambda runs long after the loop has ended.
                        SelectLevelScene* scene = T::map(1 + 20 * page);
                        scene->getSelectLevelView()->getPageView()->setCurrentPageIndex(
                            static_cast<std::size_t>(page));
                        T::run(0.5f);
                      }});
    }
    // One shipped level for every kind of target the levels set beside the gold.
    const std::vector<std::pair<std::string, int>> targetKinds = {
        {"stones", 90}, {"diamonds", 109}, {"touches", 117}, {"dragon", LevelScene::DragonLevel}};
    for (const auto& [kind, shipped] : targetKinds) {
      // A copy for the lambda: clang 14 cannot capture a structured binding.
      int number = shipped;
      list.push_back({"hud widest " + kind, [number](T&) { T::widest(T::playing(number)); }});
    }
    // The quest and the tally list a target beside the clock and the gold.
    list.push_back({"quest item target", [](T&) {
                      T::level(90)->playGame();
                      T::run(0.8f);
                    }});
    list.push_back({"finished won item target", [](T&) { T::finish(T::playing(90), true); }});
    for (int times = 0; times < 3; ++times) {
      list.push_back({"save me " + std::to_string(times + 1), [times](T&) {
                        T::record()->resetClassicMode(5);
                        LevelScene* scene = T::playing(1, GameMode::Classic);
                        // The number of chances used is written after play has started and just
                        // before the dialog is made, so the dialog shows this count. The values 0
                        // to 2 give the cases named 1 to 3.
                        T::record()->setSaveMeTimes(times);
                        scene->createSaveMeDialog();
                        T::run(0.5f);
                      }});
    }
    return list;
  }();
  return all;
}

std::string languageName(LangType language) {
  // These two codes are part of the golden files' names, the tests' names and the list of known
  // faults, so a change here has to be made in all of them.
  return language == LangType::Vietnamese ? "vi" : "en";
}

std::string frameFile(const std::string& screen, LangType language) {
  // For example, "hud most power ups" in Vietnamese becomes hud_most_power_ups_vi.png.
  std::string file = screen + "_" + languageName(language) + ".png";
  std::replace(file.begin(), file.end(), ' ', '_');
  return file;
}

bool isKnownFaulty(const std::string& screen, LangType language) {
  const auto& known = knownLayoutFaults();
  // Screen and language must both match, so a fault known in one language does not excuse the same
  // screen in the other.
  return std::any_of(known.begin(), known.end(), [&](const KnownLayoutFault& f) {
    return screen == f.screen && languageName(language) == f.language;
  });
}

// Opens the screen, then collects the findings of every check before judging them, so that one run
// reports all that is wrong. The layout is read from the node tree and the contrast from the
// captured frame, both taken from the same scene without running it in between.
TEST_P(ScreenLayoutTest, EveryLabelAndButtonIsInPlaceAndEveryPictureExists) {
  const ScreenCase& c = screens().at(std::get<0>(GetParam()));
  LangType language = std::get<1>(GetParam());
  c.open(*this);
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = director->getRunningScene();
  ASSERT_NE(scene, nullptr);
  // The same rectangle bounds the layout and tells the contrast check which area the frame covers,
  // whatever the frame's size in pixels.
  eng::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
  std::vector<std::string> problems;
  for (const LayoutFault& fault : LayoutAudit(intendedOverlaps()).inspect(scene, visible)) {
    problems.push_back(fault.describe());
  }
  if (language == LangType::Vietnamese) {
    for (const std::string& path : LayoutAudit::englishLeftIn(scene)) {
      problems.push_back("English left in the Vietnamese game: " + path);
    }
  }
  for (const std::string& line : LayoutAudit::missingPictures(log)) {
    problems.push_back("missing picture: " + line);
  }
  std::string report;
  for (const std::string& p : problems) {
    report += "\n  " + p;
  }
  std::string name = c.name + " (" + languageName(language) + ")";
  // The screen as the player sees it, against its committed golden frame on this
  // fixture's small device (OZZARD_UPDATE_GOLDEN=1 writes it anew).
  SDL_Surface* frame = director->captureFrame();
  ASSERT_NE(frame, nullptr);
  for (const std::string& line : LayoutAudit::hardToRead(scene, frame, visible)) {
    // The report is already put together at this point, so each contrast finding goes both into
    // the list, which decides the result, and into the text.
    problems.push_back(line);
    report += "\n  " + line;
  }
  // Goldens exist for the small frame only. The comparison stands apart from the list of problems,
  // so a screen with known faults is still held to its golden.
  if (frame->w == 320 && frame->h == 192) {
    auto result =
        eng::GoldenImage::compare(frame, (std::filesystem::path(OZZARD_TEST_DATA).parent_path() /
                                          "layout" / "golden" / frameFile(c.name, language))
                                             .string());
    EXPECT_TRUE(result.matches) << name << ": " << result.message;
  }
  if (const char* folder = snapshotFolder()) {
    EXPECT_TRUE(director->saveSnapshot(
        (std::filesystem::path(folder) / frameFile(c.name, language)).string()));
  }
  // Checks made since the capture was found valid do not end the test when they fail, so this line
  // is reached and the frame is always freed.
  SDL_FreeSurface(frame);
  if (isKnownFaulty(c.name, language)) {
    // For a listed screen the expectation is turned round: it must still show a problem. Once it
    // shows none the test fails, which keeps the list from holding entries that are out of date.
    // Until then the faults are only printed.
    EXPECT_FALSE(problems.empty())
        << name << " is mended: take it off the list of known layout faults";
    std::printf("known layout faults of %s:%s\n", name.c_str(), report.c_str());
  } else {
    EXPECT_TRUE(problems.empty()) << name << ":" << report;
  }
}

// Tests are told apart by index, but their names come from the screens. A screen put in the middle
// of the list shifts the indices and leaves the other tests' names alone.
std::vector<std::size_t> screenIndices() {
  std::vector<std::size_t> indices(screens().size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    indices[i] = i;
  }
  return indices;
}

// Every screen is paired with both languages, so each new entry in screens() adds two tests.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         testing::Combine(testing::ValuesIn(screenIndices()),
                                          testing::Values(LangType::English, LangType::Vietnamese)),
                         [](const testing::TestParamInfo<ScreenLayoutTest::ParamType>& each) {
                           std::string name = screens().at(std::get<0>(each.param)).name + "_" +
                                              languageName(std::get<1>(each.param));
                           // GoogleTest accepts only letters, digits and underscores here, and no
                           // name twice. "map page 2" in English becomes map_page_2_en.
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

} // namespace
} // namespace ozz::test
