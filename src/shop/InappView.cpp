/*
 * Lays out up to PacksShown gem packs, a video button and a close button on a frame, and passes
 * one press to the delegate. Packs come in through purchaseIAPItem and the two buttons through
 * menuSelectedItem; both ask takePress, which the first accepted press uses up. _pressed is not
 * reset, so a further purchase needs a new layer.
 */
#include "shop/InappView.h"

#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "scenes/level/InappDelegate.h"
#include "shop/DiamondIAPItemView.h"
#include "shop/GameShop.h"
#include "shop/IAPItem.h"
#include "ui/BouncingMenuItem.h"

#include <algorithm>

namespace ozz {

namespace {

struct PackPlace {
  float x;
  float y;
};

// Offsets from the frame's position in shares of its size, two by two: on a frame 1000 wide the
// columns sit at -239.5 and 256.3.
constexpr PackPlace PackPlaces[InappView::PacksShown] = {
    {-0.239531f, 0.0f},
    {0.2562814f, 0.0f},
    {-0.239531f, -0.42204726f},
    {0.2562814f, -0.42204726f},
};

} // namespace

InappView* InappView::create(GameShop* shop, InappDelegate* delegate) {
  return eng::createCounted<InappView>(shop, delegate);
}

bool InappView::selfInit(GameShop* shop, InappDelegate* delegate) {
  if (shop == nullptr || delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("shop/iap_bg_frame.png");
  if (frame == nullptr) {
    return false;
  }
  _shop = shop;
  _delegate = delegate;
  eng::Vec2 b = _visibleOrigin + eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  frame->setPosition(b);
  addChild(frame, 0, FrameTag);
  eng::Size size = frame->getBoundingBox().size;

  const auto& packs = shop->getIAPItems();
  // Packs past the fourth are not shown; with fewer, the remaining places stay empty.
  std::size_t shown = std::min<std::size_t>(packs.size(), PacksShown);
  for (std::size_t i = 0; i < shown; ++i) {
    DiamondIAPItemView* view = DiamondIAPItemView::create(packs.at(i), this);
    if (view == nullptr) {
      // Places go by index, so a pack without a view leaves its own place empty.
      continue;
    }
    view->setPosition(b + eng::Vec2(PackPlaces[i].x * size.width, PackPlaces[i].y * size.height));
    addChild(view, 1);
    _packViews.push_back(view);
  }

  auto onMenu = [this](eng::Ref* sender) { menuSelectedItem(sender); };
  BouncingMenuItem* close = BouncingMenuItem::createButton("shop/btn_no.png", onMenu);
  BouncingMenuItem* video = BouncingMenuItem::createButton("shop/see_ads_button.png", onMenu);
  if (close == nullptr || video == nullptr) {
    return false;
  }
  close->setScale(0.6f);
  close->setPosition(b + eng::Vec2(0.45f * size.width, 0.4f * size.height));
  video->setPosition(b + eng::Vec2(0.0f, -0.625f * size.height));
  _closeButton = close;
  _seeVideoButton = video;
  eng::Menu* menu = eng::Menu::create(close, video);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 11, MenuTag);
  swallowAllTouches();
  return true;
}

eng::Menu* InappView::getMenu() const {
  return dynamic_cast<eng::Menu*>(getChildByTag(MenuTag));
}

bool InappView::takePress() {
  if (_pressed) {
    return false;
  }
  // Set before the menus are disabled, so a press that still arrives is refused.
  _pressed = true;
  takeFirstPress(getMenu());
  for (DiamondIAPItemView* view : _packViews) {
    if (auto* menu = dynamic_cast<eng::Menu*>(view->getChildByTag(DiamondIAPItemView::MenuTag))) {
      menu->setEnabled(false);
    }
  }
  return true;
}

// takePress stands last in the test, so a null or unsellable pack does not use up the layer's one
// press.
void InappView::purchaseIAPItem(IAPItem* item) {
  // A pack the store does not sell leaves the layer as it was.
  if (item == nullptr || item->getPurchaseID() == IAPItem::UnsellablePurchaseId || !takePress()) {
    return;
  }
  _delegate->purchaseDiamondIAPItem(item);
}

void InappView::menuSelectedItem(eng::Ref* sender) {
  if (!takePress()) {
    return;
  }
  if (sender == _seeVideoButton) {
    _delegate->watchVideo();
  } else if (sender == _closeButton) {
    _delegate->closeIAPLayer();
  }
}

} // namespace ozz
