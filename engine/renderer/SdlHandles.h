#pragma once

// The device's objects as opaque handles: a header that only passes them around
// needs no SDL header, and what it exposes stays free of SDL's.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;
typedef struct _TTF_Font TTF_Font;
