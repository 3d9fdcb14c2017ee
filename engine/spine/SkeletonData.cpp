/*
 * Looks up parts of the shared skeleton data by name and evaluates the easing curves between keys.
 * The index lookups return -1 for an unknown name, the pointer lookups null. Pointers refer into
 * the data's own containers and last only as long as it does.
 */
#include "spine/SkeletonData.h"

namespace eng {

namespace {

// A linear scan; with duplicate names the first wins.
template <typename T>
int indexByName(const std::vector<T>& list, const std::string& name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// One axis of a cubic Bezier whose ends are fixed at 0 and 1.
float bezierAxis(float t, float p1, float p2) {
  float u = 1.0f - t;
  return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

} // namespace

const SkeletonData::RegionAttachment*
SkeletonData::Skin::find(int slot, const std::string& attachmentName) const {
  auto it = attachments.find({slot, attachmentName});
  return it == attachments.end() ? nullptr : &it->second;
}

// Stepped returns 0, which holds the earlier key's value until the next key.
float SkeletonData::Curve::apply(float percent) const {
  switch (type) {
  case CurveType::Stepped:
    return 0.0f;
  case CurveType::Linear:
    return percent;
  case CurveType::Bezier:
    break;
  }
  // x(t) grows monotonically for control points inside [0, 1]: bisect for t, then read y.
  float lo = 0.0f;
  float hi = 1.0f;
  // After 24 halvings the interval is about 0.00000006 wide. Curve [0.5, 1, 0.5, 1] at 0.5 finds t
  // = 0.5 and returns 0.875.
  for (int i = 0; i < 24; ++i) {
    float mid = 0.5f * (lo + hi);
    if (bezierAxis(mid, cx1, cx2) < percent) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return bezierAxis(0.5f * (lo + hi), cy1, cy2);
}

int SkeletonData::findBone(const std::string& name) const {
  return indexByName(bones, name);
}

int SkeletonData::findSlot(const std::string& name) const {
  return indexByName(slots, name);
}

int SkeletonData::findEvent(const std::string& name) const {
  return indexByName(events, name);
}

const SkeletonData::Skin* SkeletonData::findSkin(const std::string& name) const {
  int i = indexByName(skins, name);
  return i < 0 ? nullptr : &skins[static_cast<std::size_t>(i)];
}

const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
  int i = indexByName(animations, name);
  return i < 0 ? nullptr : &animations[static_cast<std::size_t>(i)];
}

} // namespace eng
