#include "views/level/HoleView.h"

#include "2d/ClippingNode.h"
#include "model/items/Hole.h"

#include <algorithm>

namespace ozz {

HoleView* HoleView::create(BaseItem* item) {
  return eng::createCounted<HoleView>(item);
}

bool HoleView::selfInit(BaseItem* item) {
  if (item == nullptr || !Sprite::selfInit()) {
    return false;
  }
  keepItem(item);
  eng::Sprite* tunnel = eng::Sprite::createWithSpriteFrameName(item->getSpriteFrameName());
  eng::Size size = tunnel->getContentSize();
  tunnel->setPosition(size.width * 0.5f, size.height * 0.5f);
  eng::Sprite* mask = eng::Sprite::createWithSpriteFrameName("hole_mask.png");
  mask->setAnchorPoint({0.0f, 0.5f});
  eng::ClippingNode* clip = eng::ClippingNode::create(mask);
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
  _clip = clip;
  _mask = mask;
  _head = head;

  auto* hole = dynamic_cast<Hole*>(item);
  BaseItem* dig = hole != nullptr ? hole->getDigItem() : nullptr;
  if (dig != nullptr) {
    // Measured in the tunnel's own space, where the mask and the head live.
    _startX = dig->getPointOnMapX() - item->getPointOnMapX() + size.width * 0.5f;
    head->setScaleX(hole->getDigDirection() == ItemDirectionLeft ? 1.0f : -1.0f);
  }
  mask->setPosition(_startX, size.height * 0.5f);
  mask->setScaleX(0.0f);
  head->setPosition(_startX, size.height * 0.5f);
  refresh();
  startObserving();
  return true;
}

void HoleView::updateDrawed() {
  auto* hole = dynamic_cast<Hole*>(_item.get());
  BaseItem* dig = hole != nullptr ? hole->getDigItem() : nullptr;
  if (dig == nullptr || dig->getItemState() != ItemStateNormal) {
    return;
  }
  eng::Vec2 half(_clip->getContentSize().width * 0.5f, _clip->getContentSize().height * 0.5f);
  eng::Vec2 p = dig->getPointOnMap() - getPosition() + half;
  float maskWidth = std::max(1.0f, _mask->getContentSize().width);
  _mask->setScaleX((p.x - _startX) / maskWidth);
  _head->setPositionX(p.x);
}

} // namespace ozz
