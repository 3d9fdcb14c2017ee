#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"
#include "renderer/BlendFunc.h"
#include "renderer/Color4B.h"
#include "renderer/PixelRect.h"
#include "renderer/SdlHandles.h"
#include "renderer/Vertex.h"
#include "renderer/detail/OpaqueRows.h"
#include "renderer/detail/PosePictureCache.h"
#include "renderer/detail/TurnedQuadCache.h"

#include <cstdint>
#include <vector>

namespace eng {

class DrawList;
class DrawRecording;

// Draws in design units (y up, origin at the bottom left of the visible area) onto
// an SDL renderer. Consecutive quads of one texture and one blend mode go to the
// device in a single SDL_RenderGeometry call.
class Renderer {
public:
  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer textures are uploaded to (the director's).
  static Renderer* getCurrent();
  static void setCurrent(Renderer* renderer);

  SDL_Renderer* getSdlRenderer() const { return _sdl; }
  // The pixel format of the device's output; offscreen pictures copied onto it in
  // the same format are copied without converting each pixel.
  void setOutputFormat(std::uint32_t format) { _outputFormat = format; }
  std::uint32_t getOutputFormat() const { return _outputFormat; }
  // The format of what is drawn into now (the output, or the target pushed).
  std::uint32_t getDrawingFormat() const;
  // The size in pixels of what is drawn into now; false when the device cannot tell.
  bool getDrawingSize(int* width, int* height) const;
  // The same channel order with an alpha channel.
  static std::uint32_t withAlpha(std::uint32_t format);

  // pixelsPerUnit design-to-pixel scale; designHeight the height the y axis flips at.
  void setViewport(float pixelsPerUnit, float designHeight);
  float getPixelsPerUnit() const { return _scale; }
  float getDesignHeight() const { return _designHeight; }
  const Vec2& getPixelOrigin() const { return _pixelOrigin; }

  // The clear reaches the device with the next drawing, unless that drawing is a
  // picture copied over the whole output, which makes it needless.
  void clear(const Color4B& color);
  // Corners in world design units: bottom-left, bottom-right, top-left, top-right.
  // Colours are premultiplied by nothing: r, g, b tint and a opacity per vertex.
  // uvTurned: the texture runs a quarter turn to the quad (packed, rotated frames).
  // opaque: the texture's rows that are opaque right across; a blended, untinted
  // quad drawn upright at one texel a pixel copies them without blending.
  void drawQuad(SDL_Texture* texture, const BlendFunc& blend, const Vertex corners[4],
                bool uvTurned = false, const OpaqueRows& opaque = {});
  void drawTriangles(SDL_Texture* texture, const BlendFunc& blend, const Vertex* vertices,
                     int count);
  // An untextured quad of one colour, corners as drawQuad's.
  void fillQuad(const BlendFunc& blend, const Vertex corners[4]);
  // The parts of one figure (a skeleton's pose), corners in world design units,
  // blended normally one over another in turn. A pose drawn before is copied from a
  // picture of it.
  void drawPose(const std::vector<PosePictureCache::Part>& parts);
  void flush();
  // The frame is on screen: turned-quad and pose pictures not drawn for long are let go.
  void endFrame();
  const TurnedQuadCache& getTurnedQuads() const { return _turned; }
  const PosePictureCache& getPoses() const { return _poses; }
  // Lets every turned-quad and pose picture go (the screen they showed has gone).
  void dropPictures();
  // Off, turned quads and poses are filled every time and still layers draw every child: the
  // naive frame the pictures are measured by. What they hold is kept for when they
  // are on again.
  void setPictureCaches(bool on) { _pictureCaches = on; }
  bool hasPictureCaches() const { return _pictureCaches; }

  // Clips later drawing to a world rectangle (intersected with the current clip).
  void pushClipRect(const Rect& worldRect);
  // The same with a rectangle of device pixels; popped by popClipRect.
  void pushClipPixels(const PixelRect& clip);
  void popClipRect();

  // Clips later drawing to a convex outline in world units (on top of any other
  // outline): quads and triangles are cut to it, so it costs no offscreen picture.
  void pushClipOutline(const std::vector<Vec2>& worldOutline);
  void popClipOutline();

  // Redirects drawing into a target texture whose top-left pixel is pixelOrigin of
  // the normal output; popTarget goes back.
  void pushTarget(SDL_Texture* target, const Vec2& pixelOrigin);
  void popTarget();

  // Offscreen pictures of the device for a node that composes its own pixels: the
  // output's size, a blended texture of RGBA pixels (drawn into, or filled from
  // memory), the target pushed cleared to transparent and read back, a filled
  // texture's pixels replaced. None of these is recorded or captured.
  void getOutputSize(int& width, int& height) const;
  SDL_Texture* createOffscreenTexture(int width, int height, bool drawnInto) const;
  void clearTargetTransparent();
  void readTargetPixels(std::vector<std::uint32_t>& pixels, int width) const;
  static void fillTexture(SDL_Texture* texture, const std::vector<std::uint32_t>& pixels,
                          int width);

  // While a list captures, drawing and clipping go into it instead of the device
  // (targets are not captured: a node that draws into one marks the list live).
  void startCapture(DrawList* list);
  void stopCapture();
  DrawList* getCapture() const { return _capture; }
  // Covers the whole output (or target) with a picture of its size.
  void drawPicture(SDL_Texture* picture, const BlendFunc& blend);
  // Sends a recorded list to the device as it was drawn (into the capture, while one
  // is made).
  void replay(const DrawList& list);

  Vec2 toPixels(const Vec2& world) const;
  Rect toPixelRect(const Rect& worldRect) const;

  int getDrawCalls() const { return _drawCalls; }
  void resetDrawCalls() { _drawCalls = 0; }
  // Every later device call is also appended to recording; nullptr stops.
  void setRecording(DrawRecording* recording) { _recording = recording; }

private:
  void applyClip();
  // clip cut to the current one.
  PixelRect withinClip(const PixelRect& clip) const;
  void applyPendingClear();
  // Sends the vertices waiting, if any, and with them the clear before them.
  void submitWaitingVertices();
  // The viewport covers the whole output (or target): a picture copied without a
  // destination then sets every pixel.
  bool viewportIsWhole() const;
  void prepareBatch(SDL_Texture* texture, const BlendFunc& blend);
  // Appends a quad already in pixels, its triangles sharing the 1-2 diagonal.
  void addUprightQuad(const Vertex pixels[4]);
  // The same, or across the other diagonal for a texture packed turned.
  void addQuad(const Vertex pixels[4], bool uvTurned);
  // Draws a long turned quad band by band under clips of its own (LongQuadBands);
  // false, drawing nothing, when it is not one worth it.
  bool drawInBands(SDL_Texture* texture, const BlendFunc& blend, const Vertex pixels[4],
                   bool uvTurned);
  // Draws an upright blended quad as its opaque rows copied and the rest blended;
  // false, drawing nothing, when the quad is not one that allows it.
  bool drawOpaqueCore(SDL_Texture* texture, const Vertex pixels[4], const OpaqueRows& opaque);
  // Cuts a convex polygon of pixel-space vertices to the outlines and adds it as a fan.
  void addClippedPolygon(std::vector<Vertex>& polygon);

  SDL_Renderer* _sdl;
  float _scale = 1.0f;
  float _designHeight = 768.0f;
  Vec2 _pixelOrigin;
  SDL_Texture* _texture = nullptr;
  BlendFunc _blend;
  bool _textured = false;
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<PixelRect> _clips;
  struct TargetState {
    SDL_Texture* previous;
    Vec2 previousOrigin;
    std::vector<PixelRect> previousClips;
    // A clear of the output left waiting, made when it is drawn on again.
    bool previousClearPending;
    Color4B previousClearColor;
  };
  std::vector<TargetState> _targets;
  Color4B _clearColor;
  bool _clearPending = false;
  int _drawCalls = 0;
  DrawList* _capture = nullptr;
  DrawRecording* _recording = nullptr;
  std::uint32_t _outputFormat;
  TurnedQuadCache _turned;
  PosePictureCache _poses;
  std::vector<PosePictureCache::Part> _poseParts;
  bool _pictureCaches = true;
  // Outlines in pixels, each turned so that its signed area is positive.
  std::vector<std::vector<Vec2>> _outlines;
  std::vector<Vertex> _polygon;
  std::vector<Vertex> _cut;
  std::vector<PixelRect> _bands;
};

} // namespace eng
