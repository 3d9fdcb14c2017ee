/*
 * Gathers the pictures, files, textures, physics bodies, armatures and spine parts that the game
 * asks for, each with the names of its askers. AssetCatalogue::collect prepares the game data and
 * runs the collectors one after another; they get names by driving real game objects through their
 * states, by reading hand-kept lists and by scanning source text for quoted names. The names pass
 * through the add methods to request, which merges repeated requests into one entry of _requests.
 * Several collectors change the shared IngameManager record to see how looks vary, and put the old
 * values back before they return. Afterwards requests and find hand out pointers into the
 * catalogue, and describe turns an entry into a readable line.
 */
#include "assets/AssetCatalogue.h"

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "core/GameMode.h"
#include "core/GameTables.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "data/LevelBackground.h"
#include "data/LevelDataManager.h"
#include "data/SelectLevel.h"
#include "data/SelectLevelItem.h"
#include "data/SelectLevelManager.h"
#include "data/ValueTableManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "model/BaseCharacter.h"
#include "model/BaseVehicle.h"
#include "model/BaseWeapon.h"
#include "model/BigDigTool.h"
#include "model/ChallengeObject.h"
#include "model/CharacterState.h"
#include "model/DrillerTool.h"
#include "model/Level.h"
#include "model/LevelChallenge.h"
#include "model/SmallDigTool.h"
#include "model/VehicleState.h"
#include "model/WeaponState.h"
#include "model/items/BaseItem.h"
#include "model/items/DarkGold.h"
#include "model/items/ItemAnimationState.h"
#include "model/items/ItemAnimationType.h"
#include "model/items/ItemState.h"
#include "model/items/ObstacleBrick.h"
#include "platform/FileUtils.h"
#include "shop/ExchangeItem.h"
#include "shop/GameShop.h"
#include "shop/LevelShop.h"
#include "shop/ShopColectItem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>

namespace ozz {

namespace {

// Enough copies of one identifier for every random look of it to turn up.
constexpr int CopiesPerItem = 16;
// Character poses and vehicle states are swept over this range of values, so a new
// pose gets audited without anyone listing it here.
constexpr int StateSweep = 32;

// The pattern itself serves as the format string, so it must hold exactly one integer field; a
// further field would read an argument that is not passed. addFrames checks for the field first.
// Results longer than 255 characters are cut off by snprintf.
std::string expand(const std::string& pattern, int index) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern.c_str(), index);
  return buffer;
}

// Accepts a plain field or one with a single width digit, with or without a leading zero. So
// khoi%d.png and bomno_%02d.png count as patterns, while a width such as %12d does not match and
// its name would be taken literally by addFrames.
bool hasNumberField(const std::string& pattern) {
  static const std::regex field("%(0?[0-9])?[di]");
  return std::regex_search(pattern, field);
}

// Holds the raw answers of one item. The lists may repeat a name many times, since the sweep in
// lookOf asks again for each pair of states; the repeats fall together later, in request.
struct ItemLook {
  std::vector<std::string> pictures;
  // Pairs a frame name or pattern with its frame count, as addFrames expects them.
  std::vector<std::pair<std::string, int>> frames;
  std::vector<std::string> files;
  std::vector<std::string> bodies;
  std::vector<std::string> armatures;
  // The order is json path, atlas path, animation name. All three are strings, so a swap here or
  // in the unpacking in addItem would compile without complaint.
  std::vector<std::tuple<std::string, std::string, std::string>> spine;
};

// Items answer with an empty string where they have nothing to show or play, and such an answer
// must not turn into a request.
void addNonEmpty(std::vector<std::string>& into, const std::string& name) {
  if (!name.empty()) {
    into.push_back(name);
  }
}

// What the views and the hook ask one item for, through every item state and
// animation state.
ItemLook lookOf(BaseItem* item) {
  // The calls below change the item as they go, and it ends up in the caught state. Pass only an
  // item whose current state no longer matters.
  ItemLook look;
  eng::RefPtr<SmallDigTool> hook = SmallDigTool::create();
  // The picture is read before the brick is told it was caught, so the look from before that call
  // is on record whatever the call changes. The general sweep further down then sees the brick as
  // the call left it.
  if (auto* brick = dynamic_cast<ObstacleBrick*>(item)) {
    item->setItemState(ItemStateNormal);
    addNonEmpty(look.pictures, item->getSpriteFrameName());
    brick->performBeCatchedByWeapon(nullptr);
  }
  // Dark gold is walked through its item states once before lightUp and again by the general sweep
  // after it, so pictures from both sides of that call are collected.
  if (auto* gold = dynamic_cast<DarkGold*>(item)) {
    for (int state = ItemStateInit; state <= ItemStateExploded; ++state) {
      item->setItemState(static_cast<ItemState>(state));
      addNonEmpty(look.pictures, item->getSpriteFrameName());
    }
    gold->lightUp();
  }
  // Sprite frame names are wanted only from items drawn as a plain picture or as frames; armature
  // and skeletal items are covered by their own branches in the sweep. The answer is fixed here,
  // before the sweep starts.
  bool stillPicture = item->getAnimationType() == ItemAnimationTypeNone ||
                      item->getAnimationType() == ItemAnimationTypeFrames;
  // Counting from the first to the last enumerator relies on both enums being numbered without
  // gaps in this order. A state added before Init or after Exploded would be missed until the
  // bounds are moved.
  for (int state = ItemStateInit; state <= ItemStateExploded; ++state) {
    for (int animation = ItemAnimationIdle; animation <= ItemAnimationExplode; ++animation) {
      // The item state is set again for each animation, so a change that performAnimate makes to
      // it does not carry over into the next pair.
      item->setItemState(static_cast<ItemState>(state));
      item->performAnimate(static_cast<ItemAnimationState>(animation));
      if (stillPicture) {
        addNonEmpty(look.pictures, item->getSpriteFrameName());
      }
      auto frameState = static_cast<ItemAnimationState>(animation);
      std::string frames = item->getFramesName(frameState);
      int count = item->getFramesCount(frameState);
      // A frame pattern without frames, or a count without a pattern, describes no animation and
      // is dropped.
      if (!frames.empty() && count > 0) {
        look.frames.emplace_back(frames, count);
      }
      addNonEmpty(look.bodies, item->getPhysicsKey());
      addNonEmpty(look.files, item->getSoundCollision());
      addNonEmpty(look.files, item->getSoundCatched());
      addNonEmpty(look.files, item->getSoundExploded());
      if (item->getAnimationType() == ItemAnimationTypeArmature) {
        addNonEmpty(look.armatures, item->getArmatureAnimationName());
      }
      if (item->getAnimationType() == ItemAnimationTypeSkeletal) {
        look.spine.emplace_back(item->getSpinePathOfJson(), item->getSpinePathOfAtlas(),
                                item->getSpineState());
      }
    }
  }
  // A caught item rides on the hook as its caught picture.
  item->setItemState(ItemStateCatched);
  // The state has to be Catched before the hook takes the item and is asked for its picture. The
  // item is taken off again before returning, so the temporary hook no longer holds it when it is
  // released.
  hook->takeItem(item);
  addNonEmpty(look.pictures, hook->getItemOnHookSpriteFrameName());
  hook->removeItem();
  return look;
}

} // namespace

// Words the request by its kind, then appends who asked. For the spine kinds the text names the
// skeleton as well, because an animation, skin or attachment name means little without it.
std::string AssetRequest::describe() const {
  std::string text;
  switch (kind) {
  case Kind::Picture:
    text = "picture \"" + name + "\"";
    break;
  case Kind::File:
    text = "file \"" + name + "\"";
    break;
  case Kind::Texture:
    text = "texture \"" + name + "\"";
    break;
  case Kind::Body:
    text = "body \"" + name + "\" of tmp_dig_tool.json";
    break;
  case Kind::Armature:
    text = "armature \"" + name + "\"";
    break;
  case Kind::Skeleton:
    text = "skeleton \"" + skeleton + "\" with atlas \"" + atlas + "\"";
    break;
  case Kind::SpineAnimation:
    text = "animation \"" + name + "\" of skeleton \"" + skeleton + "\"";
    break;
  case Kind::SpineSkin:
    text = "skin \"" + name + "\" of skeleton \"" + skeleton + "\"";
    break;
  case Kind::SpineAttachment:
    text = "attachment \"" + name + "\" in slot \"" + slot + "\" of skeleton \"" + skeleton + "\"";
    break;
  }
  text += ", asked for by ";
  int shown = 0;
  for (const std::string& who : askedBy) {
    // Only four askers are spelled out. With six askers the fifth pass finds shown at 4, appends "
    // and 2 more" and stops; with exactly four the loop ends by itself and no such tail is added.
    if (shown == 4) {
      text += " and " + std::to_string(askedBy.size() - 4) + " more";
      break;
    }
    text += (shown++ == 0 ? "" : "; ") + who;
  }
  return text;
}

// Finds or creates the entry for a request. Kind, name, skeleton and slot make up the key, so one
// animation name on two skeletons gives two entries, while the same picture wanted by two screens
// gives one.
AssetRequest& AssetCatalogue::request(AssetRequest::Kind kind, const std::string& name,
                                      const std::string& skeleton, const std::string& atlas,
                                      const std::string& slot) {
  // Indexing creates an empty entry on first use and returns the old one later, with its askers
  // intact. The atlas is not part of the key: requests that differ only in it share an entry,
  // which keeps the atlas given last.
  AssetRequest& entry = _requests[Key(static_cast<int>(kind), name, skeleton, slot)];
  entry.kind = kind;
  entry.name = name;
  entry.skeleton = skeleton;
  entry.atlas = atlas;
  entry.slot = slot;
  return entry;
}

// The name is entered as given, even when empty. Callers that may hold empty names filter them
// first, as lookOf does through addNonEmpty.
void AssetCatalogue::addPicture(const std::string& name, const std::string& who) {
  request(AssetRequest::Kind::Picture, name).askedBy.insert(who);
}

void AssetCatalogue::addFile(const std::string& name, const std::string& who) {
  request(AssetRequest::Kind::File, name).askedBy.insert(who);
}

// Textures have a kind of their own, so the same path entered through addFile would stay a
// separate entry.
void AssetCatalogue::addTexture(const std::string& name, const std::string& who) {
  request(AssetRequest::Kind::Texture, name).askedBy.insert(who);
}

void AssetCatalogue::addBody(const std::string& key, const std::string& who) {
  request(AssetRequest::Kind::Body, key).askedBy.insert(who);
}

void AssetCatalogue::addArmature(const std::string& name, const std::string& who) {
  request(AssetRequest::Kind::Armature, name).askedBy.insert(who);
}

// One call makes three requests: the json file, the atlas file, and the two as a pair. The pair
// entry uses the json path as its name too, so find can look a skeleton up by that path.
void AssetCatalogue::addSkeleton(const std::string& json, const std::string& atlas,
                                 const std::string& who) {
  addFile(json, who);
  addFile(atlas, who);
  request(AssetRequest::Kind::Skeleton, json, json, atlas).askedBy.insert(who);
}

// Goes through addSkeleton first, so asking for an animation also asks for the files it lives in.
// One call therefore touches four entries; addSpineSkin and addSpineAttachment work the same way.
void AssetCatalogue::addSpineAnimation(const std::string& json, const std::string& atlas,
                                       const std::string& animation, const std::string& who) {
  addSkeleton(json, atlas, who);
  request(AssetRequest::Kind::SpineAnimation, animation, json, atlas).askedBy.insert(who);
}

void AssetCatalogue::addSpineSkin(const std::string& json, const std::string& atlas,
                                  const std::string& skin, const std::string& who) {
  addSkeleton(json, atlas, who);
  request(AssetRequest::Kind::SpineSkin, skin, json, atlas).askedBy.insert(who);
}

// The slot is part of the key here, so the same attachment name in two slots of one skeleton is
// kept as two requests.
void AssetCatalogue::addSpineAttachment(const std::string& json, const std::string& atlas,
                                        const std::string& slot, const std::string& attachment,
                                        const std::string& who) {
  addSkeleton(json, atlas, who);
  request(AssetRequest::Kind::SpineAttachment, attachment, json, atlas, slot).askedBy.insert(who);
}

// Frames are numbered from 1 to count inclusive: khoi_cicle_anim_%02d.png with 8 gives
// khoi_cicle_anim_01.png up to khoi_cicle_anim_08.png. A name without a number field is entered
// once and its count is ignored; a pattern with count 0 enters nothing.
void AssetCatalogue::addFrames(const std::string& pattern, int count, const std::string& who) {
  if (!hasNumberField(pattern)) {
    addPicture(pattern, who);
    return;
  }
  for (int index = 1; index <= count; ++index) {
    // The asker text carries frame number and pattern, because the expanded name alone would not
    // be found by searching the source.
    addPicture(expand(pattern, index),
               who + " (frame " + std::to_string(index) + " of \"" + pattern + "\")");
  }
}

// The item is questioned completely before anything is entered, and lookOf leaves it in the caught
// state. The same asker is used for whatever the item wants.
void AssetCatalogue::addItem(BaseItem* item, const std::string& who) {
  ItemLook look = lookOf(item);
  for (const std::string& name : look.pictures) {
    addPicture(name, who);
  }
  for (const auto& [pattern, count] : look.frames) {
    addFrames(pattern, count, who);
  }
  for (const std::string& name : look.files) {
    addFile(name, who);
  }
  for (const std::string& key : look.bodies) {
    addBody(key, who);
  }
  for (const std::string& name : look.armatures) {
    addArmature(name, who);
  }
  for (const auto& [json, atlas, animation] : look.spine) {
    addSpineAnimation(json, atlas, animation, who);
  }
}

// Reads the pictures in each swept state, then once more with a load on the hook. The weapon's
// earlier state is not put back here, unlike in addCharacter and addVehicle.
void AssetCatalogue::addWeapon(BaseWeapon* weapon, const std::string& who) {
  // This reference keeps the gold alive while the weapon carries it; the load is removed again
  // before the reference goes out of scope.
  eng::RefPtr<BaseItem> load = BaseItem::create(ItemID::SmallGold);
  for (int state = 0; state < StateSweep; ++state) {
    weapon->setNowState(static_cast<WeaponState>(state));
    addPicture(weapon->getWireSpriteFrameName(), who);
    addPicture(weapon->getHookSpriteFrameName(), who);
    addPicture(weapon->getPathLaserName(), who);
  }
  // The hook picture may differ while something hangs on it, which the state sweep alone does not
  // show, so it is asked for again under its own asker text.
  weapon->takeItem(load.get());
  addPicture(weapon->getHookSpriteFrameName(), who + " (pulling a load)");
  weapon->removeItem();
  addBody(weapon->getPhysicBodyKeyOfWire(), who);
  addBody(weapon->getPhysicBodyKeyOfHook(), who);
}

// Covers the miner's poses, the looks that the view puts on the skeleton, and then the miner's
// weapons and cart, whose asker texts start with the miner's so that they can be told apart.
void AssetCatalogue::addCharacter(BaseCharacter* miner, const std::string& who) {
  CharacterState before = miner->getNowState();
  // The paths are asked for again in each pose rather than once, so a pose that lives in another
  // skeleton file is entered with that file.
  for (int state = 0; state < StateSweep; ++state) {
    miner->setNowState(static_cast<CharacterState>(state));
    addSpineAnimation(miner->getPathOfJson(), miner->getPathOfAtlas(), miner->getNowSpineState(),
                      who);
  }
  // The original pose is back before the paths are read for the dress-up looks, so those are tied
  // to the skeleton of the pose the miner came in with.
  miner->setNowState(before);
  // The dress-up and poison looks the character view puts on the miner skeleton.
  const std::string json = miner->getPathOfJson();
  const std::string atlas = miner->getPathOfAtlas();
  const std::string view = "CharacterView";
  // These hats, skins and faces are written out here instead of being asked from the miner. They
  // have to be kept in step with the view by hand, which is why the view is given as the asker.
  for (const char* hat : {"khong co mu", "hat hunter", "marquis", "sheriff"}) {
    addSpineAttachment(json, atlas, "hat", hat, view + " (hat states)");
  }
  for (const char* skin : {"normal", "hunter", "marquis", "warrior"}) {
    addSpineSkin(json, atlas, skin, view + " (shirt states)");
  }
  for (const char* face : {"mat binh thuong", "mat doc"}) {
    addSpineAttachment(json, atlas, "face main", face, view + " (poison)");
  }
  addSpineAnimation(miner->getPoisonPathOfJson(), miner->getPoisonPathOfAtlas(), "anim_trungdoc",
                    view + " (poison overlay)");
  for (BaseWeapon* weapon : miner->getWeapons()) {
    addWeapon(weapon, who + " tool " + std::to_string(static_cast<int>(weapon->getID())));
  }
  // A miner without a vehicle is valid and simply adds no cart.
  if (BaseVehicle* vehicle = miner->getVehicle()) {
    addVehicle(vehicle, who + " cart");
  }
}

// Sweeps the vehicle the way addCharacter sweeps the miner, and restores its state at the end so
// the caller gets it back as it was.
void AssetCatalogue::addVehicle(BaseVehicle* vehicle, const std::string& who) {
  VehicleState before = vehicle->getNowState();
  for (int state = 0; state < StateSweep; ++state) {
    vehicle->setNowState(static_cast<VehicleState>(state));
    addSpineAnimation(vehicle->getPathOfJson(), vehicle->getPathOfAtlas(),
                      vehicle->getNowSpineState(), who);
  }
  vehicle->setNowState(before);
}

// Reads the identifiers out of the header text, so an item added to the enum is picked up without
// a list kept here. Returns name and value pairs in header order, or an empty list when the enum
// is not found.
std::vector<std::pair<std::string, int>>
AssetCatalogue::parseItemIds(const std::string& headerText) {
  std::vector<std::pair<std::string, int>> ids;
  std::size_t start = headerText.find("enum class ItemID");
  // When the enum is missing, start is npos and a search from there also yields npos, so one check
  // after both searches is enough.
  std::size_t end = headerText.find("};", start);
  if (start == std::string::npos || end == std::string::npos) {
    return ids;
  }
  // An entry needs an explicit decimal value followed by a comma: "Name = 12," gives Name with 12,
  // and negative values work too. An entry without a value, with a hexadecimal one, or a last
  // entry without its comma is passed over.
  static const std::regex entry(R"((\w+)\s*=\s*(-?\d+)\s*,)");
  static const std::regex comment("//[^\n]*");
  // Line comments go first, otherwise a commented-out entry would be read as a live one. Block
  // comments are not stripped.
  std::string body = std::regex_replace(headerText.substr(start, end - start), comment, "");
  for (std::sregex_iterator it(body.begin(), body.end(), entry), stop; it != stop; ++it) {
    // std::stoi throws when a value does not fit an int.
    ids.emplace_back((*it)[1].str(), std::stoi((*it)[2].str()));
  }
  return ids;
}

// Builds each identifier through both factories and audits several copies of what comes out. The
// header is the only source of identifiers, so if no text is read from it, no item is audited
// here.
void AssetCatalogue::collectItemFactory(const std::string& itemIdHeader) {
  std::string text;
  eng::FileUtils::readFile(itemIdHeader, text);
  IngameManager* record = IngameManager::getInstance();
  int nowLevel = record->getNowLevel();
  for (const auto& [name, value] : parseItemIds(text)) {
    // Both functions must have the same signature to sit in one list. Comparing the pointer below
    // tells which of them is in use, so the asker text names the right factory.
    for (auto factory : {&BaseItem::create, &BaseItem::createFunc}) {
      std::string who = std::string(factory == &BaseItem::create ? "BaseItem::create("
                                                                 : "BaseItem::createFunc(") +
                        name + " " + std::to_string(value) + ")";
      for (int copy = 0; copy < CopiesPerItem; ++copy) {
        eng::RefPtr<BaseItem> item = factory(toItemID(value));
        // A null result means this factory does not build the identifier; trying more copies would
        // be pointless, so the loop goes on with the next factory.
        if (!item) {
          break;
        }
        // A look that changes with the level being played is audited on the levels
        // that place the item.
        record->setNowLevel(1);
        // Each copy is compared with itself, not with another copy, so a random look does not pass
        // for one that depends on the level. Picture and physics key are joined so that a change
        // in either one shows.
        std::string firstLook = item->getSpriteFrameName() + item->getPhysicsKey();
        record->setNowLevel(2);
        // Leaving the loop gives up the remaining copies for this factory as well. collectLevels
        // picks such an item up with the real level number on the record.
        if (item->getSpriteFrameName() + item->getPhysicsKey() != firstLook) {
          break;
        }
        addItem(item.get(), who);
      }
    }
  }
  // The level was switched between 1 and 2 for the comparisons and has to be put back, since the
  // record is shared by the whole process.
  record->setNowLevel(nowLevel);
  eng::AutoreleasePool::getInstance()->clear();
}

// Audits each tool on its own, apart from the ones that addCharacter finds on a miner. The two
// arrays run in parallel, so a new tool needs its name at the same position.
void AssetCatalogue::collectTools() {
  eng::RefPtr<BaseWeapon> tools[] = {SmallDigTool::create(), BigDigTool::create(),
                                     DrillerTool::create()};
  const char* names[] = {"SmallDigTool", "BigDigTool", "DrillerTool"};
  for (std::size_t i = 0; i < std::size(tools); ++i) {
    addWeapon(tools[i].get(), names[i]);
  }
}

// Loads the levels of both modes one by one and asks their contents for names. Mode and level
// numbers on the shared record are saved first and restored at the end.
void AssetCatalogue::collectLevels() {
  IngameManager* record = IngameManager::getInstance();
  GameMode mode = record->getModeGame();
  int nowLevel = record->getNowLevel();
  int classicLevel = record->getClassicNowLevel();
  LevelDataManager* loader = LevelDataManager::getInstance();
  for (bool arcade : {true, false}) {
    record->setModeGame(arcade ? GameMode::Arcade : GameMode::Classic);
    // Numbers are tried from 1 until a file is missing, so levels must be numbered without gaps:
    // with files 1, 2 and 4, level 4 is not reached.
    for (int number = 1;; ++number) {
      std::string xml = LevelDataManager::xmlPathOfLevel(arcade, number);
      if (!eng::FileUtils::getInstance()->isFileExist(xml)) {
        break;
      }
      // loadLevelData takes no arguments, so the mode and the level number must be on the record
      // before it is called. The two modes keep their numbers in separate fields.
      if (arcade) {
        record->setNowLevel(number);
      } else {
        record->setClassicNowLevel(number);
      }
      std::string who = xml;
      // A level that fails to load is not dropped silently: its tmx file is entered with a note in
      // the asker text, and the walk continues with the next number.
      if (!loader->loadLevelData()) {
        addFile(LevelDataManager::tmxPathOfLevel(arcade, number), who + " (does not load)");
        continue;
      }
      Level* level = loader->getLevel();
      if (LevelBackground* background = level->getLevelBackground()) {
        // Each of the two background names leads to three requests: the plist, the texture that
        // belongs to it, and the picture named after the background.
        for (const std::string& bg : {background->getUnderBg(), background->getAboveBg()}) {
          addFile("plist/bg_ingame/" + bg + ".plist", who + " background");
          addTexture("plist/bg_ingame/" + bg + ".pvr.ccz", who + " background");
          addPicture(bg + ".png", who + " background");
        }
      }
      // Here the record holds the number of the level that places the item, so looks that vary
      // with the level come out as they do in play. This covers what collectItemFactory left out.
      for (BaseItem* item : level->getItemList()) {
        addItem(item, who + " item " + std::to_string(toInt(item->getID())));
      }
      if (LevelChallenge* challenge = level->getLevelChallenge()) {
        for (ChallengeObject* target : challenge->getChallengeObjs()) {
          addPicture(target->getIconFrameName(), who + " target");
        }
      }
      BaseCharacter* miner = loader->getCharacter();
      for (ChallengeObject* button : miner->getButtonItems()) {
        addPicture(button->getButtonItemNameNormal(), who + " power-up button");
        addPicture(button->getButtonItemNameDisabled(), who + " power-up button");
      }
      // The asker is named by mode instead of by level. The miner is loaded anew with each level,
      // and a text per level would crowd out the other askers in describe.
      addCharacter(miner, arcade ? "the miner (arcade)" : "the miner (classic)");
      if (LevelShop* shop = loader->getLevelShop()) {
        for (ShopColectItem* offer : shop->getItems()) {
          addPicture(offer->getThumbFrameName(), who + " level shop");
        }
      }
      // The level, miner and shop pointers above come from this load, so they must not be used
      // past this call. Clearing the pool per level keeps autoreleased objects from piling up over
      // the whole walk.
      loader->cleanOldLevelData();
      eng::AutoreleasePool::getInstance()->clear();
    }
  }
  // The loader pointer must not be used after this. The record is restored next, so later
  // collectors see the mode and levels the caller had.
  LevelDataManager::destroyInstance();
  record->setModeGame(mode);
  record->setNowLevel(nowLevel);
  record->setClassicNowLevel(classicLevel);
  eng::AutoreleasePool::getInstance()->clear();
}

// Collects the background animation of each page and the pictures of each level button, both open
// and closed. The user's progress is changed on the shared record meanwhile and restored after the
// loop.
void AssetCatalogue::collectSelectLevel() {
  IngameManager* record = IngameManager::getInstance();
  int userLevel = record->getNowUserLevel();
  int userChapter = record->getNowUserChapter();
  SelectLevel* map = SelectLevelManager::getInstance()->getSelectLevel();
  for (int chapter = SelectLevel::FirstChapter; chapter <= SelectLevel::LastChapter; ++chapter) {
    std::string page = "select-level page " + std::to_string(chapter);
    // Page i shows "effect" on the first page of each picture run and "animation" elsewhere.
    const char* animation = (chapter - 1) % 3 == 0 ? "effect" : "animation";
    // The choice above repeats every three pages: chapter 4 gives (4 - 1) % 3 = 0 and so "effect",
    // while chapters 5 and 6 give 1 and 2 and so "animation".
    addSpineAnimation(SelectLevel::getSpineBgJsonByIndex(chapter),
                      SelectLevel::getSpineBgAtlasByIndex(chapter), animation, page);
    for (SelectLevelItem* button : map->getSelectLevelItemListOfChapter(chapter)) {
      std::string who = page + " level button " + std::to_string(button->getID());
      for (bool open : {true, false}) {
        // The chapter is held at the last one so that only the level number separates the two
        // looks. Button 7 is asked with the user at level 7, then at level 6, just short of it.
        record->setNowUserChapter(SelectLevel::LastChapter);
        record->setNowUserLevel(open ? button->getID() : button->getID() - 1);
        addPicture(button->getPathOfNormalImg(), who);
        addPicture(button->getPathOfSelectedImg(), who);
      }
    }
  }
  record->setNowUserLevel(userLevel);
  record->setNowUserChapter(userChapter);
}

// The shop data has to be loaded from its XML before the shop is asked for its items. The
// catalogue file serves as the asker, since that is where the names are set.
void AssetCatalogue::collectShop() {
  GameShopManager* manager = GameShopManager::getInstance();
  manager->loadShopDataFromXml();
  GameShop* shop = manager->getGameShop();
  std::string who = GameShopManager::CatalogueFile;
  for (ShopColectItem* item : shop->getCollectItems()) {
    addPicture(item->getThumbFrameName(), who + " item " + std::to_string(item->getItemId()));
  }
  // Both exchange lists are walked by address, which avoids copying them and needs the two getters
  // to return references to lists of one type.
  for (const auto* list : {&shop->getDiamondToCashItems(), &shop->getCashToDiamondItems()}) {
    for (ExchangeItem* exchange : *list) {
      addPicture(exchange->getTextBgImg(), who + " exchange");
      addPicture(exchange->getBuyBtnImg(), who + " exchange");
    }
  }
}

void AssetCatalogue::collectScreens() {
  // The screens keep their pictures, sounds, fonts and exports in their own set-up
  // code; these lists mirror it, screen by screen.
  struct Named {
    // Used as the asker text, so it should tell a reader where to look for the name.
    const char* screen;
    const char* name;
    // Frames 1..frames of a pattern; 0 for a single name.
    int frames;
  };
  // A picture used by several screens is listed once for each: blank_transparent2.png appears
  // under three and ends up as one request with three askers. A row with a number field needs its
  // real frame count, because with 0 it would add nothing.
  static const Named pictures[] = {
      {"LevelDialogs", "bg_minishop.png", 0},
      {"LevelDialogs", "blank_transparent.png", 0},
      {"LevelDialogs", "blank_transparent2.png", 0},
      {"LevelView", "items/item_305_shadow.png", 0},
      {"LevelView", "khoi%d.png", 9},
      {"LevelView", "khoi_cicle_anim_%02d.png", 8},
      {"LevelView", "obstacle_poision_effect_%02d.png", 5},
      {"LevelView", "spider_grid_effect%02d.png", 5},
      {"BigGoldView", "anhsang01.png", 0},
      {"DragonTargetView", "bomno_%02d.png", 7},
      {"HoleView", "hole.png", 0},
      {"HoleView", "hole_head.png", 0},
      {"HoleView", "hole_mask.png", 0},
      {"ChapterItemView", "item_301_effect_%02d.png", 9},
      {"LavaView", "lava/bg1.png", 0},
      {"LavaView", "lava/bg2.png", 0},
      {"LavaView", "lava/da1.png", 0},
      {"LavaView", "lava/da2.png", 0},
      {"LavaView", "lava/da3.png", 0},
      {"LavaView", "lava/da4.png", 0},
      {"LavaView", "lava_bubble_%02d.png", 8},
      {"DragonView", "lua%d.png", 10},
      {"OzzardView", "bonus_icon/col_201.png", 0},
      {"OzzardView", "bonus_icon/col_205.png", 0},
      {"OzzardView", "bonus_icon/col_209.png", 0},
      {"OzzardView", "phao_%02d.png", 6},
      {"OzzardView", "bomno_%02d.png", 7},
      {"OzzardView", "goblin_uynh_%02d.png", 4},
      {"BaseWeaponView", "loe_%02d.png", 4},
      {"OzzardView", "items/item_103_f.png", 0},
      {"OzzardView", "items/item_104_f.png", 0},
      {"OzzardView", "items/item_105_f.png", 0},
      {"LevelHud", "buttons/0.png", 0},
      {"LevelHud", "buttons/0_disabled.png", 0},
      {"LevelHud", "dialogs/btn_pause.png", 0},
      {"LevelHud", "dialogs/ctarget_frame.png", 0},
      {"LevelHud", "dialogs/ctotal_frame.png", 0},
      {"LevelHud", "level_bg.png", 0},
      {"LevelHud", "lifebar0.png", 0},
      {"LevelHud", "lifebar1.png", 0},
      {"LevelHud", "thumb_slider.png", 0},
      {"level dialogs", "dialogs/best_score_frame.png", 0},
      {"level dialogs", "dialogs/best_target.png", 0},
      {"level dialogs", "dialogs/best_total_gold.png", 0},
      {"level dialogs", "dialogs/btn_next.png", 0},
      {"level dialogs", "dialogs/btn_restart.png", 0},
      {"level dialogs", "dialogs/btn_resume.png", 0},
      {"level dialogs", "dialogs/btn_select.png", 0},
      {"level dialogs", "dialogs/classic_dialog_bg.png", 0},
      {"level dialogs", "dialogs/clear.png", 0},
      {"level dialogs", "dialogs/conguratulations.png", 0},
      {"level dialogs", "dialogs/finished_bg.png", 0},
      {"level dialogs", "dialogs/giveup_btn.png", 0},
      {"level dialogs", "dialogs/leaderboard_btn.png", 0},
      {"level dialogs", "dialogs/lose.png", 0},
      {"level dialogs", "dialogs/pause_bg.png", 0},
      {"level dialogs", "dialogs/quest_bg.png", 0},
      {"level dialogs", "dialogs/saveme_btn.png", 0},
      {"level dialogs", "dialogs/text_classic_fail.png", 0},
      {"level dialogs", "dialogs/text_classic_finished_1st.png", 0},
      {"level dialogs", "dialogs/text_classic_win.png", 0},
      {"level dialogs", "dialogs/text_saveme.png", 0},
      {"level dialogs", "dialogs/youhave_frame.png", 0},
      {"LoadingScene", "loading.png", 0},
      {"LoadingScene", "loading_icon.png", 0},
      {"LoadingScene", "logo_name.png", 0},
      {"HomeScene", "about.png", 0},
      {"HomeScene", "board_bg.png", 0},
      {"HomeScene", "btn_about.png", 0},
      {"HomeScene", "btn_accept.png", 0},
      {"HomeScene", "btn_arcade.png", 0},
      {"HomeScene", "btn_classic.png", 0},
      {"HomeScene", "btn_music_on.png", 0},
      {"HomeScene", "btn_rate.png", 0},
      {"HomeScene", "btn_setting.png", 0},
      {"HomeScene", "btn_sound_on.png", 0},
      {"HomeScene", "eng_flag.png", 0},
      {"HomeScene", "home_bg.png", 0},
      {"HomeScene", "loe_01.png", 0},
      {"HomeScene", "pellory_icon.png", 0},
      {"HomeScene", "progress_bg.png", 0},
      {"HomeScene", "progress_music.png", 0},
      {"HomeScene", "progress_sound.png", 0},
      {"HomeScene", "quit.png", 0},
      {"HomeScene", "ribbon_setting.png", 0},
      {"HomeScene", "tarnwick_icon.png", 0},
      {"HomeScene", "thumb_slider.png", 0},
      {"HomeScene", "vie_flag.png", 0},
      {"LuckyWheel", "board_bg.png", 0},
      {"LuckyWheel", "center.png", 0},
      {"LuckyWheel", "luckywheel_needle.png", 0},
      {"LuckyWheel", "wheel.png", 0},
      {"LuckyWheel", "luckywheel_peg1_1.png", 0},
      {"LuckyWheel", "luckywheel_peg2_1.png", 0},
      {"SelectLevelScene", "blank_transparent.png", 0},
      {"SelectLevelScene", "blank_transparent2.png", 0},
      {"SelectLevelScene", "btn_home.png", 0},
      {"SelectLevelScene", "btn_shop.png", 0},
      {"SelectLevelScene", "chapter_keys/bg.png", 0},
      {"SelectLevelScene", "chapter_keys/btn_next.png", 0},
      {"SelectLevelScene", "chapter_keys/btn_select.png", 0},
      {"SelectLevelScene", "chapter_keys/button_disabled.png", 0},
      {"SelectLevelScene", "chapter_keys/button_normal.png", 0},
      {"SelectLevelScene", "chapter_keys/title.png", 0},
      {"SelectLevelScene", "chapter_keys/title_pass.png", 0},
      {"SelectLevelScene", "chapter_keys/title_pass_vn.png", 0},
      {"SelectLevelScene", "chapter_keys/title_vn.png", 0},
      {"SelectLevelScene", "hardstar.png", 0},
      {"SelectLevelScene", "select_level/slider_bar_normal.png", 0},
      {"SelectLevelScene", "select_level/slider_bar_selected.png", 0},
      {"SelectLevelScene", "select_level_bg.png", 0},
      {"dialog frames", "blank_transparent.png", 0},
      {"dialog frames", "btn_close.png", 0},
      {"dialog frames", "shop/board.png", 0},
      {"dialog frames", "shop/btn_no.png", 0},
      {"GameShopScene", "blank_transparent2.png", 0},
      {"GameShopScene", "count_bg.png", 0},
      {"GameShopScene", "mainshop_bg.png", 0},
      {"GameShopScene", "scroll_bg_tmp.png", 0},
      {"GameShopScene", "shop/add_diamond.png", 0},
      {"GameShopScene", "shop/btn_buy.png", 0},
      {"GameShopScene", "shop/btn_close.png", 0},
      {"GameShopScene", "shop/btn_no.png", 0},
      {"GameShopScene", "shop/frame_exchange.png", 0},
      {"GameShopScene", "shop/iap_bg_frame.png", 0},
      {"GameShopScene", "shop/iap_buy_btn.png", 0},
      {"GameShopScene", "shop/icon_cash2diamond.png", 0},
      {"GameShopScene", "shop/icon_diamond2cash.png", 0},
      {"GameShopScene", "shop/item_bg.png", 0},
      {"GameShopScene", "shop/new_t1.png", 0},
      {"GameShopScene", "shop/new_t1_selected.png", 0},
      {"GameShopScene", "shop/new_t2.png", 0},
      {"GameShopScene", "shop/new_t2_selected.png", 0},
      {"GameShopScene", "shop/see_ads_button.png", 0},
      {"GameShopScene", "shop/shop_bg.png", 0},
      {"LevelShopLayer", "bg_minishop.png", 0},
      {"LevelShopLayer", "buttons/btn_play.png", 0},
      {"LevelShopLayer", "scroll_bg_tmp.png", 0},
      {"LevelShopLayer", "shop/btn_buy.png", 0},
      {"LevelShopLayer", "shop/btn_buy_in.png", 0},
      {"LevelShopLayer", "shop/item_bg.png", 0},
      {"LevelShopLayer", "shop/levelshop_bg.png", 0},
  };
  // Files are entered by name alone, so the frame count stays 0 and is not read. The same holds
  // for the textures and armatures below.
  static const Named files[] = {
      {"LevelScene", "tmp_dig_tool.json", 0},
      {"LevelView", "sounds/catched_items.wav", 0},
      {"LevelView", "sounds/dragon_sound.mp3", 0},
      {"LevelView", "sounds/goblin_digg.mp3", 0},
      {"LevelView", "sounds/mushroom_sleeping.wav", 0},
      {"LevelView", "sounds/mushroom_wakeup.ogg", 0},
      {"LevelView", "sounds/music_oregon.ogg", 0},
      {"item views", "sounds/catched_dragon_target.mp3", 0},
      {"item views", "sounds/chicken.mp3", 0},
      {"item views", "sounds/collision_items.ogg", 0},
      {"item views", "sounds/dragon_fire.mp3", 0},
      {"item views", "sounds/exploded.ogg", 0},
      {"OzzardView", "fonts/font_eatbonus.fnt", 0},
      {"OzzardView", "sounds/catched_bomb.mp3", 0},
      {"OzzardView", "sounds/catched_change_item.mp3", 0},
      {"OzzardView", "sounds/catched_gold_minus.ogg", 0},
      {"OzzardView", "sounds/catched_gold_plus.mp3", 0},
      {"OzzardView", "sounds/catched_hide_item.ogg", 0},
      {"OzzardView", "sounds/catched_items.wav", 0},
      {"OzzardView", "sounds/catched_laser.mp3", 0},
      {"OzzardView", "sounds/character_be_poison.ogg", 0},
      {"OzzardView", "sounds/character_scared.ogg", 0},
      {"OzzardView", "sounds/character_use_bomb.ogg", 0},
      {"OzzardView", "sounds/character_use_pudding.ogg", 0},
      {"BaseWeaponView", "sounds/weapon_pull.mp3", 0},
      {"BaseWeaponView", "sounds/weapon_push.mp3", 0},
      {"LevelHud", "sounds/button.mp3", 0},
      {"LevelHud", "sounds/tick.mp3", 0},
      {"level dialogs", "sounds/dialog.mp3", 0},
      {"level dialogs", "sounds/lose.ogg", 0},
      {"level dialogs", "sounds/win.mp3", 0},
      {"HomeScene", "sounds/music_alaska.ogg", 0},
      {"HomeScene", "fonts/BAUHAUHB.TTF", 0},
      {"LuckyWheel", "fonts/font_eatbonus.fnt", 0},
      {"SelectLevelScene", "sounds/music_loop4.ogg", 0},
      {"GameShopScene", "fonts/font_shop.fnt", 0},
      {"GameShopScene", "sounds/s_buy_success.ogg", 0},
      {"LoadingScene", "plist/home0.plist", 0},
      {"LoadingScene", "plist/select_level0.plist", 0},
      {"LoadingScene", "plist/tmp0.plist", 0},
      {"LoadingScene", "plist/tmp1.plist", 0},
      {"LoadingScene", "plist/tmp2.plist", 0},
  };
  static const Named textures[] = {
      {"LoadingScene", "plist/home0.pvr.ccz", 0},
      {"LoadingScene", "plist/select_level0.pvr.ccz", 0},
      {"LoadingScene", "plist/tmp0.pvr.ccz", 0},
      {"LoadingScene", "plist/tmp1.pvr.ccz", 0},
      {"LoadingScene", "plist/tmp2.pvr.ccz", 0},
  };
  // Export files and the armatures the screens create from them.
  static const Named armatures[] = {
      {"LevelView", "hide_item/hide_item.ExportJson", 0},
      {"LevelView", "change_item/change_item.ExportJson", 0},
      {"LevelView", "fever/fever.ExportJson", 0},
      {"LevelView", "dongho/dongho.ExportJson", 0},
      {"LevelView", "bubble/bubble.ExportJson", 0},
      {"LevelView", "nuilua/nuilua.ExportJson", 0},
      {"LevelView", "effect_ngam_dao/effect_ngam_dao.ExportJson", 0},
      {"LevelView", "target_rong/target_rong.ExportJson", 0},
      {"LevelView", "buy_gold/mua_vang_shop.ExportJson", 0},
      {"GameShopScene", "buy_gold/mua_diamond_shop.ExportJson", 0},
      {"SelectLevelScene", "cicle_select/cicle_select.ExportJson", 0},
      {"SelectLevelScene", "tut_finger/tut_finger.ExportJson", 0},
  };
  // Single names and patterns take the same path; addFrames tells them apart by the number field,
  // not by the count.
  for (const Named& entry : pictures) {
    addFrames(entry.name, entry.frames, entry.screen);
  }
  for (const Named& entry : files) {
    addFile(entry.name, entry.screen);
  }
  for (const Named& entry : textures) {
    addTexture(entry.name, entry.screen);
  }
  for (const Named& entry : armatures) {
    std::string file = entry.name;
    addFile(file, entry.screen);
    // Each export holds the armature named after it.
    std::string base = file.substr(file.rfind('/') + 1);
    addArmature(base.substr(0, base.find('.')), entry.screen);
  }
  addSpineAnimation("spine/dragon/boss.json", "spine/dragon/boss.atlas", "anim_trungdan",
                    "DragonView");
  // Only the skeleton and its atlas are requested here, with no particular animation. The atlas
  // ends in .txt, so the extension does not tell what a file is used for.
  addSkeleton("spine/shop_saler/Girl_shop.json", "spine/shop_saler/shopsaler0.txt",
              "GameShopScene");
  // These names are put together from numbers, so the literal scan in collectScreenSources cannot
  // see them. Chapter 2, for example, asks for select_level/keys_2.png and
  // chapter_keys/ci_chapter_2.png, plus one picture for each of its relic levels.
  for (int chapter = SelectLevel::FirstChapter; chapter <= SelectLevel::LastChapter; ++chapter) {
    std::string who = "chapter keys dialog, chapter " + std::to_string(chapter);
    addPicture("select_level/keys_" + std::to_string(chapter) + ".png", who);
    addPicture("chapter_keys/ci_chapter_" + std::to_string(chapter) + ".png", who);
    for (int relic : chapterRelicLevelsOf(chapter)) {
      addPicture("chapter_keys/ci_" + std::to_string(relic) + ".png", who);
    }
  }
}

// Returns each matching name with its line, in source order and with repeats. Comments are not
// stripped, so a quoted asset name inside one counts as well.
std::vector<std::pair<std::string, int>>
AssetCatalogue::assetLiterals(const std::string& sourceText) {
  // A whole literal naming a file in a folder of the root: parts of names ("_i.png")
  // and patterns are left to the hooks that complete them.
  static const std::regex literal(
      R"re("([A-Za-z0-9][A-Za-z0-9_./-]*\.(png|ogg|mp3|wav|fnt|json|ExportJson|plist|txt|atlas|TTF|ttf|pvr\.ccz))")re");
  std::vector<std::pair<std::string, int>> found;
  int line = 1;
  std::size_t counted = 0;
  for (std::sregex_iterator it(sourceText.begin(), sourceText.end(), literal), stop; it != stop;
       ++it) {
    std::size_t at = static_cast<std::size_t>(it->position(0));
    // Only the newlines since the previous match are counted, so the text is gone through once
    // however many names it holds. With 3 newlines before the first match and 2 more before the
    // second, the lines are 4 and 6.
    line +=
        static_cast<int>(std::count(sourceText.begin() + static_cast<std::ptrdiff_t>(counted),
                                    sourceText.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    counted = at;
    found.emplace_back((*it)[1].str(), line);
  }
  return found;
}

// Complements the lists in collectScreens by reading names straight from the code. A name found
// both ways shares one entry if it is entered as the same kind.
void AssetCatalogue::collectScreenSources(const std::string& sourceDir) {
  namespace fs = std::filesystem;
  // The screens' own code: every picture, sound, font, skeleton and export they name.
  for (const char* folder : {"views", "scenes", "ui", "shop"}) {
    fs::path root = fs::path(sourceDir) / folder;
    std::error_code error;
    // The error code keeps a missing folder from throwing: the loop is then skipped and the next
    // folder is tried. An error while stepping on ends the walk of that folder only.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
      std::string extension = it->path().extension().string();
      if (!it->is_regular_file() || (extension != ".cpp" && extension != ".h")) {
        continue;
      }
      std::string text;
      eng::FileUtils::readFile(it->path().string(), text);
      // The path is kept relative to the source folder, which gives askers such as
      // src/views/LevelView.cpp:42 wherever the tree lies on disk. The src/ prefix is fixed text,
      // not taken from sourceDir.
      std::string file = fs::path(folder) / fs::relative(it->path(), root);
      for (const auto& [name, line] : assetLiterals(text)) {
        std::string who = "src/" + file + ":" + std::to_string(line);
        // The ending decides the kind: packed textures and pictures go to their own, and
        // everything else the pattern lets through, such as sounds, fonts and json, is entered as
        // a plain file.
        if (name.ends_with(".pvr.ccz")) {
          addTexture(name, who);
        } else if (name.ends_with(".png")) {
          addPicture(name, who);
        } else {
          addFile(name, who);
        }
      }
    }
  }
}

// Expects the source root, below which core/ItemID.h and the screen folders are found. The shop
// table and the value tables are set up first, so they are in place before a collector builds game
// objects.
AssetCatalogue AssetCatalogue::collect(const std::string& sourceDir) {
  AssetCatalogue catalogue;
  executeNonQuery(DBShopCollectItem::getCreateTableQuery());
  ValueTableManager::getInstance()->loadInitDataFromXML();
  catalogue.collectItemFactory(sourceDir + "/core/ItemID.h");
  catalogue.collectTools();
  catalogue.collectLevels();
  catalogue.collectSelectLevel();
  catalogue.collectShop();
  catalogue.collectScreens();
  catalogue.collectScreenSources(sourceDir);
  return catalogue;
}

// The pointers lead into _requests, so the catalogue must outlive them.
std::vector<const AssetRequest*> AssetCatalogue::requests() const {
  std::vector<const AssetRequest*> all;
  for (const auto& [key, entry] : _requests) {
    all.push_back(&entry);
  }
  return all;
}

// Kind and name are only part of the key, so the entries are searched one by one. If several
// skeletons or slots share the name, the first one met is returned; null means nobody asked for
// it.
const AssetRequest* AssetCatalogue::find(AssetRequest::Kind kind, const std::string& name) const {
  for (const auto& [key, entry] : _requests) {
    if (entry.kind == kind && entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

} // namespace ozz
