#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"
#include "spine/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// One posable instance of a skeleton: the bones' local and world transforms, the
// slots' colours and attachments, and the chosen skin. Coordinates are the
// skeleton's own (y up), the root at (x, y).
class Skeleton {
public:
  struct Bone {
    const SkeletonData::BoneData* data = nullptr;
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;
    // World transform: world = (a * lx + b * ly + worldX, c * lx + d * ly + worldY).
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;

    const std::string& getName() const { return data->name; }
    Vec2 localToWorld(const Vec2& local) const;
    // Degrees counter-clockwise of the bone's x axis in the skeleton's space.
    float getWorldRotationX() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
  };

  struct Slot {
    const SkeletonData::SlotData* data = nullptr;
    int bone = 0;
    SkeletonData::Color color;
    const SkeletonData::RegionAttachment* attachment = nullptr;

    const std::string& getName() const { return data->name; }
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& getData() const { return *_data; }

  void updateWorldTransform();
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();

  // Changes the skin; an empty name removes it. Attachments of the old skin that are
  // showing are replaced by the new skin's of the same name; without an old skin each
  // slot takes the new skin's version of its setup attachment. False for an unknown skin.
  bool setSkin(const std::string& name);
  const SkeletonData::Skin* getSkin() const { return _skin; }

  // Looks in the current skin, then in the default skin.
  const SkeletonData::RegionAttachment* getAttachment(int slot, const std::string& name) const;
  // An empty attachment name clears the slot. False when the slot or attachment is unknown.
  bool setAttachment(const std::string& slotName, const std::string& attachmentName);

  Bone* findBone(const std::string& name);
  Slot* findSlot(const std::string& name);
  std::vector<Bone>& getBones() { return _bones; }
  const std::vector<Bone>& getBones() const { return _bones; }
  std::vector<Slot>& getSlots() { return _slots; }
  const std::vector<Slot>& getSlots() const { return _slots; }

  // The four corners (bottom left, top left, top right, bottom right) of a slot's
  // region in the skeleton's space, from the current world transforms.
  void computeWorldVertices(const Slot& slot, float out[8]) const;
  // Smallest rectangle around every visible attachment; empty when none shows.
  Rect getBounds() const;

  float x = 0.0f;
  float y = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;

private:
  std::shared_ptr<const SkeletonData> _data;
  std::vector<Bone> _bones;
  std::vector<Slot> _slots;
  const SkeletonData::Skin* _skin = nullptr;
};

} // namespace eng
