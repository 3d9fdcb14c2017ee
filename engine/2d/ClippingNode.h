#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "renderer/SdlHandles.h"
#include "renderer/Texture2D.h"

#include <cstdint>
#include <vector>

namespace eng {

// Shows its children only where its stencil (a node drawn in the clipping node's
// space, not shown itself) has alpha above the threshold; inverted, only where it
// has not. The children and the stencil are drawn to offscreen targets of the
// stencil's size and combined per pixel.
class ClippingNode : public Node {
public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  void setStencil(Node* stencil);
  Node* getStencil() const { return _stencil.get(); }
  // A pixel of the stencil counts when its alpha is above threshold x 255; at 1
  // (the default) any pixel the stencil draws counts.
  void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
  float getAlphaThreshold() const { return _alphaThreshold; }
  void setInverted(bool inverted) { _inverted = inverted; }
  bool isInverted() const { return _inverted; }

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  ClippingNode() = default;
  bool selfInit(Node* stencil);

private:
  SDL_Texture* target(Renderer& renderer, int index, int w, int h);
  void releaseTargets();

  RefPtr<Node> _stencil;
  float _alphaThreshold = 1.0f;
  bool _inverted = false;
  // Offscreen pictures as textures, so that a device closing first takes them along.
  RefPtr<Texture2D> _targets[3];
  int _targetW = 0;
  int _targetH = 0;
  std::vector<std::uint32_t> _content;
  std::vector<std::uint32_t> _mask;
};

} // namespace eng
