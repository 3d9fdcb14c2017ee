/*
 * Pages lie side by side in one container node that slides behind a clip rectangle. The page at
 * index i is in view when the container's x is minus i view widths, and _current names the page it
 * rests on or glides to. Touches come in through the view's own handlers or, when a child widget
 * took them, through interceptTouchEvent. Both routes feed startDrag, dragTo and finishDrag, and a
 * finished drag ends in scrollToPage and the event callback.
 */
#include "widgets/PageView.h"

#include "actions/EaseOut.h"
#include "actions/MoveTo.h"
#include "base/Assert.h"
#include "input/Touch.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A finger must travel this far (design units) before a press becomes a drag.
constexpr float DragStart = 10.0f;
constexpr float GlideSeconds = 0.3f;
} // namespace

PageView* PageView::create() {
  return createCounted<PageView>();
}

bool PageView::selfInit() {
  Widget::selfInit();
  setAnchorPoint({0.0f, 0.0f});
  _container = Node::create();
  Node::addChild(_container, 0);
  setTouchEnabled(true);
  return true;
}

// Zero or a negative distance counts as unset: a view 400 wide then turns at 200.
float PageView::getCustomScrollThreshold() const {
  return _threshold > 0.0f ? _threshold : _contentSize.width / 2.0f;
}

float PageView::pageX(std::size_t index) const {
  return -static_cast<float>(index) * _contentSize.width;
}

void PageView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  // The container is null until selfInit has made it. Page positions and the container's offset
  // are both multiples of the width, so both are redone on a resize.
  if (_container != nullptr) {
    layoutPages();
    _container->setPosition({pageX(_current), 0.0f});
  }
}

void PageView::layoutPages() {
  std::size_t i = 0;
  for (Node* page : _container->getChildren()) {
    page->setAnchorPoint({0.0f, 0.0f});
    page->setPosition({static_cast<float>(i) * _contentSize.width, 0.0f});
    ++i;
  }
}

void PageView::addPage(Node* page) {
  ENG_ASSERT(page != nullptr);
  if (page == nullptr) {
    return;
  }
  _container->addChild(page, 0);
  // layoutPages places pages by child order, so the children are sorted first.
  _container->sortAllChildren();
  layoutPages();
}

void PageView::removeAllPages() {
  _container->removeAllChildren();
  _current = 0;
  _container->setPosition({0.0f, 0.0f});
}

std::size_t PageView::getPageCount() const {
  return _container->getChildrenCount();
}

Node* PageView::getPage(std::size_t index) const {
  return index < getPageCount() ? _container->getChildren()[index] : nullptr;
}

void PageView::scrollToPage(std::size_t index) {
  std::size_t count = getPageCount();
  _current = count == 0 ? 0 : std::min(index, count - 1);
  // A glide still under way would go on moving the container towards its old target.
  _container->stopAllActions();
  _container->runAction(
      EaseOut::create(MoveTo::create(GlideSeconds, {pageX(_current), 0.0f}), 2.0f));
}

void PageView::setCurrentPageIndex(std::size_t index) {
  std::size_t count = getPageCount();
  _current = count == 0 ? 0 : std::min(index, count - 1);
  _container->stopAllActions();
  _container->setPosition({pageX(_current), 0.0f});
}

void PageView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!_visible) {
    return;
  }
  AffineTransform world = parentTransform * getNodeToParentTransform();
  // The clip rectangle is in world space and must be popped after the children are drawn; the
  // hidden case returns before the push, so the two stay paired.
  renderer.pushClipRect(
      world.applyToRect(Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height)));
  Widget::visit(renderer, parentTransform);
  renderer.popClipRect();
}

void PageView::startDrag(const Vec2& at) {
  _tracking = true;
  _dragging = false;
  _startTouchX = at.x;
  _startContainerX = _container->getPositionX();
}

void PageView::dragTo(const Vec2& at) {
  float dx = at.x - _startTouchX;
  if (!_dragging && std::fabs(dx) < DragStart) {
    return;
  }
  // When the press becomes a drag, both start points are taken again, so the container follows
  // from where it is now (perhaps halfway through a stopped glide) instead of jumping by the
  // distance already travelled.
  if (!_dragging) {
    _dragging = true;
    _container->stopAllActions();
    _startContainerX = _container->getPositionX();
    _startTouchX = at.x;
    dx = 0.0f;
  }
  float x = _startContainerX + dx;
  // The container may be pulled half a view past the first and last page. With three pages 400
  // wide, x stays between -1000 and 200.
  float minX = pageX(getPageCount() == 0 ? 0 : getPageCount() - 1) - _contentSize.width / 2.0f;
  float maxX = _contentSize.width / 2.0f;
  _container->setPositionX(std::clamp(x, minX, maxX));
}

void PageView::finishDrag() {
  bool dragged = _dragging;
  _tracking = false;
  _dragging = false;
  // A press that never became a drag turns nothing and reports nothing.
  if (!dragged) {
    return;
  }
  // Negative means pulled left, towards the next page. At width 400, page 1 rests at -400; a
  // release at -650 gives -250, beyond the threshold of 200, so page 2 is next. At either end the
  // target stays and the view glides back.
  float offset = _container->getPositionX() - pageX(_current);
  float threshold = getCustomScrollThreshold();
  std::size_t target = _current;
  if (offset < -threshold && _current + 1 < getPageCount()) {
    ++target;
  } else if (offset > threshold && _current > 0) {
    --target;
  }
  scrollToPage(target);
  if (_eventCallback) {
    // The callback may drop the last reference to this view or replace the listener, so the view
    // is retained and a copy is called.
    RefPtr<PageView> keep(this);
    EventCallback callback = _eventCallback;
    callback(this, EventType::TURNING);
  }
}

bool PageView::onTouchBegan(Touch* touch, Event* event) {
  if (!Widget::onTouchBegan(touch, event)) {
    return false;
  }
  startDrag(touch->getLocation());
  return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event) {
  Widget::onTouchMoved(touch, event);
  dragTo(touch->getLocation());
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
  Widget::onTouchEnded(touch, event);
  finishDrag();
}

void PageView::onTouchCancelled(Touch* touch, Event* event) {
  Widget::onTouchCancelled(touch, event);
  finishDrag();
}

bool PageView::interceptTouchEvent(TouchEventType type, Touch* touch) {
  switch (type) {
  case TouchEventType::BEGAN:
    startDrag(touch->getLocation());
    break;
  case TouchEventType::MOVED:
    if (!_tracking) {
      break;
    }
    dragTo(touch->getLocation());
    // True from the moment the press becomes a drag, which makes the child widget give up its
    // highlight and end as cancelled.
    return _dragging;
  case TouchEventType::ENDED:
  case TouchEventType::CANCELED:
    if (_tracking) {
      finishDrag();
    }
    break;
  }
  return false;
}

} // namespace eng
