#pragma once

struct SDL_Surface;

namespace unveil {

// Pictures are held at the size they are drawn at: a 540x960 window shows the 1080x1920 design
// screen at half size, so its textures need only a quarter of the pixels the files have.
class PictureScaler {
 public:
  struct Size {
    int w = 0;
    int h = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };
  // The size a w×h picture is held at when the screen is drawn at `scale` window pixels a design
  // unit: its own size at a scale of one or more (a texture is never made larger than its file),
  // else rounded up, so a picture drawn whole never lacks a pixel.
  static Size drawnSize(int w, int h, float scale);
  // The picture (8-bit palette or RGBA32) in 32-bit ARGB at w×h, each pixel the average of the
  // part of the picture it covers, weighted by alpha (a transparent pixel gives no colour to its
  // neighbours). The caller owns the surface; null when it cannot be made.
  static SDL_Surface* drawingForm(const SDL_Surface* source, int w, int h);
};

}  // namespace unveil
