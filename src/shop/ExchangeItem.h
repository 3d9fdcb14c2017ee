#pragma once

#include "base/ObserverList.h"
#include "base/Ref.h"
#include "base/RefVector.h"
#include "shop/ExchangeItemObserver.h"
#include "shop/ExchangeType.h"

namespace ozz {

// One exchange offer between gems and gold.
class ExchangeItem : public eng::Ref {
public:
  static ExchangeItem* create();
  bool selfInit() { return true; }

  virtual ExchangeType getType() const { return _type; }
  virtual void setType(ExchangeType type) { _type = type; }
  virtual int getExchangeId() const { return _exchangeId; }
  virtual void setExchangeId(int exchangeId) { _exchangeId = exchangeId; }
  // Gems paid (DiamondToCash) or received (CashToDiamond).
  virtual int getDiamond() const { return _diamond; }
  virtual void setDiamond(int diamond) { _diamond = diamond; }
  // Gold received (DiamondToCash) or paid (CashToDiamond).
  virtual float getCash() const { return _cash; }
  virtual void setCash(float cash) { _cash = cash; }
  virtual void registerObserver(ExchangeItemObserver* observer);
  virtual void removeObserver(ExchangeItemObserver* observer);
  virtual void notifyObserver();

  const char* getTextBgImg() const;
  // The button shows what is paid: gems for DiamondToCash, gold otherwise.
  const char* getBuyBtnImg() const;

private:
  ExchangeType _type = ExchangeType::DiamondToCash;
  int _exchangeId = -1;
  int _diamond = 0;
  float _cash = 0.0f;
  eng::ObserverList<ExchangeItemObserver> _observers;
};

} // namespace ozz
