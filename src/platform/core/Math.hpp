/*
 * Plain float value types for points, colours and rectangles, with the small arithmetic on them.
 * Their equality compares each field exactly, so results that differ only by rounding are unequal.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace unveil {

struct Vec2 {
  float x = 0;
  float y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  Vec2& operator+=(Vec2 b) {
    x += b.x;
    y += b.y;
    return *this;
  }
};

// Colour with components in 0..1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend bool operator==(const Color&, const Color&) = default;
  static Color rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Dividing by 255 rather than 256 makes 255 give exactly 1; 51 gives 0.2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA"; anything else reads as white.
  static Color hex(std::string_view text);
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Alpha is blended like the other components, and t is not clamped.
  static Color lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
};

// Axis-aligned rectangle in design coordinates: origin top-left, y grows downwards.
struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
  // The right and bottom edges are outside: with x 10 and w 5, 10 is in and 15 is not, so touching
  // rectangles never share a point.
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

// t is not clamped: from 10 to 20, 1.5 gives 25.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace unveil
