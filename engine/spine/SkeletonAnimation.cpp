/*
 * Loads a skeleton and its atlas, shares the result between nodes, and plays and draws it.
 * Creation goes through a cache keyed by both files and the scale; each node then builds its own
 * pose and animation state over the shared data. On an update the state advances, writes its
 * values into the pose, and the bones' world transforms are recomputed. Drawing only reads that
 * pose, so it shows whatever the last updateWorldTransform left. When loading fails, neither
 * object exists, and the methods test for that before forwarding.
 */
#include "spine/SkeletonAnimation.h"

#include "base/Assert.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/BlendFunc.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"
#include "spine/SkeletonJson.h"
#include "spine/SpineAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace eng {

namespace {

using DataCache = std::map<std::string, std::shared_ptr<const SkeletonData>>;

// Built on the first call, so the map exists whenever it is first needed, even during static
// initialisation.
DataCache& dataCache() {
  static DataCache cache;
  return cache;
}

std::shared_ptr<const SkeletonData> loadData(const std::string& jsonFile,
                                             const std::string& atlasFile, float scale) {
  // The scale belongs in the key because the reader multiplies lengths by it, so the same files at
  // two scales are different data. A scale of 0.5 ends the key with "|0.500000".
  std::string key = jsonFile + "|" + atlasFile + "|" + std::to_string(scale);
  auto cached = dataCache().find(key);
  if (cached != dataCache().end()) {
    return cached->second;
  }
  FileUtils* files = FileUtils::getInstance();
  std::string atlasText = files->getStringFromFile(atlasFile);
  // An empty file counts as unreadable too. No failure is cached, so a later call tries the files
  // again.
  if (atlasText.empty()) {
    Log::warning("SkeletonAnimation cannot read atlas %s", atlasFile.c_str());
    return nullptr;
  }
  std::string jsonText = files->getStringFromFile(jsonFile);
  if (jsonText.empty()) {
    Log::warning("SkeletonAnimation cannot read skeleton %s", jsonFile.c_str());
    return nullptr;
  }
  std::string error;
  auto atlas = SpineAtlas::parse(atlasText, error);
  if (!atlas) {
    Log::warning("SkeletonAnimation malformed atlas %s: %s", atlasFile.c_str(), error.c_str());
    return nullptr;
  }
  std::string warnings;
  auto data = SkeletonJson::read(jsonText, *atlas, scale, error, warnings);
  if (!data) {
    Log::warning("SkeletonAnimation malformed skeleton %s: %s", jsonFile.c_str(), error.c_str());
    return nullptr;
  }
  // Missing regions do not stop the load; their attachments are just absent from the skins.
  if (!warnings.empty()) {
    Log::warning("SkeletonAnimation %s: regions missing from %s: %s", jsonFile.c_str(),
                 atlasFile.c_str(), warnings.c_str());
  }
  // Page names are relative to the atlas: "spine/hero.atlas" with page "hero.png" gives
  // "spine/hero.png". Without a slash the name stands alone.
  std::size_t slash = atlasFile.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : atlasFile.substr(0, slash + 1);
  for (const SpineAtlas::Page& page : atlas->getPages()) {
    data->pageImages.push_back(folder + page.name);
  }
  // Stored only once the page paths are filled in, since from here on the data is shared as const.
  dataCache()[key] = data;
  return data;
}

// Clamps before scaling, as products may leave 0 to 1 and would not fit a byte. Halves round up:
// 0.5 becomes 127.5, then 128.
std::uint8_t channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile,
                                                         float scale) {
  return createCounted<SkeletonAnimation>(jsonFile, atlasFile, scale);
}

// Only the map's own references go; the next creation from the same files reads and parses them
// again.
void SkeletonAnimation::purgeCache() {
  dataCache().clear();
}

bool SkeletonAnimation::selfInit(const std::string& jsonFile, const std::string& atlasFile,
                                 float scale) {
  if (!Node::selfInit()) {
    return false;
  }
  scheduleUpdate();
  std::shared_ptr<const SkeletonData> data = loadData(jsonFile, atlasFile, scale);
  // Still a success: the node exists but stays empty, with _skeleton and _state both null.
  if (!data) {
    return true;
  }
  _skeleton = std::make_unique<Skeleton>(data);
  _state = std::make_unique<AnimationState>(data);
  // Attachments refer to pages by index, so each image needs an entry here, in page order, even
  // when its texture is null.
  for (const std::string& image : data->pageImages) {
    _pages.emplace_back(TextureCache::getInstance()->addImage(image));
  }
  return true;
}

// Null on an empty node. The setTrack listener methods accept a null entry, so the result can be
// passed straight to them.
TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
  return _state ? _state->setAnimation(trackIndex, name, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop,
                                            float delay) {
  return _state ? _state->addAnimation(trackIndex, name, loop, delay) : nullptr;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
  return _state ? _state->getCurrent(trackIndex) : nullptr;
}

void SkeletonAnimation::clearTracks() {
  if (_state) {
    _state->clearTracks();
  }
}

void SkeletonAnimation::clearTrack(int trackIndex) {
  if (_state) {
    _state->clearTrack(trackIndex);
  }
}

// False for an empty node as well as for an unknown skin.
bool SkeletonAnimation::setSkin(const std::string& skinName) {
  return _skeleton && _skeleton->setSkin(skinName);
}

bool SkeletonAnimation::setAttachment(const std::string& slotName,
                                      const std::string& attachmentName) {
  return _skeleton && _skeleton->setAttachment(slotName, attachmentName);
}

void SkeletonAnimation::setToSetupPose() {
  if (_skeleton) {
    _skeleton->setToSetupPose();
  }
}

void SkeletonAnimation::setBonesToSetupPose() {
  if (_skeleton) {
    _skeleton->setBonesToSetupPose();
  }
}

void SkeletonAnimation::setSlotsToSetupPose() {
  if (_skeleton) {
    _skeleton->setSlotsToSetupPose();
  }
}

Skeleton::Bone* SkeletonAnimation::findBone(const std::string& boneName) const {
  return _skeleton ? _skeleton->findBone(boneName) : nullptr;
}

Skeleton::Slot* SkeletonAnimation::findSlot(const std::string& slotName) const {
  return _skeleton ? _skeleton->findSlot(slotName) : nullptr;
}

// On an empty node the listener is simply dropped. The same goes for the three setters below.
void SkeletonAnimation::setStartListener(TrackEntry::Listener listener) {
  if (_state) {
    _state->setStartListener(std::move(listener));
  }
}

void SkeletonAnimation::setEndListener(TrackEntry::Listener listener) {
  if (_state) {
    _state->setEndListener(std::move(listener));
  }
}

void SkeletonAnimation::setCompleteListener(TrackEntry::Listener listener) {
  if (_state) {
    _state->setCompleteListener(std::move(listener));
  }
}

void SkeletonAnimation::setEventListener(TrackEntry::EventListener listener) {
  if (_state) {
    _state->setEventListener(std::move(listener));
  }
}

// Works on the entry alone, not on this node's state; a null entry is ignored.
void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, TrackEntry::Listener listener) {
  if (entry != nullptr) {
    entry->setStartListener(std::move(listener));
  }
}

void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, TrackEntry::Listener listener) {
  if (entry != nullptr) {
    entry->setEndListener(std::move(listener));
  }
}

void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, TrackEntry::Listener listener) {
  if (entry != nullptr) {
    entry->setCompleteListener(std::move(listener));
  }
}

void SkeletonAnimation::setTrackEventListener(TrackEntry* entry,
                                              TrackEntry::EventListener listener) {
  if (entry != nullptr) {
    entry->setEventListener(std::move(listener));
  }
}

void SkeletonAnimation::update(float dt) {
  if (!_state) {
    return;
  }
  // A listener may remove this node from its parent; keep it alive to the end.
  RefPtr<SkeletonAnimation> keep(this);
  // With a time scale of 2, a dt of 0.5 advances the tracks by 1.0. At a scale of 0 time stands
  // still, but the pose is still applied below.
  _state->update(dt * _timeScale);
  updateWorldTransform();
}

// Testing _state is enough, since selfInit creates it together with _skeleton. The tracks must be
// applied first: the world transforms are computed from the local values they write.
void SkeletonAnimation::updateWorldTransform() {
  if (!_state) {
    return;
  }
  _state->apply(*_skeleton);
  _skeleton->updateWorldTransform();
}

Rect SkeletonAnimation::getSkeletonBounds() const {
  return _skeleton ? _skeleton->getBounds() : Rect();
}

// Goes through the node's own transform, so moving or scaling the node changes this rectangle but
// not getSkeletonBounds().
Rect SkeletonAnimation::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(getSkeletonBounds());
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& transform) {
  if (!_skeleton) {
    return;
  }
  const Color3B& tint = getDisplayedColor();
  float opacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
  float world[8];
  // Corner order of the renderer: bottom left, bottom right, top left, top right.
  constexpr int kCorner[4] = {0, 3, 1, 2};
  // The parts up to the first that adds its light are drawn as one pose, the rest
  // one by one.
  static std::vector<PosePictureCache::Part> parts;
  // The list is static to keep its capacity between draws and is shared by all nodes, so the
  // previous contents must go first.
  parts.clear();
  bool additive = false;
  // The slots' order in the list is the drawing order, later ones on top.
  for (const Skeleton::Slot& slot : _skeleton->getSlots()) {
    const SkeletonData::RegionAttachment* attachment = slot.attachment;
    // Every page of the atlas has its entry, its picture found or not.
    ENG_ASSERT(attachment == nullptr || attachment->page < static_cast<int>(_pages.size()));
    if (attachment == nullptr || attachment->page >= static_cast<int>(_pages.size())) {
      continue;
    }
    Texture2D* texture = _pages[static_cast<std::size_t>(attachment->page)].get();
    if (texture == nullptr) {
      continue;
    }
    // Slot, attachment and node opacity multiply: 0.5 * 1 * 128/255 is about 0.25, stored as 64. A
    // fully transparent slot is skipped before its corners are computed.
    float a = slot.color.a * attachment->color.a * opacity;
    if (a <= 0.0f) {
      continue;
    }
    // The tint runs from 0 to 255, the other two factors from 0 to 1, hence the division. Colours
    // are not multiplied by alpha, which matches the blend mode used below.
    Vertex::Color color{channel(slot.color.r * attachment->color.r * tint.r / 255.0f),
                        channel(slot.color.g * attachment->color.g * tint.g / 255.0f),
                        channel(slot.color.b * attachment->color.b * tint.b / 255.0f), channel(a)};
    _skeleton->computeWorldVertices(slot, world);
    PosePictureCache::Part part{};
    part.texture = texture->getSdlTexture();
    for (int i = 0; i < 4; ++i) {
      // For i = 1, k is 3, so the bottom right corner comes from world[6] and world[7]. Position
      // and texture coordinate share k and stay paired.
      int k = kCorner[i];
      Vec2 p = transform.apply({world[k * 2], world[k * 2 + 1]});
      part.corners[i].position = Vertex::Point{p.x, p.y};
      part.corners[i].color = color;
      part.corners[i].texCoord = Vertex::Point{attachment->uvs[k * 2], attachment->uvs[k * 2 + 1]};
    }
    // The first additive slot hands over everything gathered so far, so that it lands on top. The
    // flag then stays set: later normal slots must cover the added light and can no longer join
    // the batch. Normal, normal, additive, normal gives one pose of two parts, then two quads.
    if (slot.data->additive && !additive) {
      renderer.drawPose(parts);
      parts.clear();
      additive = true;
    }
    if (additive) {
      renderer.drawQuad(part.texture,
                        slot.data->additive ? BlendFunc::ADDITIVE
                                            : BlendFunc::ALPHA_NON_PREMULTIPLIED,
                        part.corners);
    } else {
      parts.push_back(part);
    }
  }
  // Holds the whole pose when no additive slot was drawn; otherwise the list is already empty
  // here.
  renderer.drawPose(parts);
}

} // namespace eng
