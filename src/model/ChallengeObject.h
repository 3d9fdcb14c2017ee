#pragma once

#include "base/ObserverList.h"
#include "base/Ref.h"
#include "base/RefVector.h"
#include "core/ItemID.h"
#include "model/ChallengeItemObserver.h"

#include <string>

namespace ozz {

// One observable counter: a target of the level, a count of the miner, or the
// quantity left of a power-up button.
class ChallengeObject : public eng::Ref {
public:
  ChallengeObject() = default;

  static ChallengeObject* create();
  static ChallengeObject* create(ItemID id, int value);

  virtual ItemID getID() const { return _id; }
  virtual void setID(ItemID id) { _id = id; }
  virtual void registerObserver(ChallengeItemObserver* observer);
  virtual void removeObserver(ChallengeItemObserver* observer);
  virtual void notifyObserver();
  // Takes one off the quantity; false when none is left.
  virtual bool use();

  int getTarget() const { return _value; }
  // Notifies only when the value really changes.
  void setTarget(int value);
  std::string getIconFrameName() const;
  std::string getButtonItemNameNormal() const;
  std::string getButtonItemNameDisabled() const;

  std::size_t getObserverCount() const { return _observers.size(); }

  bool selfInit() { return true; }
  bool selfInit(ItemID id, int value);

private:
  ItemID _id = ItemID::None;
  int _value = 0;
  eng::ObserverList<ChallengeItemObserver> _observers;
};

} // namespace ozz
