/*
 * Keeps a tree of retained children and, for each node, a cached transform, the colour and opacity
 * to display, and its running and paused state. Adding a child links it, passes colour and opacity
 * down and, on a running parent, enters it; detaching runs the exit calls, then any cleanup, then
 * unlinks. Drawing sorts the children when needed and multiplies transforms on the way down. Timed
 * work goes to the director's scheduler and action manager under the node as target, so the node
 * must tell them when it pauses, resumes or dies.
 */
#include "2d/Node.h"

#include "2d/Component.h"
#include "2d/Director.h"
#include "2d/Scheduler.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Assert.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
// One counter serves all nodes, so a child just added or reordered gets a higher number than its
// siblings and comes last among those of equal z.
unsigned nextArrival = 0;

Scheduler* scheduler() {
  return Director::getInstance()->getScheduler();
}
ActionManager* actions() {
  return Director::getInstance()->getActionManager();
}
} // namespace

Node* Node::create() {
  return createCounted<Node>();
}

Node::Node() = default;

bool Node::selfInit() {
  return true;
}

Node::~Node() {
  // A node may outlive the director, and then there is nothing to unregister from.
  Director* director = Director::getInstanceIfAlive();
  if (director != nullptr) {
    director->getActionManager()->removeAllActionsFromTarget(this);
    // The scheduled update captures this node as a plain pointer, so it has to be dropped before
    // the node is gone.
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
  }
  // A child retained elsewhere lives on; clearing its parent avoids a dangling pointer and lets it
  // be added to another node.
  for (Node* child : _children) {
    child->_parent = nullptr;
  }
  for (Component* component : _components) {
    component->onRemove();
  }
}

// --- hierarchy

void Node::addChild(Node* child) {
  // The child's own z-order and tag are read here, so the null check cannot be left to the longer
  // form.
  if (child != nullptr) {
    addChild(child, child->_localZOrder, child->_tag);
  }
}

void Node::addChild(Node* child, int localZOrder) {
  if (child != nullptr) {
    addChild(child, localZOrder, child->_tag);
  }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (child == nullptr) {
    return;
  }
  child->_tag = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child == nullptr) {
    return;
  }
  child->_name = name;
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  // A node has one parent at a time: to move it, remove it from the old parent first, without
  // cleanup if its actions should go on.
  if (child->_parent != nullptr || child == this) {
    Log::error("Node::addChild ignored a child that already has a parent");
    return;
  }
  _children.pushBack(child);
  child->_localZOrder = localZOrder;
  child->_orderOfArrival = ++nextArrival;
  child->_parent = this;
  child->_transformDirty = true;
  _reorderChildDirty = true;
  // The child's displayed values are worked out at once, as its old ones may come from another
  // parent. 255 and white are the neutral factors that leave its own values as they are.
  child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
  child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
  if (_running) {
    child->onEnter();
    // While this node's transition is still running the child is not told of its end; it hears of
    // it with the other children when onEnterTransitionDidFinish passes down.
    if (_transitionFinished) {
      child->onEnterTransitionDidFinish();
    }
  }
}

Node* Node::getChildByTag(int tag) const {
  // Nodes without a tag carry INVALID_TAG, so a search for it would return the first untagged
  // child.
  if (tag == INVALID_TAG) {
    return nullptr;
  }
  for (Node* child : _children) {
    if (child->_tag == tag) {
      return child;
    }
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : _children) {
    if (child->_name == name) {
      return child;
    }
  }
  return nullptr;
}

void Node::removeFromParent() {
  removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (_parent != nullptr) {
    _parent->removeChild(this, cleanup);
  }
}

void Node::detachChild(Node* child, std::ptrdiff_t index, bool cleanup) {
  // Erasing the child from the list may release its last reference while it is still in use here.
  RefPtr<Node> keep(child);
  if (_running) {
    // The exit and cleanup calls come before the unlinking, so the child can still reach its
    // parent in them.
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) {
    child->cleanup();
  }
  child->_parent = nullptr;
  // The index passed in is replaced, because exit callbacks may have removed or sorted children in
  // the meantime. A negative result means the child has already left the list.
  index = _children.indexOf(child);
  if (index >= 0) {
    _children.erase(static_cast<std::size_t>(index));
  }
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child == nullptr || child->_parent != this) {
    return;
  }
  std::ptrdiff_t index = _children.indexOf(child);
  if (index >= 0) {
    detachChild(child, index, cleanup);
  }
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) {
    removeChild(child, cleanup);
  }
}

void Node::removeAllChildren() {
  removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // The copy keeps the children alive and the loop steady while exit callbacks change the real
  // list; the parent check skips a child that such a callback has already removed.
  RefVector<Node> children = _children;
  for (Node* child : children) {
    if (child->_parent == this) {
      detachChild(child, 0, cleanup);
    }
  }
}

void Node::reorderChild(Node* child, int localZOrder) {
  ENG_ASSERT(child != nullptr);
  if (child == nullptr || child->_parent != this) {
    return;
  }
  child->_localZOrder = localZOrder;
  // A fresh arrival number moves the child behind its equals in the order, even if its z stays the
  // same: with A and B both at z 0, reordering A to 0 draws it over B.
  child->_orderOfArrival = ++nextArrival;
  _reorderChildDirty = true;
}

void Node::setLocalZOrder(int localZOrder) {
  if (_parent != nullptr) {
    // The parent has to do it, since it must mark its list for sorting.
    _parent->reorderChild(this, localZOrder);
  } else {
    _localZOrder = localZOrder;
  }
}

void Node::sortAllChildren() {
  if (!_reorderChildDirty) {
    return;
  }
  // Sorting works on plain pointers, and the result is swapped in as a new retaining list. Both
  // lists hold the children until the swap is done, so none is released. Children with (z,
  // arrival) of (0, 5), (-1, 9) and (0, 3) end up as (-1, 9), (0, 3), (0, 5).
  std::vector<Node*> sorted(_children.begin(), _children.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
    if (a->_localZOrder != b->_localZOrder) {
      return a->_localZOrder < b->_localZOrder;
    }
    return a->_orderOfArrival < b->_orderOfArrival;
  });
  RefVector<Node> reordered;
  reordered.reserve(sorted.size());
  for (Node* child : sorted) {
    reordered.pushBack(child);
  }
  _children.swap(reordered);
  _reorderChildDirty = false;
}

// --- geometry

void Node::setPosition(const Vec2& position) {
  _position = position;
  _transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  _anchorPoint = anchor;
  _transformDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const {
  return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) {
  _contentSize = size;
  // The anchor in points depends on the size, so a new size moves the content even if the position
  // stays.
  _transformDirty = true;
  onContentChanged();
}

void Node::setScale(float scale) {
  _scaleX = _scaleY = scale;
  _transformDirty = true;
}

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
  _scaleX = scaleX;
  _transformDirty = true;
}

void Node::setScaleY(float scaleY) {
  _scaleY = scaleY;
  _transformDirty = true;
}

void Node::setRotation(float degrees) {
  _rotation = degrees;
  _transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  _ignoreAnchorPointForPosition = ignore;
  _transformDirty = true;
}

AffineTransform Node::getNodeToParentTransform() const {
  // Setters only mark the transform dirty; it is rebuilt here on the next request, which is why
  // the cache is mutable. Code that changes one of the fields used below directly must set the
  // flag too.
  if (_transformDirty) {
    // The sign is turned because rotation is clockwise while the mathematical angle is
    // counter-clockwise with y up. At 90 degrees c is 0 and s is -1, so the node's x axis points
    // down.
    float radians = -_rotation * std::numbers::pi_v<float> / 180.0f;
    float c = 1.0f;
    float s = 0.0f;
    if (_rotation != 0.0f) {
      c = std::cos(radians);
      s = std::sin(radians);
    }
    AffineTransform t{c * _scaleX, s * _scaleX, -s * _scaleY,
                      c * _scaleY, _position.x, _position.y};
    Vec2 anchor = getAnchorPointInPoints();
    if (_ignoreAnchorPointForPosition) {
      // The bottom-left corner sits at the position; turning still pivots on the anchor.
      t.tx += anchor.x;
      t.ty += anchor.y;
    }
    // Shifts the content so that the anchor lands on the position. For a size of 100 by 50, a
    // middle anchor, scale 2 and position (200, 100), tx is 200 - 2 * 50 = 100 and ty is 100 - 2 *
    // 25 = 50; the anchor (50, 25) then maps to (200, 100).
    t.tx -= t.a * anchor.x + t.c * anchor.y;
    t.ty -= t.b * anchor.x + t.d * anchor.y;
    _transform = t;
    _transformDirty = false;
  }
  return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
  return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each parent is multiplied on the left, so the node's own transform applies first. The result
  // is not cached, as a node is not told when an ancestor moves.
  for (const Node* p = _parent; p != nullptr; p = p->_parent) {
    t = p->getNodeToParentTransform() * t;
  }
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch == nullptr ? Vec2() : convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const {
  // Covers the node's own content only; children that stick out are not counted. Under rotation it
  // is the rectangle around the turned corners.
  return getNodeToParentTransform().applyToRect(
      Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

// --- colour

void Node::setOpacity(std::uint8_t opacity) {
  // The node's own opacity is kept apart from the displayed one, so it survives any change in the
  // parent's.
  _realOpacity = opacity;
  std::uint8_t parentOpacity = 255;
  if (_parent != nullptr && _parent->_cascadeOpacity) {
    parentOpacity = _parent->_displayedOpacity;
  }
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  // The product is worked out as an int, so it cannot overflow before the division, which rounds
  // down: 128 under a parent of 128 gives 16384 / 255 = 64.
  _displayedOpacity = static_cast<std::uint8_t>(_realOpacity * parentOpacity / 255);
  if (_cascadeOpacity) {
    for (Node* child : _children) {
      child->updateDisplayedOpacity(_displayedOpacity);
    }
  }
}

void Node::setColor(const Color3B& color) {
  _realColor = color;
  Color3B parentColor = Color3B::WHITE;
  if (_parent != nullptr && _parent->_cascadeColor) {
    parentColor = _parent->_displayedColor;
  }
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  _displayedColor = Color3B(static_cast<std::uint8_t>(_realColor.r * parentColor.r / 255),
                            static_cast<std::uint8_t>(_realColor.g * parentColor.g / 255),
                            static_cast<std::uint8_t>(_realColor.b * parentColor.b / 255));
  if (_cascadeColor) {
    for (Node* child : _children) {
      child->updateDisplayedColor(_displayedColor);
    }
  }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  _cascadeOpacity = enabled;
  for (Node* child : _children) {
    // Switching cascading off sends the neutral 255, which gives the children back their own
    // opacity.
    child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
  }
}

void Node::setCascadeColorEnabled(bool enabled) {
  _cascadeColor = enabled;
  for (Node* child : _children) {
    child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
  }
}

// --- life on screen

void Node::onEnter() {
  // Reset on each entry, so that a node shown a second time waits for the new transition as well.
  _transitionFinished = false;
  RefVector<Node> children = _children;
  for (Node* child : children) {
    // An earlier sibling's onEnter may have removed this child; it is still in the copy but must
    // not be entered.
    if (child->_parent == this) {
      child->onEnter();
    }
  }
  for (Component* component : _components) {
    component->onEnter();
  }
  // Starts the callbacks and actions that were added while the node was off screen and paused.
  resume();
  _running = true;
}

void Node::onEnterTransitionDidFinish() {
  _transitionFinished = true;
  RefVector<Node> children = _children;
  for (Node* child : children) {
    if (child->_parent == this) {
      child->onEnterTransitionDidFinish();
    }
  }
}

void Node::onExitTransitionDidStart() {
  RefVector<Node> children = _children;
  for (Node* child : children) {
    if (child->_parent == this) {
      child->onExitTransitionDidStart();
    }
  }
}

void Node::onExit() {
  // Pausing keeps callbacks and actions registered, so a node removed without cleanup carries on
  // with them when it enters again.
  pause();
  _running = false;
  for (Component* component : _components) {
    component->onExit();
  }
  RefVector<Node> children = _children;
  for (Node* child : children) {
    if (child->_parent == this) {
      child->onExit();
    }
  }
}

void Node::cleanup() {
  // Unlike the pause in onExit this removes the work for good, through the whole subtree.
  stopAllActions();
  unscheduleAllCallbacks();
  RefVector<Node> children = _children;
  for (Node* child : children) {
    child->cleanup();
  }
}

// --- time

void Node::scheduleUpdate() {
  scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
  // The current pause state goes along, so an update scheduled before the node enters waits until
  // onEnter resumes it.
  scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, _paused);
}

void Node::unscheduleUpdate() {
  scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const Callback& callback, const std::string& key) {
  schedule(callback, 0.0f, Scheduler::RepeatForever, 0.0f, key);
}

void Node::schedule(const Callback& callback, float interval, const std::string& key) {
  schedule(callback, interval, Scheduler::RepeatForever, 0.0f, key);
}

void Node::schedule(const Callback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  scheduler()->schedule(callback, this, interval, repeat, delay, _paused, key);
}

void Node::scheduleOnce(const Callback& callback, float delay, const std::string& key) {
  schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
  return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
  scheduler()->unscheduleAllForTarget(this);
  // Tells the scheduler of the pause again once the target's entries are gone, so that its view
  // keeps matching _paused.
  if (_paused) {
    scheduler()->pauseTarget(this);
  }
}

void Node::pause() {
  _paused = true;
  scheduler()->pauseTarget(this);
  actions()->pauseTarget(this);
}

void Node::resume() {
  _paused = false;
  scheduler()->resumeTarget(this);
  actions()->resumeTarget(this);
}

Action* Node::runAction(Action* action) {
  // An action given to a node that is not on screen yet is added paused and starts when the node
  // resumes.
  actions()->addAction(action, this, _paused);
  return action;
}

void Node::stopAllActions() {
  actions()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  // The action alone is passed, not this node, whereas the calls by tag are limited to this node's
  // actions.
  actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
  actions()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
  actions()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return actions()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
  return actions()->getNumberOfRunningActionsInTarget(this);
}

// --- components

void Node::addComponent(Component* component) {
  ENG_ASSERT(component != nullptr);
  // A component has one owner at a time, so one that is already attached is left where it is.
  if (component == nullptr || component->getOwner() != nullptr) {
    return;
  }
  _components.pushBack(component);
  component->onAdd(this);
  // A component added to a running node has missed onEnter and gets it here, after onAdd has given
  // it its owner.
  if (_running) {
    component->onEnter();
  }
}

Component* Node::getComponent(const std::string& name) const {
  for (Component* component : _components) {
    if (component->getName() == name) {
      return component;
    }
  }
  return nullptr;
}

void Node::removeComponent(const std::string& name) {
  Component* component = getComponent(name);
  if (component == nullptr) {
    return;
  }
  // Keeps the component alive through its own callbacks and the erase, which may drop the last
  // reference. The order mirrors addComponent: exit first, then removal.
  RefPtr<Component> keep(component);
  if (_running) {
    component->onExit();
  }
  component->onRemove();
  _components.eraseObject(component);
}

// --- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  // A hidden node hides its whole subtree, whatever the children's own flags say.
  if (!_visible) {
    return;
  }
  AffineTransform transform = parentTransform * getNodeToParentTransform();
  sortAllChildren();
  std::size_t i = 0;
  // The count is taken once, so visiting and drawing must not add or remove children of this node.
  // With children at z -1, 0 and 2, the first is drawn below the node and the other two above it.
  std::size_t count = _children.size();
  for (; i < count && _children[i]->_localZOrder < 0; ++i) {
    _children[i]->visit(renderer, transform);
  }
  draw(renderer, transform);
  for (; i < count; ++i) {
    _children[i]->visit(renderer, transform);
  }
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::collectInDrawOrder(std::vector<const Node*>& out, bool visibleOnly) const {
  if (visibleOnly && !_visible) {
    return;
  }
  // Sorting changes only the order of the list, which is why the cast is acceptable in a const
  // method. The walk must match visit step by step, or input order would differ from what is
  // drawn.
  const_cast<Node*>(this)->sortAllChildren();
  std::size_t i = 0;
  std::size_t count = _children.size();
  for (; i < count && _children[i]->_localZOrder < 0; ++i) {
    _children[i]->collectInDrawOrder(out, visibleOnly);
  }
  out.push_back(this);
  for (; i < count; ++i) {
    _children[i]->collectInDrawOrder(out, visibleOnly);
  }
}

} // namespace eng
