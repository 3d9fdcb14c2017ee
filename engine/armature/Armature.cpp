/*
 * Draws an armature by giving each picture of each bone its own child sprite and copying the
 * animation's poses onto them. Creation loads the sheets, fetches the data, builds the sprites and
 * applies the first pose. After that each update advances the animation and then applies the new
 * poses, with _data, _displays and the poses all sharing the bone index.
 */
#include "armature/Armature.h"

#include "2d/Sprite.h"
#include "armature/ArmatureDataManager.h"
#include "base/Log.h"
#include "base/RefPtr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng {

Armature* Armature::create(const std::string& name) {
  return createCounted<Armature>(name);
}

bool Armature::selfInit(const std::string& name) {
  if (!Node::selfInit()) {
    return false;
  }
  _name = name;
  ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
  armatures->loadSheetsOf(name);
  _data = armatures->getArmatureData(name);
  if (!_data) {
    Log::warning("Armature not found: %s", name.c_str());
    auto empty = std::make_shared<ArmatureData>();
    empty->name = name;
    _data = std::move(empty);
  }
  _animation = std::make_unique<ArmatureAnimation>(_data);
  _displays.resize(_data->bones.size());
  for (std::size_t i = 0; i < _data->bones.size(); ++i) {
    for (const ArmatureData::DisplayData& display : _data->bones[i].displays) {
      Sprite* sprite =
          display.type == 0 ? Sprite::createWithSpriteFrameName(display.name) : nullptr;
      if (sprite != nullptr) {
        sprite->setAnchorPoint(_data->pivotOf(display.name));
        sprite->setVisible(false);
        addChild(sprite, _data->bones[i].z);
      }
      // Pushed even when null, so that a position in this list still matches the pose's
      // displayIndex.
      _displays[i].push_back(sprite);
    }
  }
  applyPose();
  scheduleUpdate();
  return true;
}

void Armature::update(float dt) {
  // A movement listener may remove this armature; keep it to the end of the update.
  RefPtr<Armature> keep(this);
  _animation->update(dt);
  // Comes after the listeners have run, so a movement they start is shown in this same update.
  applyPose();
}

void Armature::applyPose() {
  const auto& poses = _animation->getBonePoses();
  for (std::size_t i = 0; i < _displays.size(); ++i) {
    const ArmatureAnimation::BonePose& pose = poses[i];
    for (std::size_t d = 0; d < _displays[i].size(); ++d) {
      Sprite* sprite = _displays[i][d];
      if (sprite == nullptr) {
        continue;
      }
      // An index of -1 matches no display and so hides the whole bone.
      bool shown = static_cast<int>(d) == pose.displayIndex;
      sprite->setVisible(shown);
      if (!shown) {
        continue;
      }
      const ArmatureData::Transform& skin = _data->bones[i].displays[d].skin;
      // The picture's offset within the bone applies first, then the bone's place in the armature.
      ArmatureData::Affine m = ArmatureData::Affine::of(skin).then(pose.world);
      float scaleX = std::sqrt(m.a * m.a + m.b * m.b);
      float scaleY = std::sqrt(m.c * m.c + m.d * m.d);
      // Lengths are never negative, so a mirrored matrix, known by its negative determinant, is
      // shown by flipping y.
      if (m.a * m.d - m.b * m.c < 0.0f) {
        scaleY = -scaleY;
      }
      sprite->setPosition(Vec2(m.tx, m.ty));
      // The matrix angle is anticlockwise in radians and the node's is clockwise in degrees: a =
      // 0, b = 2 gives scale 2 and rotation -90.
      sprite->setRotation(-std::atan2(m.b, m.a) * 180.0f / std::numbers::pi_v<float>);
      sprite->setScale(scaleX, scaleY);
      sprite->setOpacity(
          static_cast<std::uint8_t>(std::lround(std::clamp(pose.alpha, 0.0f, 1.0f) * 255.0f)));
      if (sprite->getLocalZOrder() != pose.z) {
        reorderChild(sprite, pose.z);
      }
    }
  }
}

Rect Armature::getBoundingBox() const {
  Rect bounds;
  bool any = false;
  for (const auto& bone : _displays) {
    for (const Sprite* sprite : bone) {
      if (sprite == nullptr || !sprite->isVisible()) {
        continue;
      }
      Rect box = sprite->getBoundingBox();
      // The first box is taken as it is; joining it to the empty rectangle could stretch the
      // bounds to the origin.
      bounds = any ? bounds.unionWithRect(box) : box;
      any = true;
    }
  }
  return any ? getNodeToParentTransform().applyToRect(bounds) : Rect();
}

} // namespace eng
