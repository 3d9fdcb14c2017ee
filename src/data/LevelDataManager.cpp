/*
 * Turns the current level number into a playable level and later writes the used power-ups back.
 * Loading has two stages: the XML text fills the level, the miner, the shop and the challenge
 * lists, then the tile map places the items. The order matters, because the dragon placed in the
 * second stage takes its life points from targets read in the first. Both stages share the level
 * and character held here, and a failure in either drops them. Arcade and classic mode differ in
 * their files, in how gold is counted and in where power-up counts come from.
 */
#include "data/LevelDataManager.h"

#include "base/Assert.h"
#include "base/Log.h"
#include "base/RefVector.h"
#include "base/ScreenMetrics.h"
#include "base/Size.h"
#include "core/GameMode.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "data/LevelBackground.h"
#include "data/ProbabilityItem.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "db/DatabaseWriteGroup.h"
#include "model/BaseCharacter.h"
#include "model/ChallengeObject.h"
#include "model/Laser.h"
#include "model/Level.h"
#include "model/LevelChallenge.h"
#include "model/MiningCar.h"
#include "model/Ozzard.h"
#include "model/SmallDigTool.h"
#include "model/VehicleState.h"
#include "model/items/BaseItem.h"
#include "model/items/Diamond.h"
#include "model/items/Dragon.h"
#include "model/items/Hole.h"
#include "model/items/ItemMoveCurveBehavior.h"
#include "model/items/ItemMoveLeftAndUpBehavior.h"
#include "model/items/ItemMoveLeftRightBehavior.h"
#include "model/items/ItemMoveLeftRightZigzagBehavior.h"
#include "model/items/ItemMoveOfMoleBehavior.h"
#include "model/items/ItemMoveRightAndDownBehavior.h"
#include "model/items/ItemMoveToEatItemsBehavior.h"
#include "model/items/ItemMoveWithItemXLimitBehavior.h"
#include "model/items/Lava.h"
#include "model/items/Mouse.h"
#include "platform/FileUtils.h"
#include "shop/LevelShop.h"
#include "shop/ShopColectItem.h"
#include "tmx/TMXMap.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace ozz {

namespace {

// Checked for presence alone, before any reader runs; an empty value passes and then reads as 0 or
// false.
constexpr const char* RequiredLevelAttributes[] = {"bonus_coin", "vehicle_moving", "laser"};
// Share of the visible height at which the cart stands, measured up from the visible origin: with
// height 640 and origin 0 the cart is at y 528.
constexpr float CarHeightFraction = 0.825f;
// Serves both as the carried item's starting distance and as its attachment offset; the two must
// agree or the item would jump when attached.
constexpr float MoleCarryOffset = 100.0f;
constexpr float MouseStartMargin = 242.0f;
constexpr int MiceBehindAMole = 3;
constexpr float ZigzagAmplitude = 50.0f;
constexpr float CurveRadius = 150.0f;
constexpr float DragonY = 100.0f;

// The longest pattern used here needs 38 characters with an eleven-character int, so 64 bytes are
// enough; snprintf would cut a longer result instead of overrunning the buffer.
std::string formatPath(const char* pattern, int level) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, level);
  return buffer;
}

// Width and height from a PNG header, without decoding the picture: the loader
// only needs the lava pictures' sizes and runs without a renderer.
std::optional<eng::Size> pngSize(const std::string& name) {
  std::vector<unsigned char> data = eng::FileUtils::getInstance()->getDataFromFile(name);
  static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // A PNG opens with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type, so
  // width starts at byte 16 and height at byte 20. Fewer than 24 bytes cannot hold both, and the
  // size test must come first to keep the comparison and the reads in bounds.
  if (data.size() < 24 || !std::equal(std::begin(Signature), std::end(Signature), data.begin())) {
    return std::nullopt;
  }
  // PNG stores numbers with the highest byte first: 00 00 02 80 gives 640. The casts to unsigned
  // come before the shifts because a byte of 0x80 or more, promoted to int, would be shifted into
  // the sign bit.
  auto bigEndian = [&](std::size_t at) {
    return (static_cast<unsigned>(data[at]) << 24) | (static_cast<unsigned>(data[at + 1]) << 16) |
           (static_cast<unsigned>(data[at + 2]) << 8) | static_cast<unsigned>(data[at + 3]);
  };
  return eng::Size(static_cast<float>(bigEndian(16)), static_cast<float>(bigEndian(20)));
}

// Gold counts are summed as floats; one no int holds (a hostile target or total)
// is held at the nearest count that fits, and said so, rather than converted.
int wholeGold(float gold, const std::string& origin) {
  // The greatest float below 2 to the power 31. Floats of this size are 128 apart, so the largest
  // int itself would round up to a value that no int holds.
  constexpr float Largest = 2147483520.0f;
  // Written as a negated range test so that NaN, which fails both comparisons, is caught too; it
  // then ends at the negative limit.
  if (!(gold >= -Largest && gold <= Largest)) {
    const float held = gold > 0.0f ? Largest : -Largest;
    eng::Log::warning("LevelDataManager %s: gold %g is beyond a count, held at %.0f",
                      origin.c_str(), static_cast<double>(gold), static_cast<double>(held));
    return static_cast<int>(held);
  }
  // The conversion drops the fraction towards zero: 1250.75 becomes 1250.
  return static_cast<int>(gold);
}

float visibleCentreX() {
  return eng::ScreenMetrics::getVisibleOrigin().x +
         eng::ScreenMetrics::getVisibleSize().width * 0.5f;
}

} // namespace

// Out of line: the level, the miner and the shop are only declared in the header.
LevelDataManager::LevelDataManager() = default;

// Classic levels have their own folders, so the same number names different files: level 7 is
// level/level_7.xml in arcade mode and clevel/level_7.xml otherwise.
std::string LevelDataManager::xmlPathOfLevel(bool arcade, int level) {
  return formatPath(arcade ? "init_data/level/level_%i.xml" : "init_data/clevel/level_%i.xml",
                    level);
}

std::string LevelDataManager::tmxPathOfLevel(bool arcade, int level) {
  return formatPath(arcade ? "init_data/map/level_%i.tmx" : "init_data/cmap/level_%i.tmx", level);
}

// Any mode other than Arcade is handled as classic throughout this class.
bool LevelDataManager::isArcade() const {
  return IngameManager::getInstance()->getModeGame() == GameMode::Arcade;
}

int LevelDataManager::nowLevelNumber() const {
  IngameManager* record = IngameManager::getInstance();
  return isArcade() ? record->getNowLevel() : record->getClassicNowLevel();
}

// Creates just what is missing, so a repeated call keeps what an earlier step has already filled
// in.
void LevelDataManager::makeLevelAndCharacter() {
  if (!_level) {
    _level = Level::create();
  }
  if (!_character) {
    _character = Ozzard::create();
  }
}

// Starts from a clean state and ends with either a complete level or none. A failure after the XML
// stage does not take back the classic gold target already put in the record; the base kept by
// classicTargetBeforeThisLevel makes a retry reach the same sum.
bool LevelDataManager::loadLevelData() {
  cleanOldLevelData();
  const int level = nowLevelNumber();
  // The short circuit keeps the map stage from running on a level whose XML was refused.
  if (!loadLevelDataFromXml(level) || !loadLevelDataFromTiledmap(level)) {
    cleanOldLevelData();
    return false;
  }
  return true;
}

void LevelDataManager::cleanOldLevelData() {
  _level = nullptr;
  _character = nullptr;
  _dragonAdded = false;
  // The shop object itself is kept and emptied, so the next load refills the same one.
  if (_levelShop) {
    _levelShop->removeAllItems();
  }
}

// Parses the text first and then equips the miner, since the cart's state and the laser depend on
// flags that readLevelFlags puts on the character.
bool LevelDataManager::loadLevelDataFromXml(int level) {
  if (!_level) {
    _level = Level::create();
  }
  const std::string name = xmlPathOfLevel(isArcade(), level);
  std::string text = eng::FileUtils::getInstance()->getStringFromFile(name);
  if (text.empty()) {
    eng::Log::warning("LevelDataManager cannot read %s", name.c_str());
    return false;
  }
  if (!parseLevelDataFromXML(text, name)) {
    return false;
  }
  makeLevelAndCharacter();
  IngameManager* record = IngameManager::getInstance();
  _character->setHatState(record->getHatState());
  _character->setShirtState(record->getShirtState());

  eng::Size visible = eng::ScreenMetrics::getVisibleSize();
  eng::Vec2 origin = eng::ScreenMetrics::getVisibleOrigin();
  MiningCar* car = MiningCar::create();
  // The horizontal middle of the visible area, with the visible origin added because that area
  // need not start at 0.
  car->setPointOnMap(
      eng::Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * CarHeightFraction));
  _character->setVehicle(car);
  car->setOwner(_character.get());
  car->setNowState(_character->getVehicleMoving() ? VehicleState::Moving : VehicleState::Stopped);

  SmallDigTool* tool = SmallDigTool::create();
  _character->addWeapon(tool);
  tool->setOwner(_character.get());
  if (_character->getLevelLaser()) {
    tool->takeLaser(Laser::create());
  }
  return true;
}

// Gives the same base however often one level is loaded. Say position 3 is first loaded with 1500
// in the record: 1500 becomes the base, and a level target of 700 makes readChallenges store 2200.
// Loading position 3 again still returns 1500, not 2200, so the 700 is not added twice. At
// position 4 the stored 2200 becomes the new base.
float LevelDataManager::classicTargetBeforeThisLevel() const {
  IngameManager* record = IngameManager::getInstance();
  const int position = record->getPassedClassicLevelNumber();
  if (record->getClassicTargetBasePosition() != position) {
    // First load of this run position: what the record holds now is the
    // cumulative target of the levels before it.
    record->setClassicTargetBase(position, record->getClassicTargetGold());
  }
  return record->getClassicTargetBase();
}

// Makes the level and character first because the readers below use them without a null check. All
// refusals come before the first reader, so a refused text changes neither their content nor the
// gold target in the record.
bool LevelDataManager::parseLevelDataFromXML(const std::string& text, const std::string& origin) {
  makeLevelAndCharacter();
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    eng::Log::warning("LevelDataManager %s is not well-formed XML: %s at offset %d", origin.c_str(),
                      parsed.description(), static_cast<int>(parsed.offset));
    return false;
  }
  pugi::xml_node root = document.child("level");
  if (!root) {
    eng::Log::warning("LevelDataManager %s has no level element", origin.c_str());
    return false;
  }
  for (const char* attribute : RequiredLevelAttributes) {
    if (!root.attribute(attribute)) {
      eng::Log::warning("LevelDataManager %s: the level element lacks \"%s\"", origin.c_str(),
                        attribute);
      return false;
    }
  }

  readBackground(root);
  readLevelFlags(root);
  readChallenges(root, origin);
  readShop(root);
  readRandomBag(root);
  readButtons(root);
  return true;
}

void LevelDataManager::readBackground(pugi::xml_node root) {
  // Without this element the level's background is not set at all; with it but no usable names,
  // the level gets a background whose names are empty.
  if (pugi::xml_node bg = root.child("bg")) {
    LevelBackground* background = LevelBackground::create();
    // An empty picture name would draw nothing; such an element counts as absent.
    if (pugi::xml_node above = bg.child("above"); above && *above.text().as_string() != '\0') {
      background->setAboveBg(above.text().as_string());
    }
    if (pugi::xml_node under = bg.child("under"); under && *under.text().as_string() != '\0') {
      background->setUnderBg(under.text().as_string());
    }
    _level->setLevelBackground(background);
  }
}

void LevelDataManager::readLevelFlags(pugi::xml_node root) {
  // Text that is not a number reads as 0, which means no bonus.
  _level->setBonusCoin(root.attribute("bonus_coin").as_float());
  // The comparison is exact: "True" leaves the cart standing.
  _character->setVehicleMoving(std::string(root.attribute("vehicle_moving").as_string()) == "true");
  _character->setLevelLaser(std::string(root.attribute("laser").as_string()) == "true");
}

// Fills two lists side by side: the targets go to the level, the progress to the character.
// Touches and time start their progress at the full target, classic gold starts at the total
// already earned, and the rest start at 0.
void LevelDataManager::readChallenges(pugi::xml_node root, const std::string& origin) {
  IngameManager* record = IngameManager::getInstance();
  const bool arcade = isArcade();
  LevelChallenge* targets = LevelChallenge::create();
  LevelChallenge* progress = _character->getProgressChallenge();
  // A missing challenges element gives an empty range in pugixml, so the level still receives a
  // list, with nothing in it.
  for (pugi::xml_node item : root.child("challenges").children("item")) {
    const ItemID id = toItemID(item.attribute("id").as_int());
    const int target = item.attribute("target").as_int();
    ChallengeObject* goal = ChallengeObject::create(id, target);
    targets->addChallengeObj(goal);
    // If a file lists both touches and time, the later entry decides which of the two the
    // character plays by, though both remaining amounts are set.
    if (id == ItemID::ChallengeTouches) {
      progress->addChallengeObj(ChallengeObject::create(id, target));
      _character->setPlayByTouches(true);
      _character->setRemainingTouches(target);
    } else if (id == ItemID::ChallengeTime) {
      progress->addChallengeObj(ChallengeObject::create(id, target));
      _character->setPlayByTouches(false);
      _character->setRemainingTime(target);
    } else if (!arcade && id == ItemID::ChallengeGold) {
      // Classic gold goals are cumulative: 1500 from earlier levels and 700 in this file make a
      // goal of 2200, matched against the run's total gold and not against this level's gold
      // alone.
      const float cumulative = classicTargetBeforeThisLevel() + static_cast<float>(target);
      goal->setTarget(wholeGold(cumulative, origin));
      progress->addChallengeObj(
          ChallengeObject::create(id, wholeGold(record->getClassicTotalGold(), origin)));
      // The record keeps the float sum, while the goal above gets the whole number; the next run
      // position takes this value as its base.
      record->setClassicTargetGold(cumulative);
    } else {
      progress->addChallengeObj(ChallengeObject::create(id, 0));
    }
  }
  _level->setLevelChallenge(targets);
}

void LevelDataManager::readShop(pugi::xml_node root) {
  if (!_levelShop) {
    _levelShop = LevelShop::create();
  }
  // Emptied here as well as in cleanOldLevelData, so parsing twice without a cleanup does not
  // double the offers.
  _levelShop->removeAllItems();
  for (pugi::xml_node item : root.child("shop").children("item")) {
    ShopColectItem* offer = ShopColectItem::create();
    // A missing number reads as 0 and a missing text as an empty string, so an incomplete offer is
    // still added.
    offer->setItemId(item.attribute("id").as_int(0));
    offer->setCoinPrice(item.attribute("price").as_float(0.0f));
    offer->setQuantity(item.attribute("quantity").as_int(0));
    offer->setDescription(item.attribute("en").as_string());
    offer->setVNDescription(item.attribute("vn").as_string());
    _levelShop->addItem(offer);
  }
}

void LevelDataManager::readRandomBag(pugi::xml_node root) {
  eng::RefVector<ProbabilityItem>& outcomes = _character->getProbabilityItems();
  // The list belongs to the character, which may be reused from an earlier parse; without
  // clearing, the old outcomes would stay beside the new ones.
  outcomes.clear();
  for (pugi::xml_node item : root.child("rates").children("item")) {
    outcomes.pushBack(ProbabilityItem::create(
        toItemID(item.attribute("id").as_int()), item.attribute("normal_rate").as_float(),
        item.attribute("lucky_rate").as_float(), item.attribute("reuse").as_int() != 0));
  }
}

// Builds the power-up buttons, with the held count stored in each entry's target field. Arcade
// counts come from the database by item id; in classic mode every button gets the small bomb count
// from the record, whatever its id.
void LevelDataManager::readButtons(pugi::xml_node root) {
  IngameManager* record = IngameManager::getInstance();
  const bool arcade = isArcade();
  eng::RefVector<ChallengeObject>& buttons = _character->getButtonItems();
  buttons.clear();
  _unreadStock.clear();
  for (pugi::xml_node item : root.child("button_items").children("item")) {
    const int id = item.attribute("id").as_int();
    int quantity = record->getClassicSmallBombNumber();
    if (arcade) {
      DBShopCollectItem* stock = DBShopCollectItem::create(id);
      quantity = stock != nullptr ? stock->getNowQuantity() : 0;
      // A failed read must not pass for a true count. If 5 are stored but no record can be made,
      // the button shows 0, and writing that back would wipe out the 5; the id is remembered so
      // that saveDataToDB skips it.
      if (stock == nullptr || !stock->isLoaded()) {
        _unreadStock.insert(id);
      }
    }
    buttons.pushBack(ChallengeObject::create(toItemID(id), quantity));
  }
}

bool LevelDataManager::loadLevelDataFromTiledmap(int level) {
  const std::string name = tmxPathOfLevel(isArcade(), level);
  std::string path = eng::FileUtils::getInstance()->fullPathForFilename(name);
  if (path.empty()) {
    eng::Log::warning("LevelDataManager cannot find %s", name.c_str());
    return false;
  }
  return placeItemsFromMap(path);
}

bool LevelDataManager::placeItemsFromMap(const std::string& fullPath) {
  eng::RefPtr<eng::TMXMap> map = eng::TMXMap::createFromFile(fullPath);
  const eng::TMXLayer* layer = map->getLayer("items");
  if (layer == nullptr) {
    eng::Log::warning("LevelDataManager %s has no \"items\" layer", fullPath.c_str());
    return false;
  }
  // Every tile is checked before anything is placed, so that a refused map
  // leaves no half-built level behind.
  for (int column = 0; column < layer->getWidth(); ++column) {
    for (int row = 0; row < layer->getHeight(); ++row) {
      const eng::TMXProperties& properties =
          map->getPropertiesForGID(layer->getTileGIDAt(column, row));
      // A cell whose tile has no properties is accepted as empty; a tile with properties must name
      // its item, since the second pass reads item_id with at(), which throws when the key is
      // absent.
      if (!properties.empty() && !properties.contains("item_id")) {
        eng::Log::warning("LevelDataManager %s: the tile at %d,%d has no \"item_id\"",
                          fullPath.c_str(), column, row);
        return false;
      }
    }
  }
  // Covers a map placed without the XML stage; after a normal load the level already exists.
  if (!_level) {
    _level = Level::create();
  }
  for (int column = 0; column < layer->getWidth(); ++column) {
    for (int row = 0; row < layer->getHeight(); ++row) {
      const eng::TMXProperties& properties =
          map->getPropertiesForGID(layer->getTileGIDAt(column, row));
      if (properties.empty()) {
        continue;
      }
      const ItemID id = toItemID(properties.at("item_id").asInt());
      eng::RefPtr<BaseItem> item = BaseItem::create(id);
      // An id for which no item can be made is passed over, and the rest of the map still loads.
      if (!item) {
        continue;
      }
      // The position has to be set before setBehaviorForItem, which uses it to choose directions
      // and to place the mole's companions.
      item->setPointOnMap(convertCoordinateTiledMap2Game(column, row));
      _level->addItemObject(item.get());
      setBehaviorForItem(item.get(), properties);
      if (id == ItemID::DragonTarget) {
        // Several target tiles share one dragon: three such tiles give one dragon and three hidden
        // items.
        if (!_dragonAdded) {
          _dragonAdded = true;
          addDragon();
        }
        item->setVisible(false);
      }
    }
  }
  // Runs once, after the last tile, when the dragon and the moles' companions are in the level
  // too.
  _level->setup();
  return true;
}

// The half cell gives the cell's centre. The map counts rows down from the top while y grows
// upwards, so row 0 lies half a cell below WorldHeight. Horizontally the world is centred on the
// visible width: if it is 100 wider, each x moves 50 to the left, and outer columns can fall below
// 0.
eng::Vec2 LevelDataManager::convertCoordinateTiledMap2Game(int column, int row) const {
  const float visibleWidth = eng::ScreenMetrics::getVisibleSize().width;
  return {(static_cast<float>(column) + 0.5f) * CellSize - (WorldWidth - visibleWidth) * 0.5f,
          WorldHeight - (static_cast<float>(row) + 0.5f) * CellSize};
}

void LevelDataManager::setBehaviorForItem(BaseItem* item, const eng::TMXProperties& properties) {
  ENG_ASSERT(_level && item != nullptr);
  if (!_level || item == nullptr) {
    return;
  }
  // These three kinds have fixed behaviour and return early, so type_move and type_equip on their
  // tiles have no effect.
  switch (item->getID()) {
  case ItemID::Shark:
    setBehaviorForTheShark(item);
    return;
  case ItemID::Lava:
    setBehaviorForTheLava(item);
    return;
  case ItemID::Mole: {
    // Without this property the mole comes with nothing to carry.
    auto bring = properties.find("type_bring");
    setBehaviorForTheMole(item, bring != properties.end() ? toItemID(bring->second.asInt())
                                                          : ItemID::None);
    return;
  }
  default:
    break;
  }
  if (auto move = properties.find("type_move"); move != properties.end()) {
    setTypeMoveForItem(item, static_cast<ItemMovingType>(move->second.asInt()));
  }
  if (auto equip = properties.find("type_equip"); equip != properties.end()) {
    setTypeEquipForItem(item, static_cast<ItemEquipType>(equip->second.asInt()));
  }
  const int id = toInt(item->getID());
  // Animals in this id range must not stand still: one with no type_move, or with a value
  // setTypeMoveForItem does not know, gets the plain left-right walk. A behaviour that is already
  // set is kept.
  if (item->getIsAnimal() && id >= toInt(ItemID::Mouse) && id <= toInt(ItemID::Shark) &&
      item->getMoveBehavior() == nullptr) {
    item->setMoveBehavior(ItemMoveLeftRightBehavior::create());
  }
}

void LevelDataManager::setTypeMoveForItem(BaseItem* item, ItemMovingType type) {
  // An item exactly at the centre counts as right of it. Curve and diagonal moves use this to head
  // towards the middle from either side.
  const bool rightOfCentre = item->getPointOnMapX() >= visibleCentreX();
  switch (type) {
  case ItemMovingType::LeftRight:
    item->setMoveBehavior(ItemMoveLeftRightBehavior::create());
    break;
  case ItemMovingType::Zigzag:
    item->setMoveBehavior(ItemMoveLeftRightZigzagBehavior::create(ZigzagAmplitude));
    break;
  case ItemMovingType::Curve:
    item->setMoveBehavior(ItemMoveCurveBehavior::create(
        CurveRadius, rightOfCentre ? ItemDirectionLeft : ItemDirectionRight));
    break;
  case ItemMovingType::Diagonal: {
    // lrand48 gives 0 to 2147483647, so r is at least 0 and below 1, and the distance runs from
    // 300 to about 600; r 0.25 gives 375.
    const double r = static_cast<double>(lrand48()) / 2147483648.0;
    const float distance = static_cast<float>(300.0 + 300.0 * r);
    if (rightOfCentre) {
      item->setMoveBehavior(ItemMoveLeftAndUpBehavior::create(distance));
    } else {
      item->setMoveBehavior(ItemMoveRightAndDownBehavior::create(distance));
    }
    break;
  }
  }
}

void LevelDataManager::setTypeEquipForItem(BaseItem* item, ItemEquipType type) {
  if (type == ItemEquipType::Diamond) {
    item->performCatch(Diamond::create());
  }
}

// Sets up a whole group from one tile: the mole, an optional carried item, a hole and three mice.
// All the additions go into the level here, because the map itself lists just the mole.
void LevelDataManager::setBehaviorForTheMole(BaseItem* mole, ItemID bring) {
  ENG_ASSERT(_level && mole != nullptr);
  if (!_level || mole == nullptr) {
    return;
  }
  const eng::Vec2 point = mole->getPointOnMap();
  // A mole that starts at a negative x heads right and any other heads left: x -60 goes right, x
  // 900 goes left.
  const ItemDirection direction = point.x >= 0.0f ? ItemDirectionLeft : ItemDirectionRight;
  if (bring != ItemID::None) {
    if (BaseItem* carried = BaseItem::create(bring)) {
      carried->setPointOnMap(eng::Vec2(point.x + MoleCarryOffset, point.y));
      _level->addItemObject(carried);
      mole->performAttachWith(carried, eng::Vec2(MoleCarryOffset, 0.0f));
    }
  }
  mole->setMoveBehavior(ItemMoveOfMoleBehavior::create(direction));

  Hole* hole = Hole::create(mole, direction);
  // The hole sits in the middle of the visible width at the mole's own height, wherever the mole
  // starts.
  hole->setPointOnMap(eng::Vec2(visibleCentreX(), point.y));
  _level->addItemObject(hole);

  // The mice wait outside the view on the side the mole comes from. With origin 0 and width 960
  // they start at x 1202 for a mole heading left and at -242 for one heading right.
  const float startX = direction == ItemDirectionLeft
                           ? eng::ScreenMetrics::getVisibleOrigin().x +
                                 eng::ScreenMetrics::getVisibleSize().width + MouseStartMargin
                           : -MouseStartMargin;
  const float speed = mole->getSpeed();
  for (int k = 0; k < MiceBehindAMole; ++k) {
    Mouse* mouse = Mouse::create();
    mouse->setPointOnMap(eng::Vec2(startX, point.y));
    const float jitter = GameUtils::randomMinMax(-speed / 4.0f, speed / 4.0f);
    // The integer division k / 2 gives 0, 0, 1, so the third mouse is a third faster. For a mole
    // of speed 120 the bases are 120, 120 and 160, each changed by up to 30 either way, which
    // keeps the mice from moving as one.
    mouse->setSpeed(speed + static_cast<float>(k / 2) * speed / 3.0f + jitter);
    // The limit is tied to the mole and grows with each mouse, 7, 11 and 15, so they do not share
    // one limit.
    mouse->setMoveBehavior(
        ItemMoveWithItemXLimitBehavior::create(mole, static_cast<float>(4 * (k + 1) + 3)));
    mouse->setSpecialBehavior(true);
    _level->addItemObject(mouse);
  }
}

void LevelDataManager::setBehaviorForTheLava(BaseItem* item) {
  auto* lava = dynamic_cast<Lava*>(item);
  if (lava == nullptr) {
    return;
  }
  std::optional<eng::Size> first = pngSize("lava/bg1.png");
  std::optional<eng::Size> second = pngSize("lava/bg2.png");
  // Takes the lower of the two pictures: heights 200 and 180 give the second. If the first is
  // unreadable the second stands in, so no size is left just when both failed.
  if (!first || (second && second->height < first->height)) {
    first = second;
  }
  if (first) {
    lava->setSize(*first);
  } else {
    eng::Log::warning(
        "LevelDataManager cannot read the size of lava/bg1.png; the lava keeps its own");
  }
  // Replaces the position from the tile. It must follow setSize, because half the final height is
  // what puts the lower edge at y 0 for a picture centred on its point.
  lava->setPointOnMap(eng::Vec2(visibleCentreX(), lava->getSize().height * 0.5f));
}

void LevelDataManager::setBehaviorForTheShark(BaseItem* shark) {
  // The behaviour takes a vector, so the fixed prey list is copied into a new one for each shark.
  shark->setMoveBehavior(ItemMoveToEatItemsBehavior::create(
      std::vector<ItemID>(SharkPreyItems.begin(), SharkPreyItems.end())));
}

void LevelDataManager::addDragon() {
  ENG_ASSERT(_level);
  if (!_level) {
    return;
  }
  eng::Size visible = eng::ScreenMetrics::getVisibleSize();
  eng::Vec2 origin = eng::ScreenMetrics::getVisibleOrigin();
  Dragon* dragon = Dragon::create();
  dragon->setPointOnMap(eng::Vec2(origin.x + visible.width * 0.5f, origin.y + DragonY));
  _level->addItemObject(dragon);
  // Without a target count in the file the dragon keeps its own life points.
  const int hits = _level->getNowTargetOfObjByID(ItemID::DragonTarget);
  if (hits > 0) {
    dragon->setLifePoint(static_cast<float>(hits));
  }
}

// Does nothing in classic mode, whose button counts did not come from this table, or once the
// level data has been cleaned and no character is left.
void LevelDataManager::saveDataToDB(bool /*passed*/) {
  if (!_character || !isArcade()) {
    return;
  }
  // The power-ups go back together or not at all.
  DatabaseWriteGroup writes("level end");
  for (ChallengeObject* button : _character->getButtonItems()) {
    const int id = toInt(button->getID());
    // For buttons the target field holds the units left, as filled by readButtons, not a goal to
    // reach.
    const int quantity = button->getTarget();
    if (_unreadStock.count(id) != 0) {
      eng::Log::warning("LevelDataManager power-up %d: its count in %s was not read at the start; "
                        "not written back",
                        id, getDatabaseName().c_str());
      continue;
    }
    if (DBShopCollectItem* record = DBShopCollectItem::create(id)) {
      record->setNowQuantity(quantity);
      record->updateShopColItem();
    }
    GameShopManager::getInstance()->updateColectItemData(id, quantity);
  }
  // Reached even when some power-ups were skipped, so the counts that were read properly are still
  // stored.
  writes.commit();
}

} // namespace ozz
