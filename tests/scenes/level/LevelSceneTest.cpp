/*
 * Plays whole levels without a window and checks the scene from shop and quest through play to the
 * closing dialogs, the saved record and the place it asks to go next. A test opens a shipped level
 * or builds one from a LevelSetup, taps buttons or injects keys, and moves time on by stepping the
 * director frame by frame; nothing happens between steps unless a call does it directly. Outcomes
 * are read from three places: the IngameManager record, the host calls gathered in _host, and the
 * leave requests gathered in _left. The director and the record are shared by the tests, so the
 * fixture sets them up afresh, and tests that loop over cases tear the level down between cases
 * themselves.
 */
#include "scenes/level/LevelScene.h"
#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/Scene.h"
#include "PostedSdlEvent.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/ScreenMetrics.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "data/ValueTableManager.h"
#include "model/BaseWeapon.h"
#include "model/Level.h"
#include "model/MiningCar.h"
#include "model/Ozzard.h"
#include "model/SmallDigTool.h"
#include "model/items/BaseItem.h"
#include "model/items/Dragon.h"
#include "physics/PhysicsWorld.h"
#include "platform/UserDefault.h"
#include "renderer/GoldenImage.h"
#include "scenes/ChapterKeysDialogView.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "shop/InappView.h"
#include "shop/LevelShop.h"
#include "shop/LevelShopItemView.h"
#include "shop/LevelShopView.h"
#include "shop/RecordingHost.h"
#include "shop/ShopColectItem.h"
#include "support/DialogOf.h"
#include "support/HeadlessDirector.h"
#include "ui/BouncingMenuItem.h"
#include "views/dialogs/DragonLevelFinishedDialogView.h"
#include "views/dialogs/LevelFinishedDialogView.h"
#include "views/dialogs/PauseDialogView.h"
#include "views/dialogs/QuestDialogView.h"
#include "views/dialogs/SaveMeDialogView.h"
#include "views/level/ButtonItemView.h"
#include "views/level/ChallengeObjectView.h"
#include "views/level/HudLayer.h"
#include "views/level/LevelView.h"
#include "widgets/ScrollView.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ozz {
namespace {

// The fixed frame length the helpers step by, so 60 frames are one second of game time whatever
// the real speed of the machine.
constexpr float Dt = 1.0f / 60.0f;

// One thing for sale in the level shop; the price is taken from the purse of the current mode, the
// user's cash in arcade or the run's gold in classic.
struct Offer {
  ItemID id;
  float price;
};

// A level made in code: a gold target, a clock, the items given, the miner with
// his cart and tool, the power-up buttons and the shop offers.
struct LevelSetup {
  // The start value of the clock, written to the miner and to both challenges by openBuiltLevel.
  int seconds = 30;
  // With no gold collected a level with this default is lost when the clock runs out; tests that
  // want a win raise the miner's progress first.
  int goldTarget = 300;
  // The level's own bonus coins, paid on a win.
  int bonusCoins = 0;
  // Items with their points on the map, in the same coordinates as the taps: x 640 lies right
  // under the cart.
  std::vector<std::pair<ItemID, eng::Vec2>> items;
  // Power-up buttons from left to right in the order given here, with the quantity the miner
  // holds; the order decides which number key fires which.
  std::vector<std::pair<ItemID, int>> buttons;
  std::vector<Offer> offers;
  // further targets of the challenge, with the count to reach
  std::vector<std::pair<ItemID, int>> targets;
};

// Fixture for a running level. It holds the recorded host calls and leave requests and offers
// helpers to open a level, let time pass and read the view tree.
class LevelSceneTest : public ::testing::Test {
protected:
  // The seed makes the random choices repeat from run to run. The record is filled with known
  // values because the tests compute from them: 500 cash, 5 gems, no second chance bought, level 1
  // of chapter 1 in arcade mode.
  void SetUp() override {
    ASSERT_TRUE(test::openHeadlessDirector());
    eng::Random::seed(7);
    test::loadLevelSheets();
    ValueTableManager::getInstance()->loadInitDataFromXML();
    IngameManager* record = IngameManager::getInstance();
    record->setModeGame(GameMode::Arcade);
    record->setNowLevel(1);
    record->setNowUserLevel(1);
    record->setNowUserChapter(1);
    record->setNowUserChapterShowDialog(1);
    record->setNowUserCash(500.0f);
    record->setTotalDiamond(5);
    record->setSaveMeTimes(0);
    record->setPassedClassicLevelNumber(0);
    record->setClassicTotalGold(0.0f);
    // Leaving is recorded instead of carried out, so the scene stays up for checks. The handler
    // holds this fixture's pointer, which is why TearDown has to replace it.
    LevelScene::setLeaveHandler([this](LoadingType type) { _left.push_back(type); });
  }

  // The director lets go of the scene first, while the handler and level data are still in place.
  // The autorelease pool is emptied after that, so objects waiting there for their last release do
  // not reach the next test.
  void TearDown() override {
    eng::Director::getInstance()->reset();
    LevelScene::setLeaveHandler({});
    LevelDataManager::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
    IngameManager::getInstance()->setModeGame(GameMode::Classic);
  }

  // Puts the level under a root scene that carries a physics world and makes it the running scene.
  // Gravity is zero, so it pulls nothing on the map down.
  static LevelScene* show(LevelScene* scene) {
    eng::Scene* root = eng::Scene::create();
    eng::PhysicsWorld* world = eng::PhysicsWorld::create();
    world->setGravity({0.0f, 0.0f});
    root->addComponent(world);
    root->addChild(scene);
    eng::Director::getInstance()->runWithScene(root);
    return scene;
  }

  // loadLevelData takes no number, so the wanted level goes into the record first. The result is
  // null when the data cannot be loaded, and callers assert on it before going on.
  LevelScene* openShippedLevel(int number) {
    IngameManager::getInstance()->setNowLevel(number);
    if (!LevelDataManager::getInstance()->loadLevelData()) {
      return nullptr;
    }
    return show(LevelScene::create());
  }

  // Builds level, miner and shop by hand and hands them to the scene. The target challenge says
  // what to reach and the miner's progress challenge holds what has been reached; an entry in one
  // needs its counterpart with the same id in the other.
  LevelScene* openBuiltLevel(const LevelSetup& setup) {
    Level* level = Level::create();
    Ozzard* miner = Ozzard::create();
    LevelChallenge* target = LevelChallenge::create();
    LevelChallenge* progress = miner->getProgressChallenge();
    target->addChallengeObj(ChallengeObject::create(ItemID::ChallengeTime, setup.seconds));
    target->addChallengeObj(ChallengeObject::create(ItemID::ChallengeGold, setup.goldTarget));
    // The time entry begins at the full number of seconds and counts down, while gold and the
    // further targets begin at 0 and count up.
    progress->addChallengeObj(ChallengeObject::create(ItemID::ChallengeTime, setup.seconds));
    progress->addChallengeObj(ChallengeObject::create(ItemID::ChallengeGold, 0));
    for (const auto& [id, count] : setup.targets) {
      target->addChallengeObj(ChallengeObject::create(id, count));
      progress->addChallengeObj(ChallengeObject::create(id, 0));
    }
    level->setLevelChallenge(target);
    level->setBonusCoin(static_cast<float>(setup.bonusCoins));
    miner->setRemainingTime(setup.seconds);
    eng::Vec2 origin = eng::ScreenMetrics::getVisibleOrigin();
    eng::Size visible = eng::ScreenMetrics::getVisibleSize();
    MiningCar* car = MiningCar::create();
    // Half the width and 82.5 percent of the height: on a view of 1280 by 768 starting at the
    // origin that is the point (640, 633.6), from which the tests work out where items must lie.
    car->setPointOnMap(origin + eng::Vec2(visible.width * 0.5f, visible.height * 0.825f));
    miner->setVehicle(car);
    // Cart and miner point at each other, and so do tool and miner below; both directions have to
    // be set.
    car->setOwner(miner);
    car->setNowState(VehicleState::Stopped);
    SmallDigTool* tool = SmallDigTool::create();
    miner->addWeapon(tool);
    tool->setOwner(miner);
    for (const auto& [id, point] : setup.items) {
      BaseItem* item = BaseItem::create(id);
      item->setPointOnMap(point);
      level->addItemObject(item);
    }
    for (const auto& [id, quantity] : setup.buttons) {
      miner->getButtonItems().pushBack(ChallengeObject::create(id, quantity));
    }
    // Runs after the items have been added, so the level sets itself up with its full item list.
    level->setup();
    LevelShop* shop = LevelShop::create();
    for (const Offer& offer : setup.offers) {
      ShopColectItem* item = ShopColectItem::create();
      item->setItemId(toInt(offer.id));
      item->setCoinPrice(offer.price);
      shop->addItem(item);
    }
    return show(LevelScene::create(level, miner, shop));
  }

  // Steps the given number of frames. The bot acts before the frame, so a tap it makes is already
  // in when that frame is computed.
  static void frames(int count, LevelAutoPlayer* bot = nullptr) {
    for (int i = 0; i < count; ++i) {
      if (bot != nullptr) {
        bot->step();
      }
      eng::Director::getInstance()->stepFrame(Dt);
    }
  }

  // Rounds to the nearest whole frame, as the float division may land just under it: 0.5 s is 30
  // frames and 1.7 s is 102, where cutting off could lose one.
  static void seconds(float s, LevelAutoPlayer* bot = nullptr) {
    frames(static_cast<int>(std::lround(s / Dt)), bot);
  }

  // Through the shop's play button and past the quest, as a player would.
  static void startPlay(LevelScene* scene) {
    // Needs the shop to be up. In classic mode that means a run already past its first level,
    // since the first starts without a shop. A failed assertion in here leaves this helper, not
    // the test that called it.
    auto* shop = dynamic_cast<LevelShopView*>(scene->getChildByTag(LevelScene::ShopTag));
    ASSERT_NE(shop, nullptr);
    LevelAutoPlayer::tapNode(shop->getPlayButton());
    // Time for the quest dialog to take the shop's place; the tap that follows hits the middle of
    // the screen and closes the quest.
    seconds(0.5f);
    ASSERT_NE(test::dialogOf<QuestDialogView>(scene), nullptr);
    LevelAutoPlayer::tapAt(eng::Vec2(640.0f, 384.0f));
    seconds(0.5f);
    ASSERT_TRUE(scene->hasStarted());
  }

  // Shortens the clock instead of playing it down. The remaining time lives in the miner and in
  // the progress challenge, so both are set to the same number. With the default of 1 the helper
  // runs 1.5 s, half a second past zero, enough for the level to be judged.
  static void runOutOfTime(LevelScene* scene, int left = 1) {
    scene->getCharacter()->setRemainingTime(left);
    scene->getCharacter()->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeTime, left);
    seconds(static_cast<float>(left) + 0.5f);
  }

  // Texts of the direct children that are labels, in child order; labels deeper down are not
  // found. The tally tests compare the result as a whole, so an extra label or a changed order
  // fails them.
  static std::vector<std::string> labelsOf(const eng::Node* node) {
    std::vector<std::string> texts;
    for (eng::Node* child : node->getChildren()) {
      if (auto* label = dynamic_cast<eng::Label*>(child)) {
        texts.push_back(label->getString());
      }
    }
    return texts;
  }

  // Walks the tree depth first and adds the counters it meets, going on below a counter as well. A
  // null node adds nothing, so a missing HUD shows up as an empty list in the caller.
  static void collectCounters(eng::Node* node, std::vector<ChallengeObjectView*>& counters) {
    if (node == nullptr) {
      return;
    }
    if (auto* counter = dynamic_cast<ChallengeObjectView*>(node)) {
      counters.push_back(counter);
    }
    for (eng::Node* child : node->getChildren()) {
      collectCounters(child, counters);
    }
  }

  // Looks for a whole recorded call, text and numbers included; part of a call does not match.
  static bool contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  // Lives as long as the fixture, and its calls list keeps growing during a test; a loop that
  // checks for the same call per case has to clear it.
  test::RecordingHostGuard _host;
  // Defined further down, next to the two tests that use it.
  std::vector<LoadingType> leftAfterBackOnTheShop(GameMode mode);

  // Destinations the scene asked for, in order. The size matters as much as the content: a button
  // pressed twice must not leave twice.
  std::vector<LoadingType> _left;
};

TEST_F(LevelSceneTest, ShippedArcadeLevelPlayedByTheBotIsWonAndSaved) {
  LevelScene* scene = openShippedLevel(1);
  ASSERT_NE(scene, nullptr);
  LevelAutoPlayer bot(scene);
  // Plays for at most 200 s of game time, 12000 frames. The limit ends the loop if the bot gets
  // stuck, and the assertion below then reports it.
  for (int i = 0; i < 200 * 60 && !bot.isFinished(); ++i) {
    frames(1, &bot);
  }
  ASSERT_TRUE(bot.isFinished());
  EXPECT_TRUE(scene->getCharacter()->getPassMission());
  // Shows that the level was won through the bot's own taps and did not simply run to its end.
  EXPECT_GT(bot.getTaps(), 0);
  auto* dialog = test::dialogOf<LevelFinishedDialogView>(scene);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->getWon());
  ASSERT_NE(dialog->getNextButton(), nullptr);
  IngameManager* record = IngameManager::getInstance();
  // The win unlocks level 2 in the record at once, while the level being played changes later,
  // when Next is pressed.
  EXPECT_EQ(record->getNowUserLevel(), 2);
  EXPECT_FLOAT_EQ(record->getNowUserCash(), 500.0f + scene->getLevel()->getBonusCoin());
  EXPECT_TRUE(contains(_host.calls, "event InGame/Win/Level 1/1"));
  EXPECT_TRUE(contains(_host.calls, "event InGame/Unlock/Level 1/1"));

  // Next goes on to level 2 through the loading path.
  LevelAutoPlayer::tapNode(dialog->getNextButton());
  // Asserted before the element is read, since indexing an empty vector is undefined.
  ASSERT_EQ(_left.size(), 1u);
  EXPECT_EQ(_left[0], LoadingType::Level);
  EXPECT_EQ(record->getNowLevel(), 2);
}

TEST_F(LevelSceneTest, ShippedArcadeLevelLostWhenTheClockRunsOut) {
  LevelScene* scene = openShippedLevel(1);
  ASSERT_NE(scene, nullptr);
  startPlay(scene);
  runOutOfTime(scene);
  EXPECT_TRUE(scene->hasEnded());
  // The level ends as soon as the clock does; the closing dialog takes a moment longer to appear.
  seconds(1.5f);
  auto* dialog = test::dialogOf<LevelFinishedDialogView>(scene);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->getWon());
  EXPECT_EQ(dialog->getNextButton(), nullptr);
  // A lost level pays nothing, so its tally has no entry for bonus coins.
  for (ChallengeObject* entry : dialog->getTallyList()) {
    EXPECT_NE(entry->getID(), ItemID::BonusCoin);
  }
  // Gives the tally time to start counting, as there is no current label before that.
  seconds(1.0f);
  ASSERT_NE(dialog->getCurrentTallyLabel(), nullptr);
  // A missed target is counted in red.
  EXPECT_EQ(dialog->getCurrentTallyLabel()->getColor(), LevelFinishedDialogView::MissedTargetColor);
  // A loss leaves the record as SetUp made it: level 1 and 500 cash.
  IngameManager* record = IngameManager::getInstance();
  EXPECT_EQ(record->getNowUserLevel(), 1);
  EXPECT_FLOAT_EQ(record->getNowUserCash(), 500.0f);
  EXPECT_TRUE(contains(_host.calls, "event InGame/Fail/Level 1/1"));

  // Once ended, a level stays ended: no pause, no second judgement.
  scene->processClick(ButtonType::Pause);
  EXPECT_NE(test::dialogOf<LevelFinishedDialogView>(scene), nullptr);
}

TEST_F(LevelSceneTest, FinishedDialogTalliesGoldThenTheBonusCoins) {
  LevelSetup setup;
  setup.goldTarget = 650;
  setup.bonusCoins = 12;
  LevelScene* scene = openBuiltLevel(setup);
  startPlay(scene);
  // On the progress challenge the value set here is the amount reached, in spite of the method's
  // name. It must be in place before the clock runs out, because that is when the level is judged.
  scene->getCharacter()->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeGold, 880);
  runOutOfTime(scene);
  seconds(1.0f);
  auto* dialog = test::dialogOf<LevelFinishedDialogView>(scene);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->getWon());
  const auto& tally = dialog->getTallyList();
  ASSERT_EQ(tally.size(), 2u);
  EXPECT_EQ(tally.at(0)->getID(), ItemID::ChallengeGold);
  EXPECT_EQ(tally.at(0)->getTarget(), 650);
  // The level's 12 and, for 230 gold above the target, one coin for every started 50;
  // the line under the coins says so.
  EXPECT_EQ(tally.at(1)->getID(), ItemID::BonusCoin);
  // 880 - 650 = 230 gold over, and 230 / 50 = 4.6 counts as 5 started fifties, so the entry is 12
  // + 5 = 17.
  EXPECT_EQ(tally.at(1)->getTarget(), 17);
  // Lets the tally count both entries to the end; the labels show their final numbers only then.
  seconds(2.0f);
  std::vector<std::string> texts = labelsOf(dialog->getQuestContentView());
  EXPECT_EQ(texts,
            (std::vector<std::string>{"880/650", "17", "12 for the level + 5 for 230 gold over"}));
  // The 500 from SetUp plus the 17 coins of the tally: dialog and record must agree.
  EXPECT_FLOAT_EQ(IngameManager::getInstance()->getNowUserCash(), 517.0f);

  // The settled dialog as the player sees it, against a committed picture of this
  // fixture's small device (OZZARD_UPDATE_GOLDEN=1 writes it anew).
  SDL_Surface* frame = eng::Director::getInstance()->captureFrame();
  ASSERT_NE(frame, nullptr);
  // The picture was taken at this frame size, so a frame of another size is not compared and the
  // other checks stand alone.
  if (frame->w == 320 && frame->h == 192) {
    auto result = eng::GoldenImage::compare(
        frame,
        (std::filesystem::path(__FILE__).parent_path() / "golden" / "level_finished.png").string());
    EXPECT_TRUE(result.matches) << result.message;
  }
  // The captured surface belongs to the caller.
  SDL_FreeSurface(frame);
}

// The boss level's tally counts the dragon's targets hit like any other entry, and
// goes on to the bonus coins.
TEST_F(LevelSceneTest, FinishedDialogCountsTheDragonHits) {
  LevelSetup setup;
  // With 700 gold reached the surplus is exactly 50, which makes one coin and not two. The level
  // adds 0 of its own, so the coin line reads 1.
  setup.goldTarget = 650;
  setup.targets = {{ItemID::DragonTarget, 4}};
  LevelScene* scene = openBuiltLevel(setup);
  startPlay(scene);
  LevelChallenge* progress = scene->getCharacter()->getProgressChallenge();
  progress->setTargetOfObjByID(ItemID::ChallengeGold, 700);
  progress->setTargetOfObjByID(ItemID::DragonTarget, 4);
  runOutOfTime(scene);
  seconds(1.0f);
  auto* dialog = test::dialogOf<LevelFinishedDialogView>(scene);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->getWon());
  // A second longer than for gold and coins alone, as the dragon's entry is counted in between.
  seconds(3.0f);
  std::vector<std::string> texts = labelsOf(dialog->getQuestContentView());
  EXPECT_EQ(texts, (std::vector<std::string>{"700/650", "4/4", "1",
                                             "0 for the level + 1 for 50 gold over"}));
}

// The targets' tally shares the panel's width evenly, centred in it: a win's bonus coins
// have their own row under the targets and take no share of that width.
TEST_F(LevelSceneTest, FinishedDialogCentresTheTargetsTally) {
  struct Case {
    const char* name;
    int goldReached;
    std::vector<std::pair<ItemID, int>> targets;
    // Where each target's count stands, as a share of the panel's width.
    std::vector<float> columns;
  };
  // With n targets the count at index i stands at (i + 1) / (n + 1) of the width: 1/2 for one, 1/3
  // and 2/3 for two. If a win's coins took a column too, gold alone would move to 1/3, which is
  // why the cases come in won and lost pairs.
  const std::vector<Case> cases = {
      {"gold alone, won", 700, {}, {0.5f}},
      {"gold alone, lost", 100, {}, {0.5f}},
      {"gold and rubies, won", 700, {{ItemID::Ruby, 2}}, {1.0f / 3.0f, 2.0f / 3.0f}},
      {"gold and rubies, lost", 100, {{ItemID::Ruby, 2}}, {1.0f / 3.0f, 2.0f / 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelSetup setup;
    setup.goldTarget = 650;
    setup.targets = c.targets;
    LevelScene* scene = openBuiltLevel(setup);
    startPlay(scene);
    LevelChallenge* progress = scene->getCharacter()->getProgressChallenge();
    progress->setTargetOfObjByID(ItemID::ChallengeGold, c.goldReached);
    // The further targets are met in the lost cases too, so the gold alone, 100 against 650,
    // decides the outcome.
    for (const auto& [id, count] : c.targets) {
      progress->setTargetOfObjByID(id, count);
    }
    runOutOfTime(scene);
    seconds(4.0f);
    auto* dialog = test::dialogOf<LevelFinishedDialogView>(scene);
    ASSERT_NE(dialog, nullptr);
    eng::Node* content = dialog->getQuestContentView();
    ASSERT_NE(content, nullptr);
    std::vector<float> columns;
    for (eng::Node* child : content->getChildren()) {
      // The targets' counts hang from their icons' feet; the coins' row is anchored otherwise.
      auto* label = dynamic_cast<eng::Label*>(child);
      // The anchor picks out the targets' counts, and the position is divided by the panel's width
      // so that the check does not depend on its size.
      if (label != nullptr && label->getAnchorPoint() == eng::Vec2(0.5f, 1.0f)) {
        columns.push_back(label->getPositionX() / content->getContentSize().width);
      }
    }
    // The loop below indexes both lists, so their lengths have to match first.
    ASSERT_EQ(columns.size(), c.columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      EXPECT_NEAR(columns[i], c.columns[i], 1e-4f) << "target " << i;
    }
    // SetUp and TearDown run once per test, not per case. The old level is taken down here and the
    // sheets are loaded again before the next one opens.
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->clear();
    test::loadLevelSheets();
  }
}

// Hits on the targets wear the dragon down to 0 and no further: the targets go,
// the life bar reads 0, and the clock still ends the level once, as a win.
TEST_F(LevelSceneTest, ABeatenDragonStaysAtZeroAndTheLevelEndsOnce) {
  LevelSetup setup;
  // A gold target of 0 is met from the start, which leaves the dragon's two hits to decide the
  // win.
  setup.goldTarget = 0;
  setup.targets = {{ItemID::DragonTarget, 2}};
  setup.items = {{ItemID::Dragon, {640.0f, 100.0f}},
                 {ItemID::DragonTarget, {400.0f, 300.0f}},
                 {ItemID::DragonTarget, {600.0f, 300.0f}},
                 {ItemID::DragonTarget, {800.0f, 300.0f}}};
  LevelScene* scene = openBuiltLevel(setup);
  Level* level = scene->getLevel();
  Dragon* dragon = nullptr;
  // As the loader leaves them: every target hidden, then one shown.
  for (BaseItem* item : level->getItemList()) {
    if (auto* found = dynamic_cast<Dragon*>(item)) {
      dragon = found;
    } else {
      item->setVisible(false);
    }
  }
  ASSERT_NE(dragon, nullptr);
  // Two points of life against four attempts below: the first two hits use it up, the other two
  // must change nothing.
  dragon->setLifePoint(2.0f);
  level->showDragonTargets();
  startPlay(scene);
  BaseWeapon* tool = scene->getCharacter()->getNowWeapon();
  for (int hit = 0; hit < 4; ++hit) {
    // Walks a copy of the list, because a hit may take items off the level's own list while the
    // loop is running. The break limits a pass to one hit, even if the hit brings up another
    // target.
    for (BaseItem* item : eng::RefVector<BaseItem>(level->getItemList())) {
      if (item->getID() == ItemID::DragonTarget && item->getVisible()) {
        // The collision is reported by hand instead of flying the tool to the target, so the tool
        // first has to be in the state it would have in flight.
        tool->setNowState(WeaponState::Shooting);
        scene->collisionWeaponWithItem(tool, item);
        break;
      }
    }
    seconds(0.2f);
  }
  EXPECT_FLOAT_EQ(dragon->getLifePoint(), 0.0f);
  LevelChallenge* progress = scene->getCharacter()->getProgressChallenge();
  // Two hits counted, not four: attempts after the dragon is beaten find no visible target to hit.
  EXPECT_EQ(progress->getNowTargetOfObjByID(ItemID::DragonTarget), 2);
  std::vector<ChallengeObjectView*> counters;
  collectCounters(scene->getChildByTag(LevelScene::HudTag), counters);
  // Several counters may sit in the HUD; the dragon's is the one with a life bar as a child.
  auto life = std::find_if(counters.begin(), counters.end(), [](ChallengeObjectView* counter) {
    return counter->getChildByTag(ChallengeObjectView::LifeBarTag) != nullptr;
  });
  ASSERT_NE(life, counters.end());
  EXPECT_EQ((*life)->getLabel()->getString(), "0");
  EXPECT_FLOAT_EQ((*life)->getLifeFraction(), 0.0f);
  // Beating the dragon does not end the level by itself. That is left to the clock, which runs out
  // next.
  EXPECT_FALSE(scene->hasEnded());

  runOutOfTime(scene);
  seconds(1.5f);
  auto* dialog = test::dialogOf<LevelFinishedDialogView>(scene);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->getWon());
  // Counted rather than looked for, since a second judgement would send the same event again.
  EXPECT_EQ(1, std::count(_host.calls.begin(), _host.calls.end(), "event InGame/Win/Level 1/1"));
}

TEST_F(LevelSceneTest, ClassicSecondChanceIsBoughtThenRefusedForLackOfGems) {
  IngameManager* record = IngameManager::getInstance();
  record->setModeGame(GameMode::Classic);
  // 12 gems pay for the first offer at 5 and leave 7, too few for the second at 10, so one run
  // shows both outcomes.
  record->setTotalDiamond(12);
  LevelScene* scene = openBuiltLevel(LevelSetup{});
  // The first level of a run starts by itself, without shop or quest.
  EXPECT_EQ(scene->getChildByTag(LevelScene::ShopTag), nullptr);
  // Long enough for the automatic start of the run's first level.
  seconds(1.7f);
  ASSERT_TRUE(scene->hasStarted());

  runOutOfTime(scene);
  auto* saveMe = test::dialogOf<SaveMeDialogView>(scene);
  ASSERT_NE(saveMe, nullptr);
  EXPECT_EQ(saveMe->getPriceLabel()->getString(), "5");
  // Lets the dialog finish opening before its button is tapped.
  seconds(0.5f);
  LevelAutoPlayer::tapNode(saveMe->getSaveMeButton());
  // A second tap during the closing animation charges nothing more.
  LevelAutoPlayer::tapNode(saveMe->getSaveMeButton());
  EXPECT_EQ(record->getTotalDiamond(), 7);
  EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("user_total_diamond"), 7);
  EXPECT_EQ(record->getSaveMeTimes(), 1);
  // The clock stood at 0, so the purchase gives 20 more seconds; one second of play later it must
  // read 19, which shows that the level really goes on.
  EXPECT_EQ(scene->getCharacter()->getRemainingTime(), 20);
  EXPECT_FALSE(scene->hasEnded());
  EXPECT_FALSE(scene->getPaused());
  seconds(1.0f);
  EXPECT_EQ(scene->getCharacter()->getRemainingTime(), 19);

  runOutOfTime(scene);
  saveMe = test::dialogOf<SaveMeDialogView>(scene);
  ASSERT_NE(saveMe, nullptr);
  EXPECT_EQ(saveMe->getPriceLabel()->getString(), "10");
  seconds(0.5f);
  LevelAutoPlayer::tapNode(saveMe->getSaveMeButton());
  EXPECT_EQ(record->getTotalDiamond(), 7);
  EXPECT_EQ(record->getSaveMeTimes(), 1);
  // The refusal takes no gems and counts no purchase. The level stays ended, and the offer stays
  // open with a working menu, so the player can still give up or buy gems.
  EXPECT_TRUE(scene->hasEnded());
  EXPECT_EQ(scene->getChildByTag(LevelScene::DialogTag), saveMe);
  EXPECT_TRUE(saveMe->getMenu()->isEnabled());

  // Short of gems, the gem store opens over the offer with a dimmer of its own.
  auto* store = dynamic_cast<InappView*>(scene->getChildByTag(LevelScene::StoreTag));
  ASSERT_NE(store, nullptr);
  EXPECT_NE(scene->getChildByTag(LevelScene::StoreDimmerTag), nullptr);
  EXPECT_NE(scene->getChildByTag(LevelScene::DimmerTag), nullptr);
  seconds(0.5f);
  LevelAutoPlayer::tapNode(store->getCloseButton());
  seconds(0.5f);
  EXPECT_EQ(scene->getChildByTag(LevelScene::StoreTag), nullptr);
  EXPECT_EQ(scene->getChildByTag(LevelScene::StoreDimmerTag), nullptr);
  EXPECT_NE(scene->getChildByTag(LevelScene::DimmerTag), nullptr) << "the offer keeps its dimmer";

  // Giving up replaces the offer with the closing dialog, which in a classic run has a leaderboard
  // button. The submitted score is 0, as no gold was collected.
  LevelAutoPlayer::tapNode(saveMe->getGiveUpButton());
  seconds(1.2f);
  auto* finished = test::dialogOf<LevelFinishedDialogView>(scene);
  ASSERT_NE(finished, nullptr);
  EXPECT_FALSE(finished->getWon());
  EXPECT_NE(finished->getLeaderboardButton(), nullptr);
  EXPECT_TRUE(contains(_host.calls, "submitScore 0"));

  // The leaderboard opens over the run's end, which stays to be left.
  seconds(0.5f);
  LevelAutoPlayer::tapNode(finished->getLeaderboardButton());
  EXPECT_TRUE(contains(_host.calls, "showLeaderBoard"));
  EXPECT_TRUE(finished->getMenu()->isEnabled());
  LevelAutoPlayer::tapNode(finished->getHomeButton());
  ASSERT_EQ(_left.size(), 1u);
  EXPECT_EQ(_left[0], LoadingType::Home);
}

// The dragon ending is the campaign's last screen: a tap asks for a rating once,
// then the player is taken back to the map with the campaign saved.
TEST_F(LevelSceneTest, DragonEndingAsksForARatingThenReturnsToTheMap) {
  IngameManager* record = IngameManager::getInstance();
  record->setNowLevel(LevelScene::DragonLevel);
  record->setNowUserLevel(LevelScene::DragonLevel);
  record->setNowUserChapter(6);
  // Equal to the user's chapter, so no newly opened chapter is waiting to be shown.
  record->setNowUserChapterShowDialog(6);
  LevelSetup setup;
  LevelScene* scene = openBuiltLevel(setup);
  LevelAutoPlayer bot(scene);
  startPlay(scene);
  // 400 gold against the default target of 300 makes this a win, which the ending needs.
  scene->getCharacter()->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeGold, 400);
  runOutOfTime(scene);
  seconds(1.5f);
  auto* ending = test::dialogOf<DragonLevelFinishedDialogView>(scene);
  ASSERT_NE(ending, nullptr);
  EXPECT_TRUE(bot.isFinished()) << "the bot would wait for ever at the ending";
  // The win moves the user past the dragon level as after any other arcade level here, one step up
  // in the record.
  EXPECT_EQ(record->getNowUserLevel(), LevelScene::DragonLevel + 1);
  // Progress made after the save must be saved again on the way out.
  record->setNowUserCash(777.0f);
  // Two taps, one rating request. The scene has not left right after them; the way to the map
  // opens within the next 2.5 s.
  LevelAutoPlayer::tapAt(eng::Vec2(640.0f, 384.0f));
  LevelAutoPlayer::tapAt(eng::Vec2(640.0f, 384.0f));
  EXPECT_EQ(std::count(_host.calls.begin(), _host.calls.end(), "showRateMe"), 1);
  EXPECT_TRUE(_left.empty());
  seconds(2.5f);
  ASSERT_EQ(_left.size(), 1u);
  EXPECT_EQ(_left[0], LoadingType::SelectLevel);
  // The default of 0 makes a key that was not written fail the check. 777 was set after the win,
  // so a value stored at the win would fail it too.
  EXPECT_FLOAT_EQ(eng::UserDefault::getInstance()->getFloatForKey("user_cash", 0.0f), 777.0f);
}

TEST_F(LevelSceneTest, PauseStopsPlayUntilResume) {
  LevelScene* scene = openBuiltLevel(LevelSetup{});
  auto* hud = dynamic_cast<HudLayer*>(scene->getChildByTag(LevelScene::HudTag));
  ASSERT_NE(hud, nullptr);
  // Before the start there is nothing to pause.
  LevelAutoPlayer::tapNode(hud->getPauseButton());
  EXPECT_EQ(test::dialogOf<PauseDialogView>(scene), nullptr);

  startPlay(scene);
  LevelAutoPlayer::tapNode(hud->getPauseButton());
  auto* pause = test::dialogOf<PauseDialogView>(scene);
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(scene->getPaused());
  EXPECT_TRUE(contains(_host.calls, "event InGame/Click/PauseBtn/1"));
  // Kept to compare with: after three seconds of paused frames the clock must show the same
  // number.
  int left = scene->getCharacter()->getRemainingTime();
  // Taps on the map under the dialog do not reach the miner.
  LevelAutoPlayer::tapAt(eng::Vec2(640.0f, 100.0f));
  seconds(3.0f);
  EXPECT_EQ(scene->getCharacter()->getRemainingTime(), left);
  // In play a tap on this part of the map shoots. The tool still swinging shows that the dialog
  // held the tap back.
  EXPECT_EQ(scene->getCharacter()->getNowWeapon()->getNowState(), WeaponState::Swinging);

  seconds(0.5f);
  // The second tap comes while the dialog is closing and must not resume again; the event count
  // further down proves that it was taken once.
  LevelAutoPlayer::tapNode(pause->getResumeButton());
  LevelAutoPlayer::tapNode(pause->getResumeButton());
  // Resuming waits for the dialog to shrink away, on a timer the pause does not stop.
  seconds(0.6f);
  EXPECT_FALSE(scene->getPaused());
  EXPECT_EQ(scene->getChildByTag(LevelScene::DialogTag), nullptr);
  seconds(2.0f);
  EXPECT_LT(scene->getCharacter()->getRemainingTime(), left);
  EXPECT_EQ(std::count(_host.calls.begin(), _host.calls.end(), "event InGame/Click/ResumeBtn/1"),
            1);

  // The back key leaves the pause as the resume button does, and does nothing in play.
  LevelAutoPlayer::tapNode(hud->getPauseButton());
  ASSERT_NE(test::dialogOf<PauseDialogView>(scene), nullptr);
  seconds(0.5f);
  // A key press is two events, down and up, and both are sent before time moves on.
  eng::Director::getInstance()->injectKey(eng::KeyCode::KEY_BACK, true);
  eng::Director::getInstance()->injectKey(eng::KeyCode::KEY_BACK, false);
  seconds(0.6f);
  EXPECT_FALSE(scene->getPaused());
  EXPECT_EQ(scene->getChildByTag(LevelScene::DialogTag), nullptr);
  eng::Director::getInstance()->injectKey(eng::KeyCode::KEY_BACK, true);
  eng::Director::getInstance()->injectKey(eng::KeyCode::KEY_BACK, false);
  seconds(0.6f);
  EXPECT_FALSE(scene->getPaused());
  EXPECT_EQ(scene->getChildByTag(LevelScene::DialogTag), nullptr);
}

// In a slow window the swing steps by several degrees a frame. From its lowest
// angle, 0.1 s frames visit only every third degree from 5, and the aim's tolerance
// for a small far item is narrower than the gap between them: the bot must still
// fire, on the frame nearest the item.
TEST_F(LevelSceneTest, TheBotFiresWhenLongFramesStepOverItsAim) {
  eng::Vec2 pivot(640.0f, 633.6f);
  // Degrees to radians. From 5 in steps of 3 the swing visits 50 and then 53, so 51.5 lies exactly
  // between them, 1.5 degrees from either.
  float angle = 51.5f * 0.017453292f;
  LevelSetup setup;
  setup.seconds = 60;
  // 740 units from the cart's position at 51.5 degrees below the horizontal, which is about the
  // point (1101, 54), near the lower right corner.
  setup.items = {
      {ItemID::Diamond, pivot + eng::Vec2(740.0f * std::cos(angle), -740.0f * std::sin(angle))}};
  LevelScene* scene = openBuiltLevel(setup);
  startPlay(scene);
  // Sets the phase of the swing, without which the visited degrees would depend on how long the
  // start took.
  scene->getCharacter()->getNowWeapon()->setNowAngle(5.0f);
  LevelAutoPlayer bot(scene);
  // Steps the bot and the director directly because the helpers use the short frame. 300 frames of
  // 0.1 s are 30 s, well inside the 60 s clock, and the loop stops at the first shot.
  for (int i = 0; i < 300 && bot.getTaps() == 0; ++i) {
    bot.step();
    eng::Director::getInstance()->stepFrame(0.1f);
  }
  EXPECT_GT(bot.getTaps(), 0) << "the bot never fired";
}

// Without a finger: Space shoots, and the third power-up goes off on 3 or on Page
// Down (a gamepad's right shoulder), as its button would.
TEST_F(LevelSceneTest, KeysShootAndPressTheThirdPowerUp) {
  for (eng::KeyCode key : {eng::KeyCode::KEY_3, eng::KeyCode::KEY_PAGE_DOWN}) {
    SCOPED_TRACE(static_cast<int>(key));
    LevelSetup setup;
    setup.items = {{ItemID::BigStone, eng::Vec2(640.0f, 380.0f)}};
    // Three different power-ups with the bomb last: the stone is blown up only if the key reaches
    // the third button and not one of the others.
    setup.buttons = {{ItemID::Pudding, 1}, {ItemID::AntiToxic, 1}, {ItemID::SmallBomb, 1}};
    LevelScene* scene = openBuiltLevel(setup);
    startPlay(scene);
    BaseItem* stone = scene->getLevel()->getItemList().at(0);
    BaseWeapon* tool = scene->getCharacter()->getNowWeapon();
    // Waits up to 10 s for the tool to point straight down, within one degree of 90, as the stone
    // lies right below the cart.
    for (int i = 0; i < 600 && std::fabs(tool->getNowAngle() - 90.0f) > 1.0f; ++i) {
      frames(1);
    }
    eng::Director* director = eng::Director::getInstance();
    director->injectKey(eng::KeyCode::KEY_SPACE, true);
    director->injectKey(eng::KeyCode::KEY_SPACE, false);
    // The shot flies until it hooks something and then turns to pulling; 300 frames are 5 s at
    // most.
    for (int i = 0; i < 300 && tool->getNowState() != WeaponState::Pulling; ++i) {
      frames(1);
    }
    // The bomb needs a hooked item, so the key is pressed only after the stone is caught.
    ASSERT_EQ(stone->getItemState(), ItemStateCatched);
    director->injectKey(key, true);
    director->injectKey(key, false);
    seconds(0.2f);
    EXPECT_FALSE(scene->getLevel()->containsItem(stone));
    EXPECT_EQ(scene->getCharacter()->getQuanlityButtonItemByID(ItemID::SmallBomb), 0);
    // Same take-down as between other cases, so the second key gets a new level with a new bomb.
    director->reset();
    eng::AutoreleasePool::getInstance()->clear();
    test::loadLevelSheets();
  }
}

TEST_F(LevelSceneTest, PowerUpButtonBlowsUpTheHookedItem) {
  LevelSetup setup;
  setup.items = {{ItemID::BigStone, eng::Vec2(640.0f, 380.0f)}};
  setup.buttons = {{ItemID::SmallBomb, 1}};
  LevelScene* scene = openBuiltLevel(setup);
  startPlay(scene);
  BaseItem* stone = scene->getLevel()->getItemList().at(0);
  BaseWeapon* tool = scene->getCharacter()->getNowWeapon();
  for (int i = 0; i < 600 && std::fabs(tool->getNowAngle() - 90.0f) > 1.0f; ++i) {
    frames(1);
  }
  // A tap on the map, clear of the buttons, shoots the tool just as Space does.
  LevelAutoPlayer::tapAt(eng::Vec2(640.0f, 100.0f));
  for (int i = 0; i < 300 && tool->getNowState() != WeaponState::Pulling; ++i) {
    frames(1);
  }
  ASSERT_EQ(tool->getNowState(), WeaponState::Pulling);
  ASSERT_EQ(stone->getItemState(), ItemStateCatched);

  auto* view = dynamic_cast<LevelView*>(scene->getChildByTag(LevelScene::LevelViewTag));
  // The button is found by tag under the view's button menu; with one power-up in the setup, the
  // first button is the bomb.
  auto* button = dynamic_cast<ButtonItemView*>(
      view->getChildByTag(LevelView::ButtonMenuTag)->getChildByTag(LevelView::FirstButtonTag));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  LevelAutoPlayer::tapNode(button);
  seconds(0.2f);
  EXPECT_FALSE(scene->getLevel()->containsItem(stone));
  EXPECT_EQ(scene->getCharacter()->getQuanlityButtonItemByID(ItemID::SmallBomb), 0);
  // The one bomb is used up, so the button must turn itself off and show 0, not merely have its
  // quantity lowered.
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->getLabel()->getString(), "0");
}

// The back key, pressed twice on the shop before a level of the mode: where the
// scene asked to go.
std::vector<LoadingType> LevelSceneTest::leftAfterBackOnTheShop(GameMode mode) {
  IngameManager* record = IngameManager::getInstance();
  record->setModeGame(mode);
  // Past the first classic level, with gold and something on offer, so the shop opens.
  record->setPassedClassicLevelNumber(1);
  record->setClassicTotalGold(500.0f);
  LevelSetup setup;
  setup.offers = {{ItemID::MoreTime, 100.0f}};
  LevelScene* scene = openBuiltLevel(setup);
  EXPECT_NE(scene->getChildByTag(LevelScene::ShopTag), nullptr);
  // Pressed twice to show that leaving is asked for once at most; the scene stays up after the
  // first press because the handler only records it.
  for (int press = 0; press < 2; ++press) {
    eng::Director::getInstance()->injectKey(eng::KeyCode::KEY_BACK, true);
    eng::Director::getInstance()->injectKey(eng::KeyCode::KEY_BACK, false);
  }
  // Gives a start or a late request time to show itself before the list is returned.
  seconds(1.0f);
  EXPECT_FALSE(scene->hasStarted());
  return _left;
}

// Before an arcade level the back key leaves the shop for the map, once.
TEST_F(LevelSceneTest, TheBackKeyLeavesAnArcadeLevelsShopForTheMap) {
  // Exactly one entry, although the key was pressed twice.
  EXPECT_EQ(leftAfterBackOnTheShop(GameMode::Arcade),
            (std::vector<LoadingType>{LoadingType::SelectLevel}));
}

// Between two levels of a classic run it does nothing: leaving would end the run.
TEST_F(LevelSceneTest, TheBackKeyKeepsAClassicRunsShop) {
  EXPECT_TRUE(leftAfterBackOnTheShop(GameMode::Classic).empty());
}

TEST_F(LevelSceneTest, LevelShopPurchaseTakesThePriceAndStartsTheEffect) {
  struct Case {
    GameMode mode;
    float gold;
  };
  for (const Case& c : {Case{GameMode::Arcade, 500.0f}, Case{GameMode::Classic, 500.0f}}) {
    SCOPED_TRACE(c.mode == GameMode::Arcade ? "arcade" : "classic");
    IngameManager* record = IngameManager::getInstance();
    record->setModeGame(c.mode);
    // Both purses get the same gold, so the two modes share their numbers and the checks at the
    // end tell which purse paid.
    record->setNowUserCash(c.gold);
    record->setClassicTotalGold(c.gold);
    // Past the first classic level, so the shop opens.
    record->setPassedClassicLevelNumber(1);
    LevelSetup setup;
    setup.offers = {{ItemID::MoreTime, 100.0f}, {ItemID::BigDigTool, 450.0f}};
    LevelScene* scene = openBuiltLevel(setup);
    if (c.mode == GameMode::Classic) {
      // In a classic run the gold shown in the level is the run's total, so the progress entry is
      // brought to the same 500 before buying.
      scene->getCharacter()->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeGold, 500);
    }
    auto* shop = dynamic_cast<LevelShopView*>(scene->getChildByTag(LevelScene::ShopTag));
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->getStrip()->getChildrenCount(), 2u);
    auto* moreTime = dynamic_cast<LevelShopItemView*>(shop->getStrip()->getChildren().at(0));
    auto* bigTool = dynamic_cast<LevelShopItemView*>(shop->getStrip()->getChildren().at(1));
    ASSERT_NE(moreTime, nullptr);
    ASSERT_NE(bigTool, nullptr);
    // 500 gold covers the tool at 450 at first. After 100 is spent, 400 does not, and its button
    // must turn off without being touched.
    EXPECT_TRUE(bigTool->getBuyButton()->isEnabled());
    // Remembered to show that buying time hands out no tool.
    std::size_t tools = scene->getCharacter()->getWeapons().size();

    LevelAutoPlayer::tapNode(moreTime->getBuyButton());
    // The second tap must find the offer sold: charged again, the purse would be at 300 and the
    // clock at 70.
    LevelAutoPlayer::tapNode(moreTime->getBuyButton());
    // 30 seconds from the setup and 20 bought. The miner's clock and the progress entry have to
    // move together.
    EXPECT_EQ(scene->getCharacter()->getRemainingTime(), 50);
    EXPECT_EQ(
        scene->getCharacter()->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeTime),
        50);
    EXPECT_FALSE(moreTime->getBuyButton()->isEnabled());
    // What is left no longer pays for the second offer.
    EXPECT_FALSE(bigTool->getBuyButton()->isEnabled());
    EXPECT_EQ(shop->getMoneyLabel()->getString(), "400");
    EXPECT_EQ(scene->getCharacter()->getWeapons().size(), tools);
    // Arcade takes the price from the user's cash. Classic takes it from the run's gold, and the
    // level's own gold count follows.
    if (c.mode == GameMode::Arcade) {
      EXPECT_FLOAT_EQ(record->getNowUserCash(), 400.0f);
    } else {
      EXPECT_FLOAT_EQ(record->getClassicTotalGold(), 400.0f);
      EXPECT_EQ(scene->getCharacter()->getProgressChallenge()->getNowTargetOfObjByID(
                    ItemID::ChallengeGold),
                400);
    }
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->clear();
    test::loadLevelSheets();
  }
}

// Five offers are more than the panel holds side by side: the strip scrolls inside the
// panel's rim, clipped, and a drag brings the last one, BUY and all, into the view.
TEST_F(LevelSceneTest, LevelShopOffersScrollClippedInsideThePanel) {
  LevelSetup setup;
  setup.offers = {{ItemID::MoreTime, 100.0f},
                  {ItemID::BigDigTool, 200.0f},
                  {ItemID::SmallBomb, 60.0f},
                  {ItemID::FastWeapon, 90.0f},
                  {ItemID::Lucky, 120.0f}};
  LevelScene* scene = openBuiltLevel(setup);
  auto* shop = dynamic_cast<LevelShopView*>(scene->getChildByTag(LevelScene::ShopTag));
  ASSERT_NE(shop, nullptr);
  // The node's rectangle in world space, from two opposite corners; this holds for nodes that are
  // not rotated.
  auto worldRect = [](const eng::Node* node) {
    eng::Size size = node->getContentSize();
    eng::Vec2 low = node->convertToWorldSpace(eng::Vec2());
    eng::Vec2 high = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
  };
  // Allows half a unit on each side, so rounding in the transforms does not fail a view that fits
  // exactly.
  auto inside = [](const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
           inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
  };
  auto* view = dynamic_cast<eng::ScrollView*>(shop->getChildByTag(LevelShopView::ScrollTag));
  ASSERT_NE(view, nullptr) << "the strip scrolls in a clipping view";
  eng::Rect board = worldRect(shop->getChildByTag(LevelShopView::PanelTag));
  float rim = LevelShopView::PanelRim;
  // Takes the rim off on both sides, hence twice in width and height, which leaves the area inside
  // the frame.
  board = eng::Rect(board.getMinX() + rim, board.getMinY() + rim, board.size.width - 2.0f * rim,
                    board.size.height - 2.0f * rim);
  eng::Rect shown = worldRect(view);
  EXPECT_TRUE(inside(shown, board));
  ASSERT_EQ(shop->getStrip()->getChildrenCount(), 5u);
  auto* last = dynamic_cast<LevelShopItemView*>(shop->getStrip()->getChildren().at(4));
  ASSERT_NE(last, nullptr);
  // The last offer starts out of view; otherwise the drag below would prove nothing.
  EXPECT_FALSE(inside(worldRect(last), shown));

  eng::Director* director = eng::Director::getInstance();
  eng::Vec2 from(shown.getMidX(), shown.getMidY());
  director->injectTouchBegan(0, from);
  // Twenty moves of 40 units with a frame after each make a drag of 800 to the left, and the
  // finger is lifted at the same point where the last move ended.
  for (int step = 1; step <= 20; ++step) {
    director->injectTouchMoved(0, from - eng::Vec2(40.0f * static_cast<float>(step), 0.0f));
    frames(1);
  }
  director->injectTouchEnded(0, from - eng::Vec2(800.0f, 0.0f));
  // Time for the strip to settle before positions are compared.
  seconds(1.0f);
  EXPECT_TRUE(inside(worldRect(last), shown));
  EXPECT_TRUE(inside(worldRect(last->getBuyButton()), shown));
  // The tap goes to where the button is now shown, and 500 cash covers its price of 120. A button
  // that only looked scrolled would not take it.
  LevelAutoPlayer::tapNode(last->getBuyButton());
  EXPECT_FALSE(last->getBuyButton()->isEnabled()) << "bought where it is now shown";
}

TEST_F(LevelSceneTest, TappingTheQuestStartsPlayEarlyAndOnce) {
  LevelScene* scene = openBuiltLevel(LevelSetup{});
  auto* shop = dynamic_cast<LevelShopView*>(scene->getChildByTag(LevelScene::ShopTag));
  LevelAutoPlayer::tapNode(shop->getPlayButton());
  seconds(0.5f);
  ASSERT_NE(test::dialogOf<QuestDialogView>(scene), nullptr);
  EXPECT_FALSE(scene->hasStarted());
  LevelAutoPlayer::tapAt(eng::Vec2(640.0f, 384.0f));
  // The second tap meets a quest that is already closing and must not start play again.
  LevelAutoPlayer::tapAt(eng::Vec2(640.0f, 384.0f));
  seconds(0.3f);
  EXPECT_TRUE(scene->hasStarted());
  // The automatic start it replaced never comes: a pause stays a pause.
  scene->processClick(ButtonType::Pause);
  ASSERT_TRUE(scene->getPaused());
  // Waits well past the time at which the quest would have closed by itself.
  seconds(4.0f);
  EXPECT_TRUE(scene->getPaused());
}

TEST_F(LevelSceneTest, ClassicWinCarriesTheRunOnAndNextGoesStraightToTheNextLevel) {
  struct Case {
    const char* name;
    std::vector<std::pair<ItemID, int>> buttons;
    int passedBefore;
    int bombsAfter;
    bool runComplete;
  };
  // The record carries 3 bombs into each case. A bomb button with 2 left overwrites that with 2,
  // while levels without such a button leave the 3 alone. With 23 levels passed, the third case
  // plays the 24th.
  const std::vector<Case> cases = {
      {"bombs left are carried", {{ItemID::SmallBomb, 2}}, 3, 2, false},
      {"no bomb button keeps the carried count", {{ItemID::Pudding, 1}}, 3, 3, false},
      {"the 24th level completes the run", {}, 23, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IngameManager* record = IngameManager::getInstance();
    record->setModeGame(GameMode::Classic);
    // Comes before the values set below, which would otherwise be lost to the reset.
    record->resetClassicMode(5u);
    record->setPassedClassicLevelNumber(c.passedBefore);
    record->setIsPassedClassicChapter(false);
    record->setClassicSmallBombNumber(3);
    // A chapter opened since its keys were last shown matters on the arcade map only.
    record->setNowUserChapter(2);
    record->setNowUserChapterShowDialog(1);
    int completedRuns = record->getPassedClassicChapterNumber();
    // Requests from the case before would spoil the size checks.
    _left.clear();
    LevelSetup setup;
    setup.buttons = c.buttons;
    LevelScene* scene = openBuiltLevel(setup);
    startPlay(scene);
    scene->getCharacter()->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeGold, 420);
    runOutOfTime(scene);
    seconds(1.0f);
    auto* dialog = test::dialogOf<LevelFinishedDialogView>(scene);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->getWon());
    // The run's total follows the gold of the level just won, and the same number goes out as the
    // score.
    EXPECT_FLOAT_EQ(record->getClassicTotalGold(), 420.0f);
    EXPECT_EQ(record->getClassicSmallBombNumber(), c.bombsAfter);
    EXPECT_TRUE(contains(_host.calls, "submitScore 420"));
    ASSERT_NE(dialog->getNextButton(), nullptr);
    seconds(0.5f);
    LevelAutoPlayer::tapNode(dialog->getNextButton());
    if (c.runComplete) {
      // Completing the run goes nowhere yet. A second closing dialog follows instead, and the
      // completed runs are stored in the settings straight away.
      EXPECT_TRUE(_left.empty());
      EXPECT_TRUE(record->getIsPassedClassicChapter());
      EXPECT_EQ(record->getPassedClassicChapterNumber(), completedRuns + 1);
      EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("classic_passed_chapter"),
                completedRuns + 1);
      seconds(1.5f);
      auto* complete = test::dialogOf<LevelFinishedDialogView>(scene);
      ASSERT_NE(complete, nullptr);
      // A fresh dialog: the pressed one had turned its buttons off.
      EXPECT_TRUE(complete->getMenu()->isEnabled());
      EXPECT_NE(complete->getLeaderboardButton(), nullptr);
    } else {
      ASSERT_EQ(_left.size(), 1u);
      EXPECT_EQ(_left[0], LoadingType::Level);
      EXPECT_EQ(record->getPassedClassicLevelNumber(), c.passedBefore + 1);
    }
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->clear();
    test::loadLevelSheets();
  }
}

// One button of the chapter keys: press names the test, leaves is the destination expected and
// level is the number the record must hold afterwards.
struct ChapterKeysCase {
  const char* press;
  LoadingType leaves;
  int level;
};

// The same fixture with a parameter added, so each button gets a level of its own instead of
// sharing one in a loop.
class ChapterKeysFromALevelTest : public LevelSceneTest,
                                  public ::testing::WithParamInterface<ChapterKeysCase> {};

// Next after a new chapter opened (or with relics missing at a chapter's end) shows
// the chapter keys over the level: a relic's button replays its level, the action
// button goes to the map.
TEST_P(ChapterKeysFromALevelTest, NextOpensTheDialogOverTheLevelAndItsButtonsLeave) {
  const ChapterKeysCase& c = GetParam();
  IngameManager* record = IngameManager::getInstance();
  record->setNowLevel(5);
  record->setNowUserLevel(30);
  // Chapter 2 is open but chapter 1 was the last one shown, and this difference makes Next bring
  // up the keys instead of leaving.
  record->setNowUserChapter(2);
  record->setNowUserChapterShowDialog(1);
  LevelScene* scene = openBuiltLevel(LevelSetup{});
  startPlay(scene);
  scene->getCharacter()->getProgressChallenge()->setTargetOfObjByID(ItemID::ChallengeGold, 400);
  runOutOfTime(scene);
  seconds(1.5f);
  auto* finished = test::dialogOf<LevelFinishedDialogView>(scene);
  ASSERT_NE(finished, nullptr);
  ASSERT_NE(finished->getNextButton(), nullptr);
  LevelAutoPlayer::tapNode(finished->getNextButton());
  EXPECT_TRUE(_left.empty());
  seconds(0.5f);
  auto* keys = test::dialogOf<ChapterKeysDialogView>(scene);
  ASSERT_NE(keys, nullptr);
  ASSERT_EQ(keys->getLevelButtons().size(), 4u);
  // The button's tag is the number of the level it replays, here 4.
  EXPECT_EQ(keys->getLevelButtons()[0]->getTag(), 4);
  LevelAutoPlayer::tapNode(c.leaves == LoadingType::Level ? keys->getLevelButtons()[0]
                                                          : keys->getActionButton());
  ASSERT_EQ(_left.size(), 1u);
  EXPECT_EQ(_left[0], c.leaves);
  // A relic's button puts its level into the record, so 5 becomes 4. The action button leaves the
  // 5 as it was.
  EXPECT_EQ(record->getNowLevel(), c.level);
}

// The press names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Presses, ChapterKeysFromALevelTest,
                         ::testing::Values(ChapterKeysCase{"relic", LoadingType::Level, 4},
                                           ChapterKeysCase{"action", LoadingType::SelectLevel, 5}),
                         [](const auto& each) { return std::string(each.param.press); });

TEST_F(LevelSceneTest, NothingOfALevelOutlivesIt) {
  // Counts the engine's reference-counted objects before the level exists; what SetUp left alive
  // is part of the number.
  long before = eng::Ref::getLiveCount();
  {
    LevelSetup setup;
    setup.items = {{ItemID::BigGold, eng::Vec2(400.0f, 300.0f)},
                   {ItemID::Mouse, eng::Vec2(800.0f, 250.0f)}};
    setup.buttons = {{ItemID::SmallBomb, 2}};
    setup.offers = {{ItemID::MoreTime, 100.0f}};
    LevelScene* scene = openBuiltLevel(setup);
    startPlay(scene);
    seconds(1.0f);
    // The level is dropped in the middle of things, paused and with a dialog open, so timers,
    // dialog and shop have to let go as well.
    scene->processClick(ButtonType::Pause);
    seconds(0.5f);
  }
  eng::Director::getInstance()->reset();
  eng::AutoreleasePool::getInstance()->clear();
  // Counted after the pool is emptied, since objects waiting there are still alive. Fewer than
  // before is fine, because the reset may also release things that were there earlier.
  EXPECT_LE(eng::Ref::getLiveCount(), before);
}

// A press and a release of a key, or of a gamepad button, as SDL reports them.
void pressKeyOrButton(bool gamepad, int code) {
  // One event serves for press and release, so both carry the same code. SDL_Event is a union: the
  // type decides whether the button or the key part is read, and the two branches fill in the
  // matching one.
  SDL_Event e{};
  for (bool down : {true, false}) {
    if (gamepad) {
      e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      e.cbutton.button = static_cast<Uint8>(code);
    } else {
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.sym = code;
    }
    enginetest::postSdlEvent(e);
  }
}

TEST_F(LevelSceneTest, KeysAndGamepadButtonsShootUsePowerUpsAndPauseAsTheirButtonsDo) {
  struct Case {
    const char* name;
    bool gamepad;
    int shoot;
    int powerUp;
    int pause;
  };
  // Per case the shoot, power-up and pause inputs of one layout. The third uses gamepad buttons,
  // whose codes are a separate set from the key codes.
  const Case cases[] = {
      {"space, 1, P", false, SDLK_SPACE, SDLK_1, SDLK_p},
      {"enter, keypad 1, pause", false, SDLK_RETURN, SDLK_KP_1, SDLK_PAUSE},
      {"A, X, start", true, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X,
       SDL_CONTROLLER_BUTTON_START},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelSetup setup;
    setup.items = {{ItemID::BigStone, eng::Vec2(640.0f, 380.0f)}};
    setup.buttons = {{ItemID::SmallBomb, 1}};
    LevelScene* scene = openBuiltLevel(setup);
    BaseWeapon* tool = scene->getCharacter()->getNowWeapon();
    seconds(0.5f);
    // Sent while the shop is still open: neither may shoot or open a dialog before play has begun.
    pressKeyOrButton(c.gamepad, c.shoot);
    pressKeyOrButton(c.gamepad, c.pause);
    seconds(0.2f);
    EXPECT_EQ(tool->getNowState(), WeaponState::Swinging) << "the level shop is still up";
    EXPECT_EQ(scene->getChildByTag(LevelScene::DialogTag), nullptr);
    startPlay(scene);
    // Holds a reference of its own, so the stone outlives its removal by the bomb and can still be
    // asked about afterwards.
    eng::RefPtr<BaseItem> stone = scene->getLevel()->getItemList().at(0);
    for (int i = 0; i < 600 && std::fabs(tool->getNowAngle() - 90.0f) > 1.0f; ++i) {
      frames(1);
    }
    pressKeyOrButton(c.gamepad, c.shoot);
    for (int i = 0; i < 300 && tool->getNowState() != WeaponState::Pulling; ++i) {
      frames(1);
    }
    ASSERT_EQ(tool->getNowState(), WeaponState::Pulling) << "the shot hooked the stone";
    pressKeyOrButton(c.gamepad, c.powerUp);
    seconds(0.2f);
    EXPECT_FALSE(scene->getLevel()->containsItem(stone.get())) << "the first power-up, a bomb";
    EXPECT_EQ(scene->getCharacter()->getQuanlityButtonItemByID(ItemID::SmallBomb), 0);

    pressKeyOrButton(c.gamepad, c.pause);
    // No frame is stepped after the press, so the pause has to take hold at once.
    EXPECT_TRUE(scene->getPaused());
    EXPECT_NE(dynamic_cast<PauseDialogView*>(scene->getChildByTag(LevelScene::DialogTag)), nullptr);
    EXPECT_TRUE(contains(_host.calls, "event InGame/Click/PauseBtn/1"));
    eng::Director::getInstance()->reset();
    test::loadLevelSheets();
    // Without this the pause event of one case would satisfy the check of the next.
    _host.calls.clear();
  }
}

} // namespace
} // namespace ozz
