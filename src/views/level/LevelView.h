#pragma once

#include "2d/StillLayerCache.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "model/LevelObserver.h"
#include "ui/BaseLayer.h"
#include "views/level/ItemViewContainer.h"

#include <vector>

namespace eng {
class PhysicsContact;
} // namespace eng

namespace ozz {

class BaseCharacter;
class BaseItem;
class BaseItemView;
class BaseWeapon;
class Level;
class LevelDelegate;
class LevelObserver;

// Draws a level: its two backgrounds, a view per item, the miner, the power-up
// buttons and the level-wide effects. It also owns the screen's edge box and turns the
// physics contacts of the tool's hook, the wire, the items and the edge into calls on
// the level scene. It observes the level only while on screen.
class LevelView : public BaseLayer, public ItemViewContainer {
public:
  static constexpr int CharacterTag = 1;
  static constexpr int ScreenEdgeTag = 15;
  static constexpr int ButtonMenuTag = 36;
  static constexpr int FirstButtonTag = 37;

  // nullptr when any argument is missing.
  static LevelView* create(Level* level, BaseCharacter* character, LevelDelegate* delegate);
  ~LevelView() override;

  // The miner's view, then every item view, follow their models.
  void update(float dt) override;
  virtual void updateLevel(int flags);
  virtual void updateLevelPushItem();
  virtual void updateEffect();
  bool addItemView(BaseItemView* view);
  bool removeItemView(BaseItemView* view) override;
  std::vector<BaseItemView*> getAllItemViewsWithModel(BaseItem* item) const;
  const eng::RefVector<BaseItemView>& getItemViews() const { return _itemViews; }
  void resetCanTouchButtonItem() { _canTouchButtonItem = true; }
  bool getCanTouchButtonItem() const { return _canTouchButtonItem; }
  bool isObserving() const { return _observer != nullptr; }

  // Pausing the level stops everything drawn in it, its effects included.
  void pause() override;
  void resume() override;
  void onEnter() override;
  void onExit() override;
  // Lying items and the backgrounds are drawn from one picture while they stay still.
  void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform) override;
  const eng::StillLayerCache& getStillLayer() const { return _still; }

  // Contact handling, as the physics world calls it.
  bool onContactBegin(eng::PhysicsContact& contact);
  void onContactSeperate(eng::PhysicsContact& contact);
  void clickedButtonItem(int index);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  LevelView();
  bool selfInit(Level* level, BaseCharacter* character, LevelDelegate* delegate);

private:
  void startObserving();
  void stopObserving();
  void addBackgrounds();
  void addScreenEdge();
  void addButtons();
  void startSounds(bool mushroom, bool goblin, bool dragon);
  void addArmatureEffect(const char* name, int movement, const eng::Vec2& at, float seconds);
  void addFramesEffect(const char* format, int frames, float interval, unsigned loops,
                       const eng::Vec2& at, int z, eng::Node* effect);
  static BaseItem* itemOf(eng::Node* node);
  static BaseWeapon* weaponOfHead(eng::Node* head);

  eng::RefPtr<Level> _level;
  eng::RefPtr<BaseCharacter> _character;
  eng::RefPtr<eng::Forwarder<LevelObserver, LevelView>> _observer;
  LevelDelegate* _delegate = nullptr;
  eng::RefVector<BaseItemView> _itemViews;
  // The views being updated this frame (update).
  std::vector<BaseItemView*> _updatedViews;
  bool _canTouchButtonItem = true;
  eng::StillLayerCache _still;
};

} // namespace ozz
