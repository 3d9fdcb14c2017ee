#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "renderer/Texture2D.h"
#include "spine/AnimationState.h"
#include "spine/Skeleton.h"
#include "spine/TrackEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// A node that shows and animates a Spine skeleton (JSON export and libGDX atlas). The
// skeleton's origin sits at the node's origin. A skeleton whose files are missing or
// malformed gives one log line and an empty node on which every call does nothing.
// Skeleton data is read once per set of files and shared.
class SkeletonAnimation : public Node {
public:
  static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile,
                                               const std::string& atlasFile, float scale = 1.0f);
  static SkeletonAnimation* create(const std::string& jsonFile, const std::string& atlasFile,
                                   float scale = 1.0f) {
    return createWithJsonFile(jsonFile, atlasFile, scale);
  }
  // Forgets the shared skeleton data (nodes already made keep theirs).
  static void purgeCache();

  bool isEmpty() const { return !_skeleton; }
  Skeleton* getSkeleton() const { return _skeleton.get(); }
  AnimationState* getState() const { return _state.get(); }

  TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
  TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0.0f);
  TrackEntry* getCurrent(int trackIndex = 0) const;
  void clearTracks();
  void clearTrack(int trackIndex = 0);

  bool setSkin(const std::string& skinName);
  bool setAttachment(const std::string& slotName, const std::string& attachmentName);
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  Skeleton::Bone* findBone(const std::string& boneName) const;
  Skeleton::Slot* findSlot(const std::string& slotName) const;

  // Scales the time of every track.
  void setTimeScale(float scale) { _timeScale = scale; }
  float getTimeScale() const { return _timeScale; }

  void setStartListener(TrackEntry::Listener listener);
  void setEndListener(TrackEntry::Listener listener);
  void setCompleteListener(TrackEntry::Listener listener);
  void setEventListener(TrackEntry::EventListener listener);
  void setTrackStartListener(TrackEntry* entry, TrackEntry::Listener listener);
  void setTrackEndListener(TrackEntry* entry, TrackEntry::Listener listener);
  void setTrackCompleteListener(TrackEntry* entry, TrackEntry::Listener listener);
  void setTrackEventListener(TrackEntry* entry, TrackEntry::EventListener listener);

  // Advances the tracks, applies them and poses the bones; update(0) poses at once.
  void update(float dt) override;
  void updateWorldTransform();

  // The rectangle around what the skeleton shows now, in the parent's space (the
  // node's own content rectangle is empty).
  Rect getBoundingBox() const;
  // The same in the node's own space.
  Rect getSkeletonBounds() const;

  void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  SkeletonAnimation() = default;
  bool selfInit(const std::string& jsonFile, const std::string& atlasFile, float scale);

private:
  std::unique_ptr<Skeleton> _skeleton;
  std::unique_ptr<AnimationState> _state;
  std::vector<RefPtr<Texture2D>> _pages;
  float _timeScale = 1.0f;
};

} // namespace eng
