/*
 * Draws a tunnel that is uncovered as its digger moves. selfInit() puts the tunnel picture in a
 * clip node, adds the head and records where the dig starts; updateDrawed() then turns the
 * digger's position into a stretch factor, which shapeMask() makes into a rounded outline for the
 * clip. The start, the clip and the head are all measured in the tunnel's own space, with zero at
 * its lower left corner.
 */
#include "views/level/HoleView.h"

#include "2d/SpriteFrameCache.h"
#include "model/items/Hole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ozz {

namespace {

constexpr const char* kMaskFrame = "hole_mask.png";
// The mask picture is a rounded rectangle: inset from its top and bottom by this
// share of its height, with corners of this share of its height.
constexpr float kMaskInset = 6.0f / 70.0f;
constexpr float kMaskRadius = 28.0f / 70.0f;
constexpr int kCornerSteps = 8;

} // namespace

HoleView* HoleView::create(BaseItem* item) {
  return eng::createCounted<HoleView>(item);
}

bool HoleView::selfInit(BaseItem* item) {
  // BaseItemView::selfInit() is bypassed, so keeping the item, adding the content and starting to
  // observe are all done here.
  if (item == nullptr || !Sprite::selfInit()) {
    return false;
  }
  keepItem(item);
  eng::Sprite* tunnel = eng::Sprite::createWithSpriteFrameName(item->getSpriteFrameName());
  eng::Size size = tunnel->getContentSize();
  tunnel->setPosition(size.width * 0.5f, size.height * 0.5f);
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  if (eng::SpriteFrame* mask = frames->getSpriteFrameByName(kMaskFrame)) {
    _maskSize = mask->getOriginalSize();
  } else {
    frames->reportMissingFrame(kMaskFrame);
  }
  eng::OutlineClipNode* clip = eng::OutlineClipNode::create();
  clip->setAnchorPoint({0.5f, 0.5f});
  clip->setContentSize(size);
  clip->addChild(tunnel, 0, 12);
  eng::Node* headNode = eng::Node::create();
  headNode->setContentSize(size);
  eng::Sprite* head = eng::Sprite::createWithSpriteFrameName("hole_head.png");
  head->setAnchorPoint({0.75f, 0.5f});
  headNode->addChild(head);
  setContentSize(size);
  clip->setPosition(size.width * 0.5f, size.height * 0.5f);
  headNode->setPosition(0.0f, 0.0f);
  addChild(clip, item->getZOrder(), ContentTag);
  addChild(headNode, 0);
  // updateDrawed() uses both pointers without a check, so they must be set before it can run.
  _clip = clip;
  _head = head;

  auto* hole = dynamic_cast<Hole*>(item);
  BaseItem* dig = hole != nullptr ? hole->getDigItem() : nullptr;
  if (dig != nullptr) {
    // Measured in the tunnel's own space, where the mask and the head live.
    _startX = dig->getPointOnMapX() - item->getPointOnMapX() + size.width * 0.5f;
    // A negative scale mirrors the head for a dig that does not go left.
    head->setScaleX(hole->getDigDirection() == ItemDirectionLeft ? 1.0f : -1.0f);
  }
  shapeMask(0.0f);
  head->setPosition(_startX, size.height * 0.5f);
  refresh();
  startObserving();
  return true;
}

void HoleView::shapeMask(float scaleX) {
  float w = _maskSize.width * scaleX;
  float h = _maskSize.height;
  // A mask with no width or height has no area, so the outline is emptied, as at the start of a
  // dig.
  if (std::fabs(w) < 1e-3f || h <= 0.0f) {
    _clip->setOutline({});
    return;
  }
  // The mask is anchored at its left middle at the dig's start; a negative stretch
  // reaches to the left.
  float left = std::min(_startX, _startX + w);
  float right = std::max(_startX, _startX + w);
  float middle = _clip->getContentSize().height * 0.5f;
  float bottom = middle - h * 0.5f + h * kMaskInset;
  float top = middle + h * 0.5f - h * kMaskInset;
  // Radii are capped at half the outline's sides so that opposite corners cannot cross. A mask 70
  // high leaves 58 between the insets, so the radius stays 28, below the cap of 29.
  float ry = std::min(h * kMaskRadius, (top - bottom) * 0.5f);
  float rx = std::min(_maskSize.width * kMaskRadius * std::fabs(scaleX), (right - left) * 0.5f);
  const eng::Vec2 centres[4] = {{right - rx, top - ry},
                                {left + rx, top - ry},
                                {left + rx, bottom + ry},
                                {right - rx, bottom + ry}};
  std::vector<eng::Vec2>& outline = _outline;
  outline.clear();
  // Each corner sweeps a quarter turn about its centre, starting at the right and going
  // anticlockwise, so the centres must keep their order. Nine points a corner make 36, and the
  // straight sides are the gaps between corners.
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= kCornerSteps; ++step) {
      float angle = (static_cast<float>(corner) +
                     static_cast<float>(step) / static_cast<float>(kCornerSteps)) *
                    0.5f * std::numbers::pi_v<float>;
      outline.emplace_back(centres[corner].x + rx * std::cos(angle),
                           centres[corner].y + ry * std::sin(angle));
    }
  }
  _clip->setOutline(outline);
}

void HoleView::updateDrawed() {
  auto* hole = dynamic_cast<Hole*>(_item.get());
  BaseItem* dig = hole != nullptr ? hole->getDigItem() : nullptr;
  // Once the digger leaves its normal state, the mask and head keep their last shape and place.
  if (dig == nullptr || dig->getItemState() != ItemStateNormal) {
    return;
  }
  eng::Vec2 half(_clip->getContentSize().width * 0.5f, _clip->getContentSize().height * 0.5f);
  eng::Vec2 p = dig->getPointOnMap() - getPosition() + half;
  float maskWidth = std::max(1.0f, _maskSize.width);
  // The stretch is signed: with a mask 100 wide, a digger 50 left of the start gives -0.5, which
  // opens the outline leftwards. The width is kept at 1 or more to avoid dividing by zero.
  shapeMask((p.x - _startX) / maskWidth);
  _head->setPositionX(p.x);
}

} // namespace ozz
