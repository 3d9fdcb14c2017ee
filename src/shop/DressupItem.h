#pragma once

#include "base/ObserverList.h"
#include "base/Ref.h"
#include "base/RefVector.h"
#include "shop/DressupItemObserver.h"
#include "shop/DressupType.h"

#include <string>

namespace ozz {

// One hat or shirt of the catalogue. Its state is the look's number in the
// numbering of HatState (hats) or ShirtState (shirts).
class DressupItem : public eng::Ref {
public:
  enum class StateButton : int { TryOn = 1, Equip = 3 };

  static DressupItem* create();
  bool selfInit() { return true; }

  virtual DressupType getType() const { return _type; }
  virtual void setType(DressupType type) { _type = type; }
  virtual int getState() const { return _state; }
  virtual void setState(int state) { _state = state; }
  virtual float getCoinPrice() const { return _coinPrice; }
  virtual void setCoinPrice(float price) { _coinPrice = price; }
  virtual const std::string& getDescription() const { return _description; }
  virtual void setDescription(const std::string& text) { _description = text; }
  virtual const std::string& getVNDescription() const { return _vnDescription; }
  virtual void setVNDescription(const std::string& text) { _vnDescription = text; }
  virtual void registerObserver(DressupItemObserver* observer);
  virtual void removeObserver(DressupItemObserver* observer);
  virtual void notifyObserver();

  bool getIsOwned() const { return _isOwned; }
  // The button follows ownership: Equip when owned, TryOn when not.
  void setIsOwned(bool owned);
  StateButton getStateButton() const { return _stateButton; }
  // Notifies when the state changes.
  void setStateButton(StateButton state);
  // Puts the button back in step with ownership without notifying.
  void resetStateButton();

private:
  DressupType _type = DressupType::Hat;
  int _state = 0;
  float _coinPrice = 0.0f;
  std::string _description;
  std::string _vnDescription;
  bool _isOwned = false;
  StateButton _stateButton = StateButton::TryOn;
  eng::ObserverList<DressupItemObserver> _observers;
};

} // namespace ozz
