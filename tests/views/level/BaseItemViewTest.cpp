/*
 * Checks how an item's view mirrors its model: place, facing, visibility, physics body, sounds and
 * removal. Each test makes an item and its view through show, changes the model and reads the
 * view, the body or the recorded sounds. Some changes reach the view at once through observation,
 * while a new position waits for the next update.
 */
#include "views/level/BaseItemView.h"

#include "2d/Node.h"
#include "model/SmallDigTool.h"
#include "model/items/BaseItem.h"
#include "physics/PhysicsBody.h"
#include "views/level/ItemViewFactory.h"
#include "views/level/MyBodyParser.h"
#include "views/level/ViewFixture.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

class BaseItemViewTest : public test::ViewFixture {
protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // Bodies and frames must stand ready before show builds a view from them.
    writeSquareBodies(
        {"item_101.png", "item_104.png", "item_107.png", "item_200.png", "item_605.png"});
    for (int id : {101, 104, 107, 200, 602}) {
      addFrame("items/item_" + std::to_string(id) + "_s.png", 60, 40);
    }
    layer = eng::Node::create();
    scene->addChild(layer.get());
  }
  void TearDown() override {
    // Lets go of the layer, and of the views it holds, before the base fixture is taken down.
    layer = nullptr;
    ViewFixture::TearDown();
  }

  // A view on screen for a new item of the id at the point.
  BaseItemView* show(ItemID id, eng::Vec2 at, eng::RefPtr<BaseItem>& item) {
    item = BaseItem::create(id);
    // A random turn would make the checks on the view depend on chance.
    item->setRandomRotation(false);
    item->setItemState(ItemStateNormal);
    item->setPointOnMap(at);
    BaseItemView* view = ItemViewFactory::create(item.get());
    if (view != nullptr) {
      layer->addChild(view);
    }
    return view;
  }

  eng::RefPtr<eng::Node> layer;
};

TEST_F(BaseItemViewTest, AViewFollowsItsItemAndMirrorsWhenItFacesRight) {
  eng::RefPtr<BaseItem> item;
  BaseItemView* view = show(ItemID::BigStone, {300.0f, 200.0f}, item);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getContentSize().width, 60.0f);
  EXPECT_EQ(view->getPosition().x, 300.0f);
  item->setPointOnMap({320.0f, 180.0f});
  // The new point shows only after this update, unlike direction and scale below, which are read
  // straight after being set.
  view->update(Dt);
  EXPECT_EQ(view->getPosition().x, 320.0f);
  EXPECT_EQ(view->getPosition().y, 180.0f);

  EXPECT_GT(view->getScaleX(), 0.0f);
  // Facing right is a negative x scale. The mirror and the size combine, so a scale of 1.5 gives
  // -1.5 across and 1.5 upwards.
  item->setDirection(ItemDirectionRight);
  EXPECT_LT(view->getScaleX(), 0.0f);
  item->setScale(1.5f);
  EXPECT_FLOAT_EQ(view->getScaleX(), -1.5f);
  EXPECT_FLOAT_EQ(view->getScaleY(), 1.5f);
  item->setDirection(ItemDirectionLeft);
  EXPECT_FLOAT_EQ(view->getScaleX(), 1.5f);
}

// Items meet the hook; only the shark also meets the items it may eat.
TEST_F(BaseItemViewTest, OnlyTheSharkTestsTouchesWithOtherItems) {
  const std::pair<ItemID, int> cases[] = {
      {ItemID::BigGold, PhysicsCategory::Hook},
      {ItemID::BigStone, PhysicsCategory::Hook},
      {ItemID::Shark, PhysicsCategory::Hook | PhysicsCategory::Item},
  };
  for (const auto& [id, mask] : cases) {
    eng::RefPtr<BaseItem> item;
    BaseItemView* view = show(id, {300.0f, 200.0f}, item);
    ASSERT_NE(view, nullptr) << toInt(id);
    eng::PhysicsBody* body = eng::PhysicsBody::of(view);
    ASSERT_NE(body, nullptr) << toInt(id);
    EXPECT_EQ(body->getContactTestBitmask(), mask) << toInt(id);
  }
}

TEST_F(BaseItemViewTest, AHiddenItemHasItsBodyDisabled) {
  eng::RefPtr<BaseItem> item;
  BaseItemView* view = show(ItemID::BigGold, {300.0f, 200.0f}, item);
  eng::PhysicsBody* body = eng::PhysicsBody::of(view);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getCategoryBitmask(), 4);
  // A collision mask of zero means contacts are reported but nothing is pushed. The contact mask
  // of 1 is the hook's category.
  EXPECT_EQ(body->getCollisionBitmask(), 0);
  EXPECT_EQ(body->getContactTestBitmask(), 1);
  EXPECT_TRUE(body->isEnabled());
  // Hiding must also disable the body, or the hook could still catch an item nobody sees.
  item->setVisible(false);
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(body->isEnabled());
  item->setVisible(true);
  EXPECT_TRUE(body->isEnabled());
}

TEST_F(BaseItemViewTest, APlainItemVanishesAtOnceWhenBlownUpAndABombAfterItsFrames) {
  eng::RefPtr<BaseItem> stone;
  // Held by the test, because leaving the layer could otherwise free the view before its parent is
  // asked for.
  eng::RefPtr<BaseItemView> stoneView(show(ItemID::BigStone, {300.0f, 200.0f}, stone));
  stone->performExplode();
  EXPECT_EQ(stoneView->getParent(), nullptr);
  EXPECT_TRUE(sounds->played.empty());

  eng::RefPtr<BaseItem> bomb;
  eng::RefPtr<BaseItemView> bombView(show(ItemID::Bomb, {500.0f, 200.0f}, bomb));
  bomb->performExplode();
  EXPECT_TRUE(played("sounds/exploded.ogg"));
  // The bomb's view is still there after 36 steps and gone by 48, so its removal waits for the
  // frames of the explosion.
  step(36);
  EXPECT_EQ(bombView->getParent(), layer.get());
  step(12);
  EXPECT_EQ(bombView->getParent(), nullptr);
}

TEST_F(BaseItemViewTest, ASecondWakeUpStopsTheFirstSound) {
  eng::RefPtr<BaseItem> mound;
  BaseItemView* view = show(ItemID::Mound, {300.0f, 200.0f}, mound);
  ASSERT_NE(view, nullptr);
  // Drops whatever was played while the view was made, so the counts below belong to the wake-ups.
  sounds->played.clear();
  mound->performAnimate(ItemAnimationAppear);
  ASSERT_EQ(sounds->played.size(), 1u);
  EXPECT_EQ(sounds->played[0], "sounds/mushroom_wakeup.ogg");
  int first = view->getWakeUpSoundId();
  mound->performAnimate(ItemAnimationAppear);
  ASSERT_EQ(sounds->stopped.size(), 1u);
  EXPECT_EQ(sounds->stopped[0], first);
  // The new sound needs an id of its own, or a third wake-up would stop the wrong one.
  EXPECT_NE(view->getWakeUpSoundId(), first);
}

TEST_F(BaseItemViewTest, AThiefMouseShowsItsGemAtHalfSizeAndDimmed) {
  eng::RefPtr<BaseItem> mouse;
  BaseItemView* view = show(ItemID::ThiefMouse, {300.0f, 200.0f}, mouse);
  ASSERT_NE(view, nullptr);
  eng::RefPtr<BaseItem> gem(BaseItem::create(ItemID::Diamond));
  mouse->performCatch(gem.get());
  auto* carried = dynamic_cast<BaseItemView*>(view->getChildByTag(BaseItemView::CarriedItemTag));
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->getItemModel(), gem.get());
  EXPECT_FLOAT_EQ(carried->getScale(), 0.5f);
  // 192 of 255 is about three quarters opaque.
  EXPECT_EQ(carried->getOpacity(), 192);
  // The gem may have no body; if it has one, it must be off so that the hook meets the mouse and
  // not its load.
  if (eng::PhysicsBody* body = eng::PhysicsBody::of(carried)) {
    EXPECT_FALSE(body->isEnabled());
  }
}

TEST_F(BaseItemViewTest, AViewLetsGoOfItsItemWhenItLeavesTheScreen) {
  eng::RefPtr<BaseItem> item;
  eng::RefPtr<BaseItemView> view(show(ItemID::BigGold, {300.0f, 200.0f}, item));
  EXPECT_EQ(item->getObserverCount(), 1u);
  view->removeFromParent();
  EXPECT_EQ(item->getObserverCount(), 0u);
  EXPECT_FALSE(view->isObserving());
  // Coming back on screen makes the view observe again, and once only.
  layer->addChild(view.get());
  EXPECT_EQ(item->getObserverCount(), 1u);
  view->removeFromParent();

  // Counted while the view and the item still live. The pool is emptied before the second count
  // because it may hold the last references; a view and item that kept each other alive would
  // leave the count unchanged.
  long before = eng::Ref::getLiveCount();
  view = nullptr;
  item = nullptr;
  eng::AutoreleasePool::getInstance()->clear();
  EXPECT_LT(eng::Ref::getLiveCount(), before);
}

TEST_F(BaseItemViewTest, ACaughtItemPlaysItsSoundsAndGoesButAnAlarmClockStays) {
  eng::RefPtr<SmallDigTool> tool(SmallDigTool::create());
  eng::RefPtr<BaseItem> gold;
  eng::RefPtr<BaseItemView> goldView(show(ItemID::BigGold, {300.0f, 200.0f}, gold));
  writeText(gold->getSoundCollision(), "");
  gold->performBeCatchedByWeapon(tool.get());
  EXPECT_EQ(goldView->getParent(), nullptr);
  EXPECT_TRUE(played(gold->getSoundCollision()));

  eng::RefPtr<BaseItem> clock;
  eng::RefPtr<BaseItemView> clockView(show(ItemID::AlarmClock, {500.0f, 200.0f}, clock));
  // Cleared so that the sound found below comes from the clock and not from the gold.
  sounds->played.clear();
  clock->performBeCatchedByWeapon(tool.get());
  EXPECT_EQ(clockView->getParent(), layer.get());
  EXPECT_TRUE(played("sounds/catched_alarm_clock.ogg"));
}

} // namespace
} // namespace ozz
