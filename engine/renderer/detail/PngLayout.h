#pragma once

#include <string>
#include <vector>

namespace eng {

// The chunk list of a PNG file, walked before any of it is decoded. The general
// decoder's reads do not stop at the end of the bytes: a chunk that runs past it is
// read on from stale memory, over and over, and a header may ask for any size at
// all. Only a file whose every chunk lies inside it, from a header of a size a
// picture of the game may have to the end chunk, is handed on.
class PngLayout {
public:
  // Wider or taller than any sheet of the game by far, and than many devices draw.
  static constexpr int MaxSide = 8192;

  explicit PngLayout(const std::vector<unsigned char>& bytes);

  // Whether the bytes start with the PNG signature at all.
  bool isPng() const { return _png; }
  // Whether the header chunk is whole and gives a size a picture may have: the size
  // is known then, however the rest of the file is.
  bool hasHeader() const { return _width > 0; }
  bool isWhole() const { return _whole; }
  // Why a PNG is not whole, for the log line that names its file.
  const std::string& getDamage() const { return _damage; }
  int getWidth() const { return _width; }
  int getHeight() const { return _height; }

private:
  bool walk(const std::vector<unsigned char>& bytes);

  bool _png = false;
  bool _whole = false;
  std::string _damage;
  int _width = 0;
  int _height = 0;
};

} // namespace eng
