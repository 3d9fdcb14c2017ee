/*
 * Declares a miner view whose changes enter through updateCharacter, which passes each code to a
 * virtual update handler or a private helper.
 */
#pragma once

#include "views/level/CharacterView.h"

namespace ozz {

// The view of Ozzard, the miner.
class OzzardView : public CharacterView {
public:
  static OzzardView* create(BaseCharacter* character);
  ~OzzardView() override;

  void updateCharacter(int code) override;
  virtual void updateUseItem();
  virtual void updateBeAttackedByGoblin();
  virtual void updatePoison();
  virtual void applySmallExplodeEffect();
  virtual void applyExplodeEffect();
  virtual void updateCharacterState();

protected:
  // The constructor and selfInit are protected, so the factory needs friendship to build a view;
  // other code goes through create.
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  OzzardView() = default;
  bool selfInit(BaseCharacter* character);

private:
  void addWeaponView();
  void playCartState();
  void showBonus();
  void applyBlast(const char* format, int frames);
  eng::Vec2 hookPoint() const;
};

} // namespace ozz
