/*
 * Carries the player from one screen to the next through a short loading screen. changeTo stores
 * the destination in IngameManager and fades in a new loading scene, whose selfInit reads the
 * destination back. Once the fade has finished, startLoading clears the old art and loads the new
 * sheets, loadDestination then reads the tables, and waitForPictures may hold the screen for a
 * while before gotoScene fades to the destination. The steps are chained by one-shot timers, so
 * each one starts only after the one before it has run.
 */
#include "scenes/LoadingScene.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "2d/TransitionFade.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "base/Log.h"
#include "base/ScreenMetrics.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "data/LevelDataManager.h"
#include "data/SelectLevelManager.h"
#include "data/ValueTableManager.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"
#include "scenes/HomeScene.h"
#include "scenes/SelectLevelScene.h"
#include "scenes/level/LevelScene.h"
#include "scenes/level/LevelStart.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace ozz {

namespace {

// Held inside a function so that it is built on first use, whichever code asks first. While it is
// empty, createDestination builds the real scenes.
LoadingScene::SceneFactory& sceneFactory() {
  static LoadingScene::SceneFactory factory;
  return factory;
}

bool& waitsForPictures() {
  static bool waits = false;
  return waits;
}

// The sprite sheets each destination draws from.
std::vector<std::string> sheetsOf(LoadingType type) {
  // Fills the number into the format, counting from 0: a count of 3 with plist/tmp%i.plist gives
  // tmp0, tmp1 and tmp2.
  auto numbered = [](const char* format, int count) {
    std::vector<std::string> sheets;
    for (int i = 0; i < count; ++i) {
      char plist[64];
      std::snprintf(plist, sizeof plist, format, i);
      sheets.emplace_back(plist);
    }
    return sheets;
  };
  switch (type) {
  case LoadingType::Home:
    return numbered("plist/home%i.plist", 1);
  case LoadingType::SelectLevel:
    return numbered("plist/select_level%i.plist", 1);
  case LoadingType::Level:
    return numbered("plist/tmp%i.plist", 3);
  case LoadingType::Launch:
    break;
  }
  return {};
}

void loadSheets(LoadingType type) {
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  for (const std::string& plist : sheetsOf(type)) {
    // A sheet that fails is logged and skipped, and the remaining ones are still tried.
    if (!frames->addSpriteFramesWithFile(plist)) {
      eng::Log::warning("LoadingScene cannot load %s", plist.c_str());
    }
  }
}

const char* nameOf(LoadingType type) {
  switch (type) {
  case LoadingType::Home:
    return "home";
  case LoadingType::SelectLevel:
    return "select level";
  case LoadingType::Level:
    return "level";
  case LoadingType::Launch:
    break;
  }
  return "launch";
}

void logTextures(const char* when, LoadingType type) {
  eng::TextureCache* textures = eng::TextureCache::getInstance();
  eng::Log::print("LoadingScene %s %s: %zu textures, %.1f MiB", when, nameOf(type),
                  textures->getTextureCount(),
                  static_cast<double>(textures->getTextureBytes()) / (1024.0 * 1024.0));
}

// Launch is only a starting state, which selfInit turns into Home. startLoading and gotoScene do
// nothing for a type that fails this check.
bool isDestination(LoadingType type) {
  return type == LoadingType::Home || type == LoadingType::SelectLevel ||
         type == LoadingType::Level;
}

} // namespace

eng::Scene* LoadingScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  if (LoadingScene* layer = create()) {
    scene->addChild(layer);
  }
  return scene;
}

LoadingScene* LoadingScene::create() {
  return eng::createCounted<LoadingScene>();
}

void LoadingScene::changeTo(LoadingType type) {
  // The type has to be stored before createScene runs, because selfInit of the new layer reads it
  // from there.
  IngameManager::getInstance()->setLoadingType(type);
  eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(LeaveFade, createScene()));
}

void LoadingScene::setWaitsForPictures(bool waits) {
  waitsForPictures() = waits;
}

void LoadingScene::setSceneFactory(SceneFactory factory) {
  sceneFactory() = std::move(factory);
}

eng::Scene* LoadingScene::createDestination(LoadingType type) {
  // A factory that is set takes over for every type, even Launch.
  if (sceneFactory()) {
    return sceneFactory()(type);
  }
  switch (type) {
  case LoadingType::Home:
    return HomeScene::createScene();
  case LoadingType::SelectLevel:
    return SelectLevelScene::createScene();
  case LoadingType::Level:
    return LevelScene::createScene();
  case LoadingType::Launch:
    break;
  }
  // Null tells gotoScene that there is nowhere to go, and the loading scene then stays.
  return nullptr;
}

bool LoadingScene::selfInit() {
  if (!eng::LayerColor::selfInit(eng::Color4B(255, 255, 255, 255))) {
    return false;
  }
  _visibleSize = eng::ScreenMetrics::getVisibleSize();
  _visibleOrigin = eng::ScreenMetrics::getVisibleOrigin();
  IngameManager* record = IngameManager::getInstance();
  _loadingType = record->getLoadingType();
  eng::Vec2 centre =
      _visibleOrigin + eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  // The first loading scene shows the logo on white and goes home. Home is written to the record
  // as well as to this layer, so the next loading scene does not take itself for a launch.
  if (_loadingType == LoadingType::Launch) {
    record->setLoadingType(LoadingType::Home);
    _loadingType = LoadingType::Home;
    if (eng::Sprite* logo = eng::Sprite::create("logo_name.png")) {
      logo->setPosition(centre);
      addChild(logo, 1);
    }
  } else {
    // Between screens the background is black. The picture gets a tag here so that onEnter can
    // find it; the logo has none, which leaves the icon in the corner at launch.
    setColor(eng::Color3B(0, 0, 0));
    if (eng::Sprite* picture = eng::Sprite::create("loading.png")) {
      picture->setPosition(centre);
      addChild(picture, 1, PictureTag);
    }
  }
  return true;
}

void LoadingScene::onEnter() {
  eng::LayerColor::onEnter();
  if (eng::Sprite* icon = eng::Sprite::create("loading_icon.png")) {
    // Both margins are taken from the width, so the icon's position is equally far from the right
    // and the bottom edge.
    icon->setPosition(_visibleOrigin +
                      eng::Vec2(0.95f * _visibleSize.width, 0.05f * _visibleSize.width));
    // Next to a picture, the icon goes to its left with a gap of a quarter of the icon's width.
    // For a picture 400 wide and an icon 40 wide the offset is -200 - 30 = -230, which leaves 10
    // between their edges.
    if (eng::Node* picture = getChildByTag(PictureTag)) {
      icon->setPosition(picture->getPosition() + eng::Vec2(-0.5f * picture->getContentSize().width -
                                                               0.75f * icon->getContentSize().width,
                                                           0.0f));
    }
    // At 45 degrees a second a full turn takes 8 seconds.
    icon->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 45.0f)));
    addChild(icon, 3, IconTag);
  }
}

void LoadingScene::onEnterTransitionDidFinish() {
  eng::LayerColor::onEnterTransitionDidFinish();
  // Counted from the end of the fade in, once the scene that was left is gone,
  // so that its art is no longer in use when the caches are cleared.
  scheduleOnce([this](float) { startLoading(); }, StartDelay, "start");
}

void LoadingScene::onExit() {
  // The destination is on screen with all its art.
  logTextures("textures of", _loadingType);
  eng::LayerColor::onExit();
  removeAllChildrenWithCleanup(true);
}

void LoadingScene::startLoading() {
  if (!isDestination(_loadingType)) {
    return;
  }
  // Clearing comes before loading, so the old art can be released before the new sheets take up
  // memory.
  clearResourcesOfOldScene();
  // The sheets' pictures decode in the background while the loading screen waits.
  loadSheets(_loadingType);
  scheduleOnce([this](float) { loadDestination(); }, LoadDelay, "load");
}

void LoadingScene::waitForPictures() {
  // Looks again each frame and adds up the frame times until no picture is pending or
  // MostPictureWait is reached, about 120 frames at 60 a second. With waiting switched off it goes
  // straight on to gotoScene.
  if (waitsForPictures() && _waitedForPictures < MostPictureWait &&
      eng::TextureCache::getInstance()->hasPicturesOnTheWay()) {
    scheduleOnce(
        [this](float dt) {
          _waitedForPictures += dt;
          waitForPictures();
        },
        0.0f, "pictures");
    return;
  }
  gotoScene();
}

void LoadingScene::loadDestination() {
  switch (_loadingType) {
  case LoadingType::Home:
    // The returned manager is not needed here; the call makes sure that it exists before the
    // destination's scene is built.
    ValueTableManager::getInstance();
    break;
  case LoadingType::SelectLevel:
    SelectLevelManager::getInstance();
    if (waitsForPictures()) {
      // The map and the shop's catalogue are read a frame apart.
      scheduleOnce(
          [this](float) {
            GameShopManager::getInstance();
            waitForPictures();
          },
          0.0f, "shop");
      // The timer above carries on to waitForPictures itself, so falling through would start the
      // wait a second time.
      return;
    }
    GameShopManager::getInstance();
    break;
  case LoadingType::Level:
    LevelStart::begin();
    if (!LevelDataManager::getInstance()->loadLevelData()) {
      // A level that cannot be read sends the player home rather than to a blank screen.
      eng::Log::warning("LoadingScene level %i could not be loaded",
                        IngameManager::getInstance()->getNowLevel());
      // The record and the member change together, since gotoScene picks the scene and the fade
      // from the member. startLoading loaded only the level's sheets, so the home sheets and table
      // have to be fetched here.
      IngameManager::getInstance()->setLoadingType(LoadingType::Home);
      _loadingType = LoadingType::Home;
      loadSheets(LoadingType::Home);
      ValueTableManager::getInstance();
    }
    break;
  case LoadingType::Launch:
    return;
  }
  if (waitsForPictures()) {
    // The destination is built a frame after its tables are read.
    scheduleOnce([this](float) { waitForPictures(); }, 0.0f, "pictures");
    return;
  }
  waitForPictures();
}

void LoadingScene::clearResourcesOfOldScene() {
  // The destination's own sheets stay: a Replay or a Next does not decode them again.
  std::vector<std::string> next = sheetsOf(_loadingType);
  // Frames go before textures, because a frame that is still cached keeps its texture in use.
  eng::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames({next.begin(), next.end()});
  eng::TextureCache::getInstance()->removeUnusedTextures();
  // The old screen's turned and posed pictures show nothing of the next one.
  if (eng::Renderer* renderer = eng::Director::getInstance()->getRenderer()) {
    // The size is logged before the drop, while there is still something to measure.
    eng::Log::print("LoadingScene pose pictures dropped: %.1f MiB",
                    static_cast<double>(renderer->getPoses().getPictureBytes()) /
                        (1024.0 * 1024.0));
    renderer->dropPictures();
  }
  logTextures("textures kept for", _loadingType);
}

void LoadingScene::gotoScene() {
  if (!isDestination(_loadingType)) {
    return;
  }
  eng::Scene* next = createDestination(_loadingType);
  if (next == nullptr) {
    return;
  }
  float fade = _loadingType == LoadingType::Home ? HomeFade : OtherFade;
  eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(fade, next));
}

} // namespace ozz
