#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// A libGDX text atlas as the Spine tools export it: pages (one image each) and the
// named regions packed on them. Only the layout is read here; the skeleton node
// loads the page images.
class SpineAtlas {
public:
  struct Page {
    std::string name;
    int width = 0;
    int height = 0;
    std::string format;
    std::string minFilter;
    std::string magFilter;
    bool repeatX = false;
    bool repeatY = false;
  };

  struct Region {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    // Size of the picture itself; a rotated picture takes height x width on the page.
    int width = 0;
    int height = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    // Clockwise degrees the packer turned the picture on the page (0 or 90).
    int degrees = 0;
    int index = -1;
    // Texture coordinates of the packed rectangle (u to the right, v downwards).
    float u = 0.0f;
    float v = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;
  };

  // Parses atlas text. A malformed atlas gives nothing and a description in error.
  static std::shared_ptr<SpineAtlas> parse(const std::string& text, std::string& error);

  const std::vector<Page>& getPages() const { return _pages; }
  const std::vector<Region>& getRegions() const { return _regions; }
  // The first region of that name, or nullptr.
  const Region* findRegion(const std::string& name) const;

private:
  std::vector<Page> _pages;
  std::vector<Region> _regions;
};

} // namespace eng
