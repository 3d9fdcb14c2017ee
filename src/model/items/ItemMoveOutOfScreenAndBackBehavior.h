/*
 * Declares a detour in three phases, with a virtual handler for each phase and one more for the
 * finish, so a subclass can change one stage alone. The phase, start point and saved behaviour are
 * members because they must last from one frame to the next.
 */
#pragma once

#include "model/items/ItemMoveBehavior.h"

#include "base/Vec2.h"

namespace ozz {

// Runs off screen, waits, walks back to where it started and resumes the
// movement it had before.
class ItemMoveOutOfScreenAndBackBehavior : public ItemMoveBehavior {
public:
  enum Phase : int { PhaseRun = 0, PhaseWait = 1, PhaseReturn = 2 };

  static ItemMoveOutOfScreenAndBackBehavior* create(float delay);
  ~ItemMoveOutOfScreenAndBackBehavior() override;

  void selfInit(BaseItem* item) override;
  void process(BaseItem* item, float dt) override;
  virtual void processRun(BaseItem* item, float dt);
  virtual void processDelay(BaseItem* item, float dt);
  virtual void processGoBack(BaseItem* item, float dt);
  virtual void processFinish(BaseItem* item, float dt);

  Phase getPhase() const { return _phase; }
  ItemMoveBehavior* getSavedBehavior() const { return _savedBehavior; }

protected:
  explicit ItemMoveOutOfScreenAndBackBehavior(float delay);

  float _delay;
  eng::Vec2 _startPoint;
  // Starts as null, so getSavedBehavior can return null and callers have to check.
  ItemMoveBehavior* _savedBehavior = nullptr;
  float _centreX;
  Phase _phase = PhaseRun;
};

} // namespace ozz
