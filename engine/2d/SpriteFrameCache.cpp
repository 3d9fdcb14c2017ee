/*
 * Turns property-list sprite sheets into named, reference-counted frames and decides when frames
 * and atlas pixels can go. The sheet-loading overloads end in addFrames, which reads one parsed
 * dictionary and records in _framesOfFile the names the sheet supplied. That record is what marks
 * a sheet as loaded, and removal by sheet works from it. Cleanup works by counting: a frame whose
 * reference count exceeds the number of names it has in _frames is held by something outside the
 * cache. _companionsOf outlives frames dropped as unused, so a sheet can bring its companions
 * back.
 */
#include "2d/SpriteFrameCache.h"

#include "2d/PropertyList.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/NameVariant.h"
#include "renderer/TextureCache.h"

namespace eng {

namespace {

// Keeps the slash, so the result can be put straight before a file name: "ui/menu.plist" gives
// "ui/". A path without a slash gives an empty string.
std::string directoryOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A language's own sheet (its name ends in the language's suffix) is decoded at once
// while that language is shown.
bool isOfShownLanguage(const std::string& plist) {
  const std::string& suffix = NameVariant::getSuffix();
  std::size_t dot = plist.find_last_of('.');
  std::string stem = plist.substr(0, dot);
  // An empty suffix would match every sheet, and the size check keeps the unsigned subtraction
  // below from wrapping when the name is shorter than the suffix.
  return !suffix.empty() && stem.size() >= suffix.size() &&
         stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0;
}

Rect rectFrom(const PlistValue& value) {
  std::vector<float> n = PropertyList::parseNumbers(value.asString());
  // Too few numbers give a default Rect instead of a half-filled one; numbers past the fourth are
  // ignored.
  return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Vec2 pointFrom(const PlistValue& value) {
  std::vector<float> n = PropertyList::parseNumbers(value.asString());
  return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size sizeFrom(const PlistValue& value) {
  std::vector<float> n = PropertyList::parseNumbers(value.asString());
  return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}

} // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  if (isSpriteFramesWithFileLoaded(plist)) {
    // Companions dropped as unused come back with the sheet they go with.
    if (auto it = _companionsOf.find(plist); it != _companionsOf.end()) {
      // Runs over a copy, because the nested calls can load sheets and write to _companionsOf
      // themselves.
      for (const std::string& companion : std::vector<std::string>(it->second)) {
        addSpriteFramesWithFile(companion);
      }
    }
    return true;
  }
  std::string content = FileUtils::getInstance()->getStringFromFile(plist);
  if (content.empty()) {
    Log::warning("SpriteFrameCache cannot read sheet \"%s\"", plist.c_str());
    return false;
  }
  PlistValue root;
  std::string error;
  if (!PropertyList::parse(content, root, error) || !root.isDict()) {
    Log::warning("SpriteFrameCache malformed sheet \"%s\": %s", plist.c_str(), error.c_str());
    return false;
  }
  const PlistValue& metadata = root["metadata"];
  std::string textureName = metadata["textureFileName"].asString();
  if (textureName.empty()) {
    textureName = metadata["realTextureFileName"].asString();
  }
  // The fallback is cut from the full sheet path and so already has its directory: "ui/menu.plist"
  // gives "ui/menu.png". A name from the metadata is relative to the sheet and needs the directory
  // put before it.
  if (textureName.empty()) {
    std::size_t dot = plist.find_last_of('.');
    textureName = plist.substr(0, dot) + ".png";
  } else {
    textureName = directoryOf(plist) + textureName;
  }
  TextureCache* textures = TextureCache::getInstance();
  Texture2D* texture = metadata["decodeOnFirstUse"].asBool() && !isOfShownLanguage(plist)
                           ? textures->addImageOnFirstUse(textureName)
                           : textures->addImage(textureName);
  if (texture == nullptr) {
    Log::warning("SpriteFrameCache sheet \"%s\" has no atlas \"%s\"", plist.c_str(),
                 textureName.c_str());
    return false;
  }
  if (!addFrames(root, texture, plist)) {
    return false;
  }
  const PlistValue& companions = metadata["companions"];
  if (!companions.array.empty()) {
    std::vector<std::string>& listed = _companionsOf[plist];
    // The list survives when the sheet's frames are removed, so a reload would otherwise add the
    // same companions twice.
    listed.clear();
    for (const PlistValue& companion : companions.array) {
      listed.push_back(directoryOf(plist) + companion.asString());
    }
    for (const std::string& companion : std::vector<std::string>(listed)) {
      // A companion that fails to load logs its own line and does not change this sheet's result.
      addSpriteFramesWithFile(companion);
    }
  }
  return true;
}

// The caller's atlas replaces the one the metadata names. On this path decodeOnFirstUse and
// companions are not read either.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
  if (texture == nullptr) {
    Log::warning("SpriteFrameCache sheet \"%s\" has no atlas \"%s\"", plist.c_str(),
                 textureFile.c_str());
    return false;
  }
  return addSpriteFramesWithFile(plist, texture);
}

// A sheet already loaded returns true before the texture is looked at, and its frames keep the
// atlas they were first loaded with.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  if (isSpriteFramesWithFileLoaded(plist)) {
    return true;
  }
  std::string content = FileUtils::getInstance()->getStringFromFile(plist);
  if (content.empty()) {
    Log::warning("SpriteFrameCache cannot read sheet \"%s\"", plist.c_str());
    return false;
  }
  return addSpriteFramesWithContent(content, texture, plist);
}

// Does not ask whether sourceName is loaded: a second call replaces frames of the same names.
// Afterwards sourceName counts as a loaded sheet and can be given to removeSpriteFramesFromFile.
bool SpriteFrameCache::addSpriteFramesWithContent(const std::string& content, Texture2D* texture,
                                                  const std::string& sourceName) {
  PlistValue root;
  std::string error;
  if (!PropertyList::parse(content, root, error) || !root.isDict()) {
    Log::warning("SpriteFrameCache malformed sheet \"%s\": %s", sourceName.c_str(), error.c_str());
    return false;
  }
  if (texture == nullptr) {
    Log::warning("SpriteFrameCache sheet \"%s\" has no atlas", sourceName.c_str());
    return false;
  }
  return addFrames(root, texture, sourceName);
}

bool SpriteFrameCache::addFrames(const PlistValue& root, Texture2D* texture,
                                 const std::string& sourceName) {
  const PlistValue& frames = root["frames"];
  if (!frames.isDict()) {
    Log::warning("SpriteFrameCache sheet \"%s\" has no frames", sourceName.c_str());
    return false;
  }
  const double declared = root["metadata"]["format"].asDouble(0.0);
  // The negated range test also refuses NaN, and it runs first so that the cast to int stays in
  // range. A format of 2.5 passes the range but differs from its cast value 2, so it is refused. A
  // sheet without a format counts as 0.
  if (!(declared >= 0.0 && declared <= 3.0) || declared != static_cast<int>(declared)) {
    Log::warning("SpriteFrameCache sheet \"%s\" has unsupported format %g", sourceName.c_str(),
                 declared);
    return false;
  }
  const int format = static_cast<int>(declared);
  // Creating this entry marks the sheet as loaded, even if every frame below is skipped. The
  // checks that can refuse the sheet must therefore stay above it.
  std::set<std::string>& names = _framesOfFile[sourceName];
  for (const auto& [name, entry] : frames.dict) {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    // Format 0 keeps each number under its own key, format 3 has its own key names and aliases,
    // and formats 1 and 2 share keys but only 2 can be rotated.
    if (format == 0) {
      rect =
          Rect(static_cast<float>(entry["x"].asDouble()), static_cast<float>(entry["y"].asDouble()),
               static_cast<float>(entry["width"].asDouble()),
               static_cast<float>(entry["height"].asDouble()));
      offset = Vec2(static_cast<float>(entry["offsetX"].asDouble()),
                    static_cast<float>(entry["offsetY"].asDouble()));
      original = Size(static_cast<float>(entry["originalWidth"].asDouble()),
                      static_cast<float>(entry["originalHeight"].asDouble()));
    } else if (format == 3) {
      Size spriteSize = sizeFrom(entry["spriteSize"]);
      rect = rectFrom(entry["textureRect"]);
      // When present, spriteSize overrides the size in textureRect, which then supplies just the
      // origin.
      if (entry.has("spriteSize")) {
        rect.size = spriteSize;
      }
      offset = pointFrom(entry["spriteOffset"]);
      original = sizeFrom(entry["spriteSourceSize"]);
      rotated = entry["textureRotated"].asBool();
    } else {
      rect = rectFrom(entry["frame"]);
      offset = pointFrom(entry["offset"]);
      original = sizeFrom(entry["sourceSize"]);
      rotated = format == 2 && entry["rotated"].asBool();
    }
    // Written as a negation so that NaN is skipped too. One bad frame costs only itself; the rest
    // of the sheet still loads.
    if (!(rect.size.width > 0.0f) || !(rect.size.height > 0.0f)) {
      Log::warning("SpriteFrameCache sheet \"%s\" frame \"%s\" has no size", sourceName.c_str(),
                   name.c_str());
      continue;
    }
    // Without a usable source size the frame is taken as untrimmed.
    if (!(original.width > 0.0f) || !(original.height > 0.0f)) {
      original = rect.size;
    }
    SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
    // A name another sheet already supplied now leads to this frame; holders of the old frame keep
    // it through their own reference.
    _frames[name] = frame;
    names.insert(name);
    // If the name goes missing again later, it is logged again.
    _reportedMissing.erase(name);
    if (format == 3) {
      for (const PlistValue& alias : entry["aliases"].array) {
        // Aliases share one frame object, which adds one reference per name. The cleanup methods
        // count names for this reason.
        _frames[alias.asString()] = frame;
        names.insert(alias.asString());
      }
    }
  }
  return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return _framesOfFile.count(plist) != 0;
}

// Frames added here belong to no sheet, so keeping sheets in removeUnusedSpriteFrames does not
// protect them unless a kept sheet lists the same name.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame != nullptr) {
    _frames[name] = frame;
  }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  std::string variant = NameVariant::variantOf(name);
  if (!variant.empty()) {
    if (auto found = _frames.find(variant); found != _frames.end()) {
      return found->second.get();
    }
  }
  auto it = _frames.find(name);
  return it == _frames.end() ? nullptr : it->second.get();
}

// Searches the whole map in name order, so a frame with aliases gives its alphabetically first
// name.
std::string SpriteFrameCache::getNameOfFrame(const SpriteFrame* frame) const {
  for (const auto& [name, held] : _frames) {
    if (held.get() == frame) {
      return name;
    }
  }
  return {};
}

void SpriteFrameCache::reportMissingFrame(const std::string& name) {
  if (_reportedMissing.insert(name).second) {
    Log::warning("SpriteFrameCache frame \"%s\" not found", name.c_str());
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  _frames.clear();
  _framesOfFile.clear();
  _companionsOf.clear();
}

std::size_t SpriteFrameCache::releaseIdleFirstUseAtlases() {
  std::map<const SpriteFrame*, unsigned> cacheRefs;
  for (const auto& [name, frame] : _frames) {
    ++cacheRefs[frame.get()];
  }
  // An atlas is idle when only the cache's frames hold it and nothing but the cache
  // holds those frames (an animation waiting to run holds its frames).
  std::map<Texture2D*, unsigned> framesOn;
  std::set<Texture2D*> held;
  for (const auto& [frame, refs] : cacheRefs) {
    Texture2D* texture = frame->getTexture();
    if (texture == nullptr) {
      continue;
    }
    ++framesOn[texture];
    // More references than names means something outside the cache holds the frame, so its atlas
    // must stay ready.
    if (frame->getReferenceCount() > refs) {
      held.insert(texture);
    }
  }
  TextureCache* textures = TextureCache::getInstance();
  std::size_t released = 0;
  for (const auto& [texture, frames] : framesOn) {
    // Expects one reference from each distinct frame, plus one from the texture cache if it still
    // lists the atlas under its key. With 30 frames and a listed atlas that is 31; a count of 32
    // means another holder, and the pixels stay.
    unsigned owners = frames + (textures->getTextureForKey(texture->getKey()) == texture ? 1 : 0);
    if (held.count(texture) == 0 && texture->getReferenceCount() <= owners &&
        texture->returnToFirstUse()) {
      ++released;
    }
  }
  return released;
}

void SpriteFrameCache::removeUnusedSpriteFrames(const std::set<std::string>& keptSheets) {
  // A frame listed under aliases is held once per name; count those as the cache's own.
  std::map<const SpriteFrame*, unsigned> cacheRefs;
  for (const auto& [name, frame] : _frames) {
    ++cacheRefs[frame.get()];
  }
  std::set<std::string> keptWithCompanions = keptSheets;
  std::vector<std::string> toVisit(keptSheets.begin(), keptSheets.end());
  while (!toVisit.empty()) {
    std::string sheet = toVisit.back();
    toVisit.pop_back();
    if (auto it = _companionsOf.find(sheet); it != _companionsOf.end()) {
      for (const std::string& companion : it->second) {
        // Only a newly inserted companion is visited, so the walk ends even if sheets list each
        // other.
        if (keptWithCompanions.insert(companion).second) {
          toVisit.push_back(companion);
        }
      }
    }
  }
  std::set<std::string> kept;
  for (const std::string& sheet : keptWithCompanions) {
    auto file = _framesOfFile.find(sheet);
    if (file != _framesOfFile.end()) {
      kept.insert(file->second.begin(), file->second.end());
    }
  }
  for (auto it = _frames.begin(); it != _frames.end();) {
    // The name counts were taken before any erasing. A frame with two names and a count of 3 has
    // an outside holder and keeps both; with a count of 2 the first erase leaves 1, which still
    // passes, so the second name goes too unless it is kept.
    if (kept.count(it->first) == 0 &&
        it->second->getReferenceCount() <= cacheRefs[it->second.get()]) {
      it = _frames.erase(it);
    } else {
      ++it;
    }
  }
  // A sheet that lost any frame loads again in full the next time it is asked for.
  std::erase_if(_framesOfFile, [this](const auto& entry) {
    for (const std::string& n : entry.second) {
      if (_frames.count(n) == 0) {
        return true;
      }
    }
    return false;
  });
}

// Drops just this name. Aliases stay, and the sheet still counts as loaded, so adding it again
// does not bring the name back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  _frames.erase(name);
}

// Companions stay loaded; they are sheets of their own and are removed by their own names.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = _framesOfFile.find(plist);
  if (it == _framesOfFile.end()) {
    return;
  }
  for (const std::string& name : it->second) {
    _frames.erase(name);
  }
  _framesOfFile.erase(it);
}

} // namespace eng
