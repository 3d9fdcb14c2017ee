#pragma once

#include "2d/Sprite.h"
#include "base/RefPtr.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemObserver.h"

namespace ozz {

// The picture of one item: built from the item's look hooks, following the item's
// point every frame and redrawn on the item's change flags. It observes the item only
// while it is on screen, so a removed view never keeps its item (or itself) alive.
class BaseItemView : public eng::Sprite {
public:
  static constexpr int ContentTag = 11;
  static constexpr int CarriedItemTag = 13;
  static constexpr int GoblinTag = 14;

  ~BaseItemView() override;

  virtual BaseItem* getItemModel() const { return _item.get(); }
  virtual void updateItem(int flags);
  virtual void refresh();
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

  // The content node (tag 11), or nullptr.
  eng::Node* getContent() const { return getChildByTag(ContentTag); }
  int getWakeUpSoundId() const { return _wakeUpSoundId; }
  bool isObserving() const { return _observer != nullptr; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  BaseItemView();

  virtual bool selfInit(BaseItem* item);
  // The steps every set-up ends with once the content exists: z-order, body, random
  // rotation, refresh and observing.
  void finishSetUp();
  void keepItem(BaseItem* item) { _item = item; }
  void startObserving();
  void stopObserving();

  virtual void onInitSelfForAnimationNone();
  virtual void onInitSelfForAnimationFrames();
  virtual void onInitSelfForAnimationSpine();
  virtual void onInitSelfForAnimationArmature();
  virtual void removeMyself();
  virtual void updateRemoveFromLevel();
  virtual void updateBeCatched();
  virtual void updateBeEaten();
  virtual void updateAteItem();
  virtual void updateCatchedItem();
  virtual void updatePosition();
  virtual void updateDirection();
  virtual void updateScale();
  virtual void updateSprite();
  virtual void updateAnimation();
  virtual void updateAnimationFrames();
  virtual void updateAnimationSpine();
  virtual void updateAnimationArmature();
  virtual void updateAttached();
  virtual void updateDetached() {}
  virtual void updateDrawed() {}
  virtual void updateBeExploded();
  virtual void updateVisible();
  virtual void updateBeScared();
  virtual void updateProduced() {}
  virtual void updateBeAttacked();
  virtual void updateEffect();
  virtual void finishedEating();
  virtual void finishedScaring();
  virtual void applySmokeEffect();

  // The centre of the content, in this view's space.
  eng::Vec2 contentCentre() const;

  eng::RefPtr<BaseItem> _item;

private:
  void buildBody();

  eng::RefPtr<eng::Forwarder<ItemObserver, BaseItemView>> _observer;
  int _wakeUpSoundId = 0;
};

} // namespace ozz
