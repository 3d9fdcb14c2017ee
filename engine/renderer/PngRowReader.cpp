/*
 * Drives libpng over a PNG held in memory and hands out its rows on demand. The constructor checks
 * the header bytes, sets up libpng with the callbacks below and reads up to the pixel data;
 * readRows then continues from wherever the last call stopped. Errors inside libpng jump back to a
 * setjmp in the helper that made the call, which turns them into false.
 */
#include "renderer/PngRowReader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace eng {

struct PngRowReader::State {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
};

namespace {

void readBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* state = static_cast<PngRowReader::State*>(png_get_io_ptr(png));
  // Written as a subtraction because at never exceeds size, while at + count could overflow.
  // png_error does not return, so the copy stays within the data.
  if (state->size - state->at < count) {
    png_error(png, "truncated");
  }
  std::memcpy(out, state->data + state->at, count);
  state->at += count;
}

// libpng reports damage by jumping back here; nothing with a destructor lives in
// these frames.
bool readHeader(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  png_read_info(png, info);
  return true;
}

bool readRowsInto(png_structp png, unsigned char* pixels, std::size_t pitch, int rows) {
  // Each helper sets its own jump point, since jumping into a function that has already returned
  // is undefined.
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  for (int row = 0; row < rows; ++row) {
    png_read_row(png, pixels + static_cast<std::size_t>(row) * pitch, nullptr);
  }
  return true;
}

// Damage is answered by the caller's log line, not libpng's own on stderr.
[[noreturn]] void fail(png_structp png, png_const_charp) {
  // libpng requires its error handler not to return; the 1 is what makes setjmp report failure.
  png_longjmp(png, 1);
}

void ignore(png_structp, png_const_charp) {}

} // namespace

bool PngRowReader::isPlainRgba(const std::vector<unsigned char>& bytes) {
  // Signature, IHDR length and type, width, height, then depth, colour type,
  // compression, filter and interlace bytes.
  if (bytes.size() < 29 || png_sig_cmp(bytes.data(), 0, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return false;
  }
  return bytes[24] == 8 && bytes[25] == PNG_COLOR_TYPE_RGB_ALPHA && bytes[28] == 0;
}

PngRowReader::PngRowReader(const std::vector<unsigned char>& bytes) {
  if (!isPlainRgba(bytes)) {
    return;
  }
  _state = new State;
  // The bytes are not copied: the caller's vector must stay alive and unchanged until the last
  // readRows.
  _state->data = bytes.data();
  _state->size = bytes.size();
  _state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
  if (_state->png == nullptr) {
    return;
  }
  _state->info = png_create_info_struct(_state->png);
  if (_state->info == nullptr) {
    return;
  }
  png_set_read_fn(_state->png, _state, readBytes);
  if (!readHeader(_state->png, _state->info)) {
    return;
  }
  _width = static_cast<int>(png_get_image_width(_state->png, _state->info));
  _height = static_cast<int>(png_get_image_height(_state->png, _state->info));
  // Set only at the very end, so each early return above leaves a reader that isGood reports as
  // false.
  _good = _width > 0 && _height > 0;
}

PngRowReader::~PngRowReader() {
  if (_state != nullptr) {
    // Takes the handles however far the constructor got; libpng does nothing for a null read
    // struct.
    png_destroy_read_struct(&_state->png, &_state->info, nullptr);
    delete _state;
  }
}

bool PngRowReader::readRows(unsigned char* pixels, std::size_t pitch, int rows) {
  // Failure sticks: once false, the short circuit keeps libpng from being entered again, or a null
  // _state from being used. Rows continue across calls, so the caller keeps the total within
  // getHeight and the pitch at least four bytes a pixel of width.
  _good = _good && readRowsInto(_state->png, pixels, pitch, rows);
  return _good;
}

} // namespace eng
