/*
 * Draws the gallery's pictures pixel by pixel and stores them as PNG files, together with the text
 * files that describe the sprite sheet and the bitmap font. Each picture goes the same way: a new
 * surface is filled with rectangles or a glow, then handed to save, which writes and frees it. The
 * sheet and the font page are drawn in step with their descriptions, so a coordinate changed in
 * one must be changed in the other. Results gather in one flag, so a failed picture does not keep
 * the rest from being written.
 */
#include "GalleryAssets.h"

#include "platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// RGBA32 means the bytes lie in memory as red, green, blue, alpha on either byte order, which glow
// relies on when it writes pixels directly.
SDL_Surface* surface(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

// SDL_FillRect replaces pixels, alpha included, and does not blend. A fill with alpha 0 therefore
// clears, and a later fill covers an earlier one.
void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, a));
}

// Takes over the surface and frees it whether or not the write worked, so callers must not touch
// it afterwards.
bool save(SDL_Surface* s, const std::string& path) {
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// A round glow fading out from the centre.
SDL_Surface* glow(int size) {
  SDL_Surface* s = surface(size, size);
  auto* px = static_cast<Uint8*>(s->pixels);
  float c = static_cast<float>(size) / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The distance is a fraction of the radius. For size 128 the centre is 64, so pixel (96, 64)
      // has d = 0.5, a = 0.25 and alpha 63. Without the cut at 1 the square would rise again
      // towards the corners.
      float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
      float a = d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d);
      // Rows are pitch bytes apart, which may be more than size * 4.
      Uint8* p = px + y * s->pitch + x * 4;
      p[0] = 255;
      p[1] = 220;
      p[2] = 120;
      p[3] = static_cast<Uint8>(a * 255.0f);
    }
  }
  return s;
}

} // namespace

bool GalleryAssets::write(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  bool ok = true;

  // Plain pictures.
  SDL_Surface* box = surface(120, 80);
  fill(box, 0, 0, 120, 80, 40, 120, 220, 255);
  // The red left half and the white strip on top make the picture uneven both ways, so a flip or a
  // turn can be seen.
  fill(box, 0, 0, 60, 80, 230, 70, 60, 255);
  fill(box, 0, 0, 120, 6, 255, 255, 255, 255);
  // Unlike &&, &= still runs save after an earlier failure, so every surface gets freed.
  ok &= save(box, dir + "/box.png");
  ok &= save(glow(128), dir + "/glow.png");
  SDL_Surface* mask = surface(64, 64);
  fill(mask, 0, 0, 64, 64, 0, 0, 0, 0);
  fill(mask, 8, 8, 48, 48, 255, 255, 255, 255);
  ok &= save(mask, dir + "/mask.png");
  SDL_Surface* button = surface(160, 64);
  fill(button, 0, 0, 160, 64, 60, 160, 70, 255);
  fill(button, 4, 4, 152, 56, 90, 200, 100, 255);
  ok &= save(button, dir + "/button.png");
  SDL_Surface* pressed = surface(160, 64);
  fill(pressed, 0, 0, 160, 64, 30, 90, 40, 255);
  ok &= save(pressed, dir + "/button_in.png");
  SDL_Surface* track = surface(300, 24);
  fill(track, 0, 0, 300, 24, 70, 70, 70, 255);
  ok &= save(track, dir + "/track.png");
  SDL_Surface* bar = surface(300, 24);
  fill(bar, 0, 0, 300, 24, 250, 200, 40, 255);
  ok &= save(bar, dir + "/bar.png");
  SDL_Surface* thumb = surface(24, 40);
  fill(thumb, 0, 0, 24, 40, 250, 250, 250, 255);
  ok &= save(thumb, dir + "/thumb.png");

  // A sheet of four frames: plain, trimmed with an offset, and one packed turned.
  SDL_Surface* atlas = surface(128, 128);
  fill(atlas, 0, 0, 128, 128, 0, 0, 0, 0);
  fill(atlas, 0, 0, 64, 64, 200, 60, 200, 255);
  fill(atlas, 64, 0, 48, 40, 60, 200, 200, 255);
  // The turned frame takes 96 x 32 here but is listed below as 32 x 96 with rotated set. The
  // orange end shows which way up it comes out.
  fill(atlas, 0, 64, 96, 32, 230, 230, 60, 255);
  fill(atlas, 0, 64, 24, 32, 230, 120, 30, 255);
  for (int i = 0; i < 4; ++i) {
    // Squares of 28 start every 32 pixels, leaving gaps of 4. Red runs 60, 120, 180, 240 and so
    // stays within a byte.
    fill(atlas, i * 32, 100, 28, 28, static_cast<Uint8>(60 * i + 60), 80, 220, 255);
  }
  ok &= save(atlas, dir + "/sheet.png");
  std::string frames;
  auto frame = [&frames](const std::string& name, const std::string& rect, bool rotated,
                         const std::string& offset, const std::string& source) {
    frames += "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
              "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
              (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source +
              "</string></dict>";
  };
  frame("square.png", "{{0,0},{64,64}}", false, "{0,0}", "{64,64}");
  frame("trimmed.png", "{{64,0},{48,40}}", false, "{8,-4}", "{64,64}");
  frame("turned.png", "{{0,64},{32,96}}", true, "{0,0}", "{32,96}");
  for (int i = 0; i < 4; ++i) {
    frame("spin_" + std::to_string(i) + ".png", "{{" + std::to_string(i * 32) + ",100},{28,28}}",
          false, "{0,0}", "{28,28}");
  }
  std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                      "<key>frames</key><dict>" +
                      frames +
                      "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                      "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
  ok &= eng::FileUtils::writeStringToFile(plist, dir + "/sheet.plist");

  // A bitmap font whose glyphs are bars of growing width: digits 0-9 and "+".
  SDL_Surface* fontPage = surface(256, 32);
  fill(fontPage, 0, 0, 256, 32, 0, 0, 0, 0);
  std::string fnt = "info face=\"Bars\" size=28\ncommon lineHeight=34 base=28 scaleW=256 "
                    "scaleH=32 pages=1\npage id=0 file=\"bars.png\"\nchars count=12\n";
  int x = 0;
  for (int i = 0; i <= 10; ++i) {
    int id = i < 10 ? '0' + i : '+';
    // Digit 5, for example, gets width 11, height 20 + 2 * 3 = 26, yoffset 2 and xadvance 14.
    // Since yoffset is 28 - h, all bars stand on the base line at 28.
    int w = 6 + i;
    int h = i < 10 ? 20 + i % 3 * 3 : 12;
    fill(fontPage, x, 0, w, h, 255, 255, 255, 255);
    fnt += "char id=" + std::to_string(id) + " x=" + std::to_string(x) +
           " y=0 width=" + std::to_string(w) + " height=" + std::to_string(h) +
           " xoffset=1 yoffset=" + std::to_string(28 - h) + " xadvance=" + std::to_string(w + 3) +
           " page=0\n";
    x += w + 2;
  }
  // The space has no pixels, only an advance. With the eleven bars it makes up the count of 12 in
  // the header.
  fnt += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n";
  ok &= save(fontPage, dir + "/bars.png");
  ok &= eng::FileUtils::writeStringToFile(fnt, dir + "/bars.fnt");
  std::string font = findFont();
  if (!font.empty()) {
    // The font is optional: a failed copy lands in error and does not change the result.
    std::filesystem::copy_file(font, dir + "/gallery.ttf",
                               std::filesystem::copy_options::overwrite_existing, error);
  }
  return ok;
}

// The first path that exists wins, so the order of the list is the order of preference.
std::string GalleryAssets::findFont() {
  for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/freefont/FreeSans.ttf"}) {
    if (std::filesystem::exists(path)) {
      return path;
    }
  }
  return {};
}
