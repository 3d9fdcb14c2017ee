#pragma once

#include "2d/BakedGlow.h"
#include "actions/FiniteTimeAction.h"
#include "base/RefPtr.h"
#include "views/level/BaseItemView.h"

#include <cstddef>
#include <vector>

namespace ozz {

// A lava field: the item's heat haze over a seamlessly scrolling lava picture, with
// bubbles bursting and rocks drifting across it.
class LavaView : public BaseItemView {
public:
  static LavaView* create(BaseItem* item);

  void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform) override;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  LavaView() = default;
  bool selfInit(BaseItem* item) override;
  virtual void addObstacles();
  virtual void addBubbles();
  virtual void addBubble(float delay);

private:
  // A bubble with its burst (show, the bursting frames, back to the pool), made once
  // and reused: the lava makes a few every 2.5 s for as long as the level lasts.
  struct Bubble {
    eng::RefPtr<eng::Sprite> sprite;
    eng::RefPtr<eng::FiniteTimeAction> burst;
  };
  Bubble* takeBubble();

  // The scrolling lava pictures, under the item's heat haze.
  eng::Node* _background = nullptr;
  std::vector<eng::Texture2D*> _bands;
  eng::BakedGlow _glow;
  eng::Size _lavaSize;
  std::vector<Bubble> _bubbles;
  std::vector<std::size_t> _idleBubbles;
};

} // namespace ozz
