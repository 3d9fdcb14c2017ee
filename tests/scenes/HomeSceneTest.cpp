/*
 * Works the home screen by taps, keys and clicks and checks the game record, the calls made to the
 * host, the dialogs and the way out through the loading scene. The fixture gives the loading scene
 * a factory that notes the wanted type in _destinations and returns an empty scene, so a test sees
 * where the game would go without building that screen. Most tests begin with showHome() and then
 * let time pass with run(), since dialogs and scene changes need some frames to finish.
 */
#include "scenes/HomeScene.h"

#include "2d/Menu.h"
#include "2d/MenuItemSprite.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "scenes/AboutDialogView.h"
#include "scenes/ExitDialogView.h"
#include "scenes/HomeView.h"
#include "scenes/LoadingScene.h"
#include "scenes/SceneTestFixture.h"
#include "scenes/SettingDialogView.h"
#include "ui/BouncingMenuItem.h"
#include "widgets/Slider.h"

#include <algorithm>

namespace ozz::test {
namespace {

class HomeSceneTest : public SceneTestFixture {
protected:
  void SetUp() override {
    SceneTestFixture::SetUp();
    loadHomeSheet();
    LoadingScene::setSceneFactory([this](LoadingType type) {
      _destinations.push_back(type);
      return eng::Scene::create();
    });
  }

  // The home screen with today's bonus already taken, so no wheel covers it.
  HomeScene* showHome() {
    // Loaded again although SetUp did so, because a test that calls this twice may have dropped
    // the sheet by leaving home in between.
    loadHomeSheet();
    IngameManager::getInstance()->setBonusDaily(GameUtils::getNowDate());
    eng::Director::getInstance()->runWithScene(HomeScene::createScene());
    // One frame lets the director take up the new scene before it is looked up.
    run(Dt);
    return screen<HomeScene>();
  }

  // Counts exact matches only, so an event must agree in its whole text.
  std::size_t count(const std::string& call) {
    return static_cast<std::size_t>(std::count(hostCalls().begin(), hostCalls().end(), call));
  }

  std::vector<LoadingType> _destinations;
};

TEST_F(HomeSceneTest, ModeButtonsGoThroughTheLoadingSceneToTheirScreens) {
  struct Case {
    ButtonType button;
    GameMode mode;
    LoadingType destination;
    const char* event;
  };
  for (const Case& c : {Case{ButtonType::Play, GameMode::Arcade, LoadingType::SelectLevel,
                             "event Home/Click/PlayBtn/1"},
                        Case{ButtonType::Classic, GameMode::Classic, LoadingType::Level,
                             "event Home/Click/ClassicBtn/1"}}) {
    // Destinations and host calls pile up over a test, so each case starts with empty lists.
    _destinations.clear();
    hostCalls().clear();
    IngameManager* record = IngameManager::getInstance();
    // The record starts in the opposite mode, so the check below passes only if the tap changed
    // it.
    record->setModeGame(c.mode == GameMode::Arcade ? GameMode::Classic : GameMode::Arcade);
    // Values other than zero, so that the zeros expected after Classic prove a reset.
    record->setPassedClassicLevelNumber(5);
    record->setSaveMeTimes(2);
    HomeScene* home = showHome();
    ASSERT_NE(home, nullptr);
    // Through the button itself, as a player would press it.
    BouncingMenuItem* button = home->getHomeView()->getButton(c.button);
    ASSERT_NE(button, nullptr);
    // A button's position is given in its parent's space, so the parent has to convert it.
    tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    EXPECT_EQ(record->getModeGame(), c.mode);
    // Mode and destination are recorded by the tap itself, before the loading scene comes up.
    EXPECT_EQ(record->getLoadingType(), c.destination);
    EXPECT_EQ(count(c.event), 1u);
    run(0.6f);
    LoadingScene* loading = screen<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    // Later changes show the loading picture on black with the turning icon beside it.
    eng::Node* picture = loading->getChildByTag(LoadingScene::PictureTag);
    eng::Node* icon = loading->getChildByTag(LoadingScene::IconTag);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(loading->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_LT(icon->getPositionX(), picture->getPositionX());
    run(1.6f);
    // Comparing the whole list also shows that the factory was asked just once.
    EXPECT_EQ(_destinations, std::vector<LoadingType>{c.destination});
    if (c.button == ButtonType::Classic) {
      EXPECT_EQ(record->getPassedClassicLevelNumber(), 0);
      EXPECT_EQ(record->getSaveMeTimes(), 0);
    }
    // Ends the scenes of this case and empties the pool, so the next case starts without them.
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->clear();
  }
}

TEST_F(HomeSceneTest, AnUnknownLoadingTypeStaysOnTheLoadingScene) {
  // The loading scene has no destination for 7, so it never asks the factory, even after five
  // seconds.
  IngameManager::getInstance()->setLoadingType(static_cast<LoadingType>(7));
  eng::Director::getInstance()->runWithScene(LoadingScene::createScene());
  run(5.0f);
  EXPECT_TRUE(_destinations.empty());
  EXPECT_NE(screen<LoadingScene>(), nullptr);
}

TEST_F(HomeSceneTest, ALevelThatCannotBeReadSendsThePlayerHome) {
  IngameManager* record = IngameManager::getInstance();
  record->setModeGame(GameMode::Arcade);
  // No level has this number, so loading it fails and the type in the record turns from Level to
  // Home. The factory must see Home alone, without a try at Level first.
  record->setNowLevel(100000);
  record->setLoadingType(LoadingType::Level);
  eng::Director::getInstance()->runWithScene(LoadingScene::createScene());
  run(1.2f);
  EXPECT_EQ(_destinations, std::vector<LoadingType>{LoadingType::Home});
  EXPECT_EQ(record->getLoadingType(), LoadingType::Home);
}

TEST_F(HomeSceneTest, LeavingDropsTheArtNothingUses) {
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  // Makes sure the art is there to begin with; otherwise finding it gone later would prove
  // nothing.
  ASSERT_NE(frames->getSpriteFrameByName("btn_arcade.png"), nullptr);
  IngameManager::getInstance()->setLoadingType(LoadingType::SelectLevel);
  // No home screen was ever shown here, so nothing holds the frames, and it is the loading scene
  // that drops them.
  eng::Director::getInstance()->runWithScene(LoadingScene::createScene());
  run(0.6f);
  EXPECT_EQ(frames->getSpriteFrameByName("btn_arcade.png"), nullptr);
}

TEST_F(HomeSceneTest, SettingsStoreBothVolumesOnCloseWhateverTheMode) {
  IngameManager* record = IngameManager::getInstance();
  record->setModeGame(GameMode::Classic);
  HomeScene* home = showHome();
  home->processClick(ButtonType::Setting);
  run(0.3f);
  auto* dialog = dynamic_cast<SettingDialogView*>(home->getDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(home->getChildByTag(HomeScene::DimmerTag), nullptr);
  eng::Slider* music = dialog->getSlider(SettingDialogView::MusicSliderTag);
  eng::Slider* sound = dialog->getSlider(SettingDialogView::SoundSliderTag);
  ASSERT_NE(music, nullptr);
  ASSERT_NE(sound, nullptr);
  EXPECT_FLOAT_EQ(music->getValue(), 50.0f);
  // Dragged to the ends of their tracks: the values stop at 0 and 100.
  float half = music->getContentSize().height / 2.0f;
  // One unit inside the edge, so the tap still hits the slider, yet the value has to be exactly 0.
  tap(music->convertToWorldSpace(eng::Vec2(1.0f, half)));
  tap(sound->convertToWorldSpace(eng::Vec2(sound->getContentSize().width - 1.0f, half)));
  EXPECT_FLOAT_EQ(record->getVolumeMusic(), 0.0f);
  EXPECT_FLOAT_EQ(record->getVolumeSound(), 100.0f);
  // The engine follows the sliders while the dialog is open, on its own scale from 0 to 1.
  EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
  // Nothing is stored until the dialog closes.
  EXPECT_FALSE(eng::UserDefault::getInstance()->hasKey("own_music_vol"));

  BouncingMenuItem* close = dialog->getCloseButton();
  tap(close->getParent()->convertToWorldSpace(close->getPosition()));
  run(0.5f);
  EXPECT_EQ(home->getDialog(), nullptr);
  EXPECT_EQ(home->getChildByTag(HomeScene::DimmerTag), nullptr);
  // A new start reads what the dialog stored.
  IngameManager::destroyInstance();
  // With the store dropped as well, the volumes can only come from what the closing dialog saved.
  eng::UserDefault::discardInstance();
  EXPECT_FLOAT_EQ(IngameManager::getInstance()->getVolumeMusic(), 0.0f);
  EXPECT_FLOAT_EQ(IngameManager::getInstance()->getVolumeSound(), 100.0f);
  EXPECT_EQ(count("showInterstitialAd"), 1u);
}

TEST_F(HomeSceneTest, TheLanguageButtonSwitchesAndStoresAtOnce) {
  HomeScene* home = showHome();
  home->processClick(ButtonType::Setting);
  run(0.3f);
  auto* dialog = dynamic_cast<SettingDialogView*>(home->getDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->isShowingVietnamese());
  BouncingMenuItem* flag = dialog->getLanguageButton();
  // Worked out once and used for both taps, as the button stays in place when its picture changes.
  eng::Vec2 at = flag->getParent()->convertToWorldSpace(flag->getPosition());
  struct Step {
    LangType language;
    int stored;
    const char* suffix;
  };
  // The words drawn on the buttons already on screen, behind the dialog and on it,
  // change with the language.
  auto shows = [](eng::Node* button, const std::string& frame) {
    // A button shows the expected picture when its sprite uses the very frame that the cache holds
    // under that name. An image that is not a sprite counts as a mismatch.
    auto* image =
        dynamic_cast<eng::Sprite*>(dynamic_cast<eng::MenuItemSprite*>(button)->getNormalImage());
    return image != nullptr &&
           image->getSpriteFrame() ==
               eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
  };
  // The second step goes back to English, so both directions are covered: "_vn" asks for
  // btn_arcade_vn.png and the empty suffix for btn_arcade.png.
  for (const Step& step : {Step{LangType::Vietnamese, 1, "_vn"}, Step{LangType::English, 0, ""}}) {
    tap(at);
    EXPECT_EQ(IngameManager::getInstance()->getLangType(), step.language);
    // The fallback of -1 is neither of the two stored values, so a missing key fails the check.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("user_lang", -1), step.stored);
    EXPECT_EQ(dialog->isShowingVietnamese(), step.language == LangType::Vietnamese);
    EXPECT_TRUE(shows(home->getHomeView()->getButton(ButtonType::Play),
                      std::string("btn_arcade") + step.suffix + ".png"));
    EXPECT_TRUE(shows(dialog->getAboutButton(), std::string("btn_about") + step.suffix + ".png"));
  }
  EXPECT_EQ(count("event Home/Click/LanguageBtn/1"), 2u);
}

TEST_F(HomeSceneTest, AboutReplacesSettingsAndItsCloseShowsTheAdvertOnce) {
  HomeScene* home = showHome();
  home->processClick(ButtonType::Setting);
  run(0.3f);
  auto* settings = dynamic_cast<SettingDialogView*>(home->getDialog());
  ASSERT_NE(settings, nullptr);
  BouncingMenuItem* about = settings->getAboutButton();
  tap(about->getParent()->convertToWorldSpace(about->getPosition()));
  run(0.3f);
  EXPECT_NE(dynamic_cast<AboutDialogView*>(home->getDialog()), nullptr);
  // Exactly one child carries the dialog tag, so the settings were removed and not merely covered.
  EXPECT_EQ(std::count_if(home->getChildren().begin(), home->getChildren().end(),
                          [](eng::Node* n) { return n->getTag() == HomeScene::DialogTag; }),
            1);
  tap(eng::Vec2(100.0f, 100.0f));
  // The second tap comes before run() lets the closing finish. It must not close the box again and
  // bring a second advert.
  tap(eng::Vec2(100.0f, 100.0f));
  run(0.5f);
  EXPECT_EQ(home->getDialog(), nullptr);
  EXPECT_EQ(count("showInterstitialAd"), 1u);
  // Closing a dialog opened afterwards shows none.
  home->processClick(ButtonType::Exit);
  // This closes the exit dialog, and the count stays at the one advert from before.
  home->processClick(ButtonType::CloseDialog);
  EXPECT_EQ(count("showInterstitialAd"), 1u);
}

TEST_F(HomeSceneTest, TheBackKeyOpensAFreshExitDialogEachTime) {
  HomeScene* home = showHome();
  eng::Director* director = eng::Director::getInstance();
  director->injectKey(eng::KeyCode::KEY_BACK, true);
  director->injectKey(eng::KeyCode::KEY_BACK, false);
  // The reference keeps the first dialog alive after the scene lets go of it. Its parent can then
  // still be checked, and the new dialog cannot turn up at the same address.
  eng::RefPtr<eng::Node> first(home->getDialog());
  ASSERT_NE(dynamic_cast<ExitDialogView*>(first.get()), nullptr);
  director->injectKey(eng::KeyCode::KEY_BACK, true);
  director->injectKey(eng::KeyCode::KEY_BACK, false);
  EXPECT_NE(home->getDialog(), first.get());
  // Without a parent the old dialog is out of the scene, so the dialogs do not stack up.
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_NE(dynamic_cast<ExitDialogView*>(home->getDialog()), nullptr);
}

// The back key over the settings or the about box closes it and stays home; only
// the next press asks to leave.
TEST_F(HomeSceneTest, TheBackKeyClosesSettingsAndAboutFirst) {
  eng::Director* director = eng::Director::getInstance();
  auto back = [director]() {
    director->injectKey(eng::KeyCode::KEY_BACK, true);
    director->injectKey(eng::KeyCode::KEY_BACK, false);
    // Gives the closing dialog time to go away before anything is checked.
    run(0.5f);
  };
  for (ButtonType open : {ButtonType::Setting, ButtonType::About}) {
    SCOPED_TRACE(static_cast<int>(open));
    // Each round gets a new home screen, as the round before ends with an exit dialog open.
    HomeScene* home = showHome();
    home->processClick(open);
    run(0.3f);
    ASSERT_NE(home->getDialog(), nullptr);
    back();
    EXPECT_EQ(home->getDialog(), nullptr);
    EXPECT_EQ(home->getChildByTag(HomeScene::DimmerTag), nullptr);
    back();
    EXPECT_NE(dynamic_cast<ExitDialogView*>(home->getDialog()), nullptr);
  }
}

TEST_F(HomeSceneTest, ButtonsReachTheHost) {
  struct Case {
    ButtonType button;
    std::vector<std::string> calls;
  };
  HomeScene* home = showHome();
  // The whole list of calls is compared, so the event has to come before the host call and nothing
  // else may be reported. Pause means nothing to the home screen and must leave the list empty.
  for (const Case& c :
       {Case{ButtonType::Rate, {"event Home/Click/RateBtn/1", "showRateMe"}},
        Case{ButtonType::Tarnwick, {"event Home/Click/TarnwickBtn/1", "showTarnwickGame"}},
        Case{ButtonType::MoreGames, {"event Home/Click/MoreGameBtn/1", "showMoreGames"}},
        Case{ButtonType::Pause, {}}}) {
    hostCalls().clear();
    home->processClick(c.button);
    EXPECT_EQ(hostCalls(), c.calls);
  }
}

TEST_F(HomeSceneTest, TheExitDialogsButtonsReportTheirOwnType) {
  HomeScene* home = showHome();
  home->processClick(ButtonType::Exit);
  run(0.3f);
  auto* exit = dynamic_cast<ExitDialogView*>(home->getDialog());
  ASSERT_NE(exit, nullptr);
  // Cleared after the dialog opened, so only the calls made by the tap remain.
  hostCalls().clear();
  BouncingMenuItem* more = exit->getMoreGamesButton();
  tap(more->getParent()->convertToWorldSpace(more->getPosition()));
  EXPECT_EQ(hostCalls(),
            (std::vector<std::string>{"event Home/Click/MoreGameBtn/1", "showMoreGames"}));
  // The exit dialog stays: only its close button closes it.
  EXPECT_EQ(home->getDialog(), exit);
}

TEST_F(HomeSceneTest, NothingOfAHomeScreenOutlivesIt) {
  // One visit opens the dialogs one after another, each over the last, closes the final one and
  // leaves through Play for the empty scene of the factory.
  auto visit = [this]() {
    HomeScene* home = showHome();
    for (ButtonType button : {ButtonType::Setting, ButtonType::About, ButtonType::Setting,
                              ButtonType::Exit, ButtonType::CloseDialog}) {
      home->processClick(button);
      run(0.3f);
    }
    home->processClick(ButtonType::Play);
    run(3.0f);
  };
  // The first visit is a warm-up. Objects that are created once and then kept are already part of
  // the count taken after it, so any growth during the second visit is something a home screen
  // left behind.
  visit();
  long before = settledLiveCount();
  visit();
  EXPECT_EQ(settledLiveCount(), before);
}

} // namespace
} // namespace ozz::test
