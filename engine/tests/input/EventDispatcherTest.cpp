/*
 * Sends touches and keys through the director and checks which listeners hear them and in what
 * order. The touch listeners made by listen() append to the shared list `heard`, so a test can
 * compare the whole sequence of calls, and it clears the list before a second round. Listeners are
 * tied to nodes, so the scene tree decides both their order and whether they hear anything.
 */
#include "input/EventDispatcher.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "PostedSdlEvent.h"
#include "input/Event.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"

#include <gtest/gtest.h>

namespace {

using eng::EventListenerTouchOneByOne;
using eng::Node;
using enginetest::EngineFixture;

class EventDispatcherTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = eng::Scene::create();
    director->runWithScene(scene);
  }

  // A node listening for touches that records what it hears under a name.
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim,
                                     bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // Name and claim are captured by value because the callbacks run after listen() has returned.
    l->onTouchBegan = [this, name, claim](eng::Touch*, eng::Event*) {
      heard.push_back(name + " began");
      // Returning false gives the touch up: the listener then hears neither its moves nor its end.
      return claim;
    };
    l->onTouchMoved = [this, name](eng::Touch*, eng::Event*) { heard.push_back(name + " moved"); };
    l->onTouchEnded = [this, name](eng::Touch*, eng::Event*) { heard.push_back(name + " ended"); };
    l->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) {
      heard.push_back(name + " cancelled");
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }

  Node* child(Node* parent, int z) {
    Node* n = Node::create();
    parent->addChild(n, z);
    return n;
  }

  // One whole touch with a small move, so a claiming listener records three entries.
  void tap() {
    director->injectTouchBegan(0, {10, 10});
    director->injectTouchMoved(0, {12, 10});
    director->injectTouchEnded(0, {12, 10});
  }

  eng::Scene* scene = nullptr;
  std::vector<std::string> heard;
};

TEST_F(EventDispatcherTest, FrontMostNodeHearsFirstAndSwallowingStopsTheRest) {
  Node* back = child(scene, 0);
  Node* front = child(scene, 5);
  // A negative z puts the child behind its own parent, so it hears after front but still before
  // back.
  Node* frontChild = child(front, -1);
  // Has the same z as front but was added later, so it lies on top and hears first.
  Node* top = child(scene, 5);
  listen(back, "back", true, false);
  listen(front, "front", true, false);
  listen(frontChild, "frontChild", false, false);
  // Asks to swallow but does not claim; the touch goes on to the others, since swallowing needs a
  // claim.
  listen(top, "top", false, true);
  tap();
  EXPECT_EQ(heard,
            (std::vector<std::string>{"top began", "front began", "frontChild began", "back began",
                                      "front moved", "back moved", "front ended", "back ended"}));
  heard.clear();
  scene->removeAllChildren();
  Node* a = child(scene, 0);
  Node* b = child(scene, 1);
  listen(a, "a", true, false);
  listen(b, "b", true, true);
  tap();
  EXPECT_EQ(heard, (std::vector<std::string>{"b began", "b moved", "b ended"}));
}

TEST_F(EventDispatcherTest, HiddenPausedAndDetachedNodesDoNotHearTouches) {
  Node* hidden = child(scene, 0);
  Node* underHidden = child(hidden, 0);
  Node* paused = child(scene, 0);
  // The RefPtr keeps the node alive, as no parent holds it.
  eng::RefPtr<Node> detached(Node::create());
  listen(underHidden, "underHidden", true, false);
  listen(paused, "paused", true, false);
  listen(detached.get(), "detached", true, false);
  // Hiding the parent is enough to silence the child's listener.
  hidden->setVisible(false);
  paused->pause();
  tap();
  EXPECT_TRUE(heard.empty());
  hidden->setVisible(true);
  paused->resume();
  tap();
  // Two listeners with three calls each; the detached node is still silent.
  EXPECT_EQ(heard.size(), 6u);
}

TEST_F(EventDispatcherTest, RemovedNodesStopListeningAndSceneChangesCancelTouches) {
  Node* node = child(scene, 0);
  listen(node, "node", true, true);
  director->injectTouchBegan(0, {1, 1});
  // The touch is still down when its scene goes, so the listener must get a cancel instead of an
  // end.
  director->replaceScene(eng::Scene::create());
  step();
  EXPECT_EQ(heard, (std::vector<std::string>{"node began", "node cancelled"}));
  heard.clear();
  // The touch was already cancelled, so lifting the finger must reach nobody.
  director->injectTouchEnded(0, {1, 1});
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), 0u)
      << "a destroyed node takes its listeners with it";
}

TEST_F(EventDispatcherTest, KeysReachEveryActiveKeyboardListener) {
  Node* a = child(scene, 0);
  Node* b = child(scene, 1);
  std::vector<std::string> keys;
  for (auto [node, name] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
    auto* l = eng::EventListenerKeyboard::create();
    // A structured binding cannot be captured by a lambda before C++20, so the name is copied into
    // a plain variable.
    std::string n = name;
    l->onKeyReleased = [&keys, n](eng::KeyCode key, eng::Event*) {
      keys.push_back(n + (key == eng::KeyCode::KEY_BACK ? " back" : " other"));
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
  }
  b->setVisible(false);
  SDL_Event esc{};
  esc.type = SDL_KEYUP;
  esc.key.keysym.sym = SDLK_ESCAPE;
  enginetest::postSdlEvent(esc);
  // Keys follow the same front-to-back order as touches: b with z 1 comes before a with z 0.
  EXPECT_EQ(keys, (std::vector<std::string>{"b back", "a back"}))
      << "Esc is the back key; hidden nodes still hear keys";
}

TEST_F(EventDispatcherTest, AKeyboardListenerBesideTouchListenersLeavesTouchesAlone) {
  Node* screen = child(scene, 0);
  // This listener has no touch callbacks and belongs to another node, yet it must not disturb the
  // button's touch sequence.
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      eng::EventListenerKeyboard::create(), screen);
  listen(child(scene, 1), "button", true, true);
  tap();
  EXPECT_EQ(heard, (std::vector<std::string>{"button began", "button moved", "button ended"}));
}

} // namespace
