#pragma once

#include "base/Vec2.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

// One armature of a Cocos Studio armature export (.ExportJson): its bones with their
// pictures, the movements that animate them, and the pivots of its pictures. Angles
// are skews in radians as exported.
class ArmatureData {
public:
  struct Transform {
    float x = 0.0f;
    float y = 0.0f;
    float skewX = 0.0f;
    float skewY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
  };

  // x' = a x + c y + tx, y' = b x + d y + ty.
  struct Affine {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Affine of(const Transform& t);
    // This transform followed by the parent's.
    Affine then(const Affine& parent) const;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  };

  struct DisplayData {
    // The sprite frame name ("part.png").
    std::string name;
    // 0 is a picture; other kinds are not drawn by this runtime.
    int type = 0;
    Transform skin;
  };

  struct BoneData {
    std::string name;
    int parent = -1;
    Transform base;
    int z = 0;
    int displayIndex = 0;
    std::vector<DisplayData> displays;
  };

  struct FrameData {
    int frameIndex = 0;
    // -1 hides the bone's picture.
    int displayIndex = 0;
    Transform transform;
    int z = 0;
    // Whether the values run on towards the next frame or hold until it.
    bool tween = true;
    float alpha = 1.0f;
  };

  struct MovementBoneData {
    int bone = 0;
    std::vector<FrameData> frames;
  };

  struct MovementData {
    std::string name;
    // In frames of 1/60 s.
    int duration = 0;
    bool loop = true;
    float speedScale = 1.0f;
    std::vector<MovementBoneData> bones;
  };

  struct TextureData {
    std::string name;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
  };

  std::string name;
  // Parents always come before their children.
  std::vector<BoneData> bones;
  std::vector<MovementData> movements;
  std::map<std::string, TextureData> textures;
  // The sprite sheets holding the pictures, resolved against the export's folder.
  std::vector<std::string> sheetFiles;

  int findBone(const std::string& boneName) const;
  int findMovement(const std::string& movementName) const;
  // The pivot of a picture ("part.png" or "part"), centre when the export has none.
  Vec2 pivotOf(const std::string& displayName) const;
};

} // namespace eng
