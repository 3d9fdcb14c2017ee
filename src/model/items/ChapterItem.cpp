/*
 * Builds its picture name and physics key from the current level number and stays put when a bomb
 * goes off.
 */
#include "model/items/ChapterItem.h"

#include "core/IngameManager.h"

#include <cstdio>

namespace ozz {

namespace {
std::string withNowLevel(const char* format) {
  char buffer[64];
  // The format must contain exactly one int conversion. At level 4 an uncaught item gets
  // items/item_301_4_s.png.
  std::snprintf(buffer, sizeof buffer, format, IngameManager::getInstance()->getNowLevel());
  return buffer;
}
} // namespace

ChapterItem* ChapterItem::create() {
  return eng::createCounted<ChapterItem>();
}

ChapterItem::ChapterItem() {
  initFromValueTable(ItemID::ChapterItem);
}

bool ChapterItem::selfInit() {
  return true;
}

std::string ChapterItem::getSpriteFrameName() {
  return withNowLevel(getItemState() == ItemStateCatched ? "items/item_301_%i.png"
                                                         : "items/item_301_%i_s.png");
}

std::string ChapterItem::getPhysicsKey() {
  return withNowLevel("item_301_%i.png");
}

bool ChapterItem::performExplode() {
  // Refuses the explosion, so a blast cannot destroy it.
  return false;
}

} // namespace ozz
