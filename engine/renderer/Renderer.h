#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"
#include "renderer/BlendFunc.h"
#include "renderer/Color4B.h"

#include <SDL.h>

#include <vector>

namespace eng {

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

  // pixelsPerUnit design-to-pixel scale; designHeight the height the y axis flips at.
  void setViewport(float pixelsPerUnit, float designHeight);
  float getPixelsPerUnit() const { return _scale; }
  float getDesignHeight() const { return _designHeight; }
  const Vec2& getPixelOrigin() const { return _pixelOrigin; }

  void clear(const Color4B& color);
  // Corners in world design units: bottom-left, bottom-right, top-left, top-right.
  // Colours are premultiplied by nothing: r, g, b tint and a opacity per vertex.
  // uvTurned: the texture runs a quarter turn to the quad (packed, rotated frames).
  void drawQuad(SDL_Texture* texture, const BlendFunc& blend, const SDL_Vertex corners[4],
                bool uvTurned = false);
  void drawTriangles(SDL_Texture* texture, const BlendFunc& blend, const SDL_Vertex* vertices,
                     int count);
  void flush();

  // Clips later drawing to a world rectangle (intersected with the current clip).
  void pushClipRect(const Rect& worldRect);
  void popClipRect();

  // Redirects drawing into a target texture whose top-left pixel is pixelOrigin of
  // the normal output; popTarget goes back.
  void pushTarget(SDL_Texture* target, const Vec2& pixelOrigin);
  void popTarget();

  Vec2 toPixels(const Vec2& world) const;
  Rect toPixelRect(const Rect& worldRect) const;

  int getDrawCalls() const { return _drawCalls; }
  void resetDrawCalls() { _drawCalls = 0; }
  // Every later device call is also appended to recording; nullptr stops.
  void setRecording(DrawRecording* recording) { _recording = recording; }

private:
  void applyClip();

  SDL_Renderer* _sdl;
  float _scale = 1.0f;
  float _designHeight = 768.0f;
  Vec2 _pixelOrigin;
  SDL_Texture* _texture = nullptr;
  BlendFunc _blend;
  bool _textured = false;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<SDL_Rect> _clips;
  struct TargetState {
    SDL_Texture* previous;
    Vec2 previousOrigin;
    std::vector<SDL_Rect> previousClips;
  };
  std::vector<TargetState> _targets;
  int _drawCalls = 0;
  DrawRecording* _recording = nullptr;
};

} // namespace eng
