#pragma once

#include "base/RefPtr.h"
#include "ui/BaseLayer.h"

#include <map>
#include <set>
#include <utility>

namespace eng {
class Sprite;
}

namespace ozz {

class BaseCharacter;
class BaseItem;
class Level;
class LevelDelegate;
class LevelObserver;

// Draws a level — backgrounds, items, the miner's cart, wire and tool, and the
// power-up buttons — and finds where the tool meets items and the screen's edge,
// reporting taps, button presses and contacts to the level scene.
class LevelView : public BaseLayer {
public:
  static constexpr int CharacterTag = 1;
  static constexpr int ButtonMenuTag = 36;
  static constexpr int FirstButtonTag = 37;
  static constexpr float HookRadius = 12.0f;

  static LevelView* create(Level* level, BaseCharacter* character, LevelDelegate* delegate);
  ~LevelView() override;

  // The pictures follow their models, then contacts of this frame are reported.
  void update(float dt) override;
  void updateLevel(int flags);
  void onExit() override;

  void resetCanTouchButtonItem() { _canTouchButtonItem = true; }
  std::size_t getItemViewCount() const { return _itemViews.size(); }
  eng::Sprite* getItemView(const BaseItem* item) const;
  // How near the hook must come to an item to touch it.
  static float contactRadius(const BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  LevelView() = default;
  bool selfInit(Level* level, BaseCharacter* character, LevelDelegate* delegate);

private:
  class Forwarder;
  void detach();
  void addBackgrounds();
  void addItemView(BaseItem* item);
  void addButtons();
  void clickedButtonItem(int index);
  void syncItemViews();
  void syncCharacter();
  void deliverContacts();
  void deliverItemContacts();
  void endPauses(float dt);

  eng::RefPtr<Level> _level;
  eng::RefPtr<BaseCharacter> _character;
  eng::RefPtr<LevelObserver> _observer;
  LevelDelegate* _delegate = nullptr;
  std::map<const BaseItem*, std::pair<eng::RefPtr<BaseItem>, eng::Sprite*>> _itemViews;
  eng::Node* _characterView = nullptr;
  eng::Sprite* _wire = nullptr;
  eng::Sprite* _tool = nullptr;
  bool _canTouchButtonItem = true;
  bool _hookOutside = false;
  std::set<const BaseItem*> _touching;
  std::set<std::pair<const BaseItem*, const BaseItem*>> _itemContacts;
  std::map<const BaseItem*, float> _pauses;
};

} // namespace ozz
