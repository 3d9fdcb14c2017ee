/*
 * Keeps a list of counters keyed by item id and compares one list with another to decide whether a
 * mission is met. Every lookup goes through getChallengeObjByID, so reads and writes act on the
 * first match and do nothing for an id that is absent.
 */
#include "model/LevelChallenge.h"

namespace ozz {

LevelChallenge* LevelChallenge::create() {
  return eng::createCounted<LevelChallenge>();
}

void LevelChallenge::addChallengeObj(ChallengeObject* object) {
  if (object == nullptr || _objects.contains(object)) {
    return;
  }
  _objects.pushBack(object);
}

void LevelChallenge::removeChallengeObj(ItemID id, bool all) {
  // The index moves on only when nothing was erased, because erasing shifts the next object into
  // slot i.
  for (std::size_t i = 0; i < _objects.size();) {
    if (_objects[i]->getID() == id) {
      _objects.erase(i);
      if (!all) {
        return;
      }
    } else {
      ++i;
    }
  }
}

ChallengeObject* LevelChallenge::getChallengeObjByID(ItemID id) const {
  for (ChallengeObject* object : _objects) {
    if (object->getID() == id) {
      return object;
    }
  }
  return nullptr;
}

int LevelChallenge::getNowTargetOfObjByID(ItemID id) const {
  ChallengeObject* object = getChallengeObjByID(id);
  return object != nullptr ? object->getTarget() : -1;
}

void LevelChallenge::setTargetOfObjByID(ItemID id, int value) {
  if (ChallengeObject* object = getChallengeObjByID(id)) {
    object->setTarget(value);
  }
}

void LevelChallenge::increaseTargetOfObjByID(ItemID id, int delta) {
  if (ChallengeObject* object = getChallengeObjByID(id)) {
    object->setTarget(object->getTarget() + delta);
  }
}

// A counter missing from current reads as -1 and so fails a target of 0 or more. With a target of
// 3, a count of 2 fails and 3 passes; an empty target list passes.
bool LevelChallenge::checkLevelMission(const LevelChallenge* current) const {
  if (current == nullptr) {
    return false;
  }
  for (ChallengeObject* target : _objects) {
    ItemID id = target->getID();
    if (id == ItemID::ChallengeTime || id == ItemID::ChallengeTouches) {
      continue;
    }
    if (current->getNowTargetOfObjByID(id) < target->getTarget()) {
      return false;
    }
  }
  return true;
}

} // namespace ozz
