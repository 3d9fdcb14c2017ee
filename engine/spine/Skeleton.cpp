/*
 * Turns bone values given relative to a parent into world matrices, and slot attachments into
 * world corners and bounds. Local values and the skeleton's own position and scale take effect
 * only when updateWorldTransform() runs; corners and bounds asked for before that show the old
 * pose. Bones and slots match the shared data by index, and slots point at attachments inside it,
 * looked up in the current skin first and then in the default one.
 */
#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace eng {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

} // namespace

Vec2 Skeleton::Bone::localToWorld(const Vec2& local) const {
  // (a, c) is the bone's x axis in the world and (b, d) its y axis, scale included.
  return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
}

float Skeleton::Bone::getWorldRotationX() const {
  return std::atan2(c, a) * kRadToDeg;
}

float Skeleton::Bone::getWorldScaleX() const {
  // This is the length of the world x axis, so it is never negative: mirroring doesn't show in it.
  return std::sqrt(a * a + c * c);
}

float Skeleton::Bone::getWorldScaleY() const {
  return std::sqrt(b * b + d * d);
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
  _bones.resize(_data->bones.size());
  for (std::size_t i = 0; i < _bones.size(); ++i) {
    // Points into _data, which the skeleton keeps alive. It must be set before the setup pose
    // below is read through it.
    _bones[i].data = &_data->bones[i];
    _bones[i].parent = _data->bones[i].parent;
  }
  _slots.resize(_data->slots.size());
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    _slots[i].data = &_data->slots[i];
    _slots[i].bone = _data->slots[i].bone;
  }
  setToSetupPose();
  updateWorldTransform();
}

void Skeleton::updateWorldTransform() {
  // Parents always come before their children in the bone list.
  for (Bone& bone : _bones) {
    // The y axis has its own angle, 90 degrees on, so that shear can tilt the axes apart. Without
    // rotation or shear the local matrix is just the two scales on its diagonal.
    float rotationY = bone.rotation + 90.0f + bone.shearY;
    float la = std::cos((bone.rotation + bone.shearX) * kDegToRad) * bone.scaleX;
    float lb = std::cos(rotationY * kDegToRad) * bone.scaleY;
    float lc = std::sin((bone.rotation + bone.shearX) * kDegToRad) * bone.scaleX;
    float ld = std::sin(rotationY * kDegToRad) * bone.scaleY;
    if (bone.parent < 0) {
      // Only roots take the skeleton's scale and position; children inherit them through the
      // parent's matrix.
      bone.a = la * scaleX;
      bone.b = lb * scaleX;
      bone.c = lc * scaleY;
      bone.d = ld * scaleY;
      bone.worldX = bone.x * scaleX + x;
      bone.worldY = bone.y * scaleY + y;
      continue;
    }
    const Bone& p = _bones[static_cast<std::size_t>(bone.parent)];
    // A parent at (10, 0) turned 90 degrees has a = 0 and c = 1, so a child at x = 5, y = 0 lands
    // on (10, 5).
    bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
    bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    bone.a = p.a * la + p.b * lc;
    bone.b = p.a * lb + p.b * ld;
    bone.c = p.c * la + p.d * lc;
    bone.d = p.c * lb + p.d * ld;
  }
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& bone : _bones) {
    const SkeletonData::BoneData& d = *bone.data;
    bone.x = d.x;
    bone.y = d.y;
    bone.rotation = d.rotation;
    bone.scaleX = d.scaleX;
    bone.scaleY = d.scaleY;
    bone.shearX = d.shearX;
    bone.shearY = d.shearY;
  }
}

void Skeleton::setSlotsToSetupPose() {
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    Slot& slot = _slots[i];
    slot.color = slot.data->color;
    slot.attachment = slot.data->attachmentName.empty()
                          ? nullptr
                          : getAttachment(static_cast<int>(i), slot.data->attachmentName);
  }
}

bool Skeleton::setSkin(const std::string& name) {
  const SkeletonData::Skin* skin = nullptr;
  // An empty name takes the skin off while slots keep what they show; an unknown one changes
  // nothing.
  if (!name.empty()) {
    skin = _data->findSkin(name);
    if (skin == nullptr) {
      return false;
    }
  }
  if (skin != nullptr) {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
      Slot& slot = _slots[i];
      int index = static_cast<int>(i);
      if (_skin != nullptr) {
        // Keep what shows, swapping an old-skin attachment for its namesake.
        for (const auto& [key, attachment] : _skin->attachments) {
          // The attachment's address tells which entry of the old skin the slot shows, and so its
          // name. One from elsewhere matches nothing and stays.
          if (key.first == index && slot.attachment == &attachment) {
            if (const auto* replacement = skin->find(index, key.second)) {
              slot.attachment = replacement;
            }
            break;
          }
        }
      } else if (!slot.data->attachmentName.empty()) {
        // With no old skin to compare, the slot takes the new skin's version of its setup
        // attachment, if there is one, whatever it showed before.
        if (const auto* replacement = skin->find(index, slot.data->attachmentName)) {
          slot.attachment = replacement;
        }
      }
    }
  }
  // Set last, as the loop above still needs the old skin.
  _skin = skin;
  return true;
}

const SkeletonData::RegionAttachment* Skeleton::getAttachment(int slot,
                                                              const std::string& name) const {
  if (_skin != nullptr) {
    if (const auto* found = _skin->find(slot, name)) {
      return found;
    }
  }
  const SkeletonData::Skin* defaultSkin = _data->getDefaultSkin();
  return defaultSkin == nullptr ? nullptr : defaultSkin->find(slot, name);
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
  int index = _data->findSlot(slotName);
  if (index < 0) {
    return false;
  }
  Slot& slot = _slots[static_cast<std::size_t>(index)];
  if (attachmentName.empty()) {
    slot.attachment = nullptr;
    return true;
  }
  const auto* attachment = getAttachment(index, attachmentName);
  // An unknown name leaves the slot showing what it did; hiding it takes an empty one.
  if (attachment == nullptr) {
    return false;
  }
  slot.attachment = attachment;
  return true;
}

Skeleton::Bone* Skeleton::findBone(const std::string& name) {
  int index = _data->findBone(name);
  return index < 0 ? nullptr : &_bones[static_cast<std::size_t>(index)];
}

Skeleton::Slot* Skeleton::findSlot(const std::string& name) {
  int index = _data->findSlot(name);
  return index < 0 ? nullptr : &_slots[static_cast<std::size_t>(index)];
}

// The slot must have an attachment, which getBounds() checks before calling. The offsets and out
// hold four corners as x, y pairs.
void Skeleton::computeWorldVertices(const Slot& slot, float out[8]) const {
  const Bone& bone = _bones[static_cast<std::size_t>(slot.bone)];
  const float* o = slot.attachment->offsets;
  for (int i = 0; i < 4; ++i) {
    float lx = o[i * 2];
    float ly = o[i * 2 + 1];
    out[i * 2] = bone.a * lx + bone.b * ly + bone.worldX;
    out[i * 2 + 1] = bone.c * lx + bone.d * ly + bone.worldY;
  }
}

Rect Skeleton::getBounds() const {
  float minX = std::numeric_limits<float>::max();
  float minY = std::numeric_limits<float>::max();
  // For float, min() is the smallest positive value and would lose corners at negative
  // coordinates.
  float maxX = std::numeric_limits<float>::lowest();
  float maxY = std::numeric_limits<float>::lowest();
  bool any = false;
  float v[8];
  for (const Slot& slot : _slots) {
    if (slot.attachment == nullptr) {
      continue;
    }
    // Colour isn't looked at, so a slot faded to nothing still counts.
    any = true;
    computeWorldVertices(slot, v);
    for (int i = 0; i < 4; ++i) {
      minX = std::min(minX, v[i * 2]);
      maxX = std::max(maxX, v[i * 2]);
      minY = std::min(minY, v[i * 2 + 1]);
      maxY = std::max(maxY, v[i * 2 + 1]);
    }
  }
  // Without a corner the limits still hold their starting extremes, which give no usable size.
  if (!any) {
    return {};
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace eng
