#pragma once

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "model/items/BaseItem.h"
#include "scenes/level/LevelScene.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace eng {
class Node;
}

namespace ozz {

class BaseItemView;
class BaseWeapon;

// Plays a level through the screen as a player would, with taps only: the play
// button of the level shop, a tap on the quest, a tap on the map whenever the
// swinging tool points at the most worthwhile item on screen it can reach, and
// (classic) a second chance taken or refused, and a bomb held thrown at a heavy
// catch worth next to nothing. What stands in a line is read from
// the bodies of the items' views, which the hook really meets. Call step() once
// per frame.
class LevelAutoPlayer {
public:
  explicit LevelAutoPlayer(LevelScene* scene);

  void setTakeSecondChance(bool take) { _takeSecondChance = take; }
  void step();

  // The level finished dialog is up.
  bool isFinished() const;
  int getTaps() const { return _taps; }

  // A tap at a point of the screen, in design units.
  static void tapAt(const eng::Vec2& point);
  // How near the hook's centre must pass an item's point to touch it: a rough size
  // of each item's body, for aiming, and for lines past an item without a body.
  static float contactRadius(const BaseItem* item);
  // A tap on the centre of a node.
  static void tapNode(const eng::Node* node);

private:
  // A shot that came back empty from an item it was aimed at: from where the miner
  // stood and where the item lay. Something in the way that the bot does not see
  // as such (a body larger than its guess, an obstacle) would stop every shot along
  // that line again.
  struct Miss {
    eng::RefPtr<BaseItem> item;
    float minerX = 0.0f;
    eng::Vec2 itemPoint;
  };

  void aimAndFire();
  void watchShot(BaseWeapon* tool);
  // A bomb held blows up a heavy catch that is worth next to nothing.
  void bombWorthless(BaseWeapon* tool);
  bool missedFromHere(const BaseItem* item) const;
  BaseItem* firstAlong(float angle, float& reach) const;
  void chooseTarget();

  eng::RefPtr<LevelScene> _scene;
  eng::RefPtr<BaseItem> _target;
  // The item the shot on its way was aimed at, and the line it took.
  Miss _shot;
  std::vector<Miss> _misses;
  // The items with a view on screen when the target was last chosen.
  std::unordered_map<const BaseItem*, const BaseItemView*> _shown;
  bool _takeSecondChance = false;
  bool _pressedPlay = false;
  bool _tappedQuest = false;
  // A bomb was thrown at what the hook winds in now.
  bool _bombed = false;
  int _sinceChoice = 0;
  int _waited = 0;
  int _taps = 0;
  int _dialogWait = 0;
  // The swing's angle last frame and its change since.
  std::optional<float> _lastAngle;
  float _swingStep = 0.0f;
};

} // namespace ozz
