// The game's own item and miner views, built over the real asset root, find every
// picture, skeleton, armature and sound they ask for, whatever state their model
// goes through.
#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "armature/ArmatureDataManager.h"
#include "assets/AuditFixture.h"
#include "audio/AudioEngine.h"
#include "audio/SilentAudioBackend.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "core/ButtonType.h"
#include "core/GameMode.h"
#include "core/HatState.h"
#include "core/IngameManager.h"
#include "core/ShirtState.h"
#include "data/LevelDataManager.h"
#include "model/CharacterState.h"
#include "model/MiningCar.h"
#include "model/Ozzard.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemAnimationState.h"
#include "model/items/ItemState.h"
#include "physics/PhysicsWorld.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"
#include "scenes/HomeScene.h"
#include "scenes/SelectLevelScene.h"
#include "scenes/level/LevelScene.h"
#include "views/level/BaseItemView.h"
#include "views/level/CharacterView.h"
#include "views/level/ItemViewFactory.h"
#include "views/level/MyBodyParser.h"
#include "views/level/OzzardView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace ozz {
namespace {

// What the engine writes when a view asks for something the root lacks.
bool reportsMissingAsset(const std::string& line) {
  // The match is a case-sensitive search anywhere in the line, so one mark is enough: "x.png not
  // found" counts and "Not found" alone does not. An ordinary log line that happens to contain a
  // mark would also be reported as a missing asset.
  for (const char* mark : {"not found", "cannot", "malformed", "missing", "has no"}) {
    if (line.find(mark) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Gives each test a running scene with the level's sheets and armatures loaded. A test moves _seen
// to the end of the log once its own setup is done, shows something, steps some frames and calls
// collectMissing, which files the new lines under a name. The closing check that _missing is empty
// then prints every gap of the run at once instead of stopping at the first.
class ViewAssetsTest : public AuditFixture {
protected:
  void SetUp() override {
    AuditFixture::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be asked for
    // again here before the engine is touched.
    if (IsSkipped()) {
      return;
    }
    eng::Director* director = eng::Director::getInstance();
    // The director is a process-wide singleton, so what an earlier test left running is dropped
    // before this test's scene starts.
    director->reset();
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::SilentAudioBackend>());
    _scene = eng::Scene::create();
    _world = eng::PhysicsWorld::create();
    // Without gravity the physics world does not pull bodies away from where a test puts them
    // while frames are stepped.
    _world->setGravity({0.0f, 0.0f});
    _scene->addComponent(_world.get());
    director->runWithScene(_scene.get());
    loadLevelSheets();
    // The armatures come from the catalogue rather than from a list kept here: file requests
    // ending in .ExportJson that LevelView is among the askers of. A picture, or an armature asked
    // for only by another class, is passed over.
    for (const AssetRequest* request : catalogue().requests()) {
      if (request->kind == AssetRequest::Kind::File && request->name.ends_with(".ExportJson") &&
          request->askedBy.count("LevelView") != 0) {
        eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(request->name);
      }
    }
    // A failure here ends SetUp at once, and the framework then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(MyBodyParser::getInstance()->parseJsonFile("tmp_dig_tool.json"));
    step();
  }

  // Undoes SetUp from the outside in: the director lets go of its scene, then the fixture drops
  // its own references, then the autorelease pool, and only then are the frame, texture, armature
  // and audio stores emptied. No sheet or sound backend is carried into the next test this way.
  void TearDown() override {
    if (!IsSkipped()) {
      eng::Director::getInstance()->reset();
      _scene = nullptr;
      _world = nullptr;
      eng::AutoreleasePool::getInstance()->clear();
      eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
      eng::TextureCache::getInstance()->removeAllTextures();
      eng::ArmatureDataManager::destroyInstance();
      eng::AudioEngine::destroyInstance();
    }
    // This runs for a skipped test too, because the base SetUp ran for it.
    AuditFixture::TearDown();
  }

  // What the loading screen loads before a level.
  static void loadLevelSheets() {
    // Loads plist/tmp0.plist, plist/tmp1.plist and plist/tmp2.plist.
    for (int sheet = 0; sheet < 3; ++sheet) {
      eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
          "plist/tmp" + std::to_string(sheet) + ".plist");
    }
  }

  // Each frame is a fixed 1/60 of a second, so step(30) is half a second of game time however long
  // it really takes.
  void step(int frames = 2) {
    for (int i = 0; i < frames; ++i) {
      eng::Director::getInstance()->stepFrame(1.0f / 60.0f);
    }
  }

  // The log lines about missing assets written since the last call, each with who
  // was on screen.
  void collectMissing(const std::string& who) {
    for (std::size_t i = _seen; i < log().size(); ++i) {
      if (reportsMissingAsset(log()[i])) {
        _missing.push_back(who + ": " + log()[i]);
      }
    }
    // The mark moves past harmless lines as well, so the next name is never blamed for something
    // logged before it.
    _seen = log().size();
  }

  // Puts each collected line on a row of its own for the failure message; with nothing collected
  // the text is empty.
  std::string missing() const {
    std::ostringstream text;
    for (const std::string& line : _missing) {
      text << "\n  " << line;
    }
    return text.str();
  }

  eng::RefPtr<eng::Scene> _scene;
  eng::RefPtr<eng::PhysicsWorld> _world;
  // Grows over the whole test and is not cleared between the things shown.
  std::vector<std::string> _missing;
  // Index of the first log line not yet examined.
  std::size_t _seen = 0;
};

// Tries every id from 0 to 999 with both item factories, builds a view for each item that has one,
// and drives the model through each pairing of state and animation while the view is on screen.
// Ids that yield no item, and items that have no view, are passed over.
TEST_F(ViewAssetsTest, EveryItemViewFindsWhatItShowsInEveryState) {
  // A relic shows the picture of the level it lies in: level 4 holds one.
  int nowLevel = IngameManager::getInstance()->getNowLevel();
  IngameManager::getInstance()->setNowLevel(4);
  // Lines written while the fixture was loading are not charged to the first item.
  _seen = log().size();
  int views = 0;
  for (int id = 0; id < 1000; ++id) {
    // The two factories need the same signature to share this list. An id that both can make is
    // checked twice, once for each item.
    for (auto factory : {&BaseItem::create, &BaseItem::createFunc}) {
      eng::RefPtr<BaseItem> item = factory(toItemID(id));
      if (!item) {
        continue;
      }
      item->setPointOnMapXY(640.0f, 300.0f);
      // The model gets its place and state before the factory sees it, so the view is built from a
      // settled item.
      item->setItemState(ItemStateNormal);
      eng::RefPtr<BaseItemView> view = ItemViewFactory::create(item.get());
      std::string who = "view of item " + std::to_string(id);
      if (!view) {
        continue;
      }
      ++views;
      _scene->addChild(view.get());
      step();
      // Both loops walk the enums by number, so they rely on the values between the first and last
      // names being consecutive. A state added after ItemStateCatched would not be visited until
      // the bound is moved.
      for (int state = ItemStateNormal; state <= ItemStateCatched; ++state) {
        item->setItemState(static_cast<ItemState>(state));
        for (int animation = ItemAnimationIdle; animation <= ItemAnimationExplode; ++animation) {
          item->performAnimate(static_cast<ItemAnimationState>(animation));
          item->performChangeSprite();
          // Frames pass after each change, so the view can act on one combination before the next
          // replaces it.
          step();
        }
      }
      view->removeFromParent();
      step();
      // Collecting after the removal also charges this item with anything logged while its view
      // was leaving.
      collectMissing(who);
    }
  }
  IngameManager::getInstance()->setNowLevel(nowLevel);
  // Guards against an empty pass: if the factories returned null throughout, nothing would be
  // missing and the test would prove nothing.
  EXPECT_GT(views, 30);
  EXPECT_TRUE(_missing.empty()) << missing();
}

// Builds a fresh miner, car and view for each dress, steps through twelve character states and
// then sets off the effects. Hat and shirt change together, so dress 2 means hat 2 with shirt 2;
// mixed pairs are not covered.
TEST_F(ViewAssetsTest, TheMinerViewFindsEveryDressPoseAndEffect) {
  IngameManager* record = IngameManager::getInstance();
  HatState hat = record->getHatState();
  ShirtState shirt = record->getShirtState();
  _seen = log().size();
  for (int dress = 0; dress < 4; ++dress) {
    // The dress is recorded before the miner and its view are created, so both are built while it
    // is in force.
    record->setHatState(static_cast<HatState>(dress));
    record->setShirtState(static_cast<ShirtState>(dress));
    eng::RefPtr<Ozzard> miner = Ozzard::create();
    eng::RefPtr<MiningCar> car = MiningCar::create();
    car->setPointOnMap({640.0f, 633.6f});
    // The miner has its car before the view is made from it.
    miner->setVehicle(car.get());
    eng::RefPtr<CharacterView> view = CharacterView::create(miner.get());
    ASSERT_NE(view.get(), nullptr);
    _scene->addChild(view.get());
    step();
    for (int state = 0; state < 12; ++state) {
      miner->setNowState(static_cast<CharacterState>(state));
      step();
    }
    // The effects are called on OzzardView, so the general view returned by the factory has to be
    // narrowed first; a view of another class would skip this part.
    if (auto* ozzard = dynamic_cast<OzzardView*>(view.get())) {
      ozzard->updatePoison();
      ozzard->updateBeAttackedByGoblin();
      ozzard->applySmallExplodeEffect();
      ozzard->applyExplodeEffect();
      // The four effects are started in the same frame and play together for half a second.
      step(30);
    }
    view->removeFromParent();
    step();
    collectMissing("miner view in dress " + std::to_string(dress));
  }
  record->setHatState(hat);
  record->setShirtState(shirt);
  EXPECT_TRUE(_missing.empty()) << missing();
}

// Every shipped level opens in the real level screen (backgrounds, items, miner,
// HUD, buttons, level shop) without asking for anything the root lacks.
TEST_F(ViewAssetsTest, EveryShippedLevelOpensWithEverythingItShows) {
  IngameManager* record = IngameManager::getInstance();
  GameMode mode = record->getModeGame();
  int nowLevel = record->getNowLevel();
  int classicLevel = record->getClassicNowLevel();
  // A level that asks to leave ends up in this empty handler, so no other screen replaces it in
  // the middle of the test.
  LevelScene::setLeaveHandler([](LoadingType) {});
  eng::Director* director = eng::Director::getInstance();
  _seen = log().size();
  int opened = 0;
  for (bool arcade : {true, false}) {
    record->setModeGame(arcade ? GameMode::Arcade : GameMode::Classic);
    // There is no upper bound: the first number without a file ends the mode. With files for 1, 2
    // and 4, only 1 and 2 would be opened.
    for (int number = 1;; ++number) {
      std::string who = LevelDataManager::xmlPathOfLevel(arcade, number);
      if (!eng::FileUtils::getInstance()->isFileExist(who)) {
        break;
      }
      // Each mode keeps its current level under a separate setter, so the number has to go to the
      // one that matches the mode.
      if (arcade) {
        record->setNowLevel(number);
      } else {
        record->setClassicNowLevel(number);
      }
      // The loader takes no arguments, so the mode and level must already be set in the record
      // when it is called.
      ASSERT_TRUE(LevelDataManager::getInstance()->loadLevelData()) << who;
      // The level sheets stay loaded from one level to the next, as they would
      // when the loading screen loads them again.
      eng::RefPtr<eng::Scene> root = eng::Scene::create();
      // Each level scene gets a physics world of its own instead of sharing the fixture's.
      root->addComponent(eng::PhysicsWorld::create());
      root->addChild(LevelScene::create());
      director->replaceScene(root.get());
      step();
      // Emptying the pool after each level keeps autoreleased objects from piling up over more
      // than a hundred levels.
      eng::AutoreleasePool::getInstance()->clear();
      collectMissing(who);
      ++opened;
    }
  }
  // The fixture's scene takes over, and frames pass, before the level data is destroyed, so the
  // last level is no longer the running scene by then.
  director->replaceScene(_scene.get());
  step();
  LevelScene::setLeaveHandler({});
  LevelDataManager::destroyInstance();
  record->setModeGame(mode);
  record->setNowLevel(nowLevel);
  record->setClassicNowLevel(classicLevel);
  EXPECT_GT(opened, 100);
  EXPECT_TRUE(_missing.empty()) << missing();
}

// The level screen's dialogs, layers and panels, opened over a shipped level of each
// mode, find everything they show.
TEST_F(ViewAssetsTest, EveryLevelDialogFindsWhatItShows) {
  IngameManager* record = IngameManager::getInstance();
  GameMode mode = record->getModeGame();
  int nowLevel = record->getNowLevel();
  LevelScene::setLeaveHandler([](LoadingType) {});
  eng::Director* director = eng::Director::getInstance();
  _seen = log().size();
  // Pairs a name for the report with the method of the level scene that opens the dialog. The
  // methods must take nothing and return nothing to fit the pointer.
  struct Opening {
    const char* name;
    void (LevelScene::*open)();
    // Whether play has to be under way first.
    bool playing;
  };
  const Opening openings[] = {
      {"quest", &LevelScene::showQuestDialog, false},
      {"level shop", &LevelScene::createShopLevel, false},
      {"pause", &LevelScene::createPauseDialog, true},
      {"save me", &LevelScene::createSaveMeDialog, true},
      {"store", &LevelScene::createIAPLayer, true},
      {"finished", &LevelScene::showFinishedDialog, true},
      {"classic fail", &LevelScene::showFailClassicDialog, true},
      {"ending", &LevelScene::showEndingDialog, true},
  };
  for (GameMode played : {GameMode::Arcade, GameMode::Classic}) {
    record->setModeGame(played);
    record->setNowLevel(1);
    // Each dialog gets a newly loaded level and scene, so none opens on top of another: eight
    // openings in two modes make sixteen levels.
    for (const Opening& opening : openings) {
      ASSERT_TRUE(LevelDataManager::getInstance()->loadLevelData());
      eng::RefPtr<eng::Scene> root = eng::Scene::create();
      root->addComponent(eng::PhysicsWorld::create());
      LevelScene* level = LevelScene::create();
      root->addChild(level);
      director->replaceScene(root.get());
      step();
      // Play is started and given frames of its own before the dialog is asked for.
      if (opening.playing) {
        level->playGame();
        step();
      }
      (level->*opening.open)();
      step(30);
      eng::AutoreleasePool::getInstance()->clear();
      collectMissing(std::string(played == GameMode::Arcade ? "arcade" : "classic") + " " +
                     opening.name + " dialog");
    }
  }
  director->replaceScene(_scene.get());
  step();
  LevelScene::setLeaveHandler({});
  LevelDataManager::destroyInstance();
  record->setModeGame(mode);
  record->setNowLevel(nowLevel);
  EXPECT_TRUE(_missing.empty()) << missing();
}

// The home screen, its daily wheel and its dialogs find everything they show on the
// sheet the loading screen loads for them.
TEST_F(ViewAssetsTest, TheHomeScreenAndItsDialogsFindWhatTheyShow) {
  eng::Director* director = eng::Director::getInstance();
  // Ends the fixture's scene, so that the home screen can be started as the first scene below.
  director->reset();
  eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/home0.plist");
  _seen = log().size();
  eng::RefPtr<eng::Scene> root = eng::Scene::create();
  eng::RefPtr<HomeScene> home = HomeScene::create();
  ASSERT_NE(home.get(), nullptr);
  root->addChild(home.get());
  director->runWithScene(root.get());
  step(30);
  collectMissing("home screen");
  for (ButtonType button : {ButtonType::Setting, ButtonType::About, ButtonType::Exit}) {
    // Closing comes first on each round and gets half a second to finish, so the dialog found
    // further down is the one this button opened and not the previous one.
    home->processClick(ButtonType::CloseDialog);
    step(30);
    home->processClick(button);
    step(30);
    // A button that opened nothing would log nothing and pass the asset check, so the dialog
    // itself is checked too.
    EXPECT_NE(home->getDialog(), nullptr) << static_cast<int>(button);
    collectMissing("home dialog " + std::to_string(static_cast<int>(button)));
  }
  EXPECT_TRUE(_missing.empty()) << missing();
}

// The select-level screen, its game shop, store layer and chapter keys dialog find
// everything they show on the sheet the loading screen loads for them.
TEST_F(ViewAssetsTest, TheSelectLevelScreenAndItsShopFindWhatTheyShow) {
  eng::Director* director = eng::Director::getInstance();
  director->reset();
  eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/select_level0.plist");
  SelectLevelScene::setLeaveHandler([](LoadingType) {});
  _seen = log().size();
  eng::RefPtr<eng::Scene> root = eng::Scene::create();
  eng::RefPtr<SelectLevelScene> select = SelectLevelScene::create();
  ASSERT_NE(select.get(), nullptr);
  root->addChild(select.get());
  director->runWithScene(root.get());
  step(30);
  collectMissing("select-level screen");
  select->clickShopBtn();
  step(30);
  collectMissing("game shop");
  // The store layer is opened while the shop is still up, and the two are closed in the reverse
  // order below.
  select->createIAPLayer();
  step(30);
  collectMissing("store layer");
  select->closeIAPLayer();
  select->closeGameShopView();
  step(30);
  select->showChapterItemDialog();
  step(30);
  collectMissing("chapter keys dialog");
  select->closeChapterItemDialog();
  step(30);
  // The scene is dropped while the empty leave handler is still in place; the handler is cleared
  // afterwards.
  director->reset();
  SelectLevelScene::setLeaveHandler({});
  EXPECT_TRUE(_missing.empty()) << missing();
}

} // namespace
} // namespace ozz
