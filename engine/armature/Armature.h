#pragma once

#include "2d/Node.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Sprite;

// A node showing an armature of a registered export (ArmatureDataManager): one
// picture per bone, posed by the armature's animation every frame. An armature that
// no registered export holds gives one log line and an empty node whose animation
// does nothing.
class Armature : public Node {
public:
  static Armature* create(const std::string& name);

  const std::string& getArmatureName() const { return _name; }
  bool isEmpty() const { return _data->bones.empty(); }
  ArmatureAnimation* getAnimation() const { return _animation.get(); }

  void update(float dt) override;
  // Around every picture showing now, in the parent's space (the node's own content
  // rectangle is empty).
  Rect getBoundingBox() const;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Armature() = default;
  bool selfInit(const std::string& name);

private:
  void applyPose();

  std::string _name;
  std::shared_ptr<const ArmatureData> _data;
  std::unique_ptr<ArmatureAnimation> _animation;
  // Per bone, per display: the picture, or nullptr (held as children of this node).
  std::vector<std::vector<Sprite*>> _displays;
};

} // namespace eng
