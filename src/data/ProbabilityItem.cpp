/*
 * Builds the counted record of one random-bag outcome: create() hands its arguments to
 * eng::createCounted, and selfInit() stores the odds as given, without checking their range.
 */
#include "data/ProbabilityItem.h"

namespace ozz {

ProbabilityItem* ProbabilityItem::create() {
  return eng::createCounted<ProbabilityItem>();
}

ProbabilityItem* ProbabilityItem::create(ItemID id, float normalRate, float luckyRate, bool reuse) {
  return eng::createCounted<ProbabilityItem>(id, normalRate, luckyRate, reuse);
}

bool ProbabilityItem::selfInit(ItemID id, float normalRate, float luckyRate, bool reuse) {
  _id = id;
  _normalRate = normalRate;
  _luckyRate = luckyRate;
  _isReuse = reuse;
  return true;
}

} // namespace ozz
