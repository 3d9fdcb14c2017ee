/*
 * Starts the whole game through AppDelegate and steps it with run(), checking which scene is up,
 * which sprite sheets are loaded and what the launch applied. Most tests go from the logo to the
 * home screen first and continue by clicking from there. The director, the game record and the
 * settings store are singletons, so a test that launches several times resets the ones it depends
 * on before each launch. The later tests cover reports from the host and the way to the background
 * and back.
 */
#include "scenes/AppDelegate.h"
#include "PostedSdlEvent.h"

#include "2d/Sprite.h"
#include "bridge/HostCallbackQueue.h"
#include "core/LangType.h"
#include "scenes/HomeScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/SceneTestFixture.h"
#include "scenes/SelectLevelScene.h"
#include "scenes/level/LevelScene.h"

#include <SDL.h>

namespace ozz::test {
namespace {

class AppDelegateTest : public SceneTestFixture {};

TEST_F(AppDelegateTest, ColdStartShowsTheLogoThenReachesHome) {
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching(false));
  auto* loading = screen<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->getLoadingType(), LoadingType::Home);
  EXPECT_EQ(IngameManager::getInstance()->getLoadingType(), LoadingType::Home);
  // The first start shows the logo on white, never the loading picture.
  EXPECT_EQ(loading->getChildByTag(LoadingScene::PictureTag), nullptr);
  EXPECT_EQ(loading->getColor(), eng::Color3B(255, 255, 255));
  // The logo stays for about a second: home is not there after 0.9 seconds and is there after 1.1.
  run(0.9f);
  EXPECT_EQ(screen<HomeScene>(), nullptr);
  run(0.2f);
  ASSERT_NE(screen<HomeScene>(), nullptr);
  EXPECT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("home_bg.png"), nullptr);
  // By now the fade has ended too, so the running scene must no longer be a transition.
  run(1.6f);
  EXPECT_EQ(dynamic_cast<eng::TransitionScene*>(eng::Director::getInstance()->getRunningScene()),
            nullptr);
  EXPECT_NE(screen<HomeScene>(), nullptr);
  // The engine is given the resolved path, so the expected name is resolved in the same way.
  EXPECT_EQ(_audio->getMusicPath(),
            eng::FileUtils::getInstance()->fullPathForFilename("sounds/music_alaska.ogg"));
  EXPECT_TRUE(_audio->isMusicLooping());
}

TEST_F(AppDelegateTest, PlayOpensTheMapAndClassicALevelAndTheMapOpensItsLevel) {
  struct Case {
    ButtonType button;
    GameMode mode;
    bool map;
  };
  for (const Case& c : {Case{ButtonType::Play, GameMode::Arcade, true},
                        Case{ButtonType::Classic, GameMode::Classic, false}}) {
    eng::Director::getInstance()->reset();
    // The case before this one ends with the type Level in the record, so a cold start has to be
    // set up again.
    IngameManager::getInstance()->setLoadingType(LoadingType::Launch);
    // A day far ahead counts as a bonus already taken, so no bonus wheel covers the home screen.
    IngameManager::getInstance()->setBonusDaily("9999-12-31");
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching(false));
    run(3.0f);
    HomeScene* home = screen<HomeScene>();
    ASSERT_NE(home, nullptr);
    home->processClick(c.button);
    run(3.0f);
    EXPECT_EQ(IngameManager::getInstance()->getModeGame(), c.mode);
    // The home screen's art went with it.
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("btn_arcade.png"),
              nullptr);
    // Arcade passes through the map and needs a level picked there; Classic must already be in its
    // level.
    if (c.map) {
      SelectLevelScene* map = screen<SelectLevelScene>();
      ASSERT_NE(map, nullptr);
      // The loading type changes at once, before the next scene has come up.
      map->selectLevel(1);
      EXPECT_EQ(IngameManager::getInstance()->getLoadingType(), LoadingType::Level);
      run(3.0f);
    }
    auto* level = screen<LevelScene>();
    ASSERT_NE(level, nullptr);
    // The scene must play the very level that the data manager holds.
    EXPECT_EQ(level->getLevel(), LevelDataManager::getInstance()->getLevel());
  }
}

TEST_F(AppDelegateTest, TheMapsHomeButtonGoesBackHome) {
  IngameManager::getInstance()->setBonusDaily("9999-12-31");
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching(false));
  run(3.0f);
  screen<HomeScene>()->processClick(ButtonType::Play);
  run(3.0f);
  SelectLevelScene* map = screen<SelectLevelScene>();
  ASSERT_NE(map, nullptr);
  // Leaving the map takes the same route as any other change, so the wait covers both the loading
  // scene and the fade to home.
  map->clickHomeBtn();
  run(4.0f);
  EXPECT_NE(screen<HomeScene>(), nullptr);
}

TEST_F(AppDelegateTest, LeavingALevelForHomeGoesThroughTheLoadingScene) {
  IngameManager::getInstance()->setBonusDaily("9999-12-31");
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching(false));
  run(3.0f);
  ASSERT_NE(screen<HomeScene>(), nullptr);
  screen<HomeScene>()->processClick(ButtonType::Classic);
  run(3.0f);
  LevelScene* level = screen<LevelScene>();
  ASSERT_NE(level, nullptr);
  level->backHomeScene();
  EXPECT_EQ(IngameManager::getInstance()->getLoadingType(), LoadingType::Home);
  // Long enough for the loading scene to come up, too short for it to move on to home.
  run(0.6f);
  auto* loading = screen<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  // Unlike the cold start, a later change does show the picture.
  EXPECT_NE(loading->getChildByTag(LoadingScene::PictureTag), nullptr);
  run(3.0f);
  EXPECT_NE(screen<HomeScene>(), nullptr);
  // The home sheet was dropped on the way into the level, so finding the frame shows that it was
  // loaded again.
  EXPECT_NE(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("btn_arcade.png"), nullptr);
}

TEST_F(AppDelegateTest, ReplayKeepsTheLevelsSheetsAndHomeDropsThem) {
  IngameManager::getInstance()->setBonusDaily("9999-12-31");
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching(false));
  run(3.0f);
  screen<HomeScene>()->processClick(ButtonType::Classic);
  run(3.0f);
  ASSERT_NE(screen<LevelScene>(), nullptr);
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  eng::RefPtr<eng::SpriteFrame> before(frames->getSpriteFrameByName("brick_normal.png"));
  ASSERT_NE(before, nullptr);
  // Kept only to compare addresses; nothing is read through it after the replay.
  eng::Texture2D* sheet = before->getTexture();
  // The test's own reference has to go before the replay. Holding it would make the frame look
  // used and could hide that the sheet was dropped.
  before.reset();
  // Changing to Level while a level is up is a replay.
  LoadingScene::changeTo(LoadingType::Level);
  run(3.0f);
  ASSERT_NE(screen<LevelScene>(), nullptr);
  eng::SpriteFrame* after = frames->getSpriteFrameByName("brick_normal.png");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->getTexture(), sheet) << "the sheet was neither dropped nor decoded again";
  screen<LevelScene>()->backHomeScene();
  run(4.0f);
  ASSERT_NE(screen<HomeScene>(), nullptr);
  EXPECT_EQ(frames->getSpriteFrameByName("brick_normal.png"), nullptr)
      << "home does not draw from the level's sheets";
}

TEST_F(AppDelegateTest, LaunchSetsStoredVolumesAndAsksTheDeviceLanguageOnlyWithoutAChoice) {
  struct Case {
    // No value means that the key is absent, which is not the same as a stored 0, the choice of
    // English.
    std::optional<int> storedLanguage;
    bool deviceVietnamese;
    LangType expected;
  };
  // The first two cases follow the device. In the last two the stored choice wins, although the
  // device says the opposite.
  for (const Case& c : {Case{std::nullopt, true, LangType::Vietnamese},
                        Case{std::nullopt, false, LangType::English},
                        Case{0, true, LangType::English}, Case{1, false, LangType::Vietnamese}}) {
    eng::Director::getInstance()->reset();
    // Both objects are dropped so that the launch reads the values written below and not those of
    // the previous case.
    IngameManager::destroyInstance();
    eng::UserDefault::discardInstance();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    if (c.storedLanguage) {
      store->setIntegerForKey("user_lang", *c.storedLanguage);
    } else {
      store->deleteValueForKey("user_lang");
    }
    // The store keeps volumes from 0 to 100 and the engine from 0 to 1, so 30 becomes 0.3 and 80
    // becomes 0.8.
    store->setFloatForKey("own_music_vol", 30.0f);
    store->setFloatForKey("own_sound_vol", 80.0f);
    // The language is asked for during the launch, so the host has to be in place before it.
    installHost(c.deviceVietnamese);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching(false));
    EXPECT_EQ(IngameManager::getInstance()->getLangType(), c.expected);
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(eng::AudioEngine::getInstance()->getEffectsVolume(), 0.8f);
  }
}

TEST_F(AppDelegateTest, HostReportsAreAppliedEveryFrame) {
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching(false));
  HostCallbackQueue::getInstance().pushSignInSuccess();
  // A pushed report only waits; it is the next frame that applies it.
  EXPECT_EQ(HostCallbackQueue::getInstance().pendingCount(), 1u);
  run(Dt);
  EXPECT_EQ(HostCallbackQueue::getInstance().pendingCount(), 0u);
  // Whatever screen is up: the pump does not belong to a scene.
  run(3.0f);
  HostCallbackQueue::getInstance().pushSignInSuccess();
  run(Dt);
  EXPECT_EQ(HostCallbackQueue::getInstance().pendingCount(), 0u);
}

TEST_F(AppDelegateTest, BackgroundPausesMusicAndEffectsAndForegroundResumesBoth) {
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching(false));
  run(3.0f);
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  // One looping effect and one that ends by itself, since both kinds have to survive the pause.
  int loop = audio->playEffect("sounds/button.mp3", true);
  int shot = audio->playEffect("sounds/dialog.mp3");
  ASSERT_GT(loop, 0);
  ASSERT_GT(shot, 0);
  eng::Director* director = eng::Director::getInstance();

  app.applicationDidEnterBackground();
  EXPECT_FALSE(director->isAnimating());
  EXPECT_TRUE(_audio->isMusicPaused());
  for (const auto& [id, effect] : _audio->getEffects()) {
    EXPECT_TRUE(effect.paused) << effect.path;
  }
  unsigned frames = director->getTotalFrames();
  // A stopped director ignores the step, so the frame count stays as it was.
  director->stepFrame(Dt);
  EXPECT_EQ(director->getTotalFrames(), frames);

  app.applicationWillEnterForeground();
  EXPECT_TRUE(director->isAnimating());
  EXPECT_FALSE(_audio->isMusicPaused());
  EXPECT_TRUE(_audio->isMusicPlaying());
  // Resuming must continue the same effects under their old ids, not lose them.
  EXPECT_EQ(_audio->getEffects().count(loop), 1u);
  EXPECT_EQ(_audio->getEffects().count(shot), 1u);
  for (const auto& [id, effect] : _audio->getEffects()) {
    EXPECT_FALSE(effect.paused) << effect.path;
  }
}

TEST_F(AppDelegateTest, TheWindowsMinimiseEventGoesThroughTheDelegate) {
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching(false));
  run(3.0f);
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_MINIMIZED;
  // The event goes in through SDL and the delegate is never called here, so this covers the
  // connection between the two.
  enginetest::postSdlEvent(event);
  EXPECT_TRUE(_audio->isMusicPaused());
  event.window.event = SDL_WINDOWEVENT_RESTORED;
  enginetest::postSdlEvent(event);
  EXPECT_FALSE(_audio->isMusicPaused());
}

} // namespace
} // namespace ozz::test
