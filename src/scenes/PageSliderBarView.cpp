/*
 * Lays out one dot per page and moves the highlighted dot when the page changes. The child tags
 * equal the page indexes, and setSelectedAtIndex keeps that true by swapping tags along with
 * positions.
 */
#include "scenes/PageSliderBarView.h"

#include "actions/ScaleTo.h"

namespace ozz {

PageSliderBarView* PageSliderBarView::create(int pages) {
  return eng::createCounted<PageSliderBarView>(pages);
}

bool PageSliderBarView::selfInit(int pages) {
  if (pages < 1 || !eng::Sprite::selfInit()) {
    return false;
  }
  _pages = pages;
  for (int k = 0; k < pages; ++k) {
    eng::Sprite* dot = eng::Sprite::createWithSpriteFrameName(
        k == 0 ? "select_level/slider_bar_selected.png" : "select_level/slider_bar_normal.png");
    if (dot == nullptr) {
      return false;
    }
    if (k == 0) {
      // The first dot's width sets the layout: with 5 pages and a dot 20 wide the spacing is 30
      // and the total 120, so after centring the dots run from -60 to 60.
      _spacing = 1.5f * dot->getContentSize().width;
      _totalWidth = static_cast<int>(static_cast<float>(pages - 1) * _spacing);
    }
    dot->setPosition(static_cast<float>(k) * _spacing, 0.0f);
    addChild(dot, 0, k);
  }
  // The bar is centred on its own position.
  for (eng::Node* dot : getChildren()) {
    dot->setPositionX(dot->getPositionX() - static_cast<float>(_totalWidth) / 2.0f);
  }
  return true;
}

void PageSliderBarView::setSelectedAtIndex(int index) {
  if (index < 0 || index >= _pages || index == _selectedIndex) {
    return;
  }
  eng::Node* selected = getChildByTag(_selectedIndex);
  eng::Node* other = getChildByTag(index);
  if (selected == nullptr || other == nullptr) {
    return;
  }
  // The highlighted dot trades places with the one at the new index; no picture changes. Without
  // the tag swap the next call would look up the wrong dots.
  eng::Vec2 selectedAt = selected->getPosition();
  selected->setPosition(other->getPosition());
  other->setPosition(selectedAt);
  selected->setTag(index);
  other->setTag(_selectedIndex);
  selected->stopAllActions();
  selected->setScale(0.2f);
  selected->runAction(eng::ScaleTo::create(0.25f, 1.0f));
  _selectedIndex = index;
}

} // namespace ozz
