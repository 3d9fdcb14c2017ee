/*
 * Keeps one number under an item id and tells observers when it changes. use() and setTarget()
 * both write the value first and notify afterwards, so an observer that reads getTarget() sees the
 * new number. selfInit() stores its starting values without notifying. The frame names are built
 * from the numeric id alone.
 */
#include "model/ChallengeObject.h"

#include "base/RefPtr.h"

#include <cstdio>

namespace ozz {

ChallengeObject* ChallengeObject::create() {
  return eng::createCounted<ChallengeObject>();
}

ChallengeObject* ChallengeObject::create(ItemID id, int value) {
  return eng::createCounted<ChallengeObject>(id, value);
}

bool ChallengeObject::selfInit(ItemID id, int value) {
  _id = id;
  _value = value;
  return true;
}

void ChallengeObject::registerObserver(ChallengeItemObserver* observer) {
  _observers.add(observer);
}

void ChallengeObject::removeObserver(ChallengeItemObserver* observer) {
  _observers.remove(observer);
}

void ChallengeObject::notifyObserver() {
  _observers.notify(this, [&](ChallengeItemObserver* observer) { observer->updateValue(); });
}

bool ChallengeObject::use() {
  // Stepping from 1 to 0 succeeds and notifies; the next call returns false, leaving the value
  // alone and observers untold.
  if (_value < 1) {
    return false;
  }
  --_value;
  notifyObserver();
  return true;
}

void ChallengeObject::setTarget(int value) {
  if (value == _value) {
    return;
  }
  _value = value;
  notifyObserver();
}

std::string ChallengeObject::getIconFrameName() const {
  char name[48];
  std::snprintf(name, sizeof(name), "items/item_%i_i.png", toInt(_id));
  return name;
}

std::string ChallengeObject::getButtonItemNameNormal() const {
  char name[48];
  std::snprintf(name, sizeof(name), "buttons/%i.png", toInt(_id));
  return name;
}

std::string ChallengeObject::getButtonItemNameDisabled() const {
  char name[48];
  std::snprintf(name, sizeof(name), "buttons/%i_disabled.png", toInt(_id));
  return name;
}

} // namespace ozz
