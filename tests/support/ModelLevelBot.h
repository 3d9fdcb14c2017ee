#pragma once

#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "base/Vec2.h"
#include "model/items/BaseItem.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ozz {

class BaseCharacter;
class Level;

namespace test {

// Plays a level loaded into the model alone, without any screen: aims at the most
// valuable item the hook can reach first, fires, repeats. The hook touches what it
// passes over (circle overlap at a fixed dt); no power-up is bought and no button
// is used. It is what the level targets are measured with, and what the screen
// bot is held to.
class ModelLevelBot {
public:
  struct Outcome {
    bool passed = false;
    int gold = 0;
    int needed = 0;
    // The item targets missed, as " (ID short)".
    std::string unmet;
  };

  ModelLevelBot(Level* level, BaseCharacter* miner) : _level(level), _miner(miner) {}

  // Plays until the time or the taps run out.
  Outcome play();
  // Heard after every frame the bot plays.
  void setFrameListener(std::function<void()> listener) { _frameListener = std::move(listener); }

private:
  eng::Vec2 pivot() const;
  eng::Vec2 hook() const;
  // The item views end eating and scared pauses after their time; so does the bot.
  void endPauses();
  void contacts();
  static float distance(const eng::Vec2& a, const eng::Vec2& b);
  // The first touchable item along the ray at this angle, and how far it is.
  BaseItem* firstAlong(float angle, const eng::RefVector<BaseItem>& items, float& reach) const;
  void chooseTarget(bool touches);
  void aimAndFire(bool touches);

  Level* _level;
  BaseCharacter* _miner;
  eng::RefPtr<BaseItem> _target;
  std::vector<eng::RefPtr<BaseItem>> _webs;
  std::map<const BaseItem*, float> _pauses;
  int _sinceChoice = 0;
  int _waited = 0;
  std::function<void()> _frameListener;
};

} // namespace test
} // namespace ozz
