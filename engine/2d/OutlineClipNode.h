#pragma once

#include "2d/Node.h"
#include "base/Vec2.h"

#include <vector>

namespace eng {

// Shows its children only inside a convex outline given in its own space. The
// children's quads are cut to the outline as they are drawn: no offscreen picture
// and nothing read back, so it costs about what the children cost.
class OutlineClipNode : public Node {
public:
  static OutlineClipNode* create();

  // Corners in order, either way round; fewer than three shows nothing.
  void setOutline(const std::vector<Vec2>& outline) { _outline = outline; }
  const std::vector<Vec2>& getOutline() const { return _outline; }

  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  OutlineClipNode() = default;
  bool selfInit() { return Node::selfInit(); }

private:
  std::vector<Vec2> _outline;
  std::vector<Vec2> _world;
};

} // namespace eng
