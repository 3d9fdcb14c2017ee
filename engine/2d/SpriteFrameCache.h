#pragma once

#include "2d/SpriteFrame.h"
#include "base/RefPtr.h"
#include "base/Singleton.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

class PlistValue;

// Sprite frames by name, loaded from property-list sprite sheets (formats 0 to 3:
// frames with frame/offset/rotated/sourceSize or textureRect/spriteOffset/...,
// and the atlas named by metadata textureFileName, else the sheet's own name with
// ".png"). A missing or malformed sheet gives one log line and no frames. A sheet's
// metadata may list "companions", sheets loaded (and kept) with it, and may ask for
// "decodeOnFirstUse": its atlas is read only once one of its frames is about to be
// drawn, except a language's own sheet while that language is shown.
class SpriteFrameCache : public Singleton<SpriteFrameCache> {
public:
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  // Reads sheet text already in memory.
  bool addSpriteFramesWithContent(const std::string& content, Texture2D* texture,
                                  const std::string& sourceName);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // The language form of the name (NameVariant) when the cache holds one.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  // The name a frame was loaded under, empty for a frame the cache does not hold.
  std::string getNameOfFrame(const SpriteFrame* frame) const;
  // One log line per missing name.
  void reportMissingFrame(const std::string& name);

  void removeSpriteFrames();
  // Drops every frame nothing but the cache holds, except the frames of the sheets
  // kept (the next screen's, which then need no loading again).
  void removeUnusedSpriteFrames(const std::set<std::string>& keptSheets = {});
  // Sends the atlases of the decodeOnFirstUse sheets nothing draws any more back to
  // waiting for their first use (a dialog's sheet once it is closed), keeping their
  // frames; how many atlases gave back their pixels.
  std::size_t releaseIdleFirstUseAtlases();
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  std::size_t getSpriteFrameCount() const { return _frames.size(); }

private:
  friend class Singleton<SpriteFrameCache>;
  SpriteFrameCache() = default;
  bool addFrames(const PlistValue& root, Texture2D* texture, const std::string& sourceName);

  std::map<std::string, RefPtr<SpriteFrame>> _frames;
  std::map<std::string, std::set<std::string>> _framesOfFile;
  std::map<std::string, std::vector<std::string>> _companionsOf;
  std::set<std::string> _reportedMissing;
};

} // namespace eng
