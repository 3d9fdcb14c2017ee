#pragma once

#include <set>
#include <string>

namespace ozz {

// One thing the game's code will ask the asset root for, and everyone who asks.
struct AssetRequest {
  enum class Kind {
    // A sprite frame of some sheet, or a picture file.
    Picture,
    // A file read by name: sounds, skeletons, atlases, exports, fonts, level files.
    File,
    // A texture file; a ".pvr.ccz" name may also be met by the ".png" beside it.
    Texture,
    // A body of the physics body file.
    Body,
    // An armature of a registered export.
    Armature,
    // The skeleton (skeleton, atlas) loads; it has an animation, a skin, or slot +
    // attachment.
    Skeleton,
    SpineAnimation,
    SpineSkin,
    SpineAttachment,
  };

  Kind kind = Kind::Picture;
  std::string name;
  std::string skeleton;
  std::string atlas;
  std::string slot;
  std::set<std::string> askedBy;

  // How the request reads in a failure message.
  std::string describe() const;
};

} // namespace ozz
