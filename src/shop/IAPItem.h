#pragma once

#include "base/Ref.h"

#include <string>

namespace ozz {

// One gem pack sold through the host's store.
class IAPItem : public eng::Ref {
public:
  // What the store sells: the catalogue's pack identifier, the store's purchase
  // identifier, the price shown and the gems a successful purchase grants.
  struct GemPack {
    const char* iapID;
    int purchaseId;
    float usdCost;
    int gems;
  };
  // The purchase identifier of a pack the store does not sell.
  static constexpr int UnsellablePurchaseId = 10;
  // The rewarded video is reported as a purchase of its own.
  static constexpr int VideoPurchaseId = 16081001;
  static constexpr int VideoGems = 1;

  static const GemPack* findPackByIapID(const std::string& iapID);
  static const GemPack* findPackByPurchaseId(int purchaseId);

  static IAPItem* create();
  bool selfInit() { return true; }

  virtual const std::string& getIapID() const { return _iapID; }
  virtual void setIapID(const std::string& iapID) { _iapID = iapID; }
  // Gems shown on the pack.
  virtual int getQuantity() const { return _quantity; }
  virtual void setQuantity(int quantity) { _quantity = quantity; }
  virtual int getNTimes() const { return _nTimes; }
  virtual void setNTimes(int nTimes) { _nTimes = nTimes; }
  virtual const std::string& getDescription() const { return _description; }
  virtual void setDescription(const std::string& text) { _description = text; }
  virtual const std::string& getVNDescription() const { return _vnDescription; }
  virtual void setVNDescription(const std::string& text) { _vnDescription = text; }

  // UnsellablePurchaseId for a pack the store does not know.
  int getPurchaseID() const;
  // 0 for a pack the store does not know.
  float getUSDCost() const;

private:
  std::string _iapID;
  int _quantity = 0;
  int _nTimes = 0;
  std::string _description;
  std::string _vnDescription;
};

} // namespace ozz
