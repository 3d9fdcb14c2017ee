#pragma once

#include "base/ObserverList.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "base/Vec2.h"
#include "core/ItemID.h"
#include "model/LevelChallenge.h"
#include "model/LevelChangedFlag.h"
#include "model/LevelEffect.h"
#include "model/LevelObserver.h"

#include <vector>

namespace ozz {

class BaseItem;
class BaseWeapon;
class Lava;
class LevelBackground;
class ThiefMouse;

// One level while it is played: the items on the map (animals also in a list of
// their own), their per-frame update, what a catch or a collision of two items
// does, and every level-wide event. Changes reach the level view as
// LevelChangedFlag bits, effects as a LevelEffect with its points.
class Level : public eng::Ref {
public:
  Level();
  // Lets go of every item, so that nothing of the level outlives it.
  ~Level() override;

  static Level* create();

  virtual LevelChallenge* getLevelChallenge() const { return _levelChallenge.get(); }
  virtual BaseItem* getJustAddedItem() const { return _justAddedItem.get(); }
  virtual float getHideObstacleItemsStopWatchTime() const {
    return _hideObstacleItemsStopWatchTime;
  }
  virtual bool getFeverIsHappening() const { return _feverIsHappening; }
  virtual float getFeverStopWathTime() const { return _feverStopWathTime; }
  virtual float getBonusCoin() const { return _bonusCoin; }
  virtual void setBonusCoin(float bonusCoin) { _bonusCoin = bonusCoin; }
  virtual bool getIsScaleItem() const { return _isScaleItem; }
  virtual LevelEffect getAppliedEffect() const { return _appliedEffect; }
  virtual void registerObserver(LevelObserver* observer);
  virtual void removeObserver(LevelObserver* observer);
  virtual void notifyObserver();
  virtual LevelBackground* getLevelBackground() const { return _levelBackground.get(); }
  virtual void update(float dt);
  virtual void setup();
  virtual void changeAllItemsTo(ItemID id, float seconds);
  virtual void changeItems();
  virtual void hideAllObstableItems(float seconds);
  virtual void showAllObstableItems();
  virtual void replaceWeapon() {}
  virtual void makeItemDropDown(BaseItem* item, const eng::Vec2& point, float floorY);
  virtual void lightUpDarkGolds();
  virtual void didDropDarkGold(BaseItem* item);
  virtual void explodeItems(const eng::Vec2& center, float radius);
  virtual void showDragonTargets();
  virtual BaseItem* getChapterItem() const;
  virtual void setIsScaleItem(bool isScaleItem);
  virtual void lavaChecking(Lava* lava, float dt);
  virtual void generateMound();
  virtual void setIsCleanDiamond(bool isCleanDiamond);
  virtual void scareAllAnimals();
  virtual void weaponDidCatchAThiefMouse(ThiefMouse* mouse, BaseWeapon* weapon);
  virtual void wakeUpChickens();
  virtual void attackDragons(const eng::Vec2& point);
  virtual eng::Vec2 getEffectFromPoint() const { return _effectFromPoint; }
  virtual void setEffectFromPoint(const eng::Vec2& point) { _effectFromPoint = point; }
  virtual eng::Vec2 getEffectToPoint() const { return _effectToPoint; }
  virtual void setEffectToPoint(const eng::Vec2& point) { _effectToPoint = point; }
  virtual void applyEffect(LevelEffect effect);
  virtual void restoreAllChangedItems();

  void setLevelChallenge(LevelChallenge* challenge) { _levelChallenge = challenge; }
  void setLevelBackground(LevelBackground* background);
  // Puts an item of the level file on the map, without telling the view.
  bool addItemObject(BaseItem* item);
  // Puts an item on the map during play and announces it, so that the view
  // makes its picture.
  bool pushItemObject(BaseItem* item);
  // Takes the item out of play; an item that is not on the map is left alone.
  bool removeItemObject(BaseItem* item);
  void explodeItemObject(BaseItem* item);
  void removeItemObjectsBeNotOnGround();
  // Copies that keep their items alive, for walks that may change the level.
  eng::RefVector<BaseItem> getItemList() const;
  eng::RefVector<BaseItem> getAnimalList() const;
  // Among the other free items of these kinds, the one nearest to item.
  BaseItem* findNearestItemWithItem(BaseItem* item, const std::vector<ItemID>& kinds) const;
  int getNowTargetOfObjByID(ItemID id) const;
  // The tool touched an item.
  void collisionOccurred(BaseItem* item, BaseWeapon* weapon);
  // Two items touched; only a shark acts on it.
  void collisionItemWithItem(BaseItem* a, BaseItem* b);
  void collisionWireWithItem(BaseItem* item);
  void collisionSeperated(BaseItem* item, BaseWeapon* weapon);

  bool getIsCleanDiamond() const { return _isCleanDiamond; }
  std::size_t getItemCount() const { return _items.size(); }
  std::size_t getAnimalCount() const { return _animalList.size(); }
  std::size_t getChangedItemCount() const { return _changedItems.size(); }
  bool containsItem(const BaseItem* item) const { return _items.contains(item); }
  std::size_t getObserverCount() const { return _observers.size(); }

  bool selfInit() { return true; }

private:
  // Lets go of every item, set-aside ones included, and of what ties them together.
  void detachAll();
  // Dark gold can only be caught lit: a level holding some always has one lit.
  void lightUpDarkGoldsIfNoneLit();
  // The free rubies and diamonds a thief mouse may run for.
  eng::RefVector<BaseItem> collectGemCandidates() const;
  // Sends an empty-handed thief mouse after the nearest candidate, which no
  // other mouse may then take; false when it has nothing to run for.
  static bool sendThiefMouseAfterGem(BaseItem* mouse, eng::RefVector<BaseItem>& candidates);
  static void sendOutAndBack(BaseItem* animal);
  // A dragon is in the level and none has life left.
  bool dragonsAreBeaten() const;

  eng::ObserverList<LevelObserver> _observers;
  int _changedFlags = 0;
  eng::RefVector<BaseItem> _items;
  eng::RefPtr<LevelChallenge> _levelChallenge;
  eng::RefPtr<LevelBackground> _levelBackground;
  eng::RefVector<BaseItem> _animalList;
  eng::RefPtr<BaseItem> _justAddedItem;
  float _hideObstacleItemsStopWatchTime = 0.0f;
  bool _feverIsHappening = false;
  float _feverStopWathTime = 0.0f;
  eng::RefVector<BaseItem> _changedItems;
  // Visibility each set-aside item had when the fever hid it.
  std::vector<bool> _changedItemsVisible;
  // Diamonds already raised by the clean-diamond power-up.
  eng::RefVector<BaseItem> _cleanedDiamonds;
  float _bonusCoin = 0.0f;
  bool _isScaleItem = false;
  bool _isCleanDiamond = false;
  LevelEffect _appliedEffect = LevelEffect::None;
  eng::Vec2 _effectFromPoint;
  eng::Vec2 _effectToPoint;
};

} // namespace ozz
