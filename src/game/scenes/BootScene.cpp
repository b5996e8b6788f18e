/*
 * Builds two screens in code: the boot screen, with a title, a subtitle and the GameLoad
 * component, and a placeholder with one message. Both start from a full-screen coloured image and
 * place their labels by offset from its centre.
 */
#include "platform/engine/Engine.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include "game/scenes/GameScenes.hpp"
#include "game/ui/GameLoad.hpp"

namespace unveil::game {

namespace {

ScreenObject& fullScreen(World& world, const char* name, Color color) {
  ScreenObject& o = world.createObject(name);
  o.transform().stretchToParent();
  o.add<Image>().setColor(color);
  return o;
}

Text& label(ScreenObject& parent, const char* name, const std::string& text, int size, Vec2 position) {
  ScreenObject& o = parent.createChild(name);
  // The box is 1.6 times the font size high, so size 150 gives 240 and size 48 gives 76.8.
  o.transform().size = {1000, static_cast<float>(size) * 1.6f};
  o.transform().position = position;
  Text& t = o.add<Text>();
  t.setText(text);
  t.setFontSize(size);
  t.setAlignment(TextAnchor::MiddleCenter);
  return t;
}

}  // namespace

void buildBootScene(World& world) {
  ScreenObject& screen = fullScreen(world, "BootScreen", Color::hex("#14101f"));
  label(screen, "Title", "UNVEIL", 150, {0, -120}).setBold(true);
  label(screen, "Subtitle", "Name the legend behind the skills", 48, {0, 40});
  // The delay in the settings wins; kDelaySeconds is the fallback.
  screen.add<GameLoad>(world.engine().settings().getFloat("GameLoad", "delay", GameLoad::kDelaySeconds));
}

void buildPlaceholderScene(World& world) {
  ScreenObject& screen = fullScreen(world, "Placeholder", Color::hex("#1b2333"));
  label(screen, "Message", "The game's screens are on their way.", 52, {0, 0});
}

}  // namespace unveil::game
