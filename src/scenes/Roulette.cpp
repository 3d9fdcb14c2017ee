/*
 * Builds a prize wheel and runs it from a steady spin to a stop on a drawn segment. spin starts
 * the constant turn, and endConstantSpin draws the winner and replaces that turn with one that
 * brakes to the matching angle. Timers then call fixTheRoulette, which snaps the wheel into place,
 * and endOfSpin, which reports the prize. While the wheel turns, update bends the needle according
 * to the wheel's angle. Call spin before endConstantSpin, which does nothing without a spin
 * action.
 */
#include "scenes/Roulette.h"

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Animate.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/RepeatForever.h"
#include "actions/RotateTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "core/GameUtils.h"
#include "scenes/MSpinAction.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ozz {

namespace {

constexpr int SpinActionTag = 1;
constexpr float SnapSeconds = 0.5f;

float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Even and odd pegs use two different pictures; frame 0 is the dark one and frame 1 the lit one.
std::string pegFrameName(int peg, int frame) {
  char name[48];
  std::snprintf(name, sizeof name, "luckywheel_peg%d_%d.png", peg % 2 == 0 ? 1 : 2, frame);
  return name;
}

} // namespace

Roulette* Roulette::create(const std::string& name, int segments) {
  return eng::createCounted<Roulette>(name, segments);
}

bool Roulette::init(const std::string& name, int segments) {
  if (segments <= 0 || !eng::Node::selfInit()) {
    return false;
  }
  _name = name;
  _segments = segments;
  // These replace the member defaults from the class, so a new wheel starts with 200 degrees a
  // second and 2 rounds.
  _spinSpeed = ConstantSpinSpeed;
  _spinningRoundNumToStop = RoundsToStop;
  const float a = segmentAngle();

  eng::Sprite* wheelPicture = eng::Sprite::createWithSpriteFrameName("wheel.png");
  if (wheelPicture == nullptr) {
    return false;
  }
  _wheel = eng::Node::create();
  addChild(_wheel.get(), 0);
  wheelPicture->setRotation(a / 4.0f);
  _wheel->addChild(wheelPicture);
  const float wheelHeight = wheelPicture->getContentSize().height;

  for (int i = 0; i < segments; ++i) {
    eng::Sprite* peg = eng::Sprite::createWithSpriteFrameName(pegFrameName(i, 1));
    char coinName[24];
    std::snprintf(coinName, sizeof coinName, "coin%d.png", i % 6);
    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName(coinName);
    if (peg == nullptr || coin == nullptr) {
      return false;
    }
    float pegHeight = peg->getContentSize().height;
    peg->setTag(i % 2);
    peg->setRotation(a * (static_cast<float>(i) + 0.75f));
    // The anchor lies outside the peg, on the wheel's hub, so rotating the peg carries it around
    // the rim. With a wheel 400 high and a peg 20 high it is 210 / 20 = 10.5, which puts the peg's
    // centre 200 from the hub.
    peg->setAnchorPoint(eng::Vec2(0.5f, (wheelHeight + pegHeight) / 2.0f / pegHeight));
    _wheel->addChild(peg);
    _pegs.pushBack(peg);

    float coinHeight = coin->getContentSize().height;
    coin->setRotation(a * (static_cast<float>(i) + 0.25f));
    // The same trick with a smaller radius: the coin's centre sits a third of the wheel's height
    // from the hub.
    coin->setAnchorPoint(eng::Vec2(0.5f, (wheelHeight / 1.5f + coinHeight) / 2.0f / coinHeight));
    _wheel->addChild(coin);
  }

  if (eng::Sprite* centre = eng::Sprite::createWithSpriteFrameName("center.png")) {
    addChild(centre, 1);
  }
  // Chances are percentages and start out equal.
  _probabilities.assign(static_cast<std::size_t>(segments), 100.0f / static_cast<float>(segments));

  _needle = eng::Sprite::createWithSpriteFrameName("luckywheel_needle.png");
  if (_needle == nullptr) {
    return false;
  }
  _needle->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
  // The needle hangs from its top end and overlaps the rim by a tenth of its own height.
  _needle->setPosition(0.0f, wheelHeight / 2.0f + 0.9f * _needle->getContentSize().height);
  addChild(_needle, 2);
  return true;
}

void Roulette::spin() {
  eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
  const int count = static_cast<int>(_pegs.size());
  // A light runs around the rim: each peg lights up in its turn.
  for (int i = 0; i < count; ++i) {
    eng::SpriteFrame* dark = cache->getSpriteFrameByName(pegFrameName(i, 0));
    eng::SpriteFrame* lit = cache->getSpriteFrameByName(pegFrameName(i, 1));
    // Every peg gets count + 3 frames, which keeps the loops in step. With 12 pegs, peg 11 is lit
    // in frames 1 to 3 and peg 0 in frames 12 to 14, so the light runs from the last peg to the
    // first.
    std::vector<eng::SpriteFrame*> frames(static_cast<std::size_t>(count - i), dark);
    frames.insert(frames.end(), 3, lit);
    frames.insert(frames.end(), static_cast<std::size_t>(i), dark);
    eng::Sprite* peg = _pegs.at(static_cast<std::size_t>(i));
    peg->stopAllActions();
    peg->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, 0.05f))));
  }
  // A spin that is still running is stopped first, otherwise two actions would set the wheel's
  // angle.
  _wheel->stopActionByTag(SpinActionTag);
  _spinAction = MSpinAction::create(_spinSpeed, 0.0f);
  _spinAction->setTag(SpinActionTag);
  _wheel->runAction(_spinAction.get());
  // MSpinAction lowers the speed before it turns, which loses half a frame of travel: about 1.7
  // degrees at speed 200 and 60 frames a second. The 1.8 added here roughly makes up for that.
  _extraStop = 0.009f * _spinSpeed;
  scheduleUpdate();
}

// With chances of 50, 30 and 20, a draw of 60 passes over the sum 50 and stops at 80, giving
// segment 1.
int Roulette::chooseSegment(float x) const {
  float sum = 0.0f;
  for (int i = 0; i < _segments; ++i) {
    sum += _probabilities[static_cast<std::size_t>(i)];
    if (sum > x) {
      return i;
    }
  }
  return _segments - 1;
}

// With 12 segments of 30 degrees, winner 3 and jitter 10, the target is 720 + 10 + 240 + 15 = 985.
// That is 265 within a turn, for which segmentUnderNeedle gives 3 again.
float Roulette::stopTarget(int chosen, int jitter) const {
  const float a = segmentAngle();
  return static_cast<float>(_spinningRoundNumToStop) * 360.0f + static_cast<float>(jitter) +
         a * static_cast<float>(_segments - 1 - chosen) + a / 2.0f;
}

int Roulette::segmentUnderNeedle(float wheelRotation) const {
  const float a = segmentAngle();
  // A segment begins a quarter of its width before its multiple of the angle, hence the shift. The
  // sum can pass 360, which the modulo below brings back to segment 0.
  float underNeedle = wrapDegrees(-wheelRotation) + 0.25f * a;
  return static_cast<int>(std::floor(underNeedle / a)) % _segments;
}

void Roulette::endConstantSpin() {
  if (!_spinAction) {
    return;
  }
  const float a = segmentAngle();
  // Reseeded here, so the draw never depends on whether the host seeded the generator.
  srand48(static_cast<long>(GameUtils::clockSeed()));
  // Gives 0.0 to 99.9 in steps of 0.1.
  float x = static_cast<float>(lrand48() % 1000) / 10.0f;
  _chosen = chooseSegment(x);
  setTag(_chosen);
  // Drawn in tenths and cut to whole degrees: segments of 30 degrees give 0 to 29, which stays
  // inside the winner's span. The minimum of 1 prevents a modulo by zero on very narrow segments.
  int jitterRange = std::max(1, static_cast<int>(std::floor(10.0f * a)));
  int jitter = static_cast<int>(lrand48() % jitterRange) / 10;
  float remaining = stopTarget(_chosen, jitter) - _wheel->getRotation();
  float speed = _spinAction->getSpinSpeed();

  _wheel->stopActionByTag(SpinActionTag);
  // Constant braking from speed v over a distance d needs v * v / (2 * d).
  _spinAction = MSpinAction::create(speed, -speed * speed / (2.0f * (remaining + _extraStop)));
  _spinAction->setStopWhenSpeedZero(true);
  _spinAction->setTag(SpinActionTag);
  _wheel->runAction(_spinAction.get());

  if (_prizeCallback) {
    // The average speed while braking is half the initial one, so 785 degrees at speed 200 take
    // 7.85 seconds. The snap and the prize are only scheduled if the callback was set before this
    // point.
    float stopSeconds = 2.0f * remaining / speed;
    runAction(eng::Sequence::create(eng::DelayTime::create(stopSeconds + 0.2f),
                                    eng::CallFunc::create([this]() { fixTheRoulette(this); }),
                                    eng::DelayTime::create(2.3f),
                                    eng::CallFunc::create([this]() { endOfSpin(this); })));
  }
}

void Roulette::fixTheRoulette(eng::Node*) {
  _wheel->stopActionByTag(SpinActionTag);
  // update sets the needle's angle each frame and would fight the rotation back to 0 below.
  unscheduleUpdate();
  const float a = segmentAngle();
  _wheel->runAction(eng::RotateTo::create(SnapSeconds, 360.0f - a * static_cast<float>(_chosen)));
  _needle->runAction(eng::RotateTo::create(SnapSeconds, 0.0f));
  eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
  for (std::size_t i = 0; i < _pegs.size(); ++i) {
    int peg = static_cast<int>(i);
    std::vector<eng::SpriteFrame*> frames = {cache->getSpriteFrameByName(pegFrameName(peg, 0)),
                                             cache->getSpriteFrameByName(pegFrameName(peg, 1))};
    eng::Sprite* sprite = _pegs.at(i);
    sprite->stopAllActions();
    sprite->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, 0.1f))));
  }
}

void Roulette::endOfSpin(eng::Node*) {
  if (_prizeCallback) {
    _prizeCallback(this);
  }
}

void Roulette::setProbabilityDistribution(const std::vector<float>& probabilities) {
  // chooseSegment indexes this list by segment, so a list of another length is refused and the old
  // chances stay.
  if (static_cast<int>(probabilities.size()) != _segments) {
    eng::Log::warning("Roulette %s needs %d probabilities, got %zu", _name.c_str(), _segments,
                      probabilities.size());
    return;
  }
  _probabilities = probabilities;
}

void Roulette::setPrizeCallback(PrizeCallback callback) {
  _prizeCallback = std::move(callback);
}

void Roulette::update(float) {
  const float a = segmentAngle();
  // Measures how far the wheel is from the nearest multiple of the segment angle. With 30 degrees
  // per segment, a wheel at 55 gives 25, folded to 5, and the needle turns to -20; halfway between
  // multiples it reaches its furthest, -60.
  float c = std::fmod(wrapDegrees(_wheel->getRotation()), a);
  if (c > a / 2.0f) {
    c = a - c;
  }
  _needle->setRotation(-(120.0f / a) * c);
}

} // namespace ozz
