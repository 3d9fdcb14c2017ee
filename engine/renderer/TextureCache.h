#pragma once

#include "base/RefPtr.h"
#include "base/Singleton.h"
#include "renderer/SdlHandles.h"
#include "renderer/Texture2D.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

// Pictures loaded once by asset name. Textures are counted: whatever a node or a
// sprite frame still uses survives removeUnusedTextures. PNG pictures are decoded
// on worker threads: addImage returns at once with the picture's size, and the
// pixels reach the device when first drawn, or earlier through uploadDecoded.
class TextureCache : public Singleton<TextureCache> {
public:
  // Loads through the file search paths, the name's language form (NameVariant)
  // first; nullptr (and one log line per name) when the picture is missing or
  // unreadable.
  Texture2D* addImage(const std::string& name);
  // The same, but a PNG picture is read only when something is about to draw it
  // (Texture2D::prepare): an atlas most screens never show costs no memory.
  Texture2D* addImageOnFirstUse(const std::string& name);
  // Uploads a surface under a key (pictures made in code); replaces an older one.
  Texture2D* addImage(SDL_Surface* surface, const std::string& key);
  // The same for RGBA pixels in memory, rows top first; nullptr when the size and
  // the pixels disagree.
  Texture2D* addPixels(const std::vector<std::uint8_t>& rgba, int width, int height,
                       const std::string& key);
  Texture2D* getTextureForKey(const std::string& key) const;
  // Sends pictures that finished decoding to the device, for at most about
  // budgetSeconds, so that the frame that first draws them does not.
  void uploadDecoded(double budgetSeconds);
  // Whether workers are still making pictures that are not on the device yet.
  bool hasPicturesOnTheWay() const;

  // Drops every texture nothing but the cache holds.
  void removeUnusedTextures();
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  std::size_t getTextureCount() const { return _textures.size(); }
  // What the cached pictures take on the device or in decoding, at four bytes a
  // pixel; pictures waiting for their first use take nothing.
  std::size_t getTextureBytes() const;

private:
  friend class Singleton<TextureCache>;
  TextureCache() = default;
  Texture2D* addImage(const std::string& requested, bool onFirstUse);
  static SDL_Surface* loadSurface(const std::string& name);
  std::string withVariant(const std::string& name);
  static Texture2D* startDecoding(const std::string& name, bool onFirstUse);

  std::map<std::string, RefPtr<Texture2D>> _textures;
  std::set<std::string> _reportedMissing;
  // language forms looked for and not found, so each costs one file look-up
  std::set<std::string> _absentVariants;
};

} // namespace eng
