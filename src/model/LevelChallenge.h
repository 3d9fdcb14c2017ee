#pragma once

#include "base/Ref.h"
#include "base/RefVector.h"
#include "core/ItemID.h"
#include "model/ChallengeObject.h"

namespace ozz {

// An ordered list of counters, at most one entry per object. A level keeps its
// targets in one, the miner his counts in another.
class LevelChallenge : public eng::Ref {
public:
  LevelChallenge() = default;

  static LevelChallenge* create();

  void addChallengeObj(ChallengeObject* object);
  // The first object with the id, or every one when all is set.
  void removeChallengeObj(ItemID id, bool all);
  // The value of the first object with the id, -1 when there is none.
  int getNowTargetOfObjByID(ItemID id) const;
  void setTargetOfObjByID(ItemID id, int value);
  void increaseTargetOfObjByID(ItemID id, int delta);
  // The first object with the id, or none.
  ChallengeObject* getChallengeObjByID(ItemID id) const;
  // Whether the counts in current reach every target here; seconds and touches
  // left are limits, not targets, and are not compared.
  bool checkLevelMission(const LevelChallenge* current) const;

  const eng::RefVector<ChallengeObject>& getChallengeObjs() const { return _objects; }

  bool selfInit() { return true; }

private:
  eng::RefVector<ChallengeObject> _objects;
};

} // namespace ozz
