#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Singleton.h"
#include "base/Vec2.h"
#include "core/ItemID.h"
#include "tmx/TMXPropertyValue.h"

#include <set>
#include <string>

namespace pugi {
class xml_node;
}

namespace ozz {

class BaseCharacter;
class BaseItem;
class Level;
class LevelShop;

// The tile property "type_move": how an item of the map moves on its own.
enum class ItemMovingType : int {
  LeftRight = 1,
  Zigzag = 2,
  Curve = 3,
  Diagonal = 4,
};

// The tile property "type_equip": what an item of the map starts out carrying.
enum class ItemEquipType : int {
  Diamond = 1,
};

// Builds the play model of one level from its two files: the XML (settings,
// targets, shop offer, random-bag odds, buttons) and the TMX map that places the
// items. Keeps what it built last until the next load.
// destroyInstance() drops the instance and what it holds (tests).
class LevelDataManager : public eng::Ref, public eng::Singleton<LevelDataManager> {
public:
  // The map is read as 16-point cells of a world this wide, centred on the screen.
  static constexpr float CellSize = 16.0f;
  static constexpr float WorldWidth = 1600.0f;
  static constexpr float WorldHeight = 768.0f;

  // Drops the previous level and builds the current one (arcade or classic by the
  // player's mode). False when a file is missing or malformed: one log line names
  // the file and nothing is held, so the caller can report it and leave.
  bool loadLevelData();
  void cleanOldLevelData();

  bool loadLevelDataFromXml(int level);
  // Takes the text of a level XML file; `origin` names it in log lines.
  bool parseLevelDataFromXML(const std::string& text, const std::string& origin = "(level xml)");
  bool loadLevelDataFromTiledmap(int level);

  eng::Vec2 convertCoordinateTiledMap2Game(int column, int row) const;
  void setBehaviorForItem(BaseItem* item, const eng::TMXProperties& properties);
  void setTypeMoveForItem(BaseItem* item, ItemMovingType type);
  void setTypeEquipForItem(BaseItem* item, ItemEquipType type);
  void setBehaviorForTheMole(BaseItem* mole, ItemID bring);
  void setBehaviorForTheLava(BaseItem* lava);
  void setBehaviorForTheShark(BaseItem* shark);
  void addDragon();

  // After an arcade level: stores what is left of the power-ups the miner carried.
  void saveDataToDB(bool passed);

  Level* getLevel() const { return _level.get(); }
  BaseCharacter* getCharacter() const { return _character.get(); }
  LevelShop* getLevelShop() const { return _levelShop.get(); }

  static std::string xmlPathOfLevel(bool arcade, int level);
  static std::string tmxPathOfLevel(bool arcade, int level);

private:
  friend class eng::Singleton<LevelDataManager>;
  LevelDataManager();

  bool isArcade() const;
  int nowLevelNumber() const;
  void makeLevelAndCharacter();
  // Loads the map behind a full path; false for a map that cannot be read.
  bool placeItemsFromMap(const std::string& fullPath);
  // The cumulative gold target before the classic run position being played.
  float classicTargetBeforeThisLevel() const;
  // One section of a level file each.
  void readBackground(pugi::xml_node root);
  void readLevelFlags(pugi::xml_node root);
  void readChallenges(pugi::xml_node root, const std::string& origin);
  void readShop(pugi::xml_node root);
  void readRandomBag(pugi::xml_node root);
  void readButtons(pugi::xml_node root);

  eng::RefPtr<Level> _level;
  eng::RefPtr<BaseCharacter> _character;
  eng::RefPtr<LevelShop> _levelShop;
  bool _dragonAdded = false;
  // Power-ups whose held count could not be read at the level's start: what
  // the level ends with says nothing about the stock, so it is not written.
  std::set<int> _unreadStock;
};

} // namespace ozz
