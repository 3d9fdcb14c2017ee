#pragma once

#include "2d/Sprite.h"
#include "base/RefPtr.h"

namespace eng {
class Label;
}

namespace ozz {

class ChallengeItemObserver;
class ChallengeObject;

// One counter of the HUD: the icon of what it counts and its value (against the
// target where there is one); the dragon's life bar in the boss level.
class ChallengeObjectView : public eng::Sprite {
public:
  static constexpr int LabelTag = 0;
  static constexpr int LifeBarTag = 2;
  static constexpr float ClassicCoinScale = 0.42f;

  static ChallengeObjectView* create(ChallengeObject* object, int target);
  ~ChallengeObjectView() override;

  // Redraws from the counter's value.
  void updateValue();
  void onExit() override;

  ChallengeObject* getChallengeObject() const { return _object.get(); }
  eng::Label* getLabel() const;
  // The life bar's fill, 0 to 1 (the boss level only).
  float getLifeFraction() const { return _lifeFraction; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ChallengeObjectView() = default;
  bool selfInit(ChallengeObject* object, int target);

private:
  void detach();

  int _target = 0;
  eng::RefPtr<ChallengeObject> _object;
  eng::RefPtr<ChallengeItemObserver> _observer;
  eng::Sprite* _lifeFill = nullptr;
  eng::Sprite* _lifeThumb = nullptr;
  float _lifeFraction = 1.0f;
};

} // namespace ozz
