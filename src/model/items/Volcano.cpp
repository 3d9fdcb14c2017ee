/*
 * Erupts on a timer and throws random products into the level. update() runs two countdowns:
 * _delayTimer until the next eruption and _produceTimer until the animation returns to idle. Each
 * eruption calls performProduce(), which draws a count, creates the items and gives each its own
 * flight before handing it to the level.
 */
#include "model/items/Volcano.h"

#include "base/RefPtr.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "model/Level.h"
#include "model/items/ItemMoveForceBehavior.h"

namespace ozz {

Volcano* Volcano::create() {
  return eng::createCounted<Volcano>();
}

Volcano::Volcano()
    : _productTypes(VolcanoProducts.begin(), VolcanoProducts.end()),
      _productWeights(VolcanoProductWeights.begin(), VolcanoProductWeights.end()) {
  // The identifier is set without initFromValueTable(), so no table row is read for weight and
  // gold.
  _id = ItemID::Volcano;
  _animationType = ItemAnimationTypeArmature;
}

bool Volcano::selfInit() {
  return true;
}

bool Volcano::shouldBeCatchedByWeapon(BaseWeapon*) {
  return false;
}

int Volcano::getZOrder() {
  return 2;
}

std::string Volcano::getSpriteFrameName() {
  return "items/item_110.png";
}

std::string Volcano::getArmatureAnimationName() {
  return "nuilua";
}

int Volcano::getArmatureAnimationIndex() {
  return getAnimationState() == ItemAnimationProduce ? 1 : 0;
}

// Does nothing and reports false, so an explosion leaves the volcano standing.
bool Volcano::performExplode() {
  return false;
}

// No movement of its own. The delay timer starts at 0, so a volcano erupts on
// its first frame.
void Volcano::update(float dt) {
  if (_delayTimer <= 0.0f) {
    // Keeps the volcano alive through the calls below, because its timers are written after them.
    eng::RefPtr<Volcano> self(this);
    performProduce();
    performAnimate(ItemAnimationProduce);
    _produceTimer = _produceTime;
    // With the default bounds of 8 and 15, a draw of 0.5 gives 11.5 s; equal bounds need no draw.
    _delayTimer = _produceDelayTimeMin == _produceDelayTimeMax
                      ? _produceDelayTimeMin
                      : _produceDelayTimeMin + GameUtils::randomMinMax(0.0f, 1.0f) *
                                                   (_produceDelayTimeMax - _produceDelayTimeMin);
  } else {
    _delayTimer -= dt;
  }
  // This also runs in the frame of the eruption, so with a dt of 0.1 the default 3 s is at 2.9 s
  // when that frame ends.
  if (_produceTimer > 0.0f) {
    _produceTimer -= dt;
    if (_produceTimer <= 0.0f) {
      _produceTimer = 0.0f;
      performAnimate(ItemAnimationIdle);
    }
  }
}

int Volcano::drawProduceCount() const {
  // Equal or reversed bounds give the minimum, which also keeps the argument of randomIndex()
  // above zero.
  if (_produceCountMax <= _produceCountMin) {
    return _produceCountMin;
  }
  return _produceCountMin + GameUtils::randomIndex(_produceCountMax - _produceCountMin);
}

void Volcano::performProduce() {
  eng::RefPtr<Level> level(getLevel());
  // Without a level or product types nothing is thrown, yet update() still plays the animation and
  // restarts both timers.
  if (!level || _productTypes.empty()) {
    return;
  }
  const int count = drawProduceCount();
  for (int i = 0; i < count; ++i) {
    BaseItem* product =
        BaseItem::create(GameUtils::getRandomItemID(_productTypes, _productWeights));
    if (product == nullptr) {
      // A product that could not be created uses up its place in the count.
      continue;
    }
    product->setPointOnMap(getPointOnMap());
    product->setSpeed(50.0f + GameUtils::randomMinMax(0.0f, 1.0f) * 100.0f);
    // The pull is negative while the launch speed vy is positive; a draw of 0.5 gives -245.
    const eng::Vec2 acceleration(0.0f, -196.0f - GameUtils::randomMinMax(0.0f, 1.0f) * 98.0f);
    const float vx = GameUtils::randomMinMax(-200.0f, 200.0f);
    const float vy = GameUtils::randomMinMax(300.0f, 500.0f);
    // Each product gets its own floor: with the defaults of 100 and 500, a draw of 0.25 gives 200.
    const float floorY =
        _produceMinY + GameUtils::randomMinMax(0.0f, 1.0f) * (_produceMaxY - _produceMinY);
    product->setMoveBehavior(ItemMoveForceBehavior::create(acceleration, eng::Vec2(vx, vy), floorY),
                             false);
    level->pushItemObject(product);
  }
}

std::vector<ItemID> Volcano::getProductTypes() {
  return _productTypes;
}

// Leaves the weights alone; both lists go into getRandomItemID() together, so replace them as a
// pair.
void Volcano::setProductTypes(std::vector<ItemID> types) {
  _productTypes = std::move(types);
}

std::vector<float> Volcano::getProductWeights() {
  return _productWeights;
}

void Volcano::setProductWeights(std::vector<float> weights) {
  _productWeights = std::move(weights);
}

float Volcano::getProduceTime() {
  return _produceTime;
}

// Applies from the next eruption, as a countdown already running is not changed.
void Volcano::setProduceTime(float seconds) {
  _produceTime = seconds;
}

float Volcano::getProduceDelayTimeMin() {
  return _produceDelayTimeMin;
}

void Volcano::setProduceDelayTimeMin(float seconds) {
  _produceDelayTimeMin = seconds;
}

float Volcano::getProduceDelayTimeMax() {
  return _produceDelayTimeMax;
}

void Volcano::setProduceDelayTimeMax(float seconds) {
  _produceDelayTimeMax = seconds;
}

int Volcano::getProduceCountMin() {
  return _produceCountMin;
}

void Volcano::setProduceCountMin(int count) {
  _produceCountMin = count;
}

int Volcano::getProduceCountMax() {
  return _produceCountMax;
}

void Volcano::setProduceCountMax(int count) {
  _produceCountMax = count;
}

float Volcano::getProduceMinY() {
  return _produceMinY;
}

void Volcano::setProduceMinY(float y) {
  _produceMinY = y;
}

float Volcano::getProduceMaxY() {
  return _produceMaxY;
}

void Volcano::setProduceMaxY(float y) {
  _produceMaxY = y;
}

} // namespace ozz
