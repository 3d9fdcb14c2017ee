#pragma once

#include <string>

// The gallery's own pictures, sprite sheet and bitmap font, drawn with SDL
// surfaces into a folder that is then put first on the file search path.
class GalleryAssets {
public:
  // Writes everything into dir; false when the folder cannot be written.
  static bool write(const std::string& dir);
  // A TrueType font file for the label scene, or empty when none is installed.
  static std::string findFont();
};
