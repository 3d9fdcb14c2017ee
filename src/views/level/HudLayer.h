#pragma once

#include "base/RefPtr.h"
#include "ui/BaseLayer.h"

namespace ozz {

class BaseCharacter;
class BouncingMenuItem;
class Level;
class LevelDelegate;

// What the player reads and presses over a level: the pause button, the level
// badge (arcade), the clock or touches left, the gold against its target and the
// catch targets.
class HudLayer : public BaseLayer {
public:
  static constexpr int MenuTag = 19;
  // the level number's room on the badge, after the "LV" of its art, in badge widths
  static constexpr float BadgeNumberStart = -0.11f;
  static constexpr float BadgeNumberWidth = 0.49f;
  static constexpr float ScreenMargin = 12.0f;
  // how much of a counter box its caption ("TOTAL") takes from the left, in box widths
  static constexpr float CounterCaptionWidth = 0.4f;
  static constexpr float CounterRimWidth = 0.05f;
  static constexpr float LongTotalFontScale = 0.5f;

  static HudLayer* create(Level* level, BaseCharacter* character, LevelDelegate* delegate);

  void menuSelectedItem(eng::Ref* sender);
  BouncingMenuItem* getPauseButton() const { return _pauseButton; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  HudLayer() = default;
  bool selfInit(Level* level, BaseCharacter* character, LevelDelegate* delegate);

private:
  void addCounters();

  BouncingMenuItem* _pauseButton = nullptr;
  eng::RefPtr<Level> _level;
  LevelDelegate* _delegate = nullptr;
  eng::RefPtr<BaseCharacter> _character;
};

} // namespace ozz
