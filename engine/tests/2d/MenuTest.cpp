/*
 * Drives menus with injected touches and checks which item is selected, which callbacks run and
 * which touches reach a listener below. Items made by item() append their name to a shared list
 * when activated, so its content and length tell what was pressed and how often. Two tests move
 * the menu to (0, 0), because item positions are relative to the menu and can then serve as touch
 * points directly.
 */
#include "2d/Menu.h"
#include "2d/EngineFixture.h"
#include "2d/MenuItemImage.h"
#include "2d/Scene.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"

#include <gtest/gtest.h>

namespace {

using enginetest::EngineFixture;

class MenuTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    writePicture("n.png", 100, 50, {255, 0, 0, 255});
    writePicture("s.png", 100, 50, {0, 255, 0, 255});
    writePicture("d.png", 100, 50, {0, 0, 255, 255});
    scene = eng::Scene::create();
    director->runWithScene(scene);
  }
  eng::MenuItemImage* item(const std::string& name) {
    return eng::MenuItemImage::create("n.png", "s.png", "d.png",
                                      [this, name](eng::Ref*) { pressed.push_back(name); });
  }
  eng::Scene* scene = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(MenuTest, ReleaseOnTheItemActivatesItAndShowsThePressedPictureMeanwhile) {
  eng::MenuItemImage* a = item("a");
  eng::MenuItemImage* b = item("b");
  a->setPosition({200, 200});
  b->setPosition({400, 200});
  eng::Menu* menu = eng::Menu::create(a, b, nullptr);
  EXPECT_EQ(menu->getPosition(), eng::Vec2(640, 384)) << "menus start at the screen centre";
  menu->setPosition({0, 0});
  scene->addChild(menu);
  EXPECT_EQ(a->getContentSize(), eng::Size(100, 50));

  director->injectTouchBegan(0, {210, 205});
  EXPECT_TRUE(a->isSelected());
  EXPECT_TRUE(a->getSelectedImage()->isVisible());
  EXPECT_FALSE(a->getNormalImage()->isVisible());
  director->injectTouchEnded(0, {210, 205});
  EXPECT_EQ(pressed, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(a->getNormalImage()->isVisible());

  // The selection follows the finger: it starts on one item, slides onto the other, then leaves
  // both before lifting. The list keeps the one entry of the first press.
  director->injectTouchBegan(0, {210, 205});
  director->injectTouchMoved(0, {400, 200});
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(b->isSelected());
  director->injectTouchMoved(0, {600, 600});
  director->injectTouchEnded(0, {600, 600});
  EXPECT_EQ(pressed.size(), 1u) << "lifting off every item activates nothing";

  b->setEnabled(false);
  EXPECT_TRUE(b->getDisabledImage()->isVisible());
  director->injectTouchBegan(0, {400, 200});
  director->injectTouchEnded(0, {400, 200});
  // The first item is itself still enabled, so the next touch, aimed at it, is held back by the
  // menu's own state alone.
  menu->setEnabled(false);
  director->injectTouchBegan(0, {200, 200});
  director->injectTouchEnded(0, {200, 200});
  EXPECT_EQ(pressed.size(), 1u) << "disabled items and menus take no touches";
}

TEST_F(MenuTest, MenusSwallowTouchesOnTheirItemsOnly) {
  eng::MenuItemImage* a = item("a");
  a->setPosition({100, 100});
  eng::Menu* menu = eng::Menu::create(a);
  menu->setPosition({0, 0});
  // The higher order puts the menu above the node that the listener is tied to, so the menu gets
  // the touch first.
  scene->addChild(menu, 2);
  int below = 0;
  auto* listener = eng::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
    ++below;
    // Returning true claims the touch, so the listener would swallow nothing less than the menu
    // lets through; the counter rises once per touch that arrives.
    return true;
  };
  eng::Node* back = eng::Node::create();
  scene->addChild(back, 1);
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, back);
  director->injectTouchBegan(0, {100, 100});
  director->injectTouchEnded(0, {100, 100});
  EXPECT_EQ(below, 0);
  // This point is off the item, so the touch passes the menu and the counter goes from 0 to 1.
  director->injectTouchBegan(0, {700, 700});
  director->injectTouchEnded(0, {700, 700});
  EXPECT_EQ(below, 1);
  menu->setVisible(false);
  // The same point was swallowed while the menu was visible.
  director->injectTouchBegan(0, {100, 100});
  EXPECT_EQ(below, 2) << "a hidden menu takes nothing";
}

TEST_F(MenuTest, AnItemMayRemoveItsMenuWhenPressed) {
  eng::MenuItemImage* a = eng::MenuItemImage::create("n.png", "s.png", [](eng::Ref* sender) {
    // The sender's parent is the menu, so the item is taken out of the scene along with it while
    // its own callback is still running.
    static_cast<eng::Node*>(sender)->getParent()->removeFromParent();
  });
  eng::Menu* menu = eng::Menu::create(a);
  scene->addChild(menu);
  // This menu keeps its default place at the screen centre, so the touch point is worked out from
  // the item.
  eng::Vec2 at = a->convertToWorldSpaceAR({0, 0});
  director->injectTouchBegan(0, at);
  director->injectTouchEnded(0, at);
  // One more frame runs after the removal, so the director also has to get through a step without
  // the menu.
  step();
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
