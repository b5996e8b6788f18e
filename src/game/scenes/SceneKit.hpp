#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextBlock.hpp"

namespace unveil {
class Button;
class Image;
class RichText;
class ScreenObject;
class World;
}  // namespace unveil

// The small builders every scene lays its objects out with, and the game's palette, so
// that screens built by different builders look like one game.
namespace unveil::game::kit {

inline const Color kGold = Color::hex("#f6d27a");
inline const Color kCream = Color::hex("#f4efe2");
inline const Color kMuted = Color::hex("#b9b4cf");
inline const Color kShade = Color::hex("#0b0a1acc");

// A child placed by its centre: x from the parent's centre line, y from the parent's top.
ScreenObject& node(ScreenObject& parent, std::string name, Vec2 centre, Vec2 size);
// A child in the middle of its parent, moved by `offset`.
ScreenObject& centred(ScreenObject& parent, std::string name, Vec2 offset, Vec2 size);
ScreenObject& stretched(ScreenObject& parent, std::string name);
// A full-screen root drawn at `order` among the layers (higher is on top).
ScreenObject& layer(World& world, const char* name, int order);

// A picture that takes touches (a backdrop blocks what is under it).
Image& picture(ScreenObject& o, std::string_view path, SliceBorders slice = {});
// A picture that lets touches through.
Image& decoration(ScreenObject& o, std::string_view path, SliceBorders slice = {});
// A best-fit label.
RichText& text(ScreenObject& o, std::string value, int size, Color color = kCream, bool bold = false,
               TextAnchor align = TextAnchor::MiddleCenter);
// A label showing a term in the current interface language.
RichText& caption(ScreenObject& o, const char* term, int size, Color color = kCream, bool bold = false);

SliceBorders buttonSlice();
SliceBorders panelSlice();
SliceBorders windowSlice();

// A pressable picture with a caption in the current interface language.
Button& captionButton(ScreenObject& parent, const std::string& name, std::string_view art, const char* term,
                      int fontSize, Vec2 centre, Vec2 size);

}  // namespace unveil::game::kit
