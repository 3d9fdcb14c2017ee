#pragma once

#include "base/ObserverList.h"
#include "base/Ref.h"
#include "base/RefVector.h"
#include "shop/ColectItemObserver.h"

#include <string>

namespace ozz {

// One collectable power-up of a shop: what one purchase gives, what it costs and
// how many units the player holds.
class ShopColectItem : public eng::Ref {
public:
  enum class StateButton : int { Disabled = 0, Enabled = 1 };

  static ShopColectItem* create();
  bool selfInit() { return true; }

  virtual int getItemId() const { return _itemId; }
  virtual void setItemId(int itemId) { _itemId = itemId; }
  virtual int getQuantity() const { return _quantity; }
  virtual void setQuantity(int quantity) { _quantity = quantity; }
  virtual int getNTimes() const { return _nTimes; }
  virtual void setNTimes(int nTimes) { _nTimes = nTimes; }
  virtual const std::string& getDescription() const { return _description; }
  virtual void setDescription(const std::string& text) { _description = text; }
  virtual const std::string& getVNDescription() const { return _vnDescription; }
  virtual void setVNDescription(const std::string& text) { _vnDescription = text; }
  virtual void registerObserver(ColectItemObserver* observer);
  virtual void removeObserver(ColectItemObserver* observer);
  virtual void notifyObserver();

  float getCoinPrice() const { return _coinPrice; }
  // A new price also decides, silently, whether the buy button can be pressed
  // with the spendable gold of this moment.
  void setCoinPrice(float price);
  int getNowQuantity() const { return _nowQuantity; }
  // Notifies when the count changes.
  void setNowQuantity(int quantity);
  StateButton getStateButton() const { return _stateButton; }
  // Notifies when the state changes.
  void setStateButton(StateButton state);

  // False when the player's stored counts of this item could not be read: the
  // counts shown are placeholders, so the item is neither sold nor saved.
  bool getStoredCountsKnown() const { return _storedCountsKnown; }
  void setStoredCountsKnown(bool known) { _storedCountsKnown = known; }

  // "shop/col_%i.png" with the item id.
  std::string getThumbFrameName() const;
  // The description in the player's language.
  const char* getNowDescription() const;

private:
  int _itemId = -1;
  int _quantity = 0;
  int _nTimes = 0;
  std::string _description;
  std::string _vnDescription;
  float _coinPrice = 0.0f;
  int _nowQuantity = 0;
  StateButton _stateButton = StateButton::Enabled;
  bool _storedCountsKnown = true;
  eng::ObserverList<ColectItemObserver> _observers;
};

} // namespace ozz
