/*
 * Shows the shop as a framed board with two tabs and sends presses on the close and add-gems
 * buttons to the delegate. selfInit builds the layer once; after that a tab press swaps the node
 * under ContentTag for a new one built from the shop's lists. Places are shares of _frameSize
 * counted from _framePosition, so the frame is measured first. An observer registered with the
 * shop refreshes the gem label and is removed when the layer exits or is destroyed.
 */
#include "shop/GameShopView.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "actions/DelayTime.h"
#include "actions/RemoveSelf.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "core/IngameManager.h"
#include "scenes/SelectLevelDelegate.h"
#include "shop/CollectItemView.h"
#include "shop/ExchangeItemView.h"
#include "shop/GameShop.h"
#include "shop/GameShopObserver.h"
#include "spine/SkeletonAnimation.h"
#include "ui/BasicMenuItem.h"
#include "ui/BouncingMenuItem.h"
#include "widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace ozz {

namespace {

constexpr const char* Font = "fonts/BAUHAUHB.TTF";
constexpr const char* BuySound = "sounds/s_buy_success.ogg";
constexpr const char* GoldEffect = "mua_vang_shop";
constexpr const char* GemEffect = "mua_diamond_shop";
// Above the frame, so that the money and its buttons are not drawn under it.
constexpr int TopZ = 5;
// the width of the frame art's gold rim, and the room between two tabs
constexpr float FrameRim = 40.0f;
constexpr float TabGap = 6.0f;
// How far below the cells (a share of a cell's height) their buy buttons reach.
constexpr float ButtonRoom = 0.08f;

struct TabLayout {
  const char* normalFrame;
  const char* selectedFrame;
};

constexpr TabLayout Tabs[] = {
    {"shop/new_t1_selected.png", "shop/new_t1.png"},
    {"shop/new_t2_selected.png", "shop/new_t2.png"},
};
// where the first tab sits on the frame, in frame sizes
constexpr float FirstTabX = -0.33731106f;
constexpr float TabsY = 0.4351852f;

} // namespace

GameShopView* GameShopView::create(GameShop* shop, SelectLevelDelegate* delegate) {
  return eng::createCounted<GameShopView>(shop, delegate);
}

GameShopView::~GameShopView() {
  detach();
}

void GameShopView::onExit() {
  detach();
  BaseLayer::onExit();
}

// Both onExit and the destructor come here; clearing _observer makes the second call do nothing.
// Registration is done in selfInit alone, so a layer that has exited gets no more updates even if
// it is shown again.
void GameShopView::detach() {
  if (_shop != nullptr && _observer != nullptr) {
    _shop->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

// Stream defaults give six significant digits and no trailing zeros: 1500 gives 1500, 12.5 gives
// 12.5, and 1234567 gives 1.23457e+06.
std::string GameShopView::decimalText(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

bool GameShopView::selfInit(GameShop* shop, SelectLevelDelegate* delegate) {
  if (shop == nullptr || delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  // Fetched before the observer is registered, so a missing frame leaves nothing registered. The
  // later exit for missing buttons relies on detach in the destructor.
  eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("shop/shop_bg.png");
  if (frame == nullptr) {
    return false;
  }
  _shop = shop;
  _delegate = delegate;
  _observer = eng::makeRef<GameShopForwarder<GameShopView>>(this);
  shop->registerObserver(_observer.get());

  eng::ArmatureDataManager* armatures = eng::ArmatureDataManager::getInstance();
  armatures->addArmatureFileInfo("buy_gold/mua_vang_shop.ExportJson");
  armatures->addArmatureFileInfo("buy_gold/mua_diamond_shop.ExportJson");
  eng::AudioEngine::getInstance()->preloadEffect(BuySound);

  eng::Vec2 centre =
      _visibleOrigin + eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  if (eng::Sprite* background = eng::Sprite::create(
          "mainshop_bg.png", eng::Rect(0.0f, 0.0f, _visibleSize.width, _visibleSize.height))) {
    background->setPosition(centre);
    addChild(background, 0);
  }
  frame->setPosition(centre);
  addChild(frame, 1, FrameTag);
  // addTabs, showCollectItems and showExchanges lay out from these two values, so they must be set
  // before the first of them runs.
  _framePosition = frame->getPosition();
  _frameSize = frame->getBoundingBox().size;
  eng::Vec2 p = _framePosition;
  float W = _frameSize.width;
  float H = _frameSize.height;

  // She stands on the bottom of the screen at the frame's right end, in front of the
  // frame and behind the cells.
  eng::SkeletonAnimation* girl = eng::SkeletonAnimation::createWithJsonFile(
      "spine/shop_saler/Girl_shop.json", "spine/shop_saler/shopsaler0.txt", 0.25f);
  girl->setPosition(eng::Vec2(p.x + 0.495f * W, _visibleOrigin.y));
  addChild(girl, 2, GirlTag);
  girlInvites();

  auto onMenu = [this](eng::Ref* sender) { selectedMenuItem(sender); };
  BouncingMenuItem* close = BouncingMenuItem::createButton("shop/btn_close.png", onMenu);
  BouncingMenuItem* addGems = BouncingMenuItem::createWithSpriteFrameName(
      "shop/add_diamond.png", "shop/add_diamond.png", onMenu);
  if (close == nullptr || addGems == nullptr) {
    return false;
  }
  close->setScale(0.7f);
  // Measured after scaling, so the margins follow the drawn size: a picture 100 wide counts as 70,
  // which puts the button 52.5 from the left edge and 38.5 below the top.
  float closeWidth = close->getBoundingBox().size.width;
  close->setPosition(_visibleOrigin.x + 0.75f * closeWidth,
                     _visibleOrigin.y + _visibleSize.height - 0.55f * closeWidth);
  addGems->setBouncing(true);
  addGems->setPosition(p + eng::Vec2(0.2991249f * W, 0.455026455f * H));
  _closeButton = close;
  _addGemsButton = addGems;
  eng::Menu* menu = eng::Menu::create(close, addGems);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, TopZ, MenuTag);

  addTabs();
  showCollectItems();

  IngameManager* record = IngameManager::getInstance();
  eng::Label* cash = eng::Label::createWithTTF(decimalText(record->getNowUserCash()), Font, 44.0f);
  cash->setPosition(p + eng::Vec2(0.38822594f * W, 0.3478836f * H));
  addChild(cash, TopZ, CashLabelTag);
  eng::Label* gems =
      eng::Label::createWithTTF(std::to_string(record->getTotalDiamond()), Font, 44.0f);
  gems->setPosition(p + eng::Vec2(0.38822594f * W, 0.45502645f * H));
  addChild(gems, TopZ, DiamondLabelTag);
  return true;
}

void GameShopView::addTabs() {
  eng::Menu* tabs = eng::Menu::create();
  tabs->setPosition(0.0f, 0.0f);
  for (int tab = 0; tab < 2; ++tab) {
    const TabLayout& layout = Tabs[tab];
    BasicMenuItem* item = BasicMenuItem::createWithSpriteFrameName(
        layout.normalFrame, layout.selectedFrame,
        [this](eng::Ref* sender) { selectedMenuItem(sender); });
    if (item == nullptr) {
      continue;
    }
    // Side by side from the first tab's place, however wide their pictures are.
    float x = FirstTabX * _frameSize.width;
    // Centre to centre is half of both widths plus the gap; the frame's x is taken off because it
    // is added again below. On a frame 1000 wide with tabs 200 wide, the first sits at -337.3 and
    // the second at -337.3 + 200 + 6 = -131.3.
    if (!_tabButtons.empty()) {
      x = _tabButtons.back()->getPositionX() - _framePosition.x +
          0.5f * (_tabButtons.back()->getContentSize().width + item->getContentSize().width) +
          TabGap;
    }
    item->setPosition(_framePosition + eng::Vec2(x, TabsY * _frameSize.height));
    // The index doubles as the tag, which selectedMenuItem passes to showTab and getCurrentTab
    // returns.
    tabs->addChild(item, tab == CollectTab ? 1 : 0, tab);
    _tabButtons.emplace_back(item);
  }
  addChild(tabs, 10, TabMenuTag);
  if (!_tabButtons.empty()) {
    _currentTab = _tabButtons.front().get();
    _currentTab->selected();
  }
}

int GameShopView::getCurrentTab() const {
  return _currentTab == nullptr ? CollectTab : _currentTab->getTag();
}

eng::Label* GameShopView::getCashLabel() const {
  return dynamic_cast<eng::Label*>(getChildByTag(CashLabelTag));
}

eng::Label* GameShopView::getDiamondLabel() const {
  return dynamic_cast<eng::Label*>(getChildByTag(DiamondLabelTag));
}

void GameShopView::girlInvites() {
  if (auto* girl = dynamic_cast<eng::SkeletonAnimation*>(getChildByTag(GirlTag))) {
    // Plays the first clip once and queues the second behind it to loop; calling this again starts
    // over with the first clip.
    girl->setAnimation(0, "moi hang", false);
    girl->addAnimation(0, "dung yen", true);
  }
}

// The two buttons are told apart by pointer first; another sender is taken as a tab if the cast
// allows it, and ignored otherwise.
void GameShopView::selectedMenuItem(eng::Ref* sender) {
  if (sender == _closeButton) {
    _delegate->closeGameShopView();
    return;
  }
  if (sender == _addGemsButton) {
    _delegate->createIAPLayer();
    return;
  }
  auto* tab = dynamic_cast<BasicMenuItem*>(sender);
  if (tab == nullptr) {
    return;
  }
  if (tab == _currentTab) {
    // The menu let go of it with the finger; the open tab keeps its look.
    tab->selected();
    return;
  }
  if (_currentTab != nullptr) {
    // The old tab must be closed while _currentTab still points to it; swapping the z-orders then
    // draws the open tab over its neighbour.
    _currentTab->unselected();
    _currentTab->setLocalZOrder(0);
  }
  _currentTab = tab;
  tab->selected();
  tab->setLocalZOrder(1);
  showTab(tab->getTag());
  girlInvites();
}

void GameShopView::showTab(int tab) {
  if (tab == ExchangeTab) {
    showExchanges();
  } else {
    showCollectItems();
  }
}

void GameShopView::showCollectItems() {
  // The old content goes first; if the cell picture is missing, the board stays empty.
  removeChildByTag(ContentTag);
  eng::Sprite* probe = eng::Sprite::createWithSpriteFrameName("shop/item_bg.png");
  if (probe == nullptr) {
    return;
  }
  eng::Size cell = probe->getContentSize();
  const auto& items = _shop->getCollectItems();
  // One slot is 1.1 cells wide: five items with cells of 200 by 300 need a strip of 1100 by 1.28 *
  // 300 = 384.
  float n = static_cast<float>(items.size());
  // The strip reaches below the cells by the half of the buy buttons that straddles
  // their foot, so the list's clip never cuts a button.
  eng::Size stripSize(n * 1.1f * cell.width, (1.2f + ButtonRoom) * cell.height);
  eng::Sprite* strip = eng::Sprite::create(
      "scroll_bg_tmp.png", eng::Rect(0.0f, 0.0f, stripSize.width, stripSize.height));
  if (strip == nullptr) {
    strip = eng::Sprite::create();
  }
  strip->setContentSize(stripSize);
  strip->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
  int i = 0;
  std::vector<CollectItemView*> views;
  // The first pass finds the smallest size a description needed, rounded down, and the second
  // gives it to all views. Descriptions at 21.6 and 19.3 both end at 19 if the starting size is no
  // smaller.
  float descriptionSize = CollectItemView::DescriptionFontSize;
  for (ShopColectItem* item : items) {
    if (CollectItemView* view = CollectItemView::create(item, this)) {
      view->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
      view->setPosition(1.1f * static_cast<float>(i) * cell.width,
                        (0.155f + ButtonRoom) * cell.height);
      strip->addChild(view);
      views.push_back(view);
      descriptionSize = std::min(descriptionSize, std::floor(view->getDescriptionFontSize()));
    }
    // Counts an item even when its view could not be made, so the later ones keep their slots.
    ++i;
  }
  for (CollectItemView* view : views) {
    view->setDescriptionFontSize(descriptionSize);
  }
  // As wide as the frame's inner board from the strip's start: four cells and their
  // count badges show whole.
  eng::ScrollView* scroll = eng::ScrollView::create(
      eng::Size(0.955f * _frameSize.width - FrameRim, stripSize.height), strip);
  scroll->setDirection(eng::ScrollView::Direction::HORIZONTAL);
  scroll->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
  // On a frame 1000 wide the list runs from -455 to -455 + 955 - 40 = 460, one rim short of the
  // right edge at 500. ButtonRoom is subtracted here and added to the cells' height in the strip,
  // so changing it leaves the cells where they were, 0.565 of a cell's height below the frame's
  // position.
  scroll->setPosition(_framePosition + eng::Vec2(-0.455f * _frameSize.width,
                                                 -(0.6f * 1.2f + ButtonRoom) * cell.height));
  addChild(scroll, 4, ContentTag);
}

void GameShopView::showExchanges() {
  removeChildByTag(ContentTag);
  eng::Node* content = eng::Node::create();
  eng::Vec2 p = _framePosition;
  float W = _frameSize.width;
  float H = _frameSize.height;
  struct Panel {
    float x;
    const char* icon;
    float iconX;
    const eng::RefVector<ExchangeItem>* offers;
  };
  const Panel panels[] = {
      {-0.27048528f, "shop/icon_diamond2cash.png", -0.2903739f, &_shop->getDiamondToCashItems()},
      {0.12808274f, "shop/icon_cash2diamond.png", 0.12808274f, &_shop->getCashToDiamondItems()},
  };
  std::vector<eng::Label*> amounts;
  for (const Panel& panel : panels) {
    eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("shop/frame_exchange.png");
    if (frame == nullptr) {
      continue;
    }
    frame->setPosition(p + eng::Vec2(panel.x * W, -0.054973546f * H));
    content->addChild(frame, 0);
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(panel.icon)) {
      icon->setPosition(p + eng::Vec2(panel.iconX * W, 0.17063493f * H));
      content->addChild(icon, 1);
    }
    eng::Vec2 at = frame->getPosition();
    eng::Size size = frame->getBoundingBox().size;
    int i = 0;
    for (ExchangeItem* offer : *panel.offers) {
      if (ExchangeItemView* view = ExchangeItemView::create(offer, this)) {
        // Rows start from a height taken from the panel but step by a share of the whole frame: on
        // a frame 1000 high each is 113.8 below the one before. A view that fails leaves its row
        // empty.
        view->setPosition(at.x - 0.45f * size.width, at.y + 0.11358566f * size.height -
                                                         0.11375661f * static_cast<float>(i) * H);
        content->addChild(view, 2);
        amounts.push_back(view->getReceivedLabel());
        amounts.push_back(view->getPaidLabel());
      }
      ++i;
    }
  }
  // Runs once both panels are filled, so that they share a single text size.
  drawAtOneSize(amounts);
  addChild(content, 4, ContentTag);
}

void GameShopView::drawAtOneSize(const std::vector<eng::Label*>& amounts) {
  // The amounts shrank each to its own width: all are drawn as small as the most shrunk,
  // so that the rows and columns read evenly.
  float smallest = 1.0f;
  // Font scales of 1, 0.8 and 0.5 give 0.5 as the smallest and node scales of 0.5, 0.625 and 1, so
  // the three end at half size. Pointers must not be null and font scales must be above 0, as they
  // are divided by; an empty list changes nothing.
  for (eng::Label* label : amounts) {
    smallest = std::min(smallest, label->getFontScale());
  }
  for (eng::Label* label : amounts) {
    label->setScale(smallest / label->getFontScale());
  }
}

void GameShopView::popLabel(eng::Label* label, const std::string& text, const char* armature) {
  eng::AudioEngine::getInstance()->playEffect(BuySound);
  if (label == nullptr) {
    return;
  }
  label->setString(text);
  // A second purchase may come within the 0.45 seconds of the last pop; stopping that one and
  // going back to scale 1 starts the new pop from the normal size.
  label->stopAllActions();
  label->setScale(1.0f);
  label->runAction(
      eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.5f), eng::ScaleTo::create(0.2f, 1.0f)));
  if (eng::Armature* effect = eng::Armature::create(armature)) {
    effect->setScale(0.65f);
    effect->setPosition(label->getPosition());
    if (effect->getAnimation() != nullptr) {
      effect->getAnimation()->playWithIndex(0);
    }
    addChild(effect, 10);
    effect->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.5f), eng::RemoveSelf::create()));
  }
}

// Shows the number it is given and does not read the record, so the caller passes the new total,
// not the amount gained.
void GameShopView::setCashLabelView(float gold) {
  popLabel(getCashLabel(), decimalText(gold), GoldEffect);
}

void GameShopView::setDiamondLabelView(int gems) {
  eng::Log::print("GameShopView::setDiamondLabelView %i", gems);
  popLabel(getDiamondLabel(), std::to_string(gems), GemEffect);
}

// A notice from the shop refreshes the gems alone, sound and effect included, even if their number
// did not change; gold is redrawn through setCashLabelView.
void GameShopView::updateGameShopView() {
  eng::Log::print("GameShopView::updateGameShopView ");
  setDiamondLabelView(IngameManager::getInstance()->getTotalDiamond());
}

} // namespace ozz
