#pragma once

#include "2d/Sprite.h"
#include "base/RefPtr.h"
#include "core/HatState.h"
#include "core/ShirtState.h"
#include "model/CharacterObserver.h"

namespace ozz {

class BaseCharacter;

// The miner: his skeleton, the cart under him, his tool and the short effects of
// prizes, bombs, goblins and poison. It observes the miner only while on screen.
class CharacterView : public eng::Sprite {
public:
  static constexpr int PoisonTag = 6;
  static constexpr int MinerTag = 5;
  static constexpr int CartTag = 4;
  static constexpr int WeaponTag = 7;

  // The view of the miner; nullptr without one or for another character.
  static CharacterView* create(BaseCharacter* character);
  ~CharacterView() override;

  virtual void updateCharacter(int code) = 0;
  virtual void changeHatSpineToState(HatState hat);
  virtual void changeShirtSpineToState(ShirtState shirt);
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

  BaseCharacter* getCharacter() const { return _character.get(); }
  bool isObserving() const { return _observer != nullptr; }

protected:
  CharacterView();
  void startObserving();
  void stopObserving();

  eng::RefPtr<BaseCharacter> _character;
  eng::RefPtr<eng::Forwarder<CharacterObserver, CharacterView>> _observer;
};

} // namespace ozz
