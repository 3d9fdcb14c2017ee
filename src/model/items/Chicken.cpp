/*
 * Runs a short laying cycle on two timers. wakeUp starts both, and update counts them down: the
 * first one plays the laying animation through performProduce, the second one calls layEggs and
 * puts the chicken back to sleep. Outside that cycle update does nothing, and neither the tool nor
 * a bomb can remove the chicken.
 */
#include "model/items/Chicken.h"

#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "core/GameUtils.h"
#include "model/Level.h"
#include "model/items/ItemMoveForceBehavior.h"

namespace ozz {

Chicken* Chicken::create() {
  return eng::createCounted<Chicken>();
}

Chicken::Chicken() {
  _animationType = ItemAnimationTypeSkeletal;
  _speed = 0.0f;
  initFromValueTable(ItemID::Chicken);
}

bool Chicken::selfInit() {
  return true;
}

bool Chicken::shouldBeCatchedByWeapon(BaseWeapon*) {
  return false;
}

int Chicken::getZOrder() {
  return 2;
}

std::string Chicken::getSpriteFrameName() {
  return "items/item_606.png";
}

bool Chicken::getAnimationLoop() {
  return getAnimationState() != ItemAnimationProduce;
}

std::string Chicken::getSpinePathOfJson() {
  return "spine/chicken/gadetrung.json";
}

std::string Chicken::getSpinePathOfAtlas() {
  return "spine/chicken/gadetrung.atlas";
}

std::string Chicken::getSpineState() {
  return getAnimationState() == ItemAnimationProduce ? "anim_detrung" : "anim_ngu";
}

float Chicken::getSpineScale() {
  return 0.5f;
}

int Chicken::getSpineTrackIndex() {
  return getAnimationState() == ItemAnimationProduce ? 1 : 0;
}

bool Chicken::performExplode() {
  return false;
}

void Chicken::performProduce() {
  _animationState = ItemAnimationProduce;
  // The bits go in before the notification, so observers find both the production and the new
  // animation.
  _changedFlags |= ItemChangedProduced | ItemChangedAnimation;
  notifyObserver();
}

int Chicken::getNumEggPerProducing() {
  return _numEggPerProducing;
}

void Chicken::setNumEggPerProducing(int count) {
  _numEggPerProducing = count;
}

float Chicken::getFloorYMin() {
  return _floorYMin;
}

void Chicken::setFloorYMin(float y) {
  _floorYMin = y;
}

float Chicken::getFloorYMax() {
  return _floorYMax;
}

void Chicken::setFloorYMax(float y) {
  _floorYMax = y;
}

ItemID Chicken::generateEggTypeId() {
  return ItemID::GoldenEgg;
}

float Chicken::generateEggFloorY() {
  // Picks a height evenly between the two limits: with 50 and 300, a draw of 0.5 gives 50 + 0.5 *
  // 250 = 175.
  return _floorYMin + GameUtils::randomMinMax(0.0f, 1.0f) * (_floorYMax - _floorYMin);
}

bool Chicken::isWakeUp() {
  return _awake;
}

void Chicken::wakeUp() {
  // A second call during a cycle is ignored; otherwise it would restart the timers and put off the
  // eggs.
  if (_awake) {
    return;
  }
  _awake = true;
  _productionTimer = GameUtils::randomMinMax(0.1f, 0.8f);
  // Both timers run from the same moment, so the eggs come 1 second after the animation starts: a
  // draw of 0.5 gives 0.5 and 1.5.
  _eggTimer = _productionTimer + 1.0f;
}

// The chicken has no movement of its own. Each timer acts once, on the frame it
// runs out, however long the frame.
void Chicken::update(float dt) {
  if (!_awake) {
    return;
  }
  if (_productionTimer > 0.0f) {
    _productionTimer -= dt;
    if (_productionTimer <= 0.0f) {
      _productionTimer = 0.0f;
      performProduce();
    }
  }
  if (_eggTimer > 0.0f) {
    _eggTimer -= dt;
    if (_eggTimer <= 0.0f) {
      _eggTimer = 0.0f;
      layEggs();
      // Cleared only after laying, so a wakeUp call made while the eggs are being laid has no
      // effect.
      _awake = false;
      performAnimate(ItemAnimationIdle);
    }
  }
}

void Chicken::layEggs() {
  eng::RefPtr<Level> level(getLevel());
  // Without a level no eggs are laid, but update still ends the cycle.
  if (!level) {
    return;
  }
  eng::RefPtr<Chicken> self(this);
  const float width = eng::ScreenMetrics::getVisibleSize().width;
  for (int i = 0; i < _numEggPerProducing; ++i) {
    BaseItem* egg = BaseItem::create(generateEggTypeId());
    if (egg == nullptr) {
      continue;
    }
    // Set before the push, so the egg enters the level at the chicken's place and not at the
    // origin.
    egg->setPointOnMap(getPointOnMap());
    level->pushItemObject(egg);
    float r1 = GameUtils::randomMinMax(0.0f, 1.0f);
    float r2 = GameUtils::randomMinMax(0.0f, 1.0f);
    eng::Vec2 acceleration(0.0f, -196.0f - r1 * 98.0f);
    // The sideways speed is a quarter of the distance to a random x on the screen. With width 800,
    // a draw of 0.5 and the chicken at 200, it is 0.25 * (400 - 200) = 50. The upward 300 is then
    // worn down by a pull of 196 to 294.
    eng::Vec2 velocity(0.25f * (r2 * width - getPointOnMapX()), 300.0f);
    egg->setMoveBehavior(ItemMoveForceBehavior::create(acceleration, velocity, generateEggFloorY()),
                         false);
  }
}

} // namespace ozz
