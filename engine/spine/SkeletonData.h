#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// The setup pose, skins, events and animations of one Spine skeleton, as read from its
// JSON export and resolved against its atlas. Shared, read-only, by every skeleton
// instance built from the same files.
class SkeletonData {
public:
  struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color& o) const = default;
  };

  struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;
  };

  struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachmentName;
    Color color;
    bool additive = false;
  };

  // A textured quad attached to a slot. The corner offsets are in the bone's space and
  // the texture coordinates follow the same corner order: bottom left, top left,
  // top right, bottom right.
  struct RegionAttachment {
    std::string name;
    std::string path;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    Color color;
    int page = 0;
    float offsets[8] = {};
    float uvs[8] = {};
  };

  struct Skin {
    std::string name;
    // Keyed by slot index and attachment name.
    std::map<std::pair<int, std::string>, RegionAttachment> attachments;
    const RegionAttachment* find(int slot, const std::string& attachmentName) const;
  };

  struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
  };

  enum class CurveType { Linear, Stepped, Bezier };

  // How the value runs from one key to the next.
  struct Curve {
    CurveType type = CurveType::Linear;
    float cx1 = 0.0f;
    float cy1 = 0.0f;
    float cx2 = 1.0f;
    float cy2 = 1.0f;
    // Share of the way to the next key at this share of the time between them.
    float apply(float percent) const;
  };

  enum class BoneProperty { Rotate, Translate, Scale };

  struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<float> times;
    // Rotate keeps the angle in first; translate and scale keep x and y.
    std::vector<float> first;
    std::vector<float> second;
    std::vector<Curve> curves;
  };

  struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    // An empty name clears the slot.
    std::vector<std::string> names;
  };

  struct ColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color> colors;
    std::vector<Curve> curves;
  };

  struct EventKey {
    float time = 0.0f;
    int event = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
  };

  struct Animation {
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;
    // Sorted by time.
    std::vector<EventKey> events;
  };

  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;
  std::vector<EventData> events;
  std::vector<Animation> animations;
  // Page image paths, resolved against the atlas file's folder.
  std::vector<std::string> pageImages;
  float width = 0.0f;
  float height = 0.0f;

  int findBone(const std::string& name) const;
  int findSlot(const std::string& name) const;
  int findEvent(const std::string& name) const;
  const Skin* findSkin(const std::string& name) const;
  const Skin* getDefaultSkin() const { return findSkin("default"); }
  const Animation* findAnimation(const std::string& name) const;
};

} // namespace eng
