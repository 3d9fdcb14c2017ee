#pragma once

#include "widgets/Widget.h"

namespace eng {

// A clipped view onto a larger inner container, dragged along its direction and
// kept inside its bounds; a flick glides on and slows down. Children added to the
// view go into the inner container.
class ScrollView : public Widget {
public:
  enum class Direction { HORIZONTAL, VERTICAL, BOTH };

  static ScrollView* create();
  // A view of a size holding content whose size becomes the inner size.
  static ScrollView* create(const Size& viewSize, Node* content);

  void setDirection(Direction direction) { _direction = direction; }
  Direction getDirection() const { return _direction; }
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const { return _inner->getContentSize(); }
  Node* getInnerContainer() const { return _inner; }
  // The inner container's corner in the view, clamped to the bounds.
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const { return _inner->getPosition(); }

  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void setContentSize(const Size& size) override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
  void update(float dt) override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  ScrollView() = default;
  bool selfInit();
  bool selfInit(const Size& viewSize, Node* content);

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  bool interceptTouchEvent(TouchEventType type, Touch* touch) override;
  bool clipsChildren() const override { return true; }

private:
  Vec2 clamp(const Vec2& position) const;
  void dragBy(const Vec2& delta);

  Node* _inner = nullptr;
  Direction _direction = Direction::HORIZONTAL;
  bool _tracking = false;
  bool _dragging = false;
  Vec2 _pressAt;
  Vec2 _velocity;
  unsigned _lastMoveFrame = 0;
};

} // namespace eng
