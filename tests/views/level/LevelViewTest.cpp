/*
 * Runs a whole LevelView on real models and physics and checks what it shows, plays and reports. A
 * level gets its items and miner first, then setup runs and the view is created; after that a
 * frame updates miner, level and view before the director steps. Contacts reach a recording
 * delegate, which hands weapon contacts back to the level and the miner, so that a catch changes
 * the models as in play. One fixture works with small square bodies and frames to keep positions
 * predictable, the other compares frames of the shipped art with stored pictures.
 */
#include "views/level/LevelView.h"

#include "2d/Director.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/SpriteFrameCache.h"
#include "core/GameMode.h"
#include "core/IngameManager.h"
#include "data/LevelBackground.h"
#include "model/ChallengeObject.h"
#include "model/Level.h"
#include "model/LevelChallenge.h"
#include "model/LevelEffect.h"
#include "model/MiningCar.h"
#include "model/Ozzard.h"
#include "model/SmallDigTool.h"
#include "model/items/BaseItem.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "platform/FileUtils.h"
#include "renderer/GoldenImage.h"
#include "renderer/Renderer.h"
#include "scenes/level/LevelDelegate.h"
#include "support/HeadlessDirector.h"
#include "views/level/BaseItemView.h"
#include "views/level/BaseWeaponView.h"
#include "views/level/CharacterView.h"
#include "views/level/MyBodyParser.h"
#include "views/level/ViewFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

namespace ozz {
namespace {

// Stands in for the level scene: writes down every call and, like the scene, passes
// contacts on to the level and the miner.
class RecordingDelegate : public LevelDelegate {
public:
  void collisionSeperated(BaseWeapon*, BaseItem* item) override {
    calls.push_back("separated " + std::to_string(toInt(item->getID())));
  }
  void collisionWeaponWithItem(BaseWeapon* weapon, BaseItem* item) override {
    calls.push_back("weapon " + std::to_string(toInt(item->getID())));
    // A caught item leaves the level's list, which may drop the last other reference to it; this
    // one keeps it alive until the miner has handled it too.
    eng::RefPtr<BaseItem> keep(item);
    level->collisionOccurred(item, weapon);
    miner->collisionWeaponWithItem(item);
  }
  void collisionWeaponWithScreen() override {
    calls.push_back("screen");
    miner->collisionWeaponWithScreen();
  }
  void collisionItemWithItem(BaseItem* a, BaseItem* b) override {
    calls.push_back("items " + std::to_string(toInt(a->getID())) + " " +
                    std::to_string(toInt(b->getID())));
  }
  void collisionWireWithItem(BaseItem* item) override {
    calls.push_back("wire " + std::to_string(toInt(item->getID())));
  }
  void touchOnItemButton(int index) override { calls.push_back("button " + std::to_string(index)); }
  void touchOnMap() override { calls.push_back("tap"); }
  void processClick(ButtonType) override {}
  void purchaseItem(ShopColectItem*) override {}
  void playGame() override {}

  // Compares whole strings, so the identifier has to be part of the call asked for, as in "weapon
  // 104".
  std::size_t count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
  }

  std::vector<std::string> calls;
  // Neither pointer is owned. The fixtures set both before they open a view and keep the objects
  // alive while it is open, because weapon contacts go straight through them.
  Level* level = nullptr;
  BaseCharacter* miner = nullptr;
};

// The miner as the loader sets him up: on his cart at the rails, with the small tool.
void assembleMiner(eng::RefPtr<Ozzard>& miner, eng::RefPtr<MiningCar>& car,
                   eng::RefPtr<SmallDigTool>& tool) {
  miner = Ozzard::create();
  car = MiningCar::create();
  car->setPointOnMap({640.0f, 633.6f});
  // Vehicle and weapon are linked in both directions: adding a part to the miner is followed by
  // setting the miner as its owner.
  miner->setVehicle(car.get());
  car->setOwner(miner.get());
  tool = SmallDigTool::create();
  miner->addWeapon(tool.get());
  tool->setOwner(miner.get());
}

// Plays small levels built by the test itself. The order is makeLevel, place, openView, then
// shootTo or frame: place writes into the level that makeLevel created, and openView runs setup on
// the items placed so far.
class LevelViewTest : public test::ViewFixture {
protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // The bodies have to be written first, because the parser reads them right after. The numbers
    // are item identifiers, the same ones the delegate writes down: BigGold is 104, BigStone 101
    // and SpiderGrid 223.
    writeSquareBodies({"item_101.png", "item_102.png", "item_104.png", "item_108.png",
                       "item_223.png", "small_dig2_tool.png"});
    ASSERT_TRUE(MyBodyParser::getInstance()->parseJsonFile("tmp_dig_tool.json"));
    for (int id : {101, 102, 104, 108, 223}) {
      addFrame("items/item_" + std::to_string(id) + "_s.png", 60, 60);
      addFrame("items/item_" + std::to_string(id) + ".png", 60, 60);
    }
    for (const char* name : {"character/small_dig1_tool.png", "character/small_dig2_tool.png",
                             "character/small_dig3_tool.png"}) {
      addFrame(name, 20, 20);
    }
    addFrame("character/small_dig2_wire.png", 10, 4);
    addFrame("items/item_305_shadow.png", 40, 20);
    IngameManager::getInstance()->setModeGame(GameMode::Arcade);
  }
  void TearDown() override {
    // Closed before the base fixture's own teardown, so that the view leaves a scene that is still
    // there.
    closeLevel();
    ViewFixture::TearDown();
  }

  void makeLevel() {
    level = Level::create();
    level->setLevelChallenge(LevelChallenge::create());
    assembleMiner(miner, car, tool);
    // The delegate has to be pointed at the new objects each time, since one test builds two
    // levels in a row.
    delegate.level = level.get();
    delegate.miner = miner.get();
  }
  BaseItem* place(ItemID id, eng::Vec2 at) {
    BaseItem* item = BaseItem::create(id);
    // A random turn would change how far an item's body reaches, and with it whether the hook
    // touches it.
    item->setRandomRotation(false);
    item->setPointOnMap(at);
    level->addItemObject(item);
    return item;
  }
  void openView() {
    level->setup();
    view = LevelView::create(level.get(), miner.get(), &delegate);
    ASSERT_NE(view, nullptr);
    scene->addChild(view.get(), 1, 0);
  }
  // Copes with a view that was never opened and with being called twice, as happens when a test
  // closes its level and TearDown follows. The pool is emptied last, once the fixture's own
  // references are gone, so that objects held only by the pool are released here and not in a
  // later test.
  void closeLevel() {
    if (view != nullptr) {
      view->removeFromParent();
    }
    view = nullptr;
    tool = nullptr;
    car = nullptr;
    miner = nullptr;
    level = nullptr;
    eng::AutoreleasePool::getInstance()->clear();
  }
  // One frame as the scene runs it: the models, then the views, then the physics
  // step of the director's frame.
  void frame() {
    miner->update(Dt);
    level->update(Dt);
    view->update(Dt);
    step();
  }
  // Where the hook's centre is on the screen.
  eng::Vec2 hookPoint() {
    // The hook hangs three steps down: character, weapon, hook. Tests pass the result straight to
    // setPointOnMap, so they rely on map and screen coordinates being the same here.
    auto* toolView = dynamic_cast<BaseWeaponView*>(
        view->getChildByTag(LevelView::CharacterTag)->getChildByTag(CharacterView::WeaponTag));
    return toolView->getChildByTag(BaseWeaponView::HookTag)->convertToWorldSpaceAR({0.0f, 0.0f});
  }
  // Fires the tool straight down and runs it out to the given length.
  void shootTo(float length) {
    tool->setNowAngle(90.0f);
    tool->setNowState(WeaponState::Shooting);
    tool->setNowLength(length);
    // With no length speed the wire keeps the given length while later frames update the models.
    tool->setLengthSpeed(0.0f);
    // Moves the hook's node to the new length, so that hookPoint is right before a physics step
    // has run.
    view->update(Dt);
  }

  eng::RefPtr<Level> level;
  eng::RefPtr<Ozzard> miner;
  eng::RefPtr<MiningCar> car;
  eng::RefPtr<SmallDigTool> tool;
  eng::RefPtr<LevelView> view;
  RecordingDelegate delegate;
};

TEST_F(LevelViewTest, AViewNeedsALevelAMinerAndADelegate) {
  makeLevel();
  EXPECT_EQ(LevelView::create(nullptr, miner.get(), &delegate), nullptr);
  EXPECT_EQ(LevelView::create(level.get(), nullptr, &delegate), nullptr);
  EXPECT_EQ(LevelView::create(level.get(), miner.get(), nullptr), nullptr);
}

TEST_F(LevelViewTest, EveryItemWithAPictureGetsAViewAndTheMinerHisOwn) {
  makeLevel();
  place(ItemID::BigStone, {300.0f, 200.0f});
  place(ItemID::NormalGold, {400.0f, 200.0f});
  place(ItemID::BigGold, {500.0f, 200.0f});
  openView();
  // Three items go in but only two views come out, because NormalGold gets none. An index into the
  // views is therefore not an index into the level's items.
  ASSERT_EQ(view->getItemViews().size(), 2u);
  EXPECT_EQ(view->getItemViews().at(0)->getItemModel()->getID(), ItemID::BigStone);
  EXPECT_NE(dynamic_cast<CharacterView*>(view->getChildByTag(LevelView::CharacterTag)), nullptr);
  EXPECT_NE(view->getChildByTag(LevelView::ScreenEdgeTag), nullptr);
  auto* menu = view->getChildByTag(LevelView::ButtonMenuTag);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getChildrenCount(), 3u);
  EXPECT_EQ(sounds->music, "sounds/music_oregon.ogg");

  BaseItem* pushed = BaseItem::create(ItemID::Bone);
  pushed->setPointOnMap({700.0f, 300.0f});
  level->pushItemObject(pushed);
  // The view for a pushed item is there at once, without a frame in between.
  ASSERT_EQ(view->getAllItemViewsWithModel(pushed).size(), 1u);

  level->setEffectFromPoint({100.0f, 100.0f});
  // Counted after the effect's point is set, so that the one extra child comes from applyEffect
  // alone.
  std::size_t children = view->getChildrenCount();
  level->applyEffect(LevelEffect::DarkGoldShadow);
  EXPECT_EQ(view->getChildrenCount(), children + 1);
}

TEST_F(LevelViewTest, ADragonLevelPlaysTheDragonAndNoMusic) {
  makeLevel();
  // One DragonTarget among the items is enough for the view to play the dragon's sound and leave
  // the music off.
  place(ItemID::DragonTarget, {300.0f, 200.0f});
  openView();
  EXPECT_TRUE(played("sounds/dragon_sound.mp3"));
  EXPECT_TRUE(sounds->music.empty());
}

TEST_F(LevelViewTest, OnlyTheFirstFingerFiresTheTool) {
  makeLevel();
  openView();
  director->injectTouchBegan(0, {600.0f, 300.0f});
  // The second finger goes down and up while the first is still held. Neither that nor lifting the
  // first finger may add a tap, so the count stays at 1.
  director->injectTouchBegan(1, {700.0f, 300.0f});
  director->injectTouchEnded(1, {700.0f, 300.0f});
  director->injectTouchEnded(0, {600.0f, 300.0f});
  EXPECT_EQ(delegate.count("tap"), 1u);
}

TEST_F(LevelViewTest, OnePowerUpASecond) {
  makeLevel();
  openView();
  view->clickedButtonItem(0);
  // This click is dropped although it is for another button: the wait is shared between the
  // buttons.
  view->clickedButtonItem(1);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"button 0"}));
  // At sixty frames a second, 61 steps end just past the wait, which runs out through the
  // director's steps alone. The dropped click was not kept for later, so button 1 has to be
  // clicked again and is reported once.
  step(61);
  view->clickedButtonItem(1);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"button 0", "button 1"}));
}

TEST_F(LevelViewTest, TheHookCatchesTheItemItTouches) {
  makeLevel();
  BaseItem* gold = place(ItemID::BigGold, {100.0f, 100.0f});
  openView();
  shootTo(200.0f);
  // The gold is moved through its model only. The view update inside frame() carries its body
  // along before the physics step looks for overlaps.
  gold->setPointOnMap(hookPoint());
  frame();
  EXPECT_EQ(delegate.count("weapon 104"), 1u);
  EXPECT_EQ(tool->getItemOnHook(), gold);
  EXPECT_EQ(tool->getNowState(), WeaponState::Pulling);
  // The caught gold's view went; the tool shows it on the hook.
  EXPECT_TRUE(view->getAllItemViewsWithModel(gold).empty());
}

TEST_F(LevelViewTest, OneShotCatchesOneOfTwoOverlappingItems) {
  makeLevel();
  BaseItem* gold = place(ItemID::BigGold, {100.0f, 100.0f});
  BaseItem* stone = place(ItemID::BigStone, {100.0f, 300.0f});
  openView();
  shootTo(200.0f);
  gold->setPointOnMap(hookPoint());
  // Five units apart with frames 60 wide, both items lie under the hook in the same step. Two
  // contacts can then begin at once, and the first catch has to make the view ignore the second.
  stone->setPointOnMap(hookPoint() + eng::Vec2(5.0f, 0.0f));
  frame();
  // Which item is caught depends on the order in which the contacts arrive, so only the sum is
  // checked: 1 + 0 or 0 + 1.
  std::size_t catches = delegate.count("weapon 104") + delegate.count("weapon 101");
  EXPECT_EQ(catches, 1u);
  ASSERT_NE(tool->getItemOnHook(), nullptr);
  // The other item is still in play.
  EXPECT_EQ(level->getItemCount(), 1u);
}

TEST_F(LevelViewTest, AHookPassingThroughAWebTouchesItAndLeavesIt) {
  makeLevel();
  BaseItem* web = place(ItemID::SpiderGrid, {100.0f, 100.0f});
  openView();
  shootTo(200.0f);
  web->setPointOnMap(hookPoint());
  frame();
  EXPECT_EQ(tool->getNowState(), WeaponState::Shooting);
  // The web lies where the hook was at length 200. At 400 the hook is 200 units further on, well
  // clear of a picture 60 wide, so the next step reports the separation.
  tool->setNowLength(400.0f);
  view->update(Dt);
  frame();
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"weapon 223", "separated 223"}));
}

TEST_F(LevelViewTest, AContactOfAToolThatHasCaughtSomethingIsIgnored) {
  makeLevel();
  BaseItem* stone = place(ItemID::BigStone, {100.0f, 100.0f});
  openView();
  shootTo(200.0f);
  stone->setPointOnMap(hookPoint());
  // Places the bodies without a physics step, so that no real contact is reported before the one
  // built by hand below.
  view->update(Dt);
  auto* toolView = dynamic_cast<BaseWeaponView*>(
      view->getChildByTag(LevelView::CharacterTag)->getChildByTag(CharacterView::WeaponTag));
  eng::PhysicsBody* hook = eng::PhysicsBody::of(toolView->getChildByTag(BaseWeaponView::HookTag));
  eng::PhysicsBody* item = eng::PhysicsBody::of(view->getAllItemViewsWithModel(stone).at(0));
  ASSERT_NE(hook, nullptr);
  ASSERT_NE(item, nullptr);
  eng::PhysicsContact contact(hook->getShapes()[0].get(), item->getShapes()[0].get());
  // The tool has just caught something else in this step; its hook is not redrawn yet.
  eng::RefPtr<BaseItem> other(BaseItem::create(ItemID::Bone));
  other->setItemState(ItemStateCatched);
  eng::RefPtr<BaseWeaponView> keep(toolView);
  // With its view off the stage, the tool's catch does not redraw the hook, which keeps the body
  // the contact was built from. The onEnter at the end is the counterpart of this call.
  toolView->onExit();
  tool->takeItem(other.get());
  // The contact itself is still accepted; only the report to the delegate is left out.
  EXPECT_TRUE(view->onContactBegin(contact));
  EXPECT_TRUE(delegate.calls.empty());
  toolView->onEnter();
}

TEST_F(LevelViewTest, AToolThatMissesEverythingMeetsTheScreenEdge) {
  makeLevel();
  place(ItemID::BigGold, {100.0f, 100.0f});
  openView();
  // The wire hangs from about the cart's height of 633.6, so 900 units straight down end near
  // -266, past the bottom edge. The gold at x 100 is far from the cart at x 640.
  shootTo(900.0f);
  frame();
  EXPECT_EQ(delegate.count("screen"), 1u);
  EXPECT_EQ(delegate.count("weapon 104"), 0u);
}

// Lying items that overlap never reach the scene: only a shark's touches do.
TEST_F(LevelViewTest, OverlappingLyingItemsAreNotReported) {
  makeLevel();
  // The centres are 20 and 10 units apart, so pictures of 60 by 60 overlap by 40 by 50.
  place(ItemID::BigStone, {300.0f, 200.0f});
  place(ItemID::SmallStone, {320.0f, 210.0f});
  openView();
  frame();
  EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(LevelViewTest, NothingOfALevelOutlivesItOnceTheNextIsLoaded) {
  auto playOnce = [this]() {
    makeLevel();
    place(ItemID::BigGold, {100.0f, 100.0f});
    place(ItemID::BigStone, {400.0f, 200.0f});
    place(ItemID::ThiefMouse, {600.0f, 200.0f});
    level->addItemObject(BaseItem::create(ItemID::Diamond));
    openView();
    shootTo(200.0f);
    // Puts an item under the hook, so that a round also has to clean up after a catch.
    level->getItemList().at(0)->setPointOnMap(hookPoint());
    for (int i = 0; i < 30; ++i) {
      frame();
    }
    closeLevel();
    // The loading screen between two levels lets the pictures of the last one go.
    director->getRenderer()->dropPictures();
  };
  playOnce();
  // Caches and shared objects filled by the first round stay alive, so the count is taken after
  // it. Only what the second round adds would show up as a difference.
  long afterFirst = eng::Ref::getLiveCount();
  playOnce();
  EXPECT_EQ(eng::Ref::getLiveCount(), afterFirst);
}

// Whole frames of a level drawn from the shipped art, compared with committed
// pictures. Run with OZZARD_UPDATE_GOLDEN=1 to write the pictures anew into the
// source tree.
class LevelSnapshotTest : public test::ViewFixture {
protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // Read after the base SetUp, so that a root chosen there is the one TearDown puts back.
    savedRoot = eng::FileUtils::getInstance()->getAssetRoot();
    eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ASSET_ROOT);
    test::loadLevelSheets();
    ASSERT_TRUE(MyBodyParser::getInstance()->parseJsonFile("tmp_dig_tool.json"));
    IngameManager::getInstance()->setModeGame(GameMode::Arcade);
    level = Level::create();
    level->setLevelChallenge(LevelChallenge::create());
    level->setLevelBackground(LevelBackground::create("bg_above_2", "bg_under_4"));
    assembleMiner(miner, car, tool);
    delegate.level = level.get();
    delegate.miner = miner.get();
    // BigGold lies at x 630, ten units from the cart at x 640, so a shot straight down meets it.
    // The other items start at least 160 units to the side.
    const std::pair<ItemID, eng::Vec2> items[] = {
        {ItemID::BigGold, {630.0f, 300.0f}},   {ItemID::MediumGold, {300.0f, 200.0f}},
        {ItemID::SmallGold, {900.0f, 150.0f}}, {ItemID::BigStone, {1050.0f, 350.0f}},
        {ItemID::Diamond, {200.0f, 420.0f}},   {ItemID::Mouse, {800.0f, 420.0f}},
    };
    for (const auto& [id, at] : items) {
      BaseItem* item = BaseItem::create(id);
      item->setPointOnMap(at);
      level->addItemObject(item);
    }
    level->setup();
    view = LevelView::create(level.get(), miner.get(), &delegate);
    ASSERT_NE(view, nullptr);
    scene->addChild(view.get(), 1, 0);
  }
  void TearDown() override {
    if (view != nullptr) {
      view->removeFromParent();
    }
    view = nullptr;
    tool = nullptr;
    car = nullptr;
    miner = nullptr;
    level = nullptr;
    if (!savedRoot.empty()) {
      eng::FileUtils::getInstance()->setAssetRoot(savedRoot);
    }
    ViewFixture::TearDown();
  }
  void frame() {
    miner->update(Dt);
    level->update(Dt);
    view->update(Dt);
    step();
  }
  // Looks for the stored picture in the golden folder next to this source file. The captured
  // surface belongs to this method and is freed before the result is checked, so a mismatch does
  // not leak it.
  void compare(const std::string& name) {
    SDL_Surface* shot = director->captureFrame();
    ASSERT_NE(shot, nullptr);
    auto result = eng::GoldenImage::compare(
        shot,
        (std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".png")).string());
    SDL_FreeSurface(shot);
    EXPECT_TRUE(result.matches) << result.message;
  }

  // The asset root in force before the switch to the shipped art. TearDown leaves the root alone
  // when this is empty.
  std::string savedRoot;
  eng::RefPtr<Level> level;
  eng::RefPtr<Ozzard> miner;
  eng::RefPtr<MiningCar> car;
  eng::RefPtr<SmallDigTool> tool;
  eng::RefPtr<LevelView> view;
  RecordingDelegate delegate;
};

TEST_F(LevelSnapshotTest, ALevelAtTheStartAndInTheMiddleOfAPull) {
  tool->setNowAngle(90.0f);
  frame();
  compare("level_start");

  // Straight down onto the big gold, then wound halfway back.
  tool->setNowAngle(90.0f);
  miner->touchOnMap();
  // Stops at the first frame of the pull. The limit of 240 frames lets a shot that misses end in
  // the assertion below and not in an endless loop.
  for (int i = 0; i < 240 && tool->getNowState() != WeaponState::Pulling; ++i) {
    // Set again before each frame, so that an update cannot turn the tool away from straight down.
    tool->setNowAngle(90.0f);
    frame();
  }
  ASSERT_EQ(tool->getNowState(), WeaponState::Pulling);
  ASSERT_NE(tool->getItemOnHook(), nullptr);
  EXPECT_EQ(tool->getItemOnHook()->getID(), ItemID::BigGold);
  // Halfway back; the pull's speed comes from the miner's strength, so the wire is
  // held there while the pull's pictures play on.
  tool->setNowLength(180.0f);
  // The miner and the level are not updated here, which is what keeps the wire at 180.
  for (int i = 0; i < 20; ++i) {
    view->update(Dt);
    step();
  }
  compare("level_mid_pull");
}

} // namespace
} // namespace ozz
