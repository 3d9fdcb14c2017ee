/*
 * Looks up gem packs in a fixed table by either identifier. An item stores no price or purchase
 * number itself and asks the table for them on each call.
 */
#include "shop/IAPItem.h"

#include <array>

namespace ozz {

namespace {
constexpr std::array<IAPItem::GemPack, 4> kGemPacks{{
    {"1234", 15052601, 0.99f, 5},
    {"1235", 15052602, 1.99f, 10},
    {"1236", 15052603, 2.99f, 20},
    {"1237", 15052604, 3.99f, 40},
}};
} // namespace

// The pointer leads into the constant table, so it stays valid and must not be deleted; null means
// no pack matches.
const IAPItem::GemPack* IAPItem::findPackByIapID(const std::string& iapID) {
  for (const GemPack& pack : kGemPacks) {
    if (iapID == pack.iapID) {
      return &pack;
    }
  }
  return nullptr;
}

const IAPItem::GemPack* IAPItem::findPackByPurchaseId(int purchaseId) {
  for (const GemPack& pack : kGemPacks) {
    if (purchaseId == pack.purchaseId) {
      return &pack;
    }
  }
  return nullptr;
}

IAPItem* IAPItem::create() {
  return eng::createCounted<IAPItem>();
}

int IAPItem::getPurchaseID() const {
  const GemPack* pack = findPackByIapID(_iapID);
  return pack != nullptr ? pack->purchaseId : UnsellablePurchaseId;
}

float IAPItem::getUSDCost() const {
  const GemPack* pack = findPackByIapID(_iapID);
  return pack != nullptr ? pack->usdCost : 0.0f;
}

} // namespace ozz
