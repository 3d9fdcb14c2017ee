#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// Reads a plain PNG (8-bit RGBA, not interlaced) a few rows at a time, so a large
// picture can go to the device in bands without first being decoded whole.
// Anything else is left to the general decoder.
class PngRowReader {
public:
  // Whether the header announces a picture this reader takes.
  static bool isPlainRgba(const std::vector<unsigned char>& bytes);

  explicit PngRowReader(const std::vector<unsigned char>& bytes);
  ~PngRowReader();
  PngRowReader(const PngRowReader&) = delete;
  PngRowReader& operator=(const PngRowReader&) = delete;

  // False when the header was unreadable or a read failed.
  bool isGood() const { return _good; }
  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  // The next rows, RGBA in byte order, pitch bytes apart; false on a damaged file.
  bool readRows(unsigned char* pixels, std::size_t pitch, int rows);

  // libpng's handles and the read position, filled in by the source file.
  struct State;

private:
  State* _state = nullptr;
  bool _good = false;
  int _width = 0;
  int _height = 0;
};

} // namespace eng
