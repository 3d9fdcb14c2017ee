/*
 * Lets a bot play one level step by step, then turns the end state into a printed line and an exit
 * status. A single float carries the phase: negative while the bot still plays, then the seconds
 * since it finished, so the finished and tallied queries need no flags of their own. Stepping has
 * to go on after the finish, or that count never reaches the tally's time. The report reads the
 * mission flag and the challenge counts from the level.
 */
#include "AutoplayRun.h"

#include "2d/Scene.h"
#include "core/IngameManager.h"
#include "model/BaseCharacter.h"
#include "model/ChallengeObject.h"
#include "model/Level.h"
#include "model/LevelChallenge.h"
#include "shop/LevelShop.h"
#include "shop/ShopColectItem.h"

#include <algorithm>
#include <cstdio>

namespace ozz {

AutoplayRun::AutoplayRun(LevelScene* scene, bool takeSecondChance)
    : _scene(scene), _bot(scene), _levelBonus(static_cast<int>(scene->getLevel()->getBonusCoin())) {
  _bot.setTakeSecondChance(takeSecondChance);
}

LevelScene* AutoplayRun::levelOf(eng::Scene* scene) {
  if (scene == nullptr || scene->getChildren().empty()) {
    return nullptr;
  }
  return dynamic_cast<LevelScene*>(scene->getChildren().at(0));
}

void AutoplayRun::step(float dt) {
  if (isFinished()) {
    // At 1/60 s a step, the three-second tally takes about 180 further steps.
    _finishedFor += dt;
    return;
  }
  _bot.step();
  if (_bot.isFinished()) {
    _finishedFor = 0.0f;
  }
}

int AutoplayRun::report(float playedSeconds) const {
  if (!isFinished()) {
    std::printf("unfinished after %.0f s\n", static_cast<double>(playedSeconds));
    return 2;
  }
  BaseCharacter* miner = _scene->getCharacter();
  Level* level = _scene->getLevel();
  LevelChallenge* targets = level->getLevelChallenge();
  LevelChallenge* progress = miner->getProgressChallenge();
  bool won = miner->getPassMission();
  std::printf("%s gold %d/%d", won ? "won" : "lost",
              progress->getNowTargetOfObjByID(ItemID::ChallengeGold),
              targets->getNowTargetOfObjByID(ItemID::ChallengeGold));
  for (ChallengeObject* target : targets->getChallengeObjs()) {
    ItemID id = target->getID();
    // Gold already stands at the head of the line; time and touches are left out of the item list.
    if (id == ItemID::ChallengeGold || id == ItemID::ChallengeTime ||
        id == ItemID::ChallengeTouches) {
      continue;
    }
    // A negative count is printed as 0: -1 against a target of 5 reads 0/5.
    std::printf(" item %d %d/%d", toInt(id), std::max(0, progress->getNowTargetOfObjByID(id)),
                target->getTarget());
  }
  if (IngameManager::getInstance()->getModeGame() == GameMode::Arcade) {
    // What the win paid into the purse, of which the level's own bonus, and what
    // the level shop asked: the figures the campaign's purse report adds up.
    int coins = won ? static_cast<int>(level->getBonusCoin()) : 0;
    // The bonus was read in the constructor, before any step, while coins is read now, so the two
    // can differ.
    std::printf(" coins %d bonus %d offers", coins, won ? _levelBonus : 0);
    if (LevelShop* shop = _scene->getLevelShop()) {
      for (ShopColectItem* offer : shop->getItems()) {
        std::printf(" %d", static_cast<int>(offer->getCoinPrice()));
      }
    }
  }
  std::printf("\n");
  return won ? 0 : 1;
}

} // namespace ozz
