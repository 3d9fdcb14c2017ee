/*
 * Runs one spin of the bonus wheel from tap to payout. A touch calls startSpin, a random delay
 * later the wheel is told to stop, and its prize callback leads to givePrize, which has the
 * delegate pay before showPrize reads the new balance. Two flags guard the path: one lets the
 * wheel start once per dialog, the other lets the prize be paid once per spin.
 */
#include "scenes/SpinBonusCoinDialogView.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/RemoveSelf.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureDataManager.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "scenes/HomeDelegate.h"
#include "scenes/Roulette.h"

#include <cmath>
#include <string>

namespace ozz {

SpinBonusCoinDialogView* SpinBonusCoinDialogView::create(HomeDelegate* delegate) {
  return eng::createCounted<SpinBonusCoinDialogView>(delegate);
}

bool SpinBonusCoinDialogView::selfInit(HomeDelegate* delegate) {
  // A null delegate is refused here because givePrize calls it without a check.
  if (delegate == nullptr || !BaseDialogView::selfInit()) {
    return false;
  }
  _delegate = delegate;
  // Loaded up front so that givePrize can create the coin animation by name.
  eng::ArmatureDataManager::getInstance()->addArmatureFileInfo("buy_gold/mua_vang_shop.ExportJson");
  eng::Sprite* board = eng::Sprite::createWithSpriteFrameName("board_bg.png");
  if (board == nullptr) {
    return false;
  }
  board->setPosition(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  addChild(board, 1, BodyTag);
  _roulette = Roulette::create("wheel_part", Segments);
  if (_roulette == nullptr) {
    return false;
  }
  // The wheel is a child of the board, so its centre is given in the board's own coordinates.
  _roulette->setPosition(board->getContentSize().width / 2.0f,
                         board->getContentSize().height / 2.0f);
  board->addChild(_roulette);
  _roulette->setPrizeCallback([this](Roulette* roulette) { givePrize(roulette); });

  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  // With the callback returning true, this claims every touch it receives and keeps it from
  // listeners further back. There is no hit test, so a tap beside the wheel starts it too.
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
    startSpin();
    return true;
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, this);
  return true;
}

void SpinBonusCoinDialogView::startSpin() {
  // Nothing here clears the flag, so later taps are still swallowed but do not spin again.
  if (_spun) {
    return;
  }
  _spun = true;
  _roulette->spin();
  _prizeGiven = false;
  float delay = GameUtils::randomMinMax(MinSpinSeconds, MaxSpinSeconds);
  runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this]() {
                                    // If the prize came before the delay ran out, the wheel is
                                    // left alone.
                                    if (!_prizeGiven) {
                                      _roulette->endConstantSpin();
                                    }
                                  })));
}

void SpinBonusCoinDialogView::givePrize(Roulette* roulette) {
  if (_prizeGiven) {
    return;
  }
  // Set before anything is paid, so a repeated callback returns early and cannot pay twice.
  _prizeGiven = true;
  // The wheel's tag serves as the index of the winning segment in the bonus table.
  int index = roulette->getTag();
  eng::Node* board = getDialogView();
  const eng::Size& size = board->getContentSize();
  // The coins are decoration: without the armature the prize is still paid. They remove themselves
  // after 1.5 seconds.
  if (eng::Armature* coins = eng::Armature::create("mua_vang_shop")) {
    coins->setScale(0.65f);
    coins->setPosition(size.width / 2.0f, 0.75f * size.height);
    coins->getAnimation()->playWithIndex(0);
    board->addChild(coins, 10);
    coins->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.5f), eng::RemoveSelf::create()));
  }
  bool paid = index >= 0 && index < static_cast<int>(DailyBonusAmounts.size());
  // Must come before showPrize, which reads the balance from the record and would otherwise show
  // the old sum.
  _delegate->processClickBonus(index);
  if (paid) {
    showPrize(DailyBonusAmounts[static_cast<std::size_t>(index)]);
  }
}

void SpinBonusCoinDialogView::showPrize(int amount) {
  // The prize and the balance it makes stand on a plate over the stopped wheel, whole
  // and opaque until the wheel closes.
  eng::Node* board = getDialogView();
  const eng::Size& size = board->getContentSize();
  eng::LayerColor* plate =
      eng::LayerColor::create(eng::Color4B(26, 15, 8, 255), PrizePlate.width, PrizePlate.height);
  // Centres the plate from its lower left corner: on a board 600 wide, x is 0.5 * (600 - 380) =
  // 110.
  plate->setPosition(0.5f * (size.width - PrizePlate.width),
                     0.5f * (size.height - PrizePlate.height));
  // One above the coins' 10, so the animation plays behind the plate.
  board->addChild(plate, 11, PrizeTag);
  eng::Label* prize =
      eng::Label::createWithBMFont("fonts/font_eatbonus.fnt", "+" + std::to_string(amount));
  // The amount gets a box of 342 by 100 on the 380 by 200 plate.
  prize->fitInto(eng::Size(0.9f * PrizePlate.width, 0.5f * PrizePlate.height));
  prize->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
  prize->setPosition(0.5f * PrizePlate.width, 0.68f * PrizePlate.height);
  // Starts at half size and grows to full size in 0.3 seconds.
  prize->setScale(0.5f);
  prize->runAction(eng::ScaleTo::create(0.3f, 1.0f));
  plate->addChild(prize, 1, PrizeAmountTag);
  // Cash is rounded to the nearest whole number for display.
  eng::Label* balance = eng::Label::createWithBMFont(
      "fonts/font_shop.fnt",
      std::to_string(std::lround(IngameManager::getInstance()->getNowUserCash())));
  balance->fitInto(eng::Size(0.6f * PrizePlate.width, 0.35f * PrizePlate.height));
  // Anchored on its left edge, so a longer balance grows to the right, away from the coin.
  balance->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
  balance->setPosition(0.38f * PrizePlate.width, 0.25f * PrizePlate.height);
  plate->addChild(balance, 1, BalanceTag);
  eng::Sprite* coin = eng::Sprite::create("items/item_506_i.png");
  coin->setScale(0.55f);
  coin->setPosition(0.3f * PrizePlate.width, 0.25f * PrizePlate.height);
  plate->addChild(coin, 1);
}

} // namespace ozz
