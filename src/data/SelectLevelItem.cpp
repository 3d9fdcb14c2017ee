/*
 * Describes one level button and picks its pictures by comparing its id with the player's valid
 * level. The paths are worked out on each call, so a level opened meanwhile shows up at the next
 * request.
 */
#include "data/SelectLevelItem.h"

#include "core/IngameManager.h"

namespace ozz {

SelectLevelItem* SelectLevelItem::create() {
  return eng::createCounted<SelectLevelItem>();
}

SelectLevelItem* SelectLevelItem::create(int id, SelectLevelType type,
                                         const eng::Vec2& pointOnMap) {
  return eng::createCounted<SelectLevelItem>(id, type, pointOnMap);
}

bool SelectLevelItem::selfInit(int id, SelectLevelType type, const eng::Vec2& pointOnMap) {
  _id = id;
  _type = type;
  _pointOnMap = pointOnMap;
  return true;
}

std::string SelectLevelItem::getPathOfNormalImg() const {
  // The valid level itself counts as open: with 7, ids up to 7 are open and 8 is not.
  bool open = getID() <= IngameManager::getInstance()->getValidUserLevel();
  if (getType() == SelectLevelType::Main) {
    // An open main level shows its highlighted picture at rest.
    return open ? "select_level/selected_main_level.png" : "select_level/invisible_main_level.png";
  }
  return open ? "select_level/normal_level.png" : "select_level/invisible_normal_level.png";
}

std::string SelectLevelItem::getPathOfSelectedImg() const {
  bool open = getID() <= IngameManager::getInstance()->getValidUserLevel();
  // Main levels swap the roles: the plain picture marks the selection, while a locked button looks
  // the same in both states.
  if (getType() == SelectLevelType::Main) {
    return open ? "select_level/main_level.png" : "select_level/invisible_main_level.png";
  }
  return open ? "select_level/selected_normal_level.png"
              : "select_level/invisible_normal_level.png";
}

} // namespace ozz
