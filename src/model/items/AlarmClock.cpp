/*
 * Runs the clock through a cycle of ringing, hiding and returning. A catch starts two timers and
 * moves the clock while it is unseen; update counts both down, announces the return and then makes
 * the clock catchable again.
 */
#include "model/items/AlarmClock.h"

#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "core/GameUtils.h"
#include "model/Level.h"

namespace ozz {

namespace {
constexpr float HiddenSeconds = 10.0f;
// The showing effect starts a little before the clock is back.
constexpr float EffectSeconds = 9.5f;
} // namespace

AlarmClock* AlarmClock::create() {
  return eng::createCounted<AlarmClock>();
}

AlarmClock::AlarmClock() {
  _randomRotation = false;
  initFromValueTable(ItemID::AlarmClock);
}

bool AlarmClock::selfInit() {
  return true;
}

std::string AlarmClock::getSoundCollision() {
  return "sounds/catched_alarm_clock.ogg";
}

// Returning false without calling the base version leaves the item state as it was, so a blast
// does not end the clock.
bool AlarmClock::performExplode() {
  return false;
}

void AlarmClock::performBeCatchedByWeapon(BaseWeapon*) {
  // While hidden the clock ignores the tool, so the timers cannot be restarted.
  if (!_ready) {
    return;
  }
  eng::RefPtr<AlarmClock> self(this);
  eng::RefPtr<Level> level(getLevel());
  if (level) {
    level->wakeUpChickens();
    _ready = false;
    _hiddenTimer = HiddenSeconds;
    _effectTimer = EffectSeconds;
    setVisible(false);
    // The hiding effect takes the old position, so this must come before the move below.
    level->setEffectFromPoint(getPointOnMap());
    level->applyEffect(LevelEffect::ClockHiding);
    const eng::Vec2 centre = eng::ScreenMetrics::getVisibleOrigin() +
                             eng::Vec2(eng::ScreenMetrics::getVisibleSize().width,
                                       eng::ScreenMetrics::getVisibleSize().height) *
                                 0.5f;
    // The new place is drawn around the middle of the visible area: with the centre at x 512, x
    // falls between 112 and 912.
    setPointOnMapXY(GameUtils::randomMinMax(centre.x - 400.0f, centre.x + 400.0f),
                    GameUtils::randomMinMax(centre.y - 153.6f, centre.y + 153.6f));
  }
  // Raised last because setVisible has already sent and cleared the flags before it.
  _changedFlags |= ItemChangedBeCatched;
  notifyObserver();
}

// No movement of its own. Each timer acts once, on the frame it runs out.
void AlarmClock::update(float dt) {
  // Both timers start together, so this one ends half a second before the clock is visible,
  // already at its new position.
  if (_effectTimer > 0.0f) {
    _effectTimer -= dt;
    if (_effectTimer <= 0.0f) {
      _effectTimer = 0.0f;
      eng::RefPtr<Level> level(getLevel());
      if (level) {
        level->setEffectFromPoint(getPointOnMap());
        level->applyEffect(LevelEffect::ClockShowing);
      }
    }
  }
  if (_hiddenTimer > 0.0f) {
    _hiddenTimer -= dt;
    if (_hiddenTimer <= 0.0f) {
      _hiddenTimer = 0.0f;
      _ready = true;
      setVisible(true);
    }
  }
}

} // namespace ozz
