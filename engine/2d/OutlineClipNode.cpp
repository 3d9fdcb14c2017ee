/*
 * Clips a subtree to an outline by moving its corners to world space and bracketing the children's
 * visit with a push and a pop.
 */
#include "2d/OutlineClipNode.h"

#include "renderer/Renderer.h"

namespace eng {

OutlineClipNode* OutlineClipNode::create() {
  return createCounted<OutlineClipNode>();
}

void OutlineClipNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!_visible || _outline.size() < 3) {
    return;
  }
  AffineTransform transform = parentTransform * getNodeToParentTransform();
  // Clearing keeps the capacity, so later visits seldom allocate.
  _world.clear();
  for (const Vec2& p : _outline) {
    _world.push_back(transform.apply(p));
  }
  renderer.pushClipOutline(_world);
  Node::visit(renderer, parentTransform);
  renderer.popClipOutline();
}

} // namespace eng
