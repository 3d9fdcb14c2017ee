#pragma once

#include "widgets/Widget.h"

#include <cstddef>
#include <functional>

namespace eng {

// Horizontal pages as wide as the view, turned by dragging: a release more than
// the turning threshold (half the width unless set) away from the current page
// turns to the neighbour in that direction; less springs back. Every release of a
// drag reports a TURNING event with the page now current. Drawing is clipped to
// the view.
class PageView : public Widget {
public:
  enum class EventType { TURNING };
  using EventCallback = std::function<void(Ref*, EventType)>;

  static PageView* create();

  void addPage(Node* page);
  void removeAllPages();
  std::size_t getPageCount() const;
  Node* getPage(std::size_t index) const;
  // Glides to a page; out-of-range indices are clamped.
  void scrollToPage(std::size_t index);
  void setCurrentPageIndex(std::size_t index);
  std::size_t getCurrentPageIndex() const { return _current; }
  void setCustomScrollThreshold(float distance) { _threshold = distance; }
  float getCustomScrollThreshold() const;
  void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

  void setContentSize(const Size& size) override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  PageView() = default;
  bool selfInit();

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  bool interceptTouchEvent(TouchEventType type, Touch* touch) override;
  bool clipsChildren() const override { return true; }

private:
  void layoutPages();
  void startDrag(const Vec2& at);
  void dragTo(const Vec2& at);
  void finishDrag();
  float pageX(std::size_t index) const;

  Node* _container = nullptr;
  std::size_t _current = 0;
  float _threshold = 0.0f;
  bool _tracking = false;
  bool _dragging = false;
  float _startTouchX = 0.0f;
  float _startContainerX = 0.0f;
  EventCallback _eventCallback;
};

} // namespace eng
