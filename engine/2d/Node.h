#pragma once

#include "base/Rect.h"
#include "base/Ref.h"
#include "base/RefVector.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "renderer/AffineTransform.h"
#include "renderer/Color3B.h"

#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class Action;
class Component;
class Renderer;
class Touch;

// The scene-graph node. Positions are in the parent's space, y up; rotation is in
// degrees, clockwise; the anchor point (a share of the content size) is the point
// that sits at the position and that scaling and rotation turn around. Children
// are retained and drawn in (z-order, order of arrival) order: negative z below the
// node itself, the rest above.
class Node : public Ref {
public:
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  ~Node() override;

  // --- hierarchy
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const RefVector<Node>& getChildren() const { return _children; }
  std::size_t getChildrenCount() const { return _children.size(); }
  Node* getParent() const { return _parent; }

  // Removal with cleanup stops the node's actions and scheduled callbacks (and
  // those of its children) for good.
  void removeFromParent();
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int localZOrder);
  void sortAllChildren();

  // --- geometry
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return _position; }
  void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
  void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
  float getPositionX() const { return _position.x; }
  float getPositionY() const { return _position.y; }
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return _anchorPoint; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return _contentSize; }
  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The x scale (the common case of equal scales).
  float getScale() const { return _scaleX; }
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  virtual void setRotation(float degrees);
  float getRotation() const { return _rotation; }
  // Layers and scenes place their bottom-left corner at the position.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, measured from the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;

  // --- identity and look
  void setTag(int tag) { _tag = tag; }
  int getTag() const { return _tag; }
  void setName(const std::string& name) { _name = name; }
  const std::string& getName() const { return _name; }
  virtual void setVisible(bool visible) { _visible = visible; }
  bool isVisible() const { return _visible; }
  virtual void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return _localZOrder; }
  void setUserData(void* data) { _userData = data; }
  void* getUserData() const { return _userData; }

  virtual void setOpacity(std::uint8_t opacity);
  std::uint8_t getOpacity() const { return _realOpacity; }
  std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return _realColor; }
  const Color3B& getDisplayedColor() const { return _displayedColor; }
  // With cascading on, the node's opacity (colour) multiplies into its children's.
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return _cascadeColor; }
  virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // --- life on screen
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops actions and callbacks of this node and its children.
  virtual void cleanup();
  bool isRunning() const { return _running; }

  // --- time
  // update(dt) once a frame from now on (while the node runs and is not paused).
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt);
  using Callback = std::function<void(float)>;
  void schedule(const Callback& callback, const std::string& key);
  void schedule(const Callback& callback, float interval, const std::string& key);
  void schedule(const Callback& callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(const Callback& callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Pauses (resumes) this node's actions and scheduled callbacks, not its children's.
  virtual void pause();
  virtual void resume();
  // Nodes start paused and resume when they enter the screen.
  bool isPaused() const { return _paused; }

  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // --- components: behaviour attached to a node (physics bodies and the like)
  void addComponent(Component* component);
  Component* getComponent(const std::string& name) const;
  void removeComponent(const std::string& name);

  // --- drawing
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
  virtual void draw(Renderer& renderer, const AffineTransform& transform);
  // The visit order of the subtree, for input dispatch in drawing order; with
  // visibleOnly, hidden nodes and everything under them are left out.
  void collectInDrawOrder(std::vector<const Node*>& out, bool visibleOnly) const;

protected:
  Node();
  bool selfInit();
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);

  void insertChild(Node* child, int localZOrder);
  void detachChild(Node* child, std::ptrdiff_t index, bool cleanup);
  virtual void onContentChanged() {}

  Vec2 _position;
  Vec2 _anchorPoint;
  Size _contentSize;
  float _scaleX = 1.0f;
  float _scaleY = 1.0f;
  float _rotation = 0.0f;
  bool _ignoreAnchorPointForPosition = false;
  int _localZOrder = 0;
  unsigned _orderOfArrival = 0;
  int _tag = INVALID_TAG;
  std::string _name;
  bool _visible = true;
  bool _running = false;
  bool _paused = true;
  bool _transitionFinished = false;
  mutable bool _transformDirty = true;
  mutable AffineTransform _transform;
  bool _reorderChildDirty = false;
  void* _userData = nullptr;
  std::uint8_t _realOpacity = 255;
  std::uint8_t _displayedOpacity = 255;
  Color3B _realColor;
  Color3B _displayedColor;
  bool _cascadeOpacity = false;
  bool _cascadeColor = false;
  Node* _parent = nullptr;
  RefVector<Node> _children;
  RefVector<Component> _components;
};

} // namespace eng
