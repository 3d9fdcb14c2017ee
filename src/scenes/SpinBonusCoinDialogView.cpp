#include "scenes/SpinBonusCoinDialogView.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeOut.h"
#include "actions/RemoveSelf.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureDataManager.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "scenes/HomeDelegate.h"
#include "scenes/Roulette.h"

#include <string>

namespace ozz {

SpinBonusCoinDialogView* SpinBonusCoinDialogView::create(HomeDelegate* delegate) {
  return eng::createCounted<SpinBonusCoinDialogView>(delegate);
}

bool SpinBonusCoinDialogView::selfInit(HomeDelegate* delegate) {
  if (delegate == nullptr || !BaseDialogView::selfInit()) {
    return false;
  }
  _delegate = delegate;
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
  _roulette->setPosition(board->getContentSize().width / 2.0f,
                         board->getContentSize().height / 2.0f);
  board->addChild(_roulette);
  _roulette->setPrizeCallback([this](Roulette* roulette) { givePrize(roulette); });

  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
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
  if (_spun) {
    return;
  }
  _spun = true;
  _roulette->spin();
  _prizeGiven = false;
  float delay = GameUtils::randomMinMax(MinSpinSeconds, MaxSpinSeconds);
  runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this]() {
                                    if (!_prizeGiven) {
                                      _roulette->endConstantSpin();
                                    }
                                  })));
}

void SpinBonusCoinDialogView::givePrize(Roulette* roulette) {
  if (_prizeGiven) {
    return;
  }
  _prizeGiven = true;
  int index = roulette->getTag();
  eng::Node* board = getDialogView();
  const eng::Size& size = board->getContentSize();
  if (eng::Armature* coins = eng::Armature::create("mua_vang_shop")) {
    coins->setScale(0.65f);
    coins->setPosition(size.width / 2.0f, 0.75f * size.height);
    coins->getAnimation()->playWithIndex(0);
    board->addChild(coins, 10);
    coins->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.5f), eng::RemoveSelf::create()));
  }
  if (index >= 0 && index < static_cast<int>(DailyBonusAmounts.size())) {
    eng::Label* amount = eng::Label::createWithBMFont(
        "fonts/font_eatbonus.fnt",
        std::to_string(DailyBonusAmounts[static_cast<std::size_t>(index)]));
    amount->setPosition(size.width / 2.0f, 0.65f * size.height);
    board->addChild(amount, 11);
    amount->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::FadeOut::create(1.5f), eng::ScaleTo::create(0.5f, 3.0f)),
        eng::DelayTime::create(0.75f), eng::RemoveSelf::create()));
  }
  _delegate->processClickBonus(index);
}

} // namespace ozz
